/*
 * Places the 3D camera each frame for the viewpoint held by the ride, and carries out the menu's
 * viewpoint choices. Free functions turn a start element, a cab frame, a vehicle's ends or a route
 * viewing point into a Kamerastellung, and KameraSetzen writes one into the scene's camera.
 * Kamerafuehrung::platzieren chooses among them by Fahrt's betrachterstandort and advances the
 * orbit angle and signal zoom, which it keeps between frames. The choice methods set the viewpoint
 * and return the changes the main window must make along with it.
 */
#include "driving/view/Kamera.h"

#include "model/route/StreckenNetz.h"
#include "model/scenery/Tavo3DXOperationen.h"
#include "model/train/Zug.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace tavo {

namespace {

constexpr float kStartpunktHoehe = 10;
constexpr double kOrbitAbstand = 45;
constexpr double kOrbitHoehe = 9;

// The turned y axis crossed with the turned z axis is the way a rotation's frame looks; its turned z
// axis is up. Angles about z alone therefore look level along the turned x axis.
Kamerastellung gedrehterBlick(const TVektor& position, float winkelX, float winkelY, float winkelZ) {
    const TOrientierung o = OrientierungBerechnen(winkelX, winkelY, winkelZ);
    return {SzenenVektor(position), SzenenVektor(Kreuzprodukt(o.Oben, o.Richtung)), SzenenVektor(o.Richtung)};
}

} // namespace

Kamerastellung StartpunktBlick(const TStrElement& start) {
    const TVektor position{start.Anfang.x, start.Anfang.y, start.Anfang.z + kStartpunktHoehe};
    // The view direction is the element's Ende minus Anfang, not normalised; up is the z axis.
    return {SzenenVektor(position), SzenenVektor(VektorDifferenz(start.Ende, start.Anfang)), {0, 0, 1}};
}

std::optional<Kamerastellung> FuehrerstandBlick(const TLok& lok, const scene::Frame& szene) {
    // With no cab frame there is nothing to pose, and callers then leave the camera as it was.
    if (!lok.FuehrerstandRahmen)
        return std::nullopt;
    const scene::Orientation lage = lok.FuehrerstandRahmen->orientation(szene);
    return Kamerastellung{lok.FuehrerstandRahmen->position(szene), lage.direction, lage.up};
}

Kamerastellung AussenBlick(const TZug& zug, bool zugende, float orbitWinkel, const scene::Frame& szene) {
    // With zugende on a train without waggons, the locomotive is used.
    const TFahrzeug& fahrzeug =
        zugende && !zug.Waggons.empty() ? static_cast<const TFahrzeug&>(*zug.Waggons.back()) : *zug.Lok;
    const TVektor& A = fahrzeug.PositionVorn;
    const TVektor& B = fahrzeug.PositionHinten;
    // Heading, in radians, of the vector from the front end A to the rear end B; it becomes the
    // turn about z.
    const double kurs = std::atan2(double(B.y) - A.y, double(B.x) - A.x);
    // The orbit centre is the front end for the locomotive and the rear end for a waggon.
    const TVektor& C = &fahrzeug == zug.Lok.get() ? A : B;
    // The cab looks ahead; without a cab frame, ahead is from the rear to the front end.
    scene::Vec3 voraus = scene::normalised(SzenenVektor(VektorDifferenz(A, B)));
    // The direction comes from the driven locomotive's cab even when the orbit is around the last
    // waggon.
    if (const auto cab = FuehrerstandBlick(*zug.Lok, szene))
        voraus = cab->Richtung;
    // Turns voraus in the horizontal plane by orbitWinkel. With voraus (1,0,0) and angle 0 the
    // camera stands at C+(45,0,9). Only x and y of voraus are used, so a sloped direction brings
    // the camera nearer than 45 m.
    const double c = std::cos(orbitWinkel), s = std::sin(orbitWinkel);
    const TVektor position{
        static_cast<float>(C.x + kOrbitAbstand * (c * voraus.x - s * voraus.y)),
        static_cast<float>(C.y + kOrbitAbstand * (c * voraus.y + s * voraus.x)),
        static_cast<float>(C.z + kOrbitHoehe),
    };
    return gedrehterBlick(position, 0, 0, static_cast<float>(kurs + orbitWinkel));
}

