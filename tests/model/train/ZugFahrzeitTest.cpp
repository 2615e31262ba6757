#include "model/train/ZugFahrzeit.h"

#include "model/route/Ereigniscodes.h"
#include "model/train/Simulation.h"
#include "model/train/Zug.h"
#include "support/RecordingDialogs.h"
#include "support/StreckeBauer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace tavo {
namespace {

using testing::RecordingDialogs;
using testing::StreckeBauer;

// 100 t, 100 t on driven axles with an adhesion value of 0.25 (98.1 kN of tractive force), 1 MW, 10 m² of
// frontal area: rolling resistance 1962 N, air drag 6.25 N·s²/m² × v². Braked weights of 80 t make
// 0.8 × min(80000 × 9.81 / 15 / 100000, 0.5) = 0.4 m/s² of braking.
std::unique_ptr<TZug> versuchszug(std::int32_t bremsgewicht = 80000) {
    auto zug = std::make_unique<TZug>();
    zug->Masse = 100000;
    zug->Reibungsmasse = 100000;
    zug->Lok->Haftwert = 0.25f;
    zug->Leistung = 1'000'000;
    zug->Widerstandsflaeche = 10;
    zug->Vmax = 160;
    zug->Bremse1.Bremsgewicht = bremsgewicht;
    return zug;
}

TEST(FahrzeitBremswegTest, ZeitverlustGegenuberWeiterfahrt) {
    TSimulation simulation;
    struct Fall {
        float v, vZiel;
        std::int32_t bremsgewicht;
        float verlust; // s
    };
    for (const Fall& fall : {
             Fall{20, 0, 80000, 25}, // braking for 50 s over 500 m that take 25 s at 20 m/s
             Fall{20, 10, 80000, 6.25f}, Fall{20, 0, 160000, 25}, // the deceleration is capped at 0.4 m/s²
             Fall{0, 0, 80000, 0},                                // standing already
             Fall{20, 0, 0, 0}, // no braked weight: nothing to count on, and no division by zero
         }) {
        const auto zug = versuchszug(fall.bremsgewicht);
        EXPECT_NEAR(FahrzeitBremsweg(*zug, fall.v, fall.vZiel), fall.verlust, 1e-3)
            << fall.v << " -> " << fall.vZiel << " with " << fall.bremsgewicht << " kg";
    }
}

// One element from (0, 0, 0) to (laenge, 0, anstieg), run from v0.
TEST(FahrzeitBerechnenTest, EinElementVonHandGerechnet) {
    TSimulation simulation;
    struct Fall {
        std::string name;
        float laenge, anstieg;
        std::int32_t vmax;
        std::int16_t ereignis;
        float v0;
        double durchfahrt; // s
        float vEnde;       // m/s
        double halt;       // s
    };
    // Standing start: counted at 4 m/s, 25 s over 100 m, accelerating by (98100 - 100 - 1962) / 100000.
    const float anfahrt = 4 + 0.96038f * 25;
    // Climbing 10 ‰ × 10 takes 98100 N more than the adhesion gives.
    const float steigung = 4 - 0.02062f * 25;
    for (const Fall& fall : {
             Fall{"ebene Durchfahrt mit Streckengeschwindigkeit", 1000, 0, 72, 0, 20, 50, 20, 75},
             Fall{"Anfahrt aus dem Stand", 100, 0, 160, 0, 0, 25, anfahrt, 25 + anfahrt / 0.8},
             Fall{"Steigung", 100, 10, 160, 0, 0, 25, steigung, 25 + steigung / 0.8},
             Fall{"Gefälle bis zur Streckengeschwindigkeit", 100, -10, 160, 0, 0, 25, 160 / 3.6f,
                  25 + 160 / 3.6 / 0.8},
             Fall{"Entgleisungsgeschwindigkeit unter der Strecke", 200, 0, 120, 36, 20, 16.25, 10, 28.75},
             Fall{"Zug langsamer als die Strecke", 1000, 0, 200, 0, 160 / 3.6f, 22.5, 160 / 3.6f,
                  22.5 + 160 / 3.6 / 0.8},
         }) {
        StreckeBauer bauer;
        bauer.element(1, {0, 0, 0}, {fall.laenge, 0, fall.anstieg}).vmax(fall.vmax).ereignis(fall.ereignis);
        // Route files give the length along the ground.
        bauer[1].Laenge = fall.laenge;
        TStrListe& strecke = bauer.verknuepfen();
        RecordingDialogs dialoge;
        const auto zug = versuchszug();
        TFahrzeit ergebnis;
        ASSERT_TRUE(FahrzeitBerechnen(*zug, strecke, &bauer[1], &bauer[1], fall.v0, ergebnis)) << fall.name;
        EXPECT_NEAR(ergebnis.ZeitDurchfahrt, fall.durchfahrt, 1e-3) << fall.name;
        EXPECT_NEAR(ergebnis.Endgeschwindigkeit, fall.vEnde, 1e-3) << fall.name;
        EXPECT_NEAR(ergebnis.ZeitHalt, fall.halt, 1e-3) << fall.name;
        EXPECT_TRUE(dialoge.messages().empty()) << fall.name;
    }
}

TEST(FahrzeitBerechnenTest, KetteAusEbeneLangsamfahrstelleUndAnfahrt) {
    TSimulation simulation;
    StreckeBauer bauer;
    bauer.gerade(1000).vmax(72).gerade(200).vmax(120).ereignis(36).gerade(100).vmax(160);
    TStrListe& strecke = bauer.verknuepfen();
    const auto zug = versuchszug();
    TFahrzeit ergebnis;
    ASSERT_TRUE(FahrzeitBerechnen(*zug, strecke, &bauer[1], &bauer[3], 20, ergebnis));
    // 50 s at 20 m/s; 10 s and 6.25 s of braking loss down to 10 m/s; 10 s over 100 m accelerating by
    // (98100 - 625 - 1962) / 100000.
    EXPECT_NEAR(ergebnis.ZeitDurchfahrt, 76.25, 1e-3);
    EXPECT_NEAR(ergebnis.Endgeschwindigkeit, 10 + 0.95513 * 10, 1e-3);
}

TEST(FahrzeitBerechnenTest, ZuSchwererZugWirdEinmalGewarntUndFaehrtAusDemStandWeiter) {
    TSimulation simulation;
    StreckeBauer bauer;
    bauer.element(1, {0, 0, 0}, {100, 0, 20}).element(2, {100, 0, 20}, {200, 0, 40});
    bauer.element(3, {200, 0, 40}, {300, 0, 60}).verbinden(1, 2).verbinden(2, 3);
    for (const std::int32_t nr : {1, 2, 3})
        bauer[nr].Laenge = 100;
    TStrListe& strecke = bauer.verknuepfen();
    RecordingDialogs dialoge;
    const auto zug = versuchszug();
    TFahrzeit ergebnis;
    ASSERT_TRUE(FahrzeitBerechnen(*zug, strecke, &bauer[1], &bauer[3], 0, ergebnis));
    EXPECT_NEAR(ergebnis.ZeitDurchfahrt, 75, 1e-3); // every element at the floor of 4 m/s
    EXPECT_EQ(ergebnis.Endgeschwindigkeit, 0);
    ASSERT_EQ(dialoge.messages().size(), 1u);
    EXPECT_EQ(dialoge.messages()[0].text, "Ihr Zug ist für die Steigungen der Strecke zu schwer.");
    EXPECT_EQ(dialoge.messages()[0].icon, MessageIcon::Warning);
}

// The search: which path is run, and what happens when none reaches the target.
TEST(FahrzeitBerechnenTest, DerErsteGefundeneWegGilt) {
    TSimulation simulation;
    // 1 forks: successor 1 runs over the long element 2 to the target 4, successor 2 directly over the
    // short element 3 to it.
    StreckeBauer bauer;
    bauer.element(1, {0, 0, 0}, {100, 0, 0}).element(2, {100, 0, 0}, {1100, 0, 0});
    bauer.element(3, {100, 0, 0}, {200, 0, 0}).element(4, {1100, 0, 0}, {1200, 0, 0});
    bauer.verbinden(1, 2, 1).verbinden(1, 3, 2).verbinden(2, 4).verbinden(3, 4);
    for (const std::int32_t nr : {1, 2, 3, 4})
        bauer[nr].Vmax = 72;
    TStrListe& strecke = bauer.verknuepfen();
    const auto zug = versuchszug();
    TFahrzeit ergebnis;
    ASSERT_TRUE(FahrzeitBerechnen(*zug, strecke, &bauer[1], &bauer[4], 20, ergebnis));
    EXPECT_NEAR(ergebnis.ZeitDurchfahrt, 1200 / 20.0, 1e-3);
}

// A line of thousands of elements is run to its end.
TEST(FahrzeitBerechnenTest, LangeStrecke) {
    TSimulation simulation;
    StreckeBauer bauer;
    for (int i = 0; i < 7900; ++i)
        bauer.gerade(10).vmax(72);
    TStrListe& strecke = bauer.verknuepfen();
    const auto zug = versuchszug();
    TFahrzeit ergebnis;
    ASSERT_TRUE(FahrzeitBerechnen(*zug, strecke, &bauer[1], &bauer[7900], 20, ergebnis));
    EXPECT_NEAR(ergebnis.ZeitDurchfahrt, 79000 / 20.0, 1e-2);
}

TEST(FahrzeitBerechnenTest, UnerreichbaresZielLaesstDasErgebnisUnberuehrt) {
    TSimulation simulation;
    // A loop 1 → 2 → 3 → 1 and a target 4 joined to nothing.
    StreckeBauer bauer;
    bauer.gerade(100).gerade(100, 2).gerade(100, 4);
    bauer.verbinden(3, 1).element(4, {500, 0, 0}, {600, 0, 0});
    TStrListe& strecke = bauer.verknuepfen();
    const auto zug = versuchszug();
    TFahrzeit ergebnis{1, 2, 3};
    EXPECT_FALSE(FahrzeitBerechnen(*zug, strecke, &bauer[1], &bauer[4], 20, ergebnis));
    EXPECT_FALSE(FahrzeitBerechnen(*zug, strecke, nullptr, &bauer[4], 20, ergebnis));
    EXPECT_EQ(ergebnis.Endgeschwindigkeit, 1);
    EXPECT_EQ(ergebnis.ZeitDurchfahrt, 2);
    EXPECT_EQ(ergebnis.ZeitHalt, 3);
}

TEST(FahrzeitBerechnenTest, WendepunktFuehrtUeberDieGegenrichtungAusDemStand) {
    TSimulation simulation;
    struct Fall {
        std::int16_t ereignis;
        bool erreicht;
    };
    for (const Fall& fall :
         {Fall{ereignis::Wendepunkt, true}, Fall{ereignis::WendepunktAndererBlock, true}, Fall{0, false}}) {
        // 1 runs east into the stub 2; 3 lies on 2 westwards and leads to the target 4.
        StreckeBauer bauer;
        bauer.element(1, {0, 0, 0}, {100, 0, 0}).element(2, {100, 0, 0}, {200, 0, 0}).ereignis(fall.ereignis);
        bauer.element(3, {200, 0, 0}, {100, 0, 0}).element(4, {100, 0, 0}, {0, 0, 0});
        bauer.verbinden(1, 2).verbinden(3, 4);
        for (const std::int32_t nr : {1, 2, 3, 4})
            bauer[nr].Vmax = 72;
        TStrListe& strecke = bauer.verknuepfen();
        const auto zug = versuchszug();
        TFahrzeit ergebnis;
        ASSERT_EQ(FahrzeitBerechnen(*zug, strecke, &bauer[1], &bauer[4], 20, ergebnis), fall.erreicht)
            << fall.ereignis;
        // 5 s each over 1 and 2 at 20 m/s; 25 s over 3 from 4 m/s up to 20 m/s; 5 s over 4.
        if (fall.erreicht) {
            EXPECT_NEAR(ergebnis.ZeitDurchfahrt, 40, 1e-3) << fall.ereignis;
        }
    }
}

TEST(FahrzeitBerechnenTest, EinTrefferBleibtAuchWennDieGegenrichtungDasZielIst) {
    TSimulation simulation;
    // The reversal element 1 leads straight on to 2, which is also its opposite-direction element: the
    // train passes 2 at speed and is not run once more from a standstill.
    StreckeBauer bauer;
    bauer.element(1, {0, 0, 0}, {100, 0, 0})
        .ereignis(ereignis::Wendepunkt)
        .element(2, {100, 0, 0}, {0, 0, 0});
    bauer.verbinden(1, 2);
    TStrListe& strecke = bauer.verknuepfen();
    const auto zug = versuchszug();
    zug->Vmax = 72;
    TFahrzeit ergebnis;
    ASSERT_TRUE(FahrzeitBerechnen(*zug, strecke, &bauer[1], &bauer[2], 20, ergebnis));
    EXPECT_EQ(ergebnis.Endgeschwindigkeit, 20);
    EXPECT_NEAR(ergebnis.ZeitDurchfahrt, 10, 1e-3);
}

} // namespace
} // namespace tavo
