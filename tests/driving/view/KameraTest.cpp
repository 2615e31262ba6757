// Where the camera stands for each viewpoint, on a straight route built in code heading +x, with a test
// train whose vehicles carry frames in the scene as their models would.

#include "driving/view/Kamera.h"

#include "model/scenery/Tavo3DXOperationen.h"
#include "model/train/Zug.h"
#include "support/Fahrversuch.h"
#include "support/StreckeBauer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace tavo {
namespace {

using testing::Fahrversuch;
using testing::StreckeBauer;

// Compares component by component, with 1e-3 unless a tolerance is given.
void erwarteNahe(const scene::Vec3& ist, const scene::Vec3& soll, double toleranz = 1e-3) {
    EXPECT_NEAR(ist.x, soll.x, toleranz);
    EXPECT_NEAR(ist.y, soll.y, toleranz);
    EXPECT_NEAR(ist.z, soll.z, toleranz);
}

// The camera's view direction relative to `szene`, scaled to length 1 so it can be compared with
// unit axes.
scene::Vec3 richtung(const scene::Frame& kamera, const scene::Frame& szene) {
    return scene::normalised(kamera.orientation(szene).direction);
}

struct Ansichten : ::testing::Test {
    StreckeBauer bauer;
    Fahrversuch versuch;
    std::unique_ptr<TZug> zug;
    TZuege zuege;
    Fahrt fahrt;
    // `kamera` holds `fahrt` by reference, and members are built in declaration order, so `fahrt`
    // must stay declared above it.
    Kamerafuehrung kamera{fahrt};

    Ansichten() {
        // Element 1 runs along +x at height 5 and carries start point 7. Five 200 m straights
        // follow, and `verknuepfen` joins them into one route.
        bauer.element(1, {0, 0, 5}, {200, 0, 5}).startpunkt(7, "Anfang");
        for (int i = 0; i < 5; ++i)
            bauer.gerade(200);
        bauer.verknuepfen();
    }

    // A train of `wagen` coaches with its head 600 m along, cab 3 m up and 1 m in from its front end.
    TZug& zugAufgleisen(int wagen) {
        zug = testing::ZugBauer::reisezug(wagen).bauen();
        // Service 7 matches the start point set up in the constructor.
        zug->Einsatz = 7;
        // An offset of -1 in x and +3 in z gives the eye 1 m behind the front end and 3 m up, as
        // the cab test checks.
        zug->Lok->FuehrerstandOffset = {-1, 0, 3};
        // Each vehicle gets its own frame under the scene root, and the cab frame hangs under the
        // loco's frame.
        const auto rahmen = [this](TFahrzeug& f) { f.Rahmen = bauer.szene().root().createChild(); };
        rahmen(*zug->Lok);
        zug->Lok->FuehrerstandRahmen = zug->Lok->Rahmen->createChild();
        for (auto& w : zug->Waggons)
            rahmen(*w);
        Fahrversuch::aufgleisen(*zug, bauer[3]);
        // The models are moved onto the track before the cab is positioned relative to them.
        zug->ModelleNachfuehren();
        zug->FuehrerstandPositionieren();
        return *zug;
    }

    Kamerafuehrung::Ergebnis platzieren(std::int32_t schrittweite = 100, std::int32_t zeitraffer = 1) {
        // The step width defaults to 100 and the time factor to 1. The value 1.1 comes back as
        // `vorne` when nothing narrows the view, and 40 is the distance that `SignalZoomVorne`
        // also takes.
        return kamera.platzieren({&bauer.strecke(), &zuege, zug.get(), schrittweite, zeitraffer, 1.1f, 40},
                                 bauer.szene());
    }