Kamerastellung StandortBlick(const TStandort& standort, float orbitWinkel) {
    return gedrehterBlick({standort.X, standort.Y, standort.Z}, standort.DrehungX, standort.DrehungY,
                          standort.DrehungZ + orbitWinkel);
}

double SignalZoomVorne(double abstand, std::int32_t zoomdistanz, float zoomfaktor) {
    // With zoomdistanz 40 and zoomfaktor 1.1, a signal 340 m away gives max(10, 1.1) = 10. At 70 m
    // it gives 1, so the usual 1.1 applies.
    return std::max((abstand - zoomdistanz) / 30, double(zoomfaktor));
}

float OrbitWinkelWeiter(float winkel, std::int32_t orbitRichtung, std::int32_t schrittweite,
                        std::int32_t zeitrafferfaktor) {
    // Each frame adds direction × 0.001 × step in ms ÷ time-lapse factor. A 100 ms step at factor
    // 1 adds 0.1 rad. Factors below 1 count as 1.
    return winkel +
           float(orbitRichtung) * 0.001f * float(schrittweite) / float(std::max(zeitrafferfaktor, 1));
}

void KameraSetzen(scene::Frame& kamera, const scene::Frame& szene, const Kamerastellung& stellung) {
    kamera.setPosition(szene, stellung.Position);
    // A direction along up (looking straight down) keeps the last orientation rather than none.
    kamera.setOrientation(szene, stellung.Richtung, stellung.Oben);
}

void KameraGrundstellung(scene::Scene& szene) {
    KameraSetzen(szene.camera(), szene.root(), {{0, 0, -15}, {0, 0, 1}, {0, 1, 0}});
}

Kamerafuehrung::Ergebnis Kamerafuehrung::platzieren(const Kamerarahmen& rahmen, scene::Scene& szene) {
    Ergebnis ergebnis;
    // Starts at the usual zoom; only an active signal zoom raises it.
    ergebnis.vorne = rahmen.Zoomfaktor;
    switch (fahrt_.betrachterstandort()) {
    case Betrachterstandort::MeinFuehrerstand:
    case Betrachterstandort::Aussenansicht:
    case Betrachterstandort::AussenansichtZugende:
        // A driven train that ends its run leaves the frame's step as none: the camera stays where it was.
        if (!rahmen.meinZug)
            break;
        zugPlatzieren(rahmen, szene, *rahmen.meinZug, ergebnis);
        break;
    case Betrachterstandort::AndererZug: {
        const auto anzahl = rahmen.zuege ? static_cast<std::int32_t>(rahmen.zuege->Liste.size()) : 0;
        // Clamps a stale index to the last train: index 5 with 3 trains becomes 2. With no list
        // the count is 0, so the index falls to -1 and the cab fallback below is chosen.
        andererZugIndex_ = std::min(andererZugIndex_, anzahl - 1);
        if (andererZugIndex_ < 0) {
            andererZugIndex_ = 0;
            ergebnis.zumFuehrerstand = true;
            break;
        }
        const TZug& zug = *rahmen.zuege->Liste[static_cast<std::size_t>(andererZugIndex_)];
        // A train on the track is seen from its cab if its model has one; otherwise the camera is
        // placed above the start point found for its Einsatz.
        if (zug.ElementVorn) {
            if (const auto cab = FuehrerstandBlick(*zug.Lok, szene.root()))
                KameraSetzen(szene.camera(), szene.root(), *cab);
        } else if (rahmen.strecke) {
            std::string name;
            if (const TStrElement* start = rahmen.strecke->AufgleispunktSuchen(zug.Einsatz, name))
                KameraSetzen(szene.camera(), szene.root(), StartpunktBlick(*start));
        }
        break;
    }
    case Betrachterstandort::Streckenpunkt: {
        // An index outside the route's viewing points leaves both the camera and the orbit angle
        // unchanged.
        if (!rahmen.strecke || standortIndex_ < 0 ||
            static_cast<std::size_t>(standortIndex_) >= rahmen.strecke->Standorte.size())
            break;
        OrbitWinkel =
            OrbitWinkelWeiter(OrbitWinkel, OrbitRichtung, rahmen.Schrittweite, rahmen.Zeitrafferfaktor);
        const TStandort& standort = rahmen.strecke->Standorte[static_cast<std::size_t>(standortIndex_)];
        KameraSetzen(szene.camera(), szene.root(), StandortBlick(standort, OrbitWinkel));
        break;
    }
    }
    return ergebnis;
}

