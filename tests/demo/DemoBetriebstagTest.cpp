// The demo timetable run through the model as a ride runs it, every train on the autopilot, for several
// seeds at each level: every train is placed and ends its run at its destination, no train protection
// brakes a train, no signal is passed at stop, no train stands long beyond its timetable, every value
// stays finite.

#include "support/Betriebstag.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>

namespace tavo {
namespace {

using testing::Betriebstag;
using testing::Stufe;

const std::filesystem::path Programm = TAVO_DEMO_PROGRAMM;

// The demo day ends before 7:15 even for a train held up a few minutes.
constexpr double kTagesende = 90 * 60; // s after the timetable's start
// A train may stand this long after its planned departure: waiting for a late train ahead.
constexpr double kUeberstand = 3 * 60; // s
// Arrivals and passings keep within these bounds of the timetable, min: early by the allowance, late by a
// route set late or a train ahead.
constexpr double kFrueh = -2;
constexpr double kSpaet = 5;

Betriebstag::Vorgabe demo(std::uint32_t seed, Stufe stufe) {
    Betriebstag::Vorgabe v;
    v.programm = Programm;
    v.strecke = "Strecken\\Demo\\Demo.str";
    v.fahrplan = "Demo.fpl";
    v.seed = seed;
    v.stufe = stufe;
    return v;
}

// The seeds run at each level: a dozen in every test run (a ride takes about half a second); for a wider
// sweep, TAVO_DEMO_SEEDS=n runs seeds 1 to n:
//     TAVO_DEMO_SEEDS=200 build/ci/tests/demo_day_tests
int seeds() {
    if (const char* n = std::getenv("TAVO_DEMO_SEEDS"))
        return std::max(1, std::atoi(n));
    return 12;
}

class DemoBetriebstag : public ::testing::TestWithParam<Stufe> {};

TEST_P(DemoBetriebstag, JederZugFaehrtOhneZwangsbremsungPuenktlichAnSeinZiel) {
    double frueheste = 0, spaeteste = 0;
    for (int seed = 1; seed <= seeds(); ++seed) {
        Betriebstag tag(demo(static_cast<std::uint32_t>(seed), GetParam()));
        SCOPED_TRACE("Seed " + std::to_string(seed));
        EXPECT_TRUE(tag.laufenBisAlleBeendet(kTagesende));
        EXPECT_TRUE(tag.meldungen().empty());
        EXPECT_EQ(tag.fehlendeDateien(), std::vector<std::string>{});
        ASSERT_EQ(tag.bilanz().size(), 9u);
        for (const auto& zug : tag.bilanz()) {
            SCOPED_TRACE(zug.name);
            EXPECT_TRUE(zug.aufgegleist);
            EXPECT_TRUE(zug.beendet);
            EXPECT_TRUE(zug.zielErreicht);
            EXPECT_EQ(zug.zwangsbremsungen, std::vector<std::string>{});
            EXPECT_FALSE(zug.unfall);
            EXPECT_EQ(zug.haltUeberfahren, 0);
            EXPECT_EQ(zug.ungueltig, 0);
            EXPECT_LE(zug.laengsterUeberstand, kUeberstand);
            for (std::size_t z = 1; z < zug.abweichungen.size(); ++z) {
                EXPECT_TRUE(zug.abweichungen[z].has_value()) << "Zeile " << z;
                const double a = zug.abweichungen[z].value_or(0);
                EXPECT_GE(a, kFrueh) << "Zeile " << z;
                EXPECT_LE(a, kSpaet) << "Zeile " << z;
                frueheste = std::min(frueheste, a);
                spaeteste = std::max(spaeteste, a);
            }
        }
    }
    std::cout << testing::stufenname(GetParam()) << ": früheste Ankunft " << frueheste << " min, späteste "
              << spaeteste << " min\n";
}

// The timetable's running times are the trains' own on a free line with a few per cent added: each train
// alone reaches each station on time, and at most the allowance and the rounding to the minute early.
TEST(DemoFahrplan, DieFahrzeitenSindDieDerZuegeMitWenigenProzentZuschlag) {
    const std::vector<std::string> zuege = {"RB 5912",   "RE 4711", "RE 4712", "RB 4801", "Dg 60001",
                                            "Gag 60002", "RB 4803", "RE 4713", "RB 4802"};
    for (const std::string& name : zuege) {
        SCOPED_TRACE(name);
        std::vector<double> kuerzeste;
        std::vector<double> geplant;
        for (std::uint32_t seed = 1; seed <= 3; ++seed) {
            Betriebstag::Vorgabe vorgabe = demo(seed, Stufe::Profi);
            vorgabe.nurZug = name;
            Betriebstag tag(vorgabe);
            ASSERT_TRUE(tag.laufenBisAlleBeendet(kTagesende));
            ASSERT_EQ(tag.bilanz().size(), 1u);
            const auto& zug = tag.bilanz().front();
            const auto& plan = tag.plan(0);
            kuerzeste.resize(plan.size(), 1e9);
            geplant.resize(plan.size());
            for (std::size_t z = 1; z < plan.size(); ++z) {
                ASSERT_TRUE(zug.ankunftszeiten[z] && zug.abfahrtszeiten[z - 1]) << "Zeile " << z;
                kuerzeste[z] = std::min(kuerzeste[z], *zug.ankunftszeiten[z] - *zug.abfahrtszeiten[z - 1]);
                const TDateTime an = plan[z].Ankunft != 0 ? plan[z].Ankunft : plan[z].Abfahrt;
                geplant[z] = (an - plan[z - 1].Abfahrt) * kSecondsPerDay;
            }
        }
        for (std::size_t z = 1; z < geplant.size(); ++z) {
            EXPECT_GE(geplant[z], kuerzeste[z]) << "Zeile " << z;
            EXPECT_LE(geplant[z], kuerzeste[z] * 1.05 + 60) << "Zeile " << z;
        }
    }
}

// The tutorial opens its page for Bergheim when the exercise train has run 7400 m since it was placed, and
// tells the driver that the exit signal shows stop because the train stops there. Its route on is set only
// a minute before its departure: a driver arriving on time, or half a minute late, still finds the signal
// at stop; the autopilot, a little early, reaches the page's point and stops while it is.
TEST(DemoFahrplan, DieUebungsfahrtTrifftInBergheimAufDasAusfahrsignalInHaltstellung) {
    constexpr float kSeitenpunkt = 7400;      // m
    constexpr double kFahrwegVorAbfahrt = 60; // s
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
        SCOPED_TRACE("Seed " + std::to_string(seed));
        Betriebstag::Vorgabe vorgabe = demo(seed, Stufe::Anfaenger);
        vorgabe.nurZug = "RB 5912";
        Betriebstag tag(vorgabe);
        const TKombiSignal* ausfahrsignal = nullptr;
        Simulation().StreckenNetzListe.FuerAlleElemente([&](const TStrElement& e) {
            if (e.HatHauptsignal() && e.KombiSignal->Blockname == "Bergheim" && e.KombiSignal->Gleis == "1")
                ausfahrsignal = e.KombiSignal.get();
        });
        ASSERT_NE(ausfahrsignal, nullptr);
        ASSERT_EQ(tag.zuege().Liste.size(), 1u);
        const TZug& zug = *tag.zuege().Liste.front();
        const TFahrplanEintrag& bergheim = zug.Fahrplan.at(1);
        ASSERT_EQ(bergheim.Bahnhof, "Bergheim");
        EXPECT_GE((bergheim.Abfahrt - bergheim.Ankunft) * kSecondsPerDay, kFahrwegVorAbfahrt + 30);

        const auto bis = [&](auto bedingung) {
            for (; tag.sekunde() < kTagesende; tag.bild())
                if (bedingung())
                    return true;
            return false;
        };
        const auto vorAbfahrt = [&] { return (bergheim.Abfahrt - tag.jetzt()) * kSecondsPerDay; };
        ASSERT_TRUE(bis([&] { return zug.ElementVorn && zug.Bewegung.GefahreneMeter >= kSeitenpunkt; }));
        EXPECT_EQ(ausfahrsignal->ZeilenGeschw(), 0);
        ASSERT_TRUE(bis([&] {
            return zug.Halt.AktFahrplanZeile == 1 && zug.Halt.PlanhaltAktiv &&
                   zug.Bewegung.Geschwindigkeit == 0;
        }));
        EXPECT_EQ(ausfahrsignal->ZeilenGeschw(), 0);
        EXPECT_GT(vorAbfahrt(), kFahrwegVorAbfahrt);
        ASSERT_TRUE(bis([&] { return ausfahrsignal->ZeilenGeschw() != 0; }));
        EXPECT_LE(vorAbfahrt(), kFahrwegVorAbfahrt);
        EXPECT_GT(vorAbfahrt(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Stufen, DemoBetriebstag,
                         ::testing::Values(Stufe::Profi, Stufe::Fortgeschritten, Stufe::Anfaenger),
                         [](const auto& info) { return std::string(testing::stufenname(info.param)); });

} // namespace
} // namespace tavo
