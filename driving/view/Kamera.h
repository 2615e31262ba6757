#pragma once

#include "driving/common/Fahrt.h"
#include "model/common/VektorRechnung.h"
#include "platform/Scene.h"

#include <cstdint>
#include <optional>

// Where the 3D view looks from: the five viewpoints of the menu and the camera placement each frame,
// with the zoom toward the next signal and the orbit of the outside views. The placements are free
// functions of the route and the trains' poses; Kamerafuehrung keeps the viewpoint's state between
// frames; the viewpoint itself is the ride's.
namespace tavo {

class TLok;
class TZug;
class TZuege;
class TStrElement;
class TStrListe;
struct TStandort;

// A camera placement in scene coordinates.
struct Kamerastellung {
    scene::Vec3 Position;
    scene::Vec3 Richtung{0, 0, 1};
    scene::Vec3 Oben{0, 1, 0};
};

// Above a start point while its train is not on the track yet: 10 m over its element's start, looking
// along the element.
Kamerastellung StartpunktBlick(const TStrElement& start);

// The locomotive's cab as the model posed it; nothing when the locomotive has no model in the scene.
std::optional<Kamerastellung> FuehrerstandBlick(const TLok& lok, const scene::Frame& szene);

// 45 m out and 9 m up from the head of the locomotive, or from the rear of the last waggon (`zugende`),
// turned about the vertical by `orbitWinkel`, looking back at it.
Kamerastellung AussenBlick(const TZug& zug, bool zugende, float orbitWinkel, const scene::Frame& szene);

// A viewing point of the route with its own rotation, turned about the vertical by `orbitWinkel`.
Kamerastellung StandortBlick(const TStandort& standort, float orbitWinkel);

// The front clipping distance while the view zooms toward a signal `abstand` metres away: it narrows
// the view until the signal is `zoomdistanz` metres away in the picture, never below the usual zoom.
double SignalZoomVorne(double abstand, std::int32_t zoomdistanz, float zoomfaktor);

// One radian per second of real time while a mouse button is held, also under time-lapse.
float OrbitWinkelWeiter(float winkel, std::int32_t orbitRichtung, std::int32_t schrittweite,
                        std::int32_t zeitrafferfaktor);

void KameraSetzen(scene::Frame& kamera, const scene::Frame& szene, const Kamerastellung& stellung);

// Where a newly set-up scene's camera stands until a viewpoint places it: 15 m back on the z axis,
// looking along it.
void KameraGrundstellung(scene::Scene& szene);

// What the camera stage of a frame needs.
struct Kamerarahmen {
    const TStrListe* strecke = nullptr;
    TZuege* zuege = nullptr;
    TZug* meinZug = nullptr;
    std::int32_t Schrittweite = 100;     // ms
    std::int32_t Zeitrafferfaktor = 1;   //
    float Zoomfaktor = 1.1f;             // the usual front clipping distance
    std::int32_t SignalZoomDistanz = 40; // m
};

// What choosing a viewpoint asks of the main window besides the camera: the pure route view, the items
// "&Reiner Streckenblick" and "Auto&pilot", the cab sounds and the driven train.
struct Standortwechsel {
    bool gewaehlt = false;             // the viewpoint's item is checked now
    std::optional<bool> streckenblick; // pure route view on (true) or cab overlay shown (false)
    // "&Reiner Streckenblick" enabled or disabled; none: it stays as it is. Only the cab of a train on the
    // track gives the choice between the route alone and the cab over it.
    std::optional<bool> streckenblickMenuAktiv;
    bool autopilotMenuAktiv = true; // "Auto&pilot" enabled
    bool soundsStoppen = false;
    bool meinZugAufgeben = false; // the driven train runs on under the autopilot; none is driven
};

class Kamerafuehrung {
public:
    // The viewpoint is the ride's, which outlives this object.
    explicit Kamerafuehrung(Fahrt& fahrt) : fahrt_(fahrt) {}

    // The menu's viewpoint commands. They hand the driven locomotive's autopilot the state of the item
    // "Auto&pilot" (`autopilotGewaehlt`) in the driven train's own views, and the autopilot itself in
    // the views that give the driven train up.
    // The cab: needs a driven train; the cab is shown again once the train is placed.
    Standortwechsel fuehrerstandWaehlen(TZug* meinZug, bool autopilotGewaehlt);
    // The orbit around the head or around the end: needs a driven train on the track.
    Standortwechsel aussenansichtWaehlen(bool zugende, TZug* meinZug, bool autopilotGewaehlt);
    // A viewing point of the route, or another train's cab ("nur Ansicht"), by the row chosen.
    Standortwechsel streckenpunktUebernehmen(std::int32_t index, TZug* meinZug);
    Standortwechsel andererZugNurAnsicht(std::int32_t index, TZug* meinZug);

    struct Ergebnis {
        double vorne = 1.1; // the viewport's front clipping distance
        // No train left to look at: the view falls back to the driven train's cab.
        bool zumFuehrerstand = false;
    };

    // The camera stage of a frame: places the scene's camera for the chosen viewpoint.
    Ergebnis platzieren(const Kamerarahmen& rahmen, scene::Scene& szene);

    // A mouse button pressed on the 3D view: in the cab view the zoom toward the next signal starts when
    // one is near enough; in the others the orbit turns (left button -1, right +1).
    void maustasteGedrueckt(const TZug* meinZug, bool linkeTaste);
    void maustasteLosgelassen();
    // The key for the zoom: as a mouse button in the cab view.
    void signalZoomStarten(const TZug* meinZug);

    // Choosing a viewing point or a ride's start turns the orbit back to its starting angle.
    void standortWaehlen(std::int32_t index);
    void andererZugWaehlen(std::int32_t index);
    void fahrtBeginnt() { OrbitWinkel = kOrbitStart; }

    bool signalZoomAktiv() const { return signalZoomAktiv_; }
    std::int32_t standortIndex() const { return standortIndex_; }
    std::int32_t andererZugIndex() const { return andererZugIndex_; }

    static constexpr float kOrbitStart = 0.1f;
    float OrbitWinkel = kOrbitStart;
    std::int32_t OrbitRichtung = 0;

private:
    void zugPlatzieren(const Kamerarahmen& rahmen, scene::Scene& szene, const TZug& zug, Ergebnis& ergebnis);

    Fahrt& fahrt_;
    std::int32_t standortIndex_ = 0;
    std::int32_t andererZugIndex_ = 0;
    bool signalZoomAktiv_ = false;
    TVektor signalZoomPosition_;
};

} // namespace tavo