void Kamerafuehrung::zugPlatzieren(const Kamerarahmen& rahmen, scene::Scene& szene, const TZug& zug,
                                   Ergebnis& ergebnis) {
    // Before the driven train is on the track it is shown from above its start point; if none is
    // found, the camera stays where it was.
    if (!zug.ElementVorn) {
        std::string name;
        const TStrElement* start =
            rahmen.strecke ? rahmen.strecke->AufgleispunktSuchen(zug.Einsatz, name) : nullptr;
        if (start)
            KameraSetzen(szene.camera(), szene.root(), StartpunktBlick(*start));
        return;
    }
    if (fahrt_.imEigenenFuehrerstand()) {
        const std::optional<Kamerastellung> cab = FuehrerstandBlick(*zug.Lok, szene.root());
        if (signalZoomAktiv_) {
            const double vorne = SignalZoomVorne(Abstand(signalZoomPosition_, zug.Bewegung.Augpunkt),
                                                 rahmen.SignalZoomDistanz, rahmen.Zoomfaktor);
            // The zoom ends once its front distance comes within 0.01 of the usual one. The plain
            // cab view is then placed in this same frame.
            if (rahmen.Zoomfaktor + 0.01 >= vorne) {
                signalZoomAktiv_ = false;
            } else {
                ergebnis.vorne = vorne;
                // While zooming, the camera keeps the cab's position but looks from the eye point
                // straight at the signal, with z as up.
                if (cab)
                    KameraSetzen(szene.camera(), szene.root(),
                                 {cab->Position,
                                  SzenenVektor(VektorDifferenz(signalZoomPosition_, zug.Bewegung.Augpunkt)),
                                  {0, 0, 1}});
                return;
            }
        }
        if (cab)
            KameraSetzen(szene.camera(), szene.root(), *cab);
        return;
    }
    // The orbit advances before placing, so a held button turns the outside view every frame.
    OrbitWinkel = OrbitWinkelWeiter(OrbitWinkel, OrbitRichtung, rahmen.Schrittweite, rahmen.Zeitrafferfaktor);
    KameraSetzen(szene.camera(), szene.root(),
                 AussenBlick(zug, fahrt_.betrachterstandort() == Betrachterstandort::AussenansichtZugende,
                             OrbitWinkel, szene.root()));
}

Standortwechsel Kamerafuehrung::fuehrerstandWaehlen(TZug* meinZug, bool autopilotGewaehlt) {
    Standortwechsel wechsel;
    // Without a driven train nothing changes, and gewaehlt stays false.
    if (!meinZug)
        return wechsel;
    wechsel.gewaehlt = true;
    fahrt_.setBetrachterstandort(Betrachterstandort::MeinFuehrerstand);
    meinZug->Lok->Bedienung.Autopilot = autopilotGewaehlt;
    // Only a train already on the track switches to the cab overlay and enables the route-view
    // item. Otherwise both stay unset, and the window keeps its state.
    if (meinZug->ElementVorn) {
        wechsel.streckenblick = false;
        wechsel.streckenblickMenuAktiv = true;
    }
    return wechsel;
}

