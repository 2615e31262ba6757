#pragma once

#include "model/Bremsen.h"
#include "model/Fahrzeug.h"
#include "model/VektorRechnung.h"
#include "platform/DateTime.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A train: its leading vehicle and the vehicles behind it, its file data and timetable, and the state of
// a running train; the train file (.zug) it is read from and written to; the train list of a timetable
// (.fpl) with its per-frame pass; the driving record and the energy file of a ride.
//
// The running state is grouped by the concern that writes it. The code here sets the start values the
// loading and the composition give; the brake model, traction, the train step, look-ahead, protection,
// route setting, stops and forced braking add their own fields to their group.
namespace tavo {

class TStrElement;
class TZug;

// The level flags of a ride, set when it starts.
extern bool Fortgeschritten;
extern bool Anfaenger;
// The simulated clock is Now() minus Zeitversatz.
extern TDateTime Zeitversatz;
// Milliseconds of simulated time in the current frame.
extern float Schrittweite;
// The rail friction setting, 0 to 1 (1 best); tunnels are always dry.
extern float Schienenreibwert;
// Settings the train step reads: points on curved elements run on the arc through the elements' ends;
// how random the routes are, 1 to 100.
extern bool KurvenAusgerundet;
extern std::int32_t ZufallsFahrwegProzent;
// Simulated time runs this many times faster than real time; 1 is real time.
extern std::int32_t Zeitrafferfaktor;
// The format version of the loaded route, compared as a string.
extern std::string Streckenversion;

TDateTime SimulierteZeit();

// Due at a timetable row: 1 change of direction with the locomotive file at the new head leading, 2 change
// of direction with the leading vehicle changing ends, 3 add a vehicle, 4 remove a vehicle.
struct TSpezialaktion {
    std::uint8_t Art = 0;
    // Vehicle position for 3 and 4; for 3, 0 is a new leading vehicle and a negative number inserts the
    // vehicle turned at the number's absolute value.
    std::int32_t Nummer = 0;
    // The vehicle file of 3.
    std::string Datei;
};

// A vehicle of a train file whose file was missing when the train was read. The train runs without it,
// but writing the train back keeps it at its place, so that a missing file loses no vehicle for good.
struct TFehlendesFahrzeug {
    std::size_t Position = 0; // index in the file's vehicle list
    std::string Dateiname;
    bool Gedreht = false;
};

struct TFahrplanEintrag {
    std::string Bahnhof;
    TDateTime Ankunft = 0; // 0 = none
    TDateTime Abfahrt = 0;
    // Acceptable tracks; the first governs the booklet.
    std::vector<std::string> Gleise;
    std::optional<std::vector<TSpezialaktion>> Aktionen;
};

// Brakes and air.
struct TZugBremsen {
    float HLLDruck = 0;   // bar, brake pipe
    float HBLDruck = 0;   // bar, main reservoir
    bool Gleiten = false; // the wheels slide under braking
    // Forces in N, magnitudes against the motion.
    float Bremskraft = 0;            // the two brake groups
    float Zusatzbremskraft = 0;      // the locomotives' own brake
    float ElektrischeBremskraft = 0; // dynamic brake
    float Magnetbremskraft = 0;      // magnetic track brake
    float Druckaenderung = 0;        // bar/s, the faster of the pipe and the locomotive's cylinder
    // The magnetic track brake acts; set by the application of the controls.
    bool MgBremseAn = false;
};

// Traction.
struct TZugAntrieb {
    float Zugkraft = 0; // N
};

// Motion and position; the two tracked end points are the inherited ElementVorn/PositionVorn and
// ElementHinten/PositionHinten.
struct TZugBewegung {
    float Geschwindigkeit = 0; // m/s
    float Beschleunigung = 0;  // m/s²
    float GefahreneMeter = 0;
    float WegSeitHalt = 0;         // m
    float WegSeitPfiff = 0;        // m
    float Streckenkilometer = 0;   // m
    std::int32_t StreckenVmax = 0; // km/h
    bool SignalGeschwindigkeitGilt = false;
    std::int32_t SignalGeschwindigkeit = 0; // km/h; -1 none
    std::int32_t ErlaubteGeschwindigkeit = 0;
    float Kurs = 0; // rad
    float Neigung = 0;
    float Querneigung = 0;
    TVektor Augpunkt;
    std::int32_t Weichenueberfahrten = 0;
    bool HaltekraftFehlt = false;
    bool FahrwegAnforderung = false;
    std::int32_t NaechsteAnforderungMeter = 0;
    TDateTime NaechsteAnforderungZeit = 0;
    // Resistances of the step, N; the gradient force is positive when climbing.
    float Luftwiderstand = 0;
    float Rollwiderstand = 0;
    float Steigungswiderstand = 0;
    // The last element with a name that the head passed, and the block of the next main signal, shown
    // from the head's last distant signal until it passes a main signal.
    std::string LetzterOrtsname;
    std::string NaechstesSignalName;
};

// Look-ahead targets.
struct TZugVorschau {
    float Zielabstand = 0; // m to the governing target; 100000 none
    float Scanweg = 0;     // m from the head to the end of the scanned route
    // The two cab-signalling warnings and the time at which the warning sound may end.
    bool LZBBremsWarnung = false;
    bool LZBVorWarnung = false;
    TDateTime LZBWarnFrist = 0;
};

// Train protection and vigilance.
struct TZugSicherung {
    // Category data from the train file's PZB line.
    std::int32_t PZBZugart = 0; // km/h
    std::int32_t PZB500HzGrenze = 0;
    double PZB1000HzZeit = 0; // a day fraction; for PZ80 metres
    std::int32_t PZBObereGeschwindigkeit = 0;
    std::int32_t PZBZwangsbremsGeschwindigkeit = 0;
    std::int32_t PZBAnzeigeGeschw = -1; // km/h shown; -1 none
    bool PZBStartprogramm = false;
    bool LZBAktiv = false;
    float LZBSollgeschw = 0; // m/s
    // Remaining monitoring distances of the 500 Hz and 1000 Hz magnets, m; counted down as the train runs.
    float PZB500HzWeg = 0;
    float PZB1000HzWeg = 0;
    bool PZB500HzMelder = false;
    bool PZB1000HzMelder = false;
    bool PZBRestriktiv = false;
    bool PZBBefehlGedrueckt = false;
    bool PZBHupeBefehl = false;
    // "SBB-Signum": the train must stand by then; 0 none.
    TDateTime PZBHaltFrist = 0;
    bool ZUBAktiv = false;
    std::int32_t ZUBZuschlag = 0; // km/h added to the element limits
    float ZUBSperrweg = 0;        // m in which PZB magnets are ignored
    float LZBEndeAbstand = 0;     // m to an announced end of cab signalling; 0 none
};

// Route setting and release.
struct TZugFahrweg {
    TStrElement* AufloesungsElement = nullptr;
    std::string ZielBlockname;
    std::string ZielGleis;
};

// Stops and doors.
struct TZugHalt {
    std::int32_t AktFahrplanZeile = 0;
    std::int32_t HaltZeile = 0;
    std::uint8_t Tuerzustand = 0;
    bool PlanhaltAktiv = false;
    bool ZielErreicht = false;
    bool HaltepunktBekannt = false;
    float HaltepunktAbstand = 0; // m; -1 none
};

// Forced braking and the end of a train's run.
struct TZugBetriebsende {
    bool ZwangsbremsungAktiv = false;
    std::uint8_t ZwangsbremsungArt = 0; // 0 none, 1 protection, 2 vigilance, 3 other
    std::string ZwangsbremsungText;
    bool EntfernenMarkiert = false;
};

class TZug : public TFahrzeug {
public:
    TZug();
    ~TZug() override;

