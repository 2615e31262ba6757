#pragma once

#include "model/common/VektorRechnung.h"
#include "model/vehicles/Bremsen.h"
#include "model/vehicles/ZugAusruestung.h"
#include "platform/DateTime.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The vehicles of a train: a leading vehicle (TLok) and the vehicles behind it (TWaggon), read from their
// locomotive (.lok) and waggon (.wag) files, each with its 3D model and its pose on the track. A train is
// itself a TFahrzeug whose values are sums over its vehicles.
namespace tavo {

// 2π / 60: a motor's angular speed in rad/s over its speed in 1/min. The drive's formulas take it to five
// places, the gear choice and the top motor speed of electric traction to eleven; the two give motor speeds
// that round differently, so each place keeps its own.
inline constexpr double kUmdrehung = 0.10471975512;
inline constexpr double kUmdrehungGerundet = 0.10472;

class Programmordner;
class TStrElement;
struct TLandschaftsZustand;
namespace scene {
class Frame;
}

// What a vehicle file says of any vehicle. A train keeps the sums over its vehicles in the same fields.
struct TFahrzeugWerte {
    std::string Version;
    std::string Autor;
    std::string Beschreibung;     // free text of a waggon file; empty for locomotives
    std::int32_t Masse = 0;       // kg
    float Widerstandsflaeche = 0; // m²
    float Laenge = 0;             // m
    std::int32_t Vmax = 0;        // km/h
    std::int32_t Neigewinkel = 0; // degrees; 0 = no body tilt
    std::string Modelldatei;      // relative to the program folder
    TDateTime Zeitstempel1 = 0;
    TDateTime Zeitstempel2 = 0;
    std::int32_t Bremsvolumen = 100;
    TLoesebauart Loesebauart = TLoesebauart::Einloesig;
    std::int32_t BremsgewichtG = 0; // kg
    std::int32_t BremsgewichtP = 0;
    std::int32_t BremsgewichtR = 0;
    std::int32_t MgBremsgewicht = 0;
    // The traction block; a waggon file sets all six to 0.
    std::int32_t Leistung = 0;       // W; 0 = unpowered
    std::int32_t MaxStrom = 0;       // A; 0 = no limit
    std::int32_t Anfahrzugkraft = 0; // N
    std::int32_t Reibungsmasse = 0;  // kg
    std::int32_t EBremskraftMax = 0; // N; 0 = no dynamic brake
    std::int32_t Achsen = 0;         // driven axles
    TTuerSystem TuerSystem = TTuerSystem::Ohne;
    // The vehicle's braked weight counts in the block-brake share of its brake group.
    bool Klotzbremse = false;
};

// Where a vehicle model goes: under a frame of the scene, or nowhere when read without 3D (editors).
struct TModellOrt {
    scene::Frame* Elternrahmen = nullptr;
    bool Erster = false;  // the vehicle leads the train
    bool Letzter = false; // the vehicle is the last of the train
    // Where the build records the model's lights and blinking faces; needed with Elternrahmen.
    TLandschaftsZustand* Landschaft = nullptr;
};

class TFahrzeug : public TFahrzeugWerte {
public:
    TFahrzeug() = default;
    // A vehicle holds its frame in the scene; copies would share it.
    TFahrzeug(const TFahrzeug&) = delete;
    TFahrzeug& operator=(const TFahrzeug&) = delete;
    // Takes the frame out of the scene.
    virtual ~TFahrzeug();

    // Puts both ends out of sight and, with a scene, builds Modelldatei (relative to `Programm`) into a new
    // frame under the given parent, placed out of sight.
    void ModellLaden(const Programmordner& Programm, const TModellOrt& ort, bool gedreht);
    // Orients the frame between the two ends, with cant, curvature and body tilt (v in m/s); the tilt
    // moves for a step of Schrittweite ms.
    void SetzeLage(float Geschwindigkeit, float Schrittweite);
    // The two end positions and the heading from front to rear.
    float Endpunkte(TVektor& Vorn, TVektor& Hinten) const;
    // Releases what the vehicle holds in the scene.
    virtual void Freigeben();