    const scene::Frame& cam() { return bauer.szene().camera(); }
    const scene::Frame& wurzel() { return bauer.szene().root(); }
};

TEST_F(Ansichten, VorDemAufgleisenStehtDieKameraZehnMeterUeberDemStartpunkt) {
    zug = testing::ZugBauer::reisezug().bauen();
    zug->Einsatz = 7;
    const auto ergebnis = platzieren();
    // A train that has not been placed still gets the given near value of 1.1.
    EXPECT_DOUBLE_EQ(ergebnis.vorne, 1.1f);
    // The start point lies at height 5, so 10 m above it is z = 15, looking along the route (+x)
    // with z up.
    erwarteNahe(cam().position(wurzel()), {0, 0, 15});
    erwarteNahe(richtung(cam(), wurzel()), {1, 0, 0});
    erwarteNahe(cam().orientation(wurzel()).up, {0, 0, 1});
}

TEST_F(Ansichten, ImFuehrerstandSiehtDieKameraVomAugpunktInFahrtrichtung) {
    TZug& z = zugAufgleisen(2);
    platzieren();
    const scene::Vec3 kopf = SzenenVektor(z.Lok->PositionVorn);
    const scene::Vec3 auge = cam().position(wurzel());
    // The eye is the head plus the cab offset: 3 m higher and 1 m back along +x.
    EXPECT_NEAR(auge.z, kopf.z + 3, 1e-3);
    EXPECT_NEAR(auge.x, kopf.x - 1, 1e-3);
    erwarteNahe(richtung(cam(), wurzel()), {1, 0, 0});
    EXPECT_GT(cam().orientation(wurzel()).up.z, 0.99);
}

TEST_F(Ansichten, AussenansichtKreistUmDenKopfUndSiehtAufIhnZurueck) {
    TZug& z = zugAufgleisen(2);
    fahrt.setBetrachterstandort(Betrachterstandort::Aussenansicht);
    kamera.OrbitWinkel = 0;
    platzieren();
    const scene::Vec3 kopf = SzenenVektor(z.Lok->PositionVorn);
    // At angle 0 the camera is 45 m ahead of the head and 9 m up. The direction is exactly -x, so
    // despite the height difference the view stays horizontal.
    erwarteNahe(cam().position(wurzel()), kopf + scene::Vec3{45, 0, 9});
    erwarteNahe(richtung(cam(), wurzel()), {-1, 0, 0});

    // A quarter turn swings it to the side, still looking at the head.
    kamera.OrbitWinkel = float(std::numbers::pi / 2);
    platzieren();
    // A quarter turn moves the offset from +x to +y and the view from -x to -y.
    erwarteNahe(cam().position(wurzel()), kopf + scene::Vec3{0, 45, 9});
    erwarteNahe(richtung(cam(), wurzel()), {0, -1, 0});
}

TEST_F(Ansichten, ZugendeKreistUmDasEndeDesLetztenWagens) {
    TZug& z = zugAufgleisen(3);
    fahrt.setBetrachterstandort(Betrachterstandort::AussenansichtZugende);
    kamera.OrbitWinkel = 0;
    platzieren();
    const scene::Vec3 ende = SzenenVektor(z.Waggons.back()->PositionHinten);
    erwarteNahe(cam().position(wurzel()), ende + scene::Vec3{45, 0, 9});
    // The rear lies more than 18 + 3·26 m behind the head, so the orbit is around the last coach
    // and not around the loco.
    EXPECT_LT(ende.x, SzenenVektor(z.Lok->PositionVorn).x - 18 - 3 * 26);
}

TEST_F(Ansichten, OhneWagenKreisenBeideAussenansichtenUmDenKopfDerLok) {
    TZug& z = zugAufgleisen(0);
    const scene::Vec3 kopf = SzenenVektor(z.Lok->PositionVorn);
    for (const auto standort :
         {Betrachterstandort::Aussenansicht, Betrachterstandort::AussenansichtZugende}) {
        fahrt.setBetrachterstandort(standort);
        kamera.OrbitWinkel = 0;
        platzieren();
        erwarteNahe(cam().position(wurzel()), kopf + scene::Vec3{45, 0, 9});
    }
}

TEST_F(Ansichten, DerOrbitDrehtEinRadProEchteSekundeAuchImZeitraffer) {
    zugAufgleisen(1);
    fahrt.setBetrachterstandort(Betrachterstandort::Aussenansicht);
    kamera.maustasteGedrueckt(zug.get(), true);
    const float vorher = kamera.OrbitWinkel;
    // The step width is 1000 at factor 10, so each frame is 100 ms of real time and ten frames
    // make 1 s, which turns the orbit by -1 rad.
    for (int i = 0; i < 10; ++i)
        platzieren(1000, 10); // ten frames of 100 ms real time at factor 10
    EXPECT_NEAR(kamera.OrbitWinkel, vorher - 1, 1e-5);
    kamera.maustasteGedrueckt(zug.get(), false);
    // With `false` the orbit turns the other way: 500 ms at factor 1 adds +0.5, so the angle goes
    // from vorher − 1 to vorher − 0.5.
    platzieren(500);
    EXPECT_NEAR(kamera.OrbitWinkel, vorher - 0.5, 1e-5);
    kamera.maustasteLosgelassen();
    // After the button is released, a further frame leaves the angle where it was.
    platzieren(500);
    EXPECT_NEAR(kamera.OrbitWinkel, vorher - 0.5, 1e-5);
}

TEST_F(Ansichten, EinStandortBehaeltSeineDrehungUndDerOrbitDrehtNurUmDieSenkrechte) {
    bauer.strecke().Standorte.push_back({100, 50, 20, 0, 0, 0, "Brücke"});
    bauer.strecke().Standorte.push_back({300, -50, 8, 0, -0.3f, 0, "Hang"});
    // Choosing a viewpoint resets the orbit to `kOrbitStart`; the test then sets 0 so that only
    // the viewpoint's own rotation applies.
    kamera.standortWaehlen(1);
    EXPECT_FLOAT_EQ(kamera.OrbitWinkel, Kamerafuehrung::kOrbitStart);
    kamera.OrbitWinkel = 0;
    platzieren();
    erwarteNahe(cam().position(wurzel()), {300, -50, 8});
    const scene::Vec3 blick = richtung(cam(), wurzel());
    EXPECT_NEAR(blick.z, -std::sin(0.3), 1e-5); // tilted down by its own rotation about y
    kamera.OrbitWinkel = float(std::numbers::pi / 2);
    platzieren();
    const scene::Vec3 gedreht = richtung(cam(), wurzel());
    // A quarter turn keeps the downward tilt, and the new horizontal direction is perpendicular to
    // the old one (dot product 0), so the orbit turns only about the vertical.
    EXPECT_NEAR(gedreht.z, blick.z, 1e-5);
    EXPECT_NEAR(gedreht.x * blick.x + gedreht.y * blick.y, 0, 1e-5);

    kamera.standortWaehlen(0);
    kamera.OrbitWinkel = 0;
    platzieren();
    // "Brücke" has no rotation, so it looks straight along +x.
    erwarteNahe(cam().position(wurzel()), {100, 50, 20});
    erwarteNahe(richtung(cam(), wurzel()), {1, 0, 0});
}

TEST_F(Ansichten, EinAndererZugWirdAusSeinemFuehrerstandGezeigtUndOhneZuegeGehtEsZumEigenen) {
    zugAufgleisen(1);
    // The driven train is moved into the list of other trains, which leaves `zug` empty, so
    // `platzieren` is given no driven train.
    TZug& anderer = *zug;
    zuege.Liste.push_back(std::move(zug));
    // Index 5 is past the single entry and ends up at 0.
    kamera.andererZugWaehlen(5); // trains were removed since: the last one is shown
    auto ergebnis = platzieren();
    EXPECT_FALSE(ergebnis.zumFuehrerstand);
    EXPECT_EQ(kamera.andererZugIndex(), 0);
    EXPECT_NEAR(cam().position(wurzel()).z, anderer.Lok->PositionVorn.z + 3, 1e-3);

    zuege.Liste.clear();
    // With the list empty, the other-train view can no longer show anything and asks to go back to
    // the cab.
    ergebnis = platzieren();
    EXPECT_TRUE(ergebnis.zumFuehrerstand);
}

// The driven train has ended its run: it may still stand on the track, but the driven train's views keep
// the camera where it was, and they are still the views in which the driven train would be heard.
TEST_F(Ansichten, OhneGefahrenenZugBleibtDieKameraDerEigenenAnsichtenStehen) {
    zugAufgleisen(1);
    for (const Betrachterstandort standort :
         {Betrachterstandort::MeinFuehrerstand, Betrachterstandort::Aussenansicht,
          Betrachterstandort::AussenansichtZugende}) {
        SCOPED_TRACE(int(standort));
        fahrt.setBetrachterstandort(standort);
        // Puts the camera at a known pose so the test can show that `platzieren` without a driven
        // train leaves it there.
        KameraSetzen(bauer.szene().camera(), wurzel(), {{1, 2, 3}, {0, 1, 0}, {0, 0, 1}});
        kamera.platzieren({&bauer.strecke(), &zuege, nullptr, 100, 1, 1.1f, 40}, bauer.szene());
        erwarteNahe(cam().position(wurzel()), {1, 2, 3});
        EXPECT_TRUE(fahrt.eigenerZugImBlick());
    }
}

TEST_F(Ansichten, DieEigenenAnsichtenGebenDemAutopilotenDenMenuepunktDieFremdenDenZug) {
    // Without a driven train the driven train's views do nothing.
    EXPECT_FALSE(kamera.fuehrerstandWaehlen(nullptr, true).gewaehlt);
    EXPECT_FALSE(kamera.aussenansichtWaehlen(false, nullptr, true).gewaehlt);

    // Not yet placed: the cab view can be chosen, the outside views not.
    zug = testing::ZugBauer::reisezug().bauen();
    // In these calls the last argument ends up in the loco's `Autopilot`: `true` here, and `false`
    // for the outside view below.
    auto wechsel = kamera.fuehrerstandWaehlen(zug.get(), true);
    EXPECT_TRUE(wechsel.gewaehlt);
    EXPECT_FALSE(wechsel.streckenblick.has_value());
    EXPECT_FALSE(wechsel.streckenblickMenuAktiv.has_value()); // the item stays as the last view left it
    EXPECT_TRUE(zug->Lok->Bedienung.Autopilot);
    EXPECT_FALSE(kamera.aussenansichtWaehlen(false, zug.get(), true).gewaehlt);
    EXPECT_EQ(fahrt.betrachterstandort(), Betrachterstandort::MeinFuehrerstand);

    zugAufgleisen(1);
    // The first argument `true` picks the rear-of-train outside view; sounds keep playing because
    // the driven train stays in view.
    wechsel = kamera.aussenansichtWaehlen(true, zug.get(), false);
    EXPECT_TRUE(wechsel.gewaehlt);
    EXPECT_EQ(fahrt.betrachterstandort(), Betrachterstandort::AussenansichtZugende);
    EXPECT_TRUE(fahrt.eigenerZugImBlick());
    EXPECT_FALSE(wechsel.soundsStoppen);
    EXPECT_EQ(wechsel.streckenblick, std::optional<bool>(true));
    EXPECT_EQ(wechsel.streckenblickMenuAktiv, std::optional<bool>(false));
    EXPECT_TRUE(wechsel.autopilotMenuAktiv);
    EXPECT_FALSE(zug->Lok->Bedienung.Autopilot);

    wechsel = kamera.fuehrerstandWaehlen(zug.get(), false);
    EXPECT_EQ(wechsel.streckenblick, std::optional<bool>(false)); // the cab is shown again
    EXPECT_EQ(wechsel.streckenblickMenuAktiv, std::optional<bool>(true));

    kamera.OrbitWinkel = 2;
    // Moving to a track viewpoint resets the orbit, switches the autopilot on, stops the sounds,
    // and takes the driven train out of view.
    wechsel = kamera.streckenpunktUebernehmen(1, zug.get());
    EXPECT_EQ(fahrt.betrachterstandort(), Betrachterstandort::Streckenpunkt);
    EXPECT_EQ(kamera.standortIndex(), 1);
    EXPECT_FLOAT_EQ(kamera.OrbitWinkel, Kamerafuehrung::kOrbitStart);
    EXPECT_TRUE(zug->Lok->Bedienung.Autopilot);
    EXPECT_TRUE(wechsel.soundsStoppen);
    EXPECT_FALSE(fahrt.eigenerZugImBlick());
    EXPECT_FALSE(wechsel.autopilotMenuAktiv);
    EXPECT_EQ(wechsel.streckenblickMenuAktiv, std::optional<bool>(false));
    EXPECT_FALSE(wechsel.meinZugAufgeben);

    // The autopilot is cleared first so the next check shows that the other-train view switches it
    // on again.
    zug->Lok->Bedienung.Autopilot = false;
    wechsel = kamera.andererZugNurAnsicht(3, zug.get());
    EXPECT_EQ(fahrt.betrachterstandort(), Betrachterstandort::AndererZug);
    EXPECT_EQ(kamera.andererZugIndex(), 3);
    EXPECT_TRUE(zug->Lok->Bedienung.Autopilot);
    EXPECT_TRUE(wechsel.meinZugAufgeben);
    EXPECT_TRUE(wechsel.soundsStoppen);
    EXPECT_FALSE(fahrt.eigenerZugImBlick());
    // Without a driven train the other-train view still reports the track view as on.
    EXPECT_EQ(kamera.andererZugNurAnsicht(0, nullptr).streckenblick, std::optional<bool>(true));
}

// A main signal 500 m ahead of the driver: holding the button narrows the view toward it until the signal
// is near, and letting go ends the zoom.
TEST(Signalzoom, ImFuehrerstandZoomtDieMaustasteAufDasNaechsteHauptsignal) {
    StreckeBauer bauer;
    // The signal stands at the end of the 100 m element after three longer ones, 600 m from the
    // route's start.
    bauer.gerade(100).gerade(200).gerade(200).gerade(100).hauptsignal("Bf A", "1", {{"", "", 0}}).gerade(200);
    bauer.verknuepfen();
    Fahrversuch versuch;
    auto zug = testing::ZugBauer::reisezug(0).bauen();
    zug->Lok->Rahmen = bauer.szene().root().createChild();
    zug->Lok->FuehrerstandRahmen = zug->Lok->Rahmen->createChild();
    Fahrversuch::aufgleisen(*zug, bauer[1]);
    zug->ModelleNachfuehren();
    zug->FuehrerstandPositionieren();
    // Only the eye point's x is moved here; the zoom distance is measured from it.
    const auto auge = [&](float x) { zug->Bewegung.Augpunkt = {x, 0, 0}; };
    auge(100);

    Fahrt fahrt;
    Kamerafuehrung kamera{fahrt};
    const auto platzieren = [&] {
        return kamera.platzieren({&bauer.strecke(), nullptr, zug.get(), 100, 1, 1.1f, 40}, bauer.szene())
            .vorne;
    };
    kamera.maustasteGedrueckt(zug.get(), true);
    ASSERT_TRUE(kamera.signalZoomAktiv());
    // The eye is at 100, so the signal is 500 m away: (500 − 40) / 30.
    EXPECT_NEAR(platzieren(), 460.0 / 30, 1e-3); // the signal stands at the end of its element, 600 m
    auge(500);
    // At 500 the signal is 100 m away: (100 − 40) / 30 = 2.
    EXPECT_NEAR(platzieren(), 2, 1e-3);
    auge(528);
    // At 528 it is 72 m away: (72 − 40) / 30 ≈ 1.07 falls below 1.1, so 1.1 is used and the zoom
    // ends.
    EXPECT_NEAR(platzieren(), 1.1, 1e-6);
    EXPECT_FALSE(kamera.signalZoomAktiv()); // ended by itself

    kamera.maustasteGedrueckt(zug.get(), true);
    EXPECT_TRUE(kamera.signalZoomAktiv());
    kamera.maustasteLosgelassen();
    EXPECT_FALSE(kamera.signalZoomAktiv());
    auge(100);
    EXPECT_NEAR(platzieren(), 1.1, 1e-6);
}

TEST(Kamera, EineNeueSzeneSiehtAusFuenfzehnMeternAufIhrenUrsprung) {
    scene::Scene szene;
    KameraGrundstellung(szene);
    // A new scene puts the camera 15 m back along -z, looking along +z with +y up.
    erwarteNahe(szene.camera().position(szene.root()), {0, 0, -15});
    erwarteNahe(szene.camera().orientation(szene.root()).direction, {0, 0, 1});
    erwarteNahe(szene.camera().orientation(szene.root()).up, {0, 1, 0});
}

TEST(Signalzoom, DieVordereSchnittweiteVerengtDenBlickBisZurZoomdistanz) {
    const struct {
        double abstand;
        double vorne;
    } faelle[] = {{500, 460.0 / 30}, {100, 2}, {73, 1.1}, {10, 1.1}};
    for (const auto& f : faelle)
        EXPECT_NEAR(SignalZoomVorne(f.abstand, 40, 1.1f), f.vorne, 1e-6) << f.abstand;
}

} // namespace
} // namespace tavo