    // The start state of a new train.
    void Initialisieren();

    // Puts a vehicle file into the train at the 1-based position (beyond the last appends; 0 makes the
    // file the new leading vehicle). Returns the series of a powered locomotive file, else empty. A
    // missing file is dropped after the reader's message.
    std::string FahrzeugEinfuegen(std::int32_t Position, const std::string& Datei, bool gedreht,
                                  const TModellOrt& ort);
    // Removes the vehicle at the 1-based position (beyond the last takes the last; below 1 nothing).
    void FahrzeugAbhaengen(std::int32_t Position);

    std::int32_t VmaxBerechnen() const;
    std::int32_t MasseBerechnen() const;
    float LaengeBerechnen() const;
    // The ends of the train count twice.
    float WiderstandsflaecheBerechnen() const;
    void TraktionSummieren();
    // Only for a train whose mass has been computed.
    void BremsgewichteBerechnen(bool RNachP);
    void TuersystemErmitteln();

    // Recomputes a placed train after its composition changed.
    void ZugNeuAufbauen();
    // Change of direction at a reversal point; LokBehalten keeps the leading vehicle.
    void Richtungswechsel(bool LokBehalten, scene::Frame* Elternrahmen);
    void FuehrerstandPositionieren();
    // Poses every vehicle's model for the train's speed.
    void ModelleNachfuehren();
    void Freigeben() override;

