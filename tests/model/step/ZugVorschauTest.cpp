#include "model/train/Zug.h"

#include "support/Fahrversuch.h"
#include "support/StreckeBauer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tavo {
namespace {

using testing::Fahrversuch;
using testing::StreckeBauer;

// The targets of one kind, by the cells that tell them apart.
const TZielEintrag* ziel(const TZug& zug, const TStrElement* ankuendigung, const TStrElement* zielelement) {
    for (const TZielEintrag& z : zug.Vorschau.Ziele)
        if (z.Ankuendigungselement == ankuendigung && z.Zielelement == zielelement)
            return &z;
    return nullptr;
}

int anzahl(const TZug& zug, const TStrElement* ankuendigung, const TStrElement* zielelement) {
    int n = 0;
    for (const TZielEintrag& z : zug.Vorschau.Ziele)
        n += z.Ankuendigungselement == ankuendigung && z.Zielelement == zielelement;
    return n;
}

// A train of a locomotive and one coach (44.4 m) placed at the start of element 1, standing.
class VorschauTest : public ::testing::Test {
protected:
    void aufgleisen(std::int32_t element = 1) {
        bauer.verknuepfenUndStellen();
        Fahrversuch::aufgleisen(*zug, bauer[element], false);
        zug->Bewegung.ErlaubteGeschwindigkeit = 100;
    }
    // The head moves on by s, the targets come as much closer, the scan goes on and the governing target
    // is chosen.
    void fahren(float s) {
        zug->PunktVerschieben(zug->ElementVorn, zug->PositionVorn, s, false, false, false);
        zug->ZieleAltern(s);
        zug->Vorschau.Scanweg -= s;
        zug->StreckeVorausAbtasten();
        zug->MassgebendesZiel();
    }

