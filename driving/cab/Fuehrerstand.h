#pragma once

#include "driving/cab/FstFunktionen.h"
#include "driving/cab/GemeldeteDateien.h"
#include "model/common/Programmordner.h"
#include "platform/DateTime.h"
#include "platform/Random.h"

#include <cstdint>
#include <string>

// The cab of the driven train bound to it: its elements named and tied to their neighbours, the 3D
// window's rectangle taken from it, the fixed displays set, and every frame the lamps and needles moved
// to the train's values. An element draws only when what it shows changes, together with the elements
// that overlap it (behind, itself, in front).
namespace tavo {

class TFuehrerstandsZug;

// What a frame hands the cab besides the train.
struct Fuehrerstandstakt {
    bool Blinktakt = false;
    float Schrittweite = 0; // ms
    bool TraegeZeiger = true;
    TDateTime Zeit = 0;      // the simulated date-time
    std::string Uhrzeittext; // the journey-information clock
    char Dezimaltrenner = ',';
};

// The 3D window's rectangle, fractions of the panel's width.
struct Fenster3DVerhaeltnis {
    float Left = 0;
    float Top = 0;
    float Width = 0;
    float Height = 0;
};

// The 3D window in panel pixels.
struct Fenster3DPixel {
    int Links = 0;
    int Oben = 0;
    int Breite = 0;
    int Hoehe = 0;
};

// Sets only the state; the lamp keeps its caption.
inline constexpr const char* kNurZustand = "@@@@";

class Fuehrerstand {
public:
    // The cab files and the pictures they name lie in `programmverzeichnis`.
    explicit Fuehrerstand(Programmordner programmverzeichnis) : programm_(std::move(programmverzeichnis)) {}

    // Loads the locomotive's cab and binds it to the train; a cab file that is malformed is reported
    // and the train runs with an empty cab. The elements draw on `canvas`.
    void ZugUebernehmen(const TFuehrerstandsZug& zug, Canvas* canvas);
    void Freigeben();
    // Loads the cab file for editing, bound to no train: the elements show their file's look.
    void Bearbeiten(const std::string& Datei, Canvas* canvas);

    // Every lamp of the function shows the text and the state; -1 keeps the state, kNurZustand the text.
    void FunktionAnzeigen(std::int32_t Funktion, const std::string& Text, std::int32_t Zustand);
    void LeuchtenNeueNr(TLeuchte& lampe, std::int32_t Zustand);
    // The needle value of a function, smoothed from `Wert`; false for a function without one.
    bool InstrumentWert(std::int32_t Funktion, float& Wert, std::string& Hinweis) const;
    void InstrumentNachfuehren(TRundinstrument& instrument);

    // One frame: the controls and values, the needles, then protection, cab signalling and clock.
    void Bild(const Fuehrerstandstakt& takt);
    void BedienungAnzeigen();
    void InstrumenteNachfuehren();
    void SicherungAnzeigen();

    // Layout for a panel of this client size: the pure route view hides every element and gives the 3D
    // view the whole area; the cab places its elements and the 3D window by the panel's width.
    void StreckenblickAnordnen(int Breite, int Hoehe);
    void FuehrerstandAnordnen(int Breite, int Hoehe);
    void FuehrerstandEinblenden(int Breite, int Hoehe);
    // Every element painted, in file order, over the bare picture.
    void AllesZeichnen();

    const Programmordner& Programmverzeichnis() const { return programm_; }
    const TFuehrerstand& Stand() const { return stand_; }
    TFuehrerstand& Stand() { return stand_; }
    const Fenster3DVerhaeltnis& Fenster3DVerh() const { return fenster3DVerh_; }
    const Fenster3DPixel& Fenster3D() const { return fenster3D_; }
    bool StreckenblickAktiv() const { return streckenblick_; }
    float AnzeigeGeschwindigkeit() const { return anzeigeGeschwindigkeit_; }
    // The held "LZB G" button shows the AFB's set speed on the set-speed gauge.
    bool AFBSollAnzeigen = false;

    // Elements drawn since the count was last cleared: what a frame cost.
    int NeuGezeichnet() const { return neuGezeichnet_; }
    void ZaehlerZuruecksetzen() { neuGezeichnet_ = 0; }

private:
    void laden(const std::string& Datei, const TLok* lok, Canvas* canvas);
    void ausserhalbMelden(const std::string& Datei);
    void elementeBenennen();
    void ueberdeckungenAufloesen();
    void fenster3DEntnehmen();
    void festeAnzeigen();
    void nachbarnZeichnen(const std::vector<TFuehrerstandElement*>& nachbarn);
    float anzeigeGeschwindigkeitBerechnen();
    std::int32_t signumSchalter() const;

    const Programmordner programm_;
    TFuehrerstand stand_;
    const TFuehrerstandsZug* zug_ = nullptr;
    Fenster3DVerhaeltnis fenster3DVerh_;
    // In the edit mode, the lamp the 3D window is taken from each time the cab is laid out.
    const TLeuchte* fenster3DMelder_ = nullptr;
    Fenster3DPixel fenster3D_;
    bool streckenblick_ = true;
    Fuehrerstandstakt takt_;
    float anzeigeGeschwindigkeit_ = 0;
    // The jitter of spinning wheels draws from a generator of its own, so that the cab never shifts the
    // model's random sequence.
    LinearCongruentialRandom zitter_;
    int neuGezeichnet_ = 0;
    // The names outside the program folder the user has been told of, with their cab files.
    GemeldeteDateien ausserhalbGemeldet_;
};

} // namespace tavo
