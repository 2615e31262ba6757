// What a frame does for the 3D view on the demo, without drawing: the viewport it draws through, the
// visibility and friction of a ride's first frame, the lamps at dusk and dawn after a route or timetable
// is opened, the camera of the chosen viewpoint, and the news when the viewed train is gone.

#include "FahrbetriebTestbett.h"

#include "driving/view/Kamera.h"
#include "driving/view/Tageslicht.h"
#include "model/train/Simulation.h"
#include "model/train/Zug.h"
#include "platform/DateTime.h"
#include "platform/Random.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace tavo {
namespace {

using testing::FahrbetriebTestbett;

// Hands out the given numbers, then 0: with 0 the normal variate is its mean.
class Zufallsfolge : public RandomSource {
public:
    explicit Zufallsfolge(std::deque<double> werte) : werte_(std::move(werte)) { installRandomSource(this); }
    ~Zufallsfolge() override { installRandomSource(nullptr); }
    Zufallsfolge(const Zufallsfolge&) = delete;
    Zufallsfolge& operator=(const Zufallsfolge&) = delete;
    void seed(std::uint32_t) override {}
    double nextDouble() override {
        if (werte_.empty())
            return 0;
        const double wert = werte_.front();
        werte_.pop_front();
        return wert;
    }
    std::int32_t nextInt(std::int32_t) override { return 0; }

private:
    std::deque<double> werte_;
};

// The simulated clock at a time of the demo's first day.
void uhrStellen(FahrbetriebTestbett& t, int stunde, int minute = 0) {
    Simulation().Zeitversatz = t.uhrzeit - (EncodeDate(2024, 6, 3) + EncodeTime(stunde, minute, 0));
}

// The zoom of the settings reaches the camera of the next frame (it is taken after the sun, the camera
// comes before); the back distance is the one of this frame.
TEST(FahrbetriebAnsicht, DasBildZeichnetDurchDenZoomUndDieAusblendweiteDerEinstellungen) {
    struct Fall {
        int standardZoom, ausblenden;
        double vorne;
    };
    for (const Fall fall : {Fall{11, 3500, 1.1}, Fall{25, 1200, 2.5}, Fall{2, 20000, 0.2}}) {
        SCOPED_TRACE(fall.standardZoom);
        FahrbetriebTestbett t;
        ASSERT_TRUE(t.demoOeffnen());
        t.einstellungen.TrackBarStandardZoom = fall.standardZoom;
        t.einstellungen.TrackBarAusblenden = fall.ausblenden;
        t.betrieb->UhrAufFahrplanbeginn();
        t.bild(40);
        EXPECT_DOUBLE_EQ(t.zeichner.vorne, 1.1f);
        t.bild(40);
        EXPECT_NEAR(t.zeichner.vorne, fall.vorne, 1e-6);
        EXPECT_EQ(t.zeichner.schnittweite, fall.ausblenden);
        EXPECT_EQ(t.betrieb->Sichtfeld().field, 0.5);
    }
}

// The first frame of a ride draws the day's visibility and sets the rail friction from it; the same frame
// already runs the trains' next step on it. Without automatic daylight nothing is drawn.
TEST(FahrbetriebAnsicht, DasErsteBildZiehtDieSichtweiteUndDieReibungFolgtIhr) {
    struct Fall {
        const char* name;
        bool automatisch;
        bool anfaenger;
        std::deque<double> zufall;
        std::int32_t reibung;
        std::int32_t sichtweite; // after the first frame, with the fog's bounds
    };
    const Fall faelle[] = {
        // Far below the mean: thick fog, wet rails.
        {"nebel", true, false, {0.99, 0.5}, 50, 200},
        {"anfaenger", true, true, {0.99, 0.5}, 100, 10000},
        {"klar", true, false, {}, 100, 20000},
        {"ohneAutomatik", false, false, {0.99, 0.5}, 88, 200},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        FahrbetriebTestbett t;
        ASSERT_TRUE(t.demoOeffnen());
        Zufallsfolge zufall(fall.zufall);
        t.einstellungen.CheckBoxHelligkeit = fall.automatisch;
        Simulation().Anfaenger = fall.anfaenger;
        ASSERT_EQ(Simulation().Sichtweite, 0);
        t.betrieb->UhrAufFahrplanbeginn();
        t.bild(40);
        EXPECT_EQ(t.einstellungen.TrackBarMue, fall.reibung);
        EXPECT_FLOAT_EQ(Simulation().Schienenreibwert, float(fall.reibung) / 100);
        EXPECT_EQ(Simulation().Sichtweite, fall.sichtweite);
        EXPECT_EQ(t.einstellungen.TrackBarNebel, fall.sichtweite);
        // Drawn once per ride.
        t.einstellungen.TrackBarMue = 70;
        t.bild(40);
        EXPECT_EQ(t.einstellungen.TrackBarMue, 70);
    }
}

// The lamps of a new landscape, and of newly loaded trains, come lit: the first frame by day puts them
// out, however bright the frame before the opening was.
TEST(FahrbetriebAnsicht, NeueLampenGehenBeimErstenBildAmTagAusUndNachtsWiederAn) {
    FahrbetriebTestbett t;
    const auto neueLampe = [] {
        auto lampe = std::make_shared<scene::Light>();
        lampe->type = scene::LightType::Point;
        lampe->linearAttenuation = 0.2;
        Simulation().LichtListe.push_back(lampe);
        return lampe;
    };
    ASSERT_TRUE(t.demoOeffnen());
    auto lampe = neueLampe();
    t.betrieb->UhrAufFahrplanbeginn();
    uhrStellen(t, 12);
    t.bild(40);
    EXPECT_DOUBLE_EQ(lampe->linearAttenuation, 5);
    uhrStellen(t, 23, 30);
    t.bild(40);
    EXPECT_DOUBLE_EQ(lampe->linearAttenuation, 0.2);
    uhrStellen(t, 12);
    t.bild(40);
    EXPECT_DOUBLE_EQ(lampe->linearAttenuation, 5);

    // A route opened at noon after a frame at noon.
    ASSERT_TRUE(t.demoOeffnen());
    lampe = neueLampe();
    t.bild(40);
    EXPECT_DOUBLE_EQ(lampe->linearAttenuation, 5);

    // A timetable loaded likewise.
    t.auswahl.antworten = {t.fahrplan()};
    ASSERT_TRUE(t.betrieb->FahrplanOeffnen());
    lampe = neueLampe();
    t.bild(40);
    EXPECT_DOUBLE_EQ(lampe->linearAttenuation, 5);
    EXPECT_TRUE(t.dialoge.messages().empty());
}

TEST(FahrbetriebAnsicht, DieKameraStehtNachJedemBildAmGewaehltenStandort) {
    FahrbetriebTestbett t;
    ASSERT_TRUE(t.demoOeffnen());
    const auto& standorte = Simulation().StreckenNetzListe.Standorte;
    ASSERT_GE(standorte.size(), 2u);
    t.betrieb->UhrAufFahrplanbeginn();
    for (std::size_t i = 0; i < standorte.size(); ++i) {
        t.betrieb->Kamera().standortWaehlen(static_cast<std::int32_t>(i));
        t.bild(40);
        const Kamerastellung soll = StandortBlick(standorte[i], Kamerafuehrung::kOrbitStart);
        const scene::Vec3 ist = t.betrieb->Szene().camera().position(t.betrieb->Szene().root());
        EXPECT_NEAR(ist.x, soll.Position.x, 1e-3) << i;
        EXPECT_NEAR(ist.y, soll.Position.y, 1e-3) << i;
        EXPECT_NEAR(ist.z, soll.Position.z, 1e-3) << i;
    }
}

// A mouse button held on the view in the cab zooms toward the next signal: the front distance of the
// frames' pictures narrows the view until the button is released.
TEST(FahrbetriebAnsicht, DieMausZoomtImFuehrerstandAufDasNaechsteSignal) {
    FahrbetriebTestbett t;
    ASSERT_TRUE(t.demoOeffnen());
    TZug* mein = t.ersterZugAmFahrplanbeginn();
    ASSERT_TRUE(t.laufenBis([&] { return mein->ElementVorn != nullptr; }));
    t.bild(40);
    EXPECT_NEAR(t.zeichner.vorne, 1.1, 1e-6);

    TVektor signal, richtung;
    ASSERT_TRUE(mein->NaechstesSignalSuchen(signal, richtung));
    t.betrieb->AnsichtMaustaste(true, true);
    t.bild(40);
    const double soll = SignalZoomVorne(Abstand(signal, mein->Bewegung.Augpunkt), 40, 1.1f);
    ASSERT_GT(soll, 1.2) << "the demo's first train starts far enough from its next signal";
    EXPECT_NEAR(t.zeichner.vorne, soll, 1e-3);
    EXPECT_TRUE(t.betrieb->Kamera().signalZoomAktiv());

    t.betrieb->AnsichtMaustaste(false, true);
    EXPECT_NEAR(t.betrieb->Sichtfeld().front, 1.1, 1e-6);
    t.bild(40);
    EXPECT_NEAR(t.zeichner.vorne, 1.1, 1e-6);
}

// The driven train, watched from its own views, ends its run in a step: the main window hears it once,
// and from then on no train is driven. Watching another train when none is left sends the view to the cab.
TEST(FahrbetriebAnsicht, DerAusgeschiedeneZugUndDerVerschwundeneAndereZugWerdenGemeldet) {
    FahrbetriebTestbett t;
    ASSERT_TRUE(t.demoOeffnen());
    TZug* mein = t.ersterZugAmFahrplanbeginn();
    ASSERT_TRUE(t.laufenBis([&] { return !t.beobachter.ausgeschieden.empty(); }));
    EXPECT_EQ(t.beobachter.ausgeschieden, std::vector<TZug*>{mein});
    EXPECT_EQ(t.betrieb->MeinZug(), nullptr);
    EXPECT_EQ(t.beobachter.abgegeben, 1);
    // In the same frame the sounds and the cab are told that no train is driven; the camera stays.
    EXPECT_EQ(t.klaenge.nachgefuehrt, nullptr);
    EXPECT_EQ(t.beobachter.fuehrerstand, nullptr);
    const scene::Vec3 kamera = t.betrieb->Szene().camera().position(t.betrieb->Szene().root());
    t.bild(500);
    EXPECT_EQ(t.beobachter.ausgeschieden.size(), 1u);
    EXPECT_EQ(t.beobachter.abgegeben, 1);
    const scene::Vec3 danach = t.betrieb->Szene().camera().position(t.betrieb->Szene().root());
    EXPECT_EQ(danach.x, kamera.x);
    EXPECT_EQ(danach.y, kamera.y);
    EXPECT_EQ(danach.z, kamera.z);

    t.betrieb->Kamera().andererZugWaehlen(3);
    t.bild(40);
    EXPECT_EQ(t.beobachter.zumFuehrerstand, 0);
    t.betrieb->ZuegeLeeren();
    t.bild(40);
    EXPECT_EQ(t.beobachter.zumFuehrerstand, 1);
}

// Watched from a point of the route, the driven train that ends its run is reported as from its own views,
// once, so that the windows of its ride go with it: no train is driven from that frame on, and it leaves
// the list in the next.
TEST(FahrbetriebAnsicht, AuchVonEinemStreckenpunktAusWirdDerAusgeschiedeneZugGemeldet) {
    FahrbetriebTestbett t;
    ASSERT_TRUE(t.demoOeffnen());
    TZug* mein = t.ersterZugAmFahrplanbeginn();
    t.betrieb->Kamera().standortWaehlen(0);
    t.fahrt.setBetrachterstandort(Betrachterstandort::Streckenpunkt);
    const auto& liste = t.betrieb->Zuege()->Liste;
    const auto inDerListe = [&] {
        return std::any_of(liste.begin(), liste.end(), [&](const auto& zug) { return zug.get() == mein; });
    };

    ASSERT_TRUE(t.laufenBis([&] { return t.betrieb->MeinZug() == nullptr; }));
    EXPECT_EQ(t.beobachter.ausgeschieden, std::vector<TZug*>{mein});
    EXPECT_TRUE(mein->Betriebsende.EntfernenMarkiert);
    EXPECT_TRUE(inDerListe());
    t.bild(500);
    EXPECT_FALSE(inDerListe());
    EXPECT_EQ(t.beobachter.ausgeschieden.size(), 1u);
}

} // namespace
} // namespace tavo