    Fahrversuch versuch;
    StreckeBauer bauer;
    std::unique_ptr<TZug> zug = testing::ZugBauer::reisezug(1).bauen();
};

TEST_F(VorschauTest, EinHauptsignalAufHaltBeendetDieAbtastungBisEsFahrtZeigt) {
    bauer.gerade(300);                                                                      // 1
    bauer.gerade(100).hauptsignal("B", "1", {{"", "", 0}, {"C", "1", 60}, {"D", "1", -1}}); // 2
    bauer.gerade(600);                                                                      // 3
    bauer.gerade(600);                                                                      // 4
    aufgleisen();

    // The scan looks at an element once its end lies within 400 m.
    const TZielEintrag* signal = ziel(*zug, nullptr, &bauer[2]);
    ASSERT_NE(signal, nullptr);
    EXPECT_EQ(signal->Sollgeschwindigkeit, 0);
    EXPECT_NEAR(signal->Zielwert, 400 - 44.4, 0.01);
    EXPECT_EQ(zug->Vorschau.ScanElement, &bauer[2]);
    zug->MassgebendesZiel();
    EXPECT_EQ(zug->Vorschau.Zielgeschwindigkeit, 0);

    // Looked at again in every step, the signal is entered once.
    fahren(0);
    fahren(0);
    EXPECT_EQ(anzahl(*zug, nullptr, &bauer[2]), 1);

    // Its target follows the aspect; the scan then goes on past it.
    bauer.kombi(2).Stellen(1);
    fahren(200);
    EXPECT_EQ(ziel(*zug, nullptr, &bauer[2])->Sollgeschwindigkeit, 60);
    EXPECT_NEAR(ziel(*zug, nullptr, &bauer[2])->Zielwert, 200 - 44.4, 0.01);
    EXPECT_EQ(zug->Vorschau.ScanElement, &bauer[3]);

    // Showing no restriction it is dropped.
    bauer.kombi(2).Stellen(2);
    fahren(0);
    EXPECT_EQ(ziel(*zug, nullptr, &bauer[2]), nullptr);
}

TEST_F(VorschauTest, DerHaltVorWeiterfahrtEinesHaltzeigendenSignalsWirdEinmalEingetragen) {
    bauer.gerade(300);
    bauer.gerade(100).hauptsignal("B", "1", {{"", "", 0}, {"C", "1", -1}});
    bauer.gerade(600);
    bauer.kombi(2).Matrix[0][0].Ereignis2 = 3023;
    aufgleisen();
    for (int i = 0; i < 100; ++i)
        fahren(0);
    EXPECT_EQ(anzahl(*zug, &bauer[2], &bauer[2]), 1);
    EXPECT_EQ(zug->Vorschau.Ziele.size(), 2u);
}

TEST_F(VorschauTest, EinFernesSignalFolgtSeinemBildErstInnerhalbVon400m) {
    // ZUB122 scans 2000 m ahead.
    bauer.gerade(600);
    bauer.gerade(100).hauptsignal("B", "1", {{"", "", 0}, {"C", "1", 60}});
    bauer.gerade(600);
    zug->Sicherung.ZUBAktiv = true;
    aufgleisen();
    bauer.kombi(2).Stellen(1);
    fahren(0);
    EXPECT_EQ(ziel(*zug, nullptr, &bauer[2])->Sollgeschwindigkeit, 0);
    fahren(300);
    EXPECT_EQ(ziel(*zug, nullptr, &bauer[2])->Sollgeschwindigkeit, 60);
}

TEST_F(VorschauTest, StreckengeschwindigkeitFaelltAmUebergangUndSteigtErstNachDerZuglaenge) {
    bauer.gerade(300).vmax(120); // 1
    bauer.gerade(300).vmax(80);  // 2
    bauer.gerade(300).vmax(120); // 3
    bauer.gerade(300).vmax(120); // 4
    aufgleisen();
    const TZielEintrag* fallend = ziel(*zug, &bauer[1], nullptr);
    ASSERT_NE(fallend, nullptr);
    EXPECT_EQ(fallend->Sollgeschwindigkeit, 80);
    EXPECT_NEAR(fallend->Zielwert, 300 - 44.4, 0.01);

    // 200 m on, element 2 ends within 400 m: 120 km/h hold once the train's length is past its end.
    fahren(200);
    const auto steigend =
        std::find_if(zug->Vorschau.Ziele.begin(), zug->Vorschau.Ziele.end(), [&](const TZielEintrag& z) {
            return z.Ankuendigungselement == &bauer[2] &&
                   std::abs(z.Zielwert - (600 - 44.4 - 200 + 44.4)) < 0.01;
        });
    ASSERT_NE(steigend, zug->Vorschau.Ziele.end());
    EXPECT_EQ(steigend->Sollgeschwindigkeit, 120);

    // Passed by more than 50 m, a target is gone.
    fahren(100);
    EXPECT_NE(ziel(*zug, &bauer[1], nullptr), nullptr);
    fahren(10);
    EXPECT_EQ(ziel(*zug, &bauer[1], nullptr), nullptr);
}

TEST_F(VorschauTest, AbtastungReichtMindestens400mUndUnterLZBWeiter) {
    for (int i = 0; i < 30; ++i)
        bauer.gerade(100);
    aufgleisen();
    EXPECT_GE(zug->Vorschau.Scanweg, 400);
    EXPECT_LT(zug->Vorschau.Scanweg, 500);
    zug->Sicherung.LZBAktiv = true;
    zug->LZBVorschau = 2000;
    zug->StreckeVorausAbtasten();
    EXPECT_GE(zug->Vorschau.Scanweg, 2000);
    EXPECT_LT(zug->Vorschau.Scanweg, 2100);
}

TEST_F(VorschauTest, HaltVorWeiterfahrtFaelltWegWennDerZugDavorSteht) {
    bauer.gerade(300);
    bauer.gerade(100).ereignis(3023);
    bauer.gerade(600);
    aufgleisen();
    const TZielEintrag* halt = ziel(*zug, &bauer[2], &bauer[2]);
    ASSERT_NE(halt, nullptr);
    EXPECT_EQ(halt->Sollgeschwindigkeit, 0);
    // Moving, or standing farther away, keeps it.
    zug->Bewegung.Geschwindigkeit = 1;
    fahren(300);
    EXPECT_NE(ziel(*zug, &bauer[2], &bauer[2]), nullptr);
    zug->Bewegung.Geschwindigkeit = 0;
    fahren(0);
    EXPECT_EQ(ziel(*zug, &bauer[2], &bauer[2]), nullptr);
}

TEST_F(VorschauTest, VorsignalKuendigtSeinHauptsignalAn) {
    bauer.gerade(100);                                                      // 1
    bauer.gerade(100).vorsignal({0, 40, -1}, 4);                            // 2
    bauer.gerade(700);                                                      // 3
    bauer.gerade(100).hauptsignal("B", "1", {{"", "", 0}, {"C", "1", 40}}); // 4
    bauer.gerade(600);                                                      // 5
    aufgleisen();
    const float d = 200 - 44.4f;
    const TZielEintrag* angekuendigt = ziel(*zug, &bauer[2], &bauer[4]);
    ASSERT_NE(angekuendigt, nullptr);
    EXPECT_EQ(angekuendigt->Sollgeschwindigkeit, 0);
    EXPECT_NEAR(angekuendigt->Zielwert, d + 800, 0.01);
    EXPECT_NEAR(angekuendigt->Ankuendigungsabstand, d, 0.01);

    // The distant signal's aspect is followed while it is near.
    bauer.kombi(4).Stellen(1);
    fahren(0);
    EXPECT_EQ(ziel(*zug, &bauer[2], &bauer[4])->Sollgeschwindigkeit, 40);
}

TEST_F(VorschauTest, Vorsignal500HzGibtDieGeschwindigkeitDesMagnetenUndBehaeltSie) {
    bauer.gerade(100);
    bauer.gerade(100).vorsignal({0, -1}, 4);
    bauer.gerade(700);
    bauer.gerade(100).hauptsignal("B", "1", {{"", "", 0}, {"C", "1", 60}});
    bauer.gerade(600);
    bauer.kombi(2).Matrix[0][0].Ereignis1 = 500;
    zug->Lok->PZBTyp = TPZBTyp::PZB90Version15;
    zug->PZBZeile = "O"; // 500 Hz limit 65 km/h
    aufgleisen();
    const TZielEintrag* magnet = ziel(*zug, &bauer[2], &bauer[4]);
    ASSERT_NE(magnet, nullptr);
    EXPECT_EQ(magnet->Sollgeschwindigkeit, 61);
    EXPECT_EQ(anzahl(*zug, &bauer[2], &bauer[4]), 1);

    // Its distance counts to the magnet, 800 m before the main signal: behind it the target is left out.
    zug->Bewegung.ErlaubteGeschwindigkeit = 100;
    zug->MassgebendesZiel();
    EXPECT_EQ(zug->Vorschau.Zielgeschwindigkeit, 61);
    EXPECT_NEAR(zug->Vorschau.Zielabstand, 200 - 44.4, 0.01);

    bauer.kombi(4).Stellen(1);
    fahren(100);
    EXPECT_EQ(ziel(*zug, &bauer[2], &bauer[4])->Sollgeschwindigkeit, 61);
}

TEST_F(VorschauTest, DasEndeDerStreckeIstEinHalt) {
    bauer.gerade(300);
    bauer.gerade(200);
    aufgleisen();
    const TZielEintrag* ende = ziel(*zug, &bauer[2], nullptr);
    ASSERT_NE(ende, nullptr);
    EXPECT_EQ(ende->Sollgeschwindigkeit, 0);
    EXPECT_NEAR(ende->Zielwert, 500 - 44.4, 0.01);
    fahren(0);
    EXPECT_EQ(zug->Vorschau.Ziele.size(), 1u);
}

TEST_F(VorschauTest, DerMassgebendeIstDerMitDemKuerzestenWegBisZumBremsbeginn) {
    bauer.gerade(3000);
    bauer.gerade(3000);
    aufgleisen();
    zug->Vorschau.Ziele.clear();
    zug->Bremshundertstel = 110; // -0.38 m/s²
    zug->Bewegung.ErlaubteGeschwindigkeit = 100;
    // 0 km/h at 1500 m needs 1015 m of braking from 100 km/h, 60 km/h at 1000 m 650 m: key 485 and 350.
    zug->ZielEintragen(true, 0, 1500, 0, &bauer[1], nullptr);
    zug->ZielEintragen(true, 60, 1000, 0, &bauer[1], nullptr);
    zug->ZielEintragen(true, 100, 10, 0, &bauer[1], nullptr); // asks for the allowed speed: no target
    zug->MassgebendesZiel();
    EXPECT_EQ(zug->Vorschau.Zielgeschwindigkeit, 60);
    EXPECT_NEAR(zug->Vorschau.Zielabstand, 1000, 0.01);
    EXPECT_EQ(zug->Vorschau.NebenzielGeschwindigkeit, 60);

    // Equal keys keep the earlier target: here one announced by a distant signal.
    zug->Vorschau.Ziele.clear();
    zug->ZielEintragen(true, 60, 1000, 0, &bauer[1], &bauer[2]);
    zug->ZielEintragen(true, 60, 1000, 0, nullptr, nullptr);
    EXPECT_EQ(zug->MassgebendesZiel(), &bauer[1]);
    EXPECT_EQ(zug->Vorschau.Zielgeschwindigkeit, 60);

    // Nothing ahead.
    zug->Vorschau.Ziele.clear();
    zug->MassgebendesZiel();
    EXPECT_EQ(zug->Vorschau.Zielgeschwindigkeit, -1);
    EXPECT_FLOAT_EQ(zug->Vorschau.Zielabstand, 100000);
}

TEST_F(VorschauTest, EinZeitzielDasDerZugSchonErfuelltZaehltNicht) {
    bauer.gerade(6000);
    aufgleisen();
    zug->Vorschau.Ziele.clear();
    // Standing, a stop due in 14 s needs no change of speed at all.
    zug->ZielEintragen(false, 0, 14 / kSecondsPerDay, 0, nullptr, nullptr);
    zug->ZielEintragen(true, 60, 3000, 0, &bauer[1], nullptr);
    zug->MassgebendesZiel();
    EXPECT_EQ(zug->Vorschau.Zielgeschwindigkeit, 60);

    // Moving at 20 m/s it must stop within those 14 s: 140 m.
    zug->Vorschau.Ziele.erase(zug->Vorschau.Ziele.begin() + 1);
    zug->Bewegung.Geschwindigkeit = 20;
    zug->MassgebendesZiel();
    EXPECT_EQ(zug->Vorschau.Zielgeschwindigkeit, 0);
    EXPECT_NEAR(zug->Vorschau.Zielabstand, 140, 0.01);

    // Once its time has passed it is dropped.
    versuch.uhr.weiter(15);
    zug->ZieleAltern(0);
    EXPECT_TRUE(zug->Vorschau.Ziele.empty());
}

TEST_F(VorschauTest, EinUeberfahrenesHaltsignalWirdNichtMassgebend) {
    bauer.gerade(6000);
    aufgleisen();
    zug->Vorschau.Ziele.clear();
    zug->ZielEintragen(true, 0, -10, 0, nullptr, &bauer[1]);
    zug->ZielEintragen(true, 80, 5000, 0, &bauer[1], nullptr);
    zug->MassgebendesZiel();
    EXPECT_EQ(zug->Vorschau.Zielgeschwindigkeit, 80);
}

TEST_F(VorschauTest, StehendVorHaltGiltDerZielabstand44m) {
    bauer.gerade(6000);
    aufgleisen();
    zug->Vorschau.Ziele.clear();
    zug->ZielEintragen(true, 0, 50, 0, &bauer[1], nullptr);
    zug->MassgebendesZiel();
    EXPECT_FLOAT_EQ(zug->Vorschau.Zielabstand, 44);
}

TEST(BremsverzoegerungTest, FolgtDenBremshundertsteln) {
    const std::pair<std::int32_t, float> faelle[] = {
        {0, -0.14f},   {60, -0.14f},  {61, -0.20f},  {70, -0.20f},  {80, -0.26f}, {100, -0.32f},
        {140, -0.38f}, {141, -0.44f}, {160, -0.44f}, {161, -0.50f}, {250, -0.50f}};
    TZug zug;
    for (const auto& [hundertstel, b] : faelle) {
        zug.Bremshundertstel = hundertstel;
        EXPECT_FLOAT_EQ(zug.Bremsverzoegerung(), b) << hundertstel;
    }
}

TEST_F(VorschauTest, EinGefaelleZumZielSchwaechtDieGeplanteVerzoegerung) {
    // The target's element ends 1000 m ahead and 24 m lower: -24 per mille halve the deceleration of
    // brake percentage 65, -0.20 m/s².
    bauer.element(1, {0, 0, 24}, {100, 0, 24});
    bauer.element(2, {100, 0, 24}, {1100, 0, 0}).vmax(40);
    bauer.element(3, {1100, 0, 0}, {1600, 0, 0});
    bauer.verbinden(1, 2).verbinden(2, 3);
    aufgleisen();
    zug->Bremshundertstel = 65;
    zug->PositionVorn = {100, 0, 24};
    zug->Vorschau.Ziele.clear();
    zug->Bewegung.ErlaubteGeschwindigkeit = 60;
    zug->ZielEintragen(true, 40, 1000, 0, &bauer[2], nullptr);
    // Braking from 60 to 40 km/h at 0.10 m/s² takes 772 m (at 0.20 m/s² it would take 386 m). A target
    // that needs no braking competes by its distance alone.
    const double schluessel = 1000 - (40.0 * 40 - 60.0 * 60) / (2 * -0.1 * 12.96);
    zug->ZielEintragen(true, 120, schluessel - 5, 0, nullptr, nullptr);
    zug->MassgebendesZiel();
    EXPECT_EQ(zug->Vorschau.Zielgeschwindigkeit, 120);
    zug->Vorschau.Ziele.back().Zielwert = schluessel + 5;
    zug->MassgebendesZiel();
    EXPECT_EQ(zug->Vorschau.Zielgeschwindigkeit, 40);
    EXPECT_NEAR(zug->Vorschau.Zielabstand, 1000, 0.01);
}

TEST(BremsvermoegenTest, InGHalbSoVielWieInP) {
    TZug zug;
    zug.Masse = 400000;
    zug.MaxBeschleunigung = 0.5f;
    zug.Bremse1.Bremsgewicht = 300000;
    zug.Bremse2.Bremsgewicht = 100000;
    zug.Bremse1.Bremsstellung = kBremsstellungP;
    const float p = zug.Bremsvermoegen(0);
    // 0.8 × 400000 × 9.81 / 15 / 400000 = 0.523, held at the greatest acceleration 0.5, times 0.8.
    EXPECT_NEAR(p, -0.4, 1e-5);
    zug.Bremse1.Bremsstellung = kBremsstellungG;
    EXPECT_NEAR(zug.Bremsvermoegen(0), p / 2, 1e-5);
    // Uphill the train stops more easily, downhill less.
    zug.Bremse1.Bremsgewicht = 100000;
    zug.Bremse2.Bremsgewicht = 0;
    EXPECT_LT(zug.Bremsvermoegen(10), zug.Bremsvermoegen(0));
    EXPECT_GT(zug.Bremsvermoegen(-10), zug.Bremsvermoegen(0));
}

TEST(NoetigeBeschleunigungTest, AufDemWegZumZiel) {
    TZug zug;
    zug.MaxBeschleunigung = 0.5f;
    zug.Bewegung.Geschwindigkeit = 20;
    EXPECT_FLOAT_EQ(zug.NoetigeBeschleunigung(0, 400), -0.5f);
    EXPECT_FLOAT_EQ(zug.NoetigeBeschleunigung(30, 1000), 0.25f);
    EXPECT_FLOAT_EQ(zug.NoetigeBeschleunigung(40, 100), 0.5f); // at most the greatest acceleration
    EXPECT_FLOAT_EQ(zug.NoetigeBeschleunigung(0, 0), 0);
    EXPECT_FLOAT_EQ(zug.NoetigeBeschleunigung(0, -5), 0);
}

TEST_F(VorschauTest, DerAutopilotHaeltVorEinemHaltAbrupt) {
    bauer.gerade(6000);
    aufgleisen();
    zug->Lok->Bedienung.Autopilot = true;
    zug->Vorschau.Ziele.clear();
    zug->ZielEintragen(true, 0, 40, 0, &bauer[1], nullptr);
    zug->Bewegung.Geschwindigkeit = 5;
    zug->Bewegung.Beschleunigung = -0.3f;
    versuch.simulation.AutopilotAbruptHalten = false;
    zug->MassgebendesZiel();
    float vZ = 1, aZ = 1;
    zug->AutopilotZiel(vZ, aZ);
    EXPECT_EQ(vZ, 0);
    EXPECT_EQ(aZ, -5);
    EXPECT_FLOAT_EQ(zug->Bewegung.Geschwindigkeit, 5);

    versuch.simulation.AutopilotAbruptHalten = true;
    zug->MassgebendesZiel();
    EXPECT_FLOAT_EQ(zug->Bewegung.Geschwindigkeit, 0.1f);
    EXPECT_FLOAT_EQ(zug->Bewegung.Beschleunigung, 0);
}

TEST_F(VorschauTest, DerAutopilotBremstErstWennDasBremsvermoegenErreichtIst) {
    bauer.gerade(6000);
    aufgleisen();
    zug->Lok->Bedienung.Autopilot = true;
    zug->Vorschau.Ziele.clear();
    zug->Bewegung.ErlaubteGeschwindigkeit = 100;
    zug->Bewegung.Geschwindigkeit = 100 / 3.6f;
    const float vermoegen = zug->Bremsvermoegen(0);
    // From 100 km/h to a stop 45 m before the target: v² / 2 / |b| metres of braking.
    const double bremsweg = std::pow(100 / 3.6, 2) / 2 / -vermoegen;
    float vZ = 0, aZ = 0;
    zug->ZielEintragen(true, 0, 45 + bremsweg + 50, 0, &bauer[1], nullptr);
    zug->MassgebendesZiel();
    zug->AutopilotZiel(vZ, aZ);
    EXPECT_FLOAT_EQ(vZ, 100 / 3.6f);
    EXPECT_GE(aZ, 0);

    zug->Vorschau.Ziele.back().Zielwert = 45 + bremsweg - 20;
    zug->MassgebendesZiel();
    zug->AutopilotZiel(vZ, aZ);
    EXPECT_EQ(vZ, 0);
    EXPECT_LT(aZ, vermoegen);
}

TEST_F(VorschauTest, OhneZielFaehrtDerAutopilotMitDerErlaubtenGeschwindigkeit) {
    bauer.gerade(6000);
    aufgleisen();
    zug->Lok->Bedienung.Autopilot = true;
    zug->Vorschau.Ziele.clear();
    zug->Bewegung.ErlaubteGeschwindigkeit = 90;
    zug->MassgebendesZiel();
    float vZ = 0, aZ = 0;
    zug->AutopilotZiel(vZ, aZ);
    EXPECT_FLOAT_EQ(vZ, 25);
    EXPECT_FLOAT_EQ(aZ, 0.5f);
    // The train protection may show less.
    zug->Sicherung.PZBAnzeigeGeschw = 72;
    zug->AutopilotZiel(vZ, aZ);
    EXPECT_FLOAT_EQ(vZ, 20);
    // A stop granted by the timetable holds it.
    zug->Halt.PlanhaltAktiv = true;
    vZ = aZ = 0;
    zug->AutopilotZiel(vZ, aZ);
    EXPECT_EQ(vZ, 0);
    EXPECT_EQ(aZ, 0);
}

TEST_F(VorschauTest, ZUBZuschlagNurMitZUB) {
    bauer.gerade(100).ereignis(4010);
    bauer.gerade(100).ereignis(4002);
    bauer.gerade(100).ereignis(3001);
    aufgleisen();
    EXPECT_EQ(zug->ZUBZuschlagAusCode(bauer[1]), 0);
    zug->Lok->ZUBTyp = TZUBTyp::ZUB122;
    EXPECT_EQ(zug->ZUBZuschlagAusCode(bauer[1]), 10);
    EXPECT_EQ(zug->ZUBZuschlagAusCode(bauer[2]), 0);
    EXPECT_EQ(zug->ZUBZuschlagAusCode(bauer[3]), -1);
}

// Under cab signalling the target speed follows the braking curve towards the LZB target.
TEST_F(VorschauTest, LZBSollgeschwindigkeitFolgtDerBremskurve) {
    bauer.gerade(6000);
    aufgleisen();
    zug->Vorschau.Ziele.clear();
    zug->Bremshundertstel = 110; // -0.38 m/s²
    zug->LZBVorschau = 4000;
    zug->Sicherung.LZBAktiv = true;
    zug->Bewegung.ErlaubteGeschwindigkeit = 120;
    zug->Bewegung.Geschwindigkeit = 120 / 3.6f;
    float o = 100;

    // Far from its target the train may run at the allowed speed.
    zug->ZielEintragen(true, 0, 3500, 0, &bauer[1], nullptr);
    zug->MassgebendesZiel();
    zug->LZBZiel(nullptr, o);
    EXPECT_FLOAT_EQ(zug->Sicherung.LZBSollgeschw, 120 / 3.6f);
    EXPECT_FALSE(zug->Vorschau.LZBBremsWarnung);

    // On the curve: √(2 × 0.38 × (1045 - 45)) = 27.6 m/s, and the train is too fast.
    zug->Vorschau.Ziele.back().Zielwert = 1045;
    zug->MassgebendesZiel();
    zug->LZBZiel(nullptr, o);
    EXPECT_NEAR(zug->Sicherung.LZBSollgeschw, std::sqrt(2 * 0.38 * 1000), 0.01);
    EXPECT_TRUE(zug->Vorschau.LZBBremsWarnung);
    EXPECT_GT(zug->Vorschau.LZBWarnFrist, 0);
    EXPECT_LE(o, 100);
}

} // namespace
} // namespace tavo