    // Reads the train file `Datei`, a name in the route folder; false, after the message, when the file
    // or its leading vehicle's file is missing. A malformed file raises DataError.
    bool LadeZug(const std::string& Datei, scene::Frame* Elternrahmen);
    // Writes the train as version "2.3" into the route folder. Raises DataError when the file cannot be
    // written (the old file then stays) or when the name does not lie in the route folder.
    void SpeichereZug(const std::string& Datei) const;

    // The category data of the train protection from the leading vehicle's PZBTyp and PZBZeile.
    void PZBZugdatenSetzen();

    // One step of the brake model: valves, air system and brake forces.
    void BremsenRechnen();

    // A forced braking of kind Art (1 train protection, 2 vigilance, 3 other), only while the train
    // moves; Meldung is shown while it runs.
    void Zwangsbremsung(const std::string& Meldung, std::uint8_t Art);
    // A crash: a forced braking whose message begins with "Crash ".
    void Unfall(const std::string& Meldung);
    // Marks the train for removal in the train list's next pass.
    void Entfernen();

    // One step of a placed train, Schrittweite / 1000 s long.
    void SchrittRechnen();
    // Integrates the speed; returns the distance run in the step, m.
    float GeschwindigkeitIntegrieren();
    // Moves a tracked point forward by `Strecke` metres along the path trains follow; the flags say
    // whether passing an element's end fires the head's events, the rear's events, or counts switches.
    void PunktVerschieben(TStrElement*& Element, TVektor& Position, float Strecke, bool Kopfereignisse,
                          bool Schlussereignisse, bool Weichenzaehlung);
    // Handles one event code of an element passed: Kopf for the head, else the rear.
    void StreckenEreignis(bool Kopf, std::uint16_t Code);
    // The train derails at this speed limit, km/h.
    bool EntgleisungPruefen(float Grenze) const;
    // The route limit from the elements under the head and the rear.
    void StreckenVmaxSetzen();
    // One step of the traction.
    void AntriebRechnen();
    // The adhesion limit of the locomotive in this step, N.
    float Haftkraft() const;
    // The force of the power-limited traction types at the notch in force, N.
    float ZugkraftAusFahrstufe() const;

    // One record of the driving record, only while Aufzeichnen is set. Zeitpunkt -1 means no time.
    void FahrtenschreiberEintrag(const std::string& Text, const std::string& Meldung, TDateTime Zeitpunkt,
                                 std::uint8_t Art);

    std::string Gattung;
    std::string Zugnummer;
    std::string Baureihen;
    bool Reisezug = false;
    std::unique_ptr<TLok> Lok;
    std::vector<TFahrplanEintrag> Fahrplan;
    std::int32_t Einsatz = 0;
    float MaxBeschleunigung = 0; // m/s²
    std::int32_t VmaxGrenze = 0; // km/h; 0 none
    std::int32_t Prioritaet = 0;
    TWaggons Waggons;
    std::vector<TFehlendesFahrzeug> FehlendeFahrzeuge;
    TFahrzeugBremse Bremse1; // multi-release vehicles; its Bremsstellung is the train's
    TFahrzeugBremse Bremse2; // single-release vehicles
    std::string Zuglauf;
    float Vorrat = 0; // MJ
    bool TreibstoffLeer = false;
    std::string PZBZeile;
    std::int32_t LZBVorschau = 0; // m
    std::int32_t Leitungsvolumen = 0;
    std::int32_t LokBremsgewicht = 0; // kg
    std::int32_t Bremshundertstel = 0;
    float LeistungsanteilLok = 0;
    float ElBremsanteilLok = 0;
    // The row whose actions are due; -1 none; -2 after actions were carried out.
    std::int32_t AktionZeile = 0;