Standortwechsel Kamerafuehrung::aussenansichtWaehlen(bool zugende, TZug* meinZug, bool autopilotGewaehlt) {
    Standortwechsel wechsel;
    // The outside views need a driven train on the track; otherwise nothing changes.
    if (!meinZug || !meinZug->ElementVorn)
        return wechsel;
    wechsel.gewaehlt = true;
    fahrt_.setBetrachterstandort(zugende ? Betrachterstandort::AussenansichtZugende
                                         : Betrachterstandort::Aussenansicht);
    meinZug->Lok->Bedienung.Autopilot = autopilotGewaehlt;
    wechsel.streckenblick = true;
    wechsel.streckenblickMenuAktiv = false;
    return wechsel;
}

namespace {

// The views that give the driven train up to the autopilot.
Standortwechsel fremdeAnsicht(TZug* meinZug) {
    Standortwechsel wechsel;
    wechsel.gewaehlt = true;
    wechsel.soundsStoppen = true;
    // Without a driven train the view is still chosen; only the autopilot step is skipped.
    if (meinZug)
        meinZug->Lok->Bedienung.Autopilot = true;
    wechsel.streckenblick = true;
    wechsel.streckenblickMenuAktiv = false;
    wechsel.autopilotMenuAktiv = false;
    return wechsel;
}

} // namespace

Standortwechsel Kamerafuehrung::streckenpunktUebernehmen(std::int32_t index, TZug* meinZug) {
    standortWaehlen(index);
    return fremdeAnsicht(meinZug);
}

Standortwechsel Kamerafuehrung::andererZugNurAnsicht(std::int32_t index, TZug* meinZug) {
    andererZugWaehlen(index);
    Standortwechsel wechsel = fremdeAnsicht(meinZug);
    // Only the other train's view gives up the driven train; a route point keeps it running under
    // the autopilot.
    wechsel.meinZugAufgeben = true;
    return wechsel;
}

void Kamerafuehrung::maustasteGedrueckt(const TZug* meinZug, bool linkeTaste) {
    if (fahrt_.imEigenenFuehrerstand()) {
        signalZoomStarten(meinZug);
        return;
    }
    // In another train's cab a press does nothing, since that view has no orbit.
    if (fahrt_.betrachterstandort() != Betrachterstandort::AndererZug)
        OrbitRichtung = linkeTaste ? -1 : 1;
}

void Kamerafuehrung::maustasteLosgelassen() {
    // Releasing the button ends the zoom only in the cab view, but it stops the orbit in every
    // view.
    if (fahrt_.imEigenenFuehrerstand())
        signalZoomAktiv_ = false;
    OrbitRichtung = 0;
}

void Kamerafuehrung::signalZoomStarten(const TZug* meinZug) {
    if (!meinZug || !fahrt_.imEigenenFuehrerstand())
        return;
    TVektor position, richtung;
    // The zoom starts only when the train finds a next signal; the direction it returns is not
    // used.
    if (meinZug->NaechstesSignalSuchen(position, richtung)) {
        signalZoomPosition_ = position;
        signalZoomAktiv_ = true;
    }
}

void Kamerafuehrung::standortWaehlen(std::int32_t index) {
    standortIndex_ = index;
    fahrt_.setBetrachterstandort(Betrachterstandort::Streckenpunkt);
    OrbitWinkel = kOrbitStart;
}

void Kamerafuehrung::andererZugWaehlen(std::int32_t index) {
    andererZugIndex_ = index;
    // The index is not checked here; platzieren clamps it against the train list each frame.
    fahrt_.setBetrachterstandort(Betrachterstandort::AndererZug);
}

} // namespace tavo