    std::string Dateiname; // the file the vehicle was put into its train from
    std::shared_ptr<scene::Frame> Rahmen;
    TStrElement* ElementVorn = nullptr;
    TStrElement* ElementHinten = nullptr;
    float Bogenkruemmung = 0; // 1/m
    bool Gedreht = false;     // runs turned in the train
    float Kastenneigung = 0;  // rad
    TVektor PositionVorn;
    TVektor PositionHinten;
};

// Ends out of sight: 12000 m below the ground.
inline constexpr float kAusserSicht = -12000;

class TWaggon : public TFahrzeug {
public:
    // Reads the waggon file `Datei` (relative to `Programm`). False, after the message, when the file does
    // not exist; the waggon is then untouched.
    bool LadeWaggon(const Programmordner& Programm, const std::string& Datei, const TModellOrt& ort,
                    bool gedreht);
};

using TWaggons = std::vector<std::unique_ptr<TWaggon>>;

// Vigilance constants: times as fractions of a day; the Zeit-Weg-Sifa's second and third are metres.
struct TSifaZeiten {
    double Erste = 0;
    double Zweite = 0;
    double Dritte = 0;
};

inline constexpr int kSoundSlots = 30;

// What a locomotive file says beyond TFahrzeugWerte.
struct TLokWerte {
    TAntriebsart Antriebsart = TAntriebsart::Unbekannt;
    std::string Baureihe;
    std::string Betriebsnummer;
    std::int32_t DrehzahlLeerlauf = 0; // 1/min
    std::int32_t DrehzahlMax = 0;
    std::int32_t DrehzahlSchalten = 0;
    float Aufschaltzeit = 10; // s for the controller to run through all notches
    // Converter-stage speeds, gear ratios or the transmission ratio, by traction type.
    std::vector<float> Stufenliste;
    TFahrschalterTyp FahrschalterTyp = TFahrschalterTyp::Standard;
    bool AufAbRastet = false;
    std::string Fuehrerstandsdatei;
    TVektor FuehrerstandOffset;           // m, relative to the model
    TVektor FuehrerstandWinkel;           // rad about X, Y, Z
    std::int32_t Nenngeschwindigkeit = 0; // km/h
    float Antriebsfaktor = 0;
    float Wirkungsgrad = 0;
    float Kennlinienexponent = 0;
    float Haftwert = 0;
    TPZBTyp PZBTyp = TPZBTyp::Ohne;
    // Bit i set: the i-th category of the protection system is not offered.
    std::int32_t PZBGeschwMaske = 0;
    bool Sound22Belegt = false;
    TZUBTyp ZUBTyp = TZUBTyp::Ohne;
    TSifaTyp SifaTyp = TSifaTyp::Ohne;
    TSifaZeiten SifaZeiten;
    std::int32_t Nennspannung = 0; // V
    std::int32_t Kompressorleistung = 1000;
    std::int32_t HBLVolumen = 800;
    TSchleuderschutz Schleuderschutz = TSchleuderschutz::Ohne;
    float ZusatzbremsdruckMax = 4.0f;  // bar
    float Umschaltgeschwindigkeit = 0; // m/s; 0 = none given
    std::int32_t EBremsStufen = 0;
    std::int32_t AFBStufen = 0;
    float AFBBeschleunigung = 0.5f; // m/s²
    std::int32_t Fahrstufen = 0;
    std::uint8_t Fuellstufe = 1;
    std::array<std::int32_t, 6> SoundSchleife{};
    // Sound files of the cab sounds; slot n is Sounds[n - 1].
    std::array<std::string, kSoundSlots> Sounds;
};

// The positions of the up/down power controller: 0 and 1 run the notch down, 2 holds it, 3 runs it up.
inline constexpr std::int32_t kAufAbHalten = 2;
inline constexpr std::int32_t kAufAbAuf = 3;

// The controls as the driver or the autopilot leave them.
struct TLokBedienung {
    bool Autopilot = false;
    bool Hauptschalter = true;
    std::int32_t EBremsStufe = 0;
    std::int32_t EBremsStufeWirksam = 0;
    // The driver holds the wheel-slip protection brake on.
    bool SchleuderschutzbremseAktiv = false;
    // The power controller must go back to 0 before traction works again.
    bool Traktionssperre = false;
    // The power controller's position, and the notch the traction ramp steers towards.
    std::int32_t Fahrstufe = 0;
    std::int32_t FahrstufeSoll = 0;
    std::uint8_t Fahrtrichtung = 0; // 0 "Vor", 1 neutral, 2 "Zurück"
    bool Sanden = false;
    // The step of the AFB's speed setter; for a diesel-mechanical locomotive with AFBStufen the gear the
    // driver chose.
    std::int32_t AFBStufe = 0;
    // The AFB's set speed, m/s; for a diesel-mechanical locomotive the gear chosen automatically.
    float AFBSollgeschwindigkeit = 0;
    // The AFB's speed setter must go back to 0.
    bool AFBNullstellungszwang = false;
    // Main-switch operations the cab sounds have not yet clicked.
    std::int32_t HauptschalterWechsel = 0;
    // The whistle sounds while it is set.
    bool Pfeife = false;
    // Controller moves and AFB switchings the cab sounds have not yet clicked.
    std::int32_t FahrstufenWechsel = 0;
    std::int32_t AFBWechsel = 0;
    // The automatic speed control is switched on.
    bool AFBAn = false;
    // The driver's switch of the magnetic track brake.
    bool MgBremseManuell = false;
    // The bell rings and the cooling fans run while set.
    bool Glocke = false;
    bool Luefter = false;
};

// The running values of the traction.
struct TLokAntrieb {
    bool Schleudern = false;
    bool DieselmotorAn = true;  // the engine, or the converter, is ready
    float Energieverbrauch = 0; // MJ since the train was placed
    // The notch in force after the ramp, and rounded.
    float FahrstufeWirksam = 0;
    std::int32_t FahrstufeWirksamGanz = 0;
    // Changes of the whole notch in force, for the cab sounds.
    std::int32_t SchaltstufenWechsel = 0;
    // Traction is interrupted until the notch in force is back at 0.
    bool ZugkraftUnterbrochen = false;
    float Motordrehzahl = 0;   // 1/min, engine or motor
    float Motormoment = 0;     // N m
    std::int32_t Spannung = 0; // V
    std::int32_t Strom = 0;    // A
    float Gesamtwirkungsgrad = 0;
    // The gear (diesel-mechanical) or converter stage (diesel-hydraulic) actually engaged.
    std::int32_t GangEingelegt = 0;
};

// The deadlines of the vigilance device.
struct TLokSifa {
    // The end of the first stage, a date-time.
    double SifaFrist1 = 0;
    // The end of the second and third stage: date-times, for the "Zeit-Weg-Sifa" remaining metres.
    double SifaFrist2 = 0;
    double SifaFrist3 = 0;
};

// The locomotive's own air: the cylinder of its additional brake and its compressor.
struct TLokBremsen {
    float Zusatzbremsdruck = 0; // bar
    bool KompressorLaeuft = false;
};

class TLok : public TFahrzeug, public TLokWerte {
public:
    // Reads the locomotive file `Datei` (relative to `Programm`). False, after the message, when the file
    // does not exist.
    bool LadeLok(const Programmordner& Programm, const std::string& Datei, const TModellOrt& ort,
                 bool gedreht);
    // Places the cab frame by FuehrerstandOffset, FuehrerstandWinkel and Gedreht.
    void FuehrerstandPositionieren();
    void Freigeben() override;
    // Interrupts traction until the notch in force is back at 0.
    void ZugkraftAbschalten();
    // Opens a closed main switch (locking traction, except for beginners), or closes an open one while
    // the controller, the notch in force and the dynamic brake are all at 0.
    void HauptschalterUmschalten();
    // The power controller one position, by controller type; with the combined lever the positions
    // below notch 0 are the dynamic-brake steps.
    void FahrstufeHoch();
    void FahrstufeRunter();
    // The AFB speed setter (for a diesel-mechanical locomotive the gear) one step.
    void AFBHochschalten();
    void AFBRunterschalten();
    // Only while the controller stands at 0.
    void AFBEin();
    void AFBAus();
    // The direction switch one position: 0 "Vor", 1 neutral, 2 "Zurück".
    void FahrtrichtungVor();
    void FahrtrichtungZurueck();

    TBremsventil Fuehrerbremsventil;
    TBremsventil Zusatzbremsventil;
    std::shared_ptr<scene::Frame> FuehrerstandRahmen;

    TLokBedienung Bedienung;
    TLokAntrieb Antrieb;
    TLokBremsen Bremsen;
    TLokSifa Sifa;
};

// The vigilance constants of a vigilance code.
TSifaZeiten SifaZeitenFuer(TSifaTyp sifaTyp);

} // namespace tavo