    TZugBremsen Bremsen;
    TZugAntrieb Antrieb;
    TZugBewegung Bewegung;
    TZugVorschau Vorschau;
    TZugSicherung Sicherung;
    TZugFahrweg Fahrweg;
    TZugHalt Halt;
    TZugBetriebsende Betriebsende;
    bool Aufzeichnen = false; // the driving record is written for this train

private:
    // Releases the route held ahead of the head, up to the first main signal that shows stop.
    void FahrstrasseVorausFreigeben();
    void ZugVonHintenAufbauen();

    void WiderstaendeRechnen();
    void LaufwegeAbzaehlen(float s);
    void FahrwegAnforderungPlanen();
    // Heading, pitch and cant of the locomotive and the driver's eye point.
    void LageRechnen();
    void KopfereignisseAusloesen(TStrElement& e);
    void SchlussereignisseAusloesen(TStrElement& e);
    void EreignisseVersenden(bool Kopf, const TStrElement& e);
    // Keeps the distance run in the user's settings.
    void GefahreneMeterSpeichern() const;

    friend class TZuege;
};

// What composition and the train list ask of the running train's other parts: look-ahead, vigilance,
// protection and route setting. The implementation is installed by the program; tests install a
// recording one.
class Fahrbetrieb {
public:
    virtual ~Fahrbetrieb() = default;

    // Frees the look-ahead targets and scans again from the head.
    virtual void VorausschauNeuStarten(TZug& zug) = 0;
    virtual void SifaStarten(TZug& zug) = 0;
    virtual void ZugbeeinflussungZuruecksetzen(TZug& zug) = 0;
    virtual void FahrstrasseAnfordern(TZug& zug, bool Zwingend) = 0;
    // Releases the route behind the train from AufloesungsElement up to ElementHinten.
    virtual void FahrstrasseHintenAufloesen(TZug& zug) = 0;
};

// The installed implementation; raises std::logic_error when none is installed.
Fahrbetrieb& fahrbetrieb();
void installFahrbetrieb(Fahrbetrieb* betrieb);

// The trains of a timetable in file order (sorted by priority when a ride starts), with its start time.
class TZuege {
public:
    TZuege() = default;
    TZuege(const TZuege&) = delete;
    TZuege& operator=(const TZuege&) = delete;
    ~TZuege();

    // Reads the timetable file and every train it names from the route folder; trains whose files or
    // leading vehicles are missing are left out. A malformed file raises DataError; the trains read
    // before stay in the list.
    void FahrplanDateiLesen(const std::filesystem::path& Datei, scene::Frame* Elternrahmen);
    // Writes every train as "<timetable name>_<class><number>.zug" into the route folder and then the
    // timetable file naming them. Raises DataError, before anything is written, when two trains would
    // get the same file name.
    void FahrplanDateiSchreiben(const std::filesystem::path& Datei);
    void Leeren();
    // Highest priority first; not stable.
    void NachPrioritaetSortieren();
    // The per-frame pass over all trains.
    void SchrittRechnen(scene::Frame* Elternrahmen);

    TDateTime Anfangszeit = 0;
    std::vector<std::unique_ptr<TZug>> Liste;

private:
    void Entfernen(std::size_t index);
    void AktionenAusfuehren(TZug& zug, scene::Frame* Elternrahmen);
};

// The driving record of a ride, Programmverzeichnis\Temp\Fahrtenschreiber.txt: open from the ride start
// until an end record closes it. While it is closed, nothing is written.
class TFahrtenschreiber {
public:
    // Creates the file with its two header lines. Raises DataError when it cannot be created.
    void Starten(const TZug& zug);
    bool Offen() const { return datei_.is_open(); }
    // Raises DataError when the lines cannot be written.
    void Schreiben(const std::vector<std::string>& zeilen);
    // The end record of the recorded train; closes the file. False when it could not be written (the
    // evaluation then finds the record without its end).
    bool Abschliessen(const TZug& zug);

private:
    std::ofstream datei_;
};

extern TFahrtenschreiber Fahrtenschreiber;

// Creates Programmverzeichnis\Temp\Energiebedarf.txt with its header line; false when that fails.
bool EnergiedateiAnlegen();
// Appends the train's energy line; false when that fails.
bool EnergieEintragen(const TZug& zug);

} // namespace tavo
