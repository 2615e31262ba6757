// The decisions of the frame loop, each a table of inputs against the expected outcome.

#include "driving/frame/Bildtakt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tavo {
namespace {

// Ties round to the even neighbour (2.5 to 2, -2.5 to -2). NaN, infinity and values beyond the int
// range such as 1e300 give nullopt instead of a number.
TEST(GanzzahlRunden, RundetHalbeZurGeradenZahlUndLehntNichtEndlichesAb) {
    EXPECT_EQ(GanzzahlRunden(2.5), 2);
    EXPECT_EQ(GanzzahlRunden(3.5), 4);
    EXPECT_EQ(GanzzahlRunden(-2.5), -2);
    EXPECT_EQ(GanzzahlRunden(33.333), 33);
    EXPECT_EQ(GanzzahlRunden(std::nan("")), std::nullopt);
    EXPECT_EQ(GanzzahlRunden(std::numeric_limits<double>::infinity()), std::nullopt);
    EXPECT_EQ(GanzzahlRunden(1e300), std::nullopt);
}

// The preset holds three fields: whether the step follows the measured rate, a fixed rate in
// frames per second, and the measured rate. A measured rate of 0 yields a 500 ms step.
struct Schrittfall {
    const char* name;
    double jetzt, letztesBildende, kurzschrittBeginn;
    Schrittvorgabe vorgabe;
    double schrittweite;
    int intervall;
    double kurzschrittBeginnDanach;
};

class Schrittweite : public ::testing::TestWithParam<Schrittfall> {};

// The result carries the step, the timer interval, and the start of the short-step phase carried
// forward to the next frame.
TEST_P(Schrittweite, FolgtDerBildrateUndDerKurzschrittphase) {
    const Schrittfall& fall = GetParam();
    const Schrittwahl wahl =
        SchrittweiteWaehlen(fall.jetzt, fall.letztesBildende, fall.kurzschrittBeginn, fall.vorgabe);
    EXPECT_DOUBLE_EQ(wahl.schrittweite, fall.schrittweite);
    EXPECT_EQ(wahl.intervall, fall.intervall);
    EXPECT_EQ(wahl.kurzschrittBeginn, fall.kurzschrittBeginnDanach);
}

// Times in ms; 100000 stands for a moment long after any earlier phase.
INSTANTIATE_TEST_SUITE_P(
    Tabelle, Schrittweite,
    ::testing::Values(
        Schrittfall{"vorDerErstenMessung", 100000, 99980, 0, {true, 10, 0}, 500, 0, 0},
        Schrittfall{"gemessene50", 100000, 99980, 0, {true, 10, 50}, 20, 0, 0},
        Schrittfall{"gemessene30", 100000, 99967, 0, {true, 10, 30}, 1000.0 / 30, 0, 0},
        Schrittfall{"gemessene3000", 100000, 99999.7, 0, {true, 10, 3000}, 1000.0 / 3000, 0, 0},
        Schrittfall{"lueckeVon2sBeginntPhase", 100000, 98000, 0, {true, 10, 50}, 100, 0, 100000},
        Schrittfall{"lueckeVon401msBeginntPhase", 100000, 99599, 0, {true, 10, 50}, 100, 0, 100000},
        Schrittfall{"lueckeVon400msNicht", 100000, 99600, 0, {true, 10, 50}, 20, 0, 0},
        Schrittfall{"inDerPhaseDieGemesseneLuecke", 101000, 100970, 100000, {true, 10, 50}, 30, 0, 100000},
        Schrittfall{"inDerPhaseEineKurzeLuecke", 101000, 100999.75, 100000, {true, 10, 50}, 0.25, 0, 100000},
        Schrittfall{"zweiteLueckeStartetNichtNeu", 102000, 101000, 100000, {true, 10, 50}, 100, 0, 100000},
        Schrittfall{"nach3000msEndetDiePhase", 103001, 103981 - 1000, 100000, {true, 10, 50}, 20, 0, 0},
        Schrittfall{"genau3000msLaeuftNoch", 103000, 102980, 100000, {true, 10, 50}, 20, 0, 100000},
        Schrittfall{"feste10", 100000, 99900, 0, {false, 10, 50}, 100, 100, 0},
        Schrittfall{"feste35", 100000, 99900, 0, {false, 35, 50}, 29, 29, 0},
        Schrittfall{"feste1", 100000, 99000, 0, {false, 1, 50}, 1000, 1000, 100000},
        Schrittfall{"festeMitLueckeBleibtFest", 100000, 98000, 0, {false, 10, 50}, 100, 100, 100000}),
    [](const ::testing::TestParamInfo<Schrittfall>& info) { return std::string(info.param.name); });

// The frame step, both mode switches and the time-lapse factor go in; the integer step, the factor
// and the reduction of Zeitversatz come out.
struct Faktorfall {
    const char* name;
    double schrittweite;
    bool zeitsprung, zeitraffer;
    int regler;
    int schrittDanach, faktor;
    double minderung;
};

class Zeitfaktoren : public ::testing::TestWithParam<Faktorfall> {};

TEST_P(Zeitfaktoren, SkalierenDenSchrittUndMindernDenZeitversatz) {
    const Faktorfall& fall = GetParam();
    const Zeitfaktor z = ZeitfaktorAnwenden(fall.schrittweite, fall.zeitsprung, fall.zeitraffer, fall.regler);
    EXPECT_EQ(z.schrittweite, fall.schrittDanach);
    EXPECT_EQ(z.faktor, fall.faktor);
    EXPECT_DOUBLE_EQ(z.zeitversatzMinderung, fall.minderung);
}

// Time-lapse multiplies the step by its factor (100·10 = 1000, a reduction of 900). A jump aims at
// 500 ms per frame with factor round(500/step), capped at 1000: a step of 20 gives 25, a step of
// 200 gives 2.5, rounded to 2, so 400. The reduction is the new step minus the frame's real
// length. A real-time frame of 0 becomes 1 without any reduction.
INSTANTIATE_TEST_SUITE_P(
    Tabelle, Zeitfaktoren,
    ::testing::Values(Faktorfall{"echtzeit", 20, false, false, 10, 20, 1, 0},
                      Faktorfall{"echtzeitNullWirdEins", 0, false, false, 10, 1, 1, 0},
                      Faktorfall{"zeitraffer10", 100, false, true, 10, 1000, 10, 900},
                      Faktorfall{"zeitraffer25", 40, false, true, 25, 1000, 25, 960},
                      Faktorfall{"zeitraffer1", 40, false, true, 1, 40, 1, 0},
                      Faktorfall{"sprungSchritt20", 20, true, false, 10, 500, 25, 480},
                      Faktorfall{"sprungSchritt1", 1, true, false, 10, 500, 500, 499},
                      Faktorfall{"sprungSchritt600", 600, true, false, 10, 600, 1, 0},
                      Faktorfall{"sprungSchritt1000", 1000, true, false, 10, 1000, 1, 0},
                      Faktorfall{"sprungSchritt0", 0, true, false, 10, 1, 1000, 1},
                      // Frames shorter than half a millisecond, as while a jump draws nothing: the
                      // factor scales the frame's real length, rounded only afterwards.
                      Faktorfall{"sprungSchritt0_4", 0.4, true, false, 10, 400, 1000, 399.6},
                      Faktorfall{"zeitrafferSchritt0_3", 0.3, false, true, 10, 3, 10, 2.7},
                      Faktorfall{"sprungSchritt20_8", 1000.0 / 48, true, false, 10, 500, 24,
                                 500 - 1000.0 / 48},
                      Faktorfall{"sprungGehtVorZeitraffer", 20, true, true, 10, 500, 25, 480},
                      Faktorfall{"sprungRundetHalbeGerade", 200, true, false, 10, 400, 2, 200}),
    [](const ::testing::TestParamInfo<Faktorfall>& info) { return std::string(info.param.name); });

// What a real second of frames at a measured rate makes of the simulated clock: a jump runs 500 ms per
// frame, at most 1000 times real time; time-lapse runs its factor. Nothing is drawn during a jump, so its
// frames are as short as the machine allows.
struct Ratenfall {
    int bildrate;            // frames per second, as the frame timer measured them
    double sprungfaktor;     // simulated seconds per real second during a jump
    double zeitrafferfaktor; // the same under time-lapse of 10
};

class ZeitJeEchteSekunde : public ::testing::TestWithParam<Ratenfall> {};

// Each case checks that the reduction plus the frame length equals the step. It then converts the
// step into simulated seconds per real second. At 50 frames a 20 ms frame jumps by factor 25,
// giving 500·50/1000 = 25. At 2001 frames the factor is capped at 1000.
TEST_P(ZeitJeEchteSekunde, FolgtDemSprungUndDemZeitrafferBeiJederBildrate) {
    const Ratenfall& fall = GetParam();
    const double bildzeit = 1000.0 / fall.bildrate;
    // The last frame ended exactly one frame length ago, with no phase running, so the step is the
    // measured frame time.
    const Schrittwahl wahl = SchrittweiteWaehlen(100000, 100000 - bildzeit, 0, {true, 10, fall.bildrate});
    const auto jeSekunde = [&](const Zeitfaktor& z) {
        // The clock runs each frame's real length plus what is taken from Zeitversatz: as far as the
        // trains step.
        EXPECT_NEAR(bildzeit + z.zeitversatzMinderung, z.schrittweite, 1e-9);
        return z.schrittweite * fall.bildrate / 1000.0;
    };
    const Zeitfaktor sprung = ZeitfaktorAnwenden(wahl.schrittweite, true, false, 10);
    // A 1 % tolerance absorbs the rounding of factor and step. At 144 frames, 500/6.94 gives
    // factor 72, so 72.
    EXPECT_NEAR(jeSekunde(sprung), fall.sprungfaktor, 0.01 * fall.sprungfaktor);
    const Zeitfaktor zeitraffer = ZeitfaktorAnwenden(wahl.schrittweite, false, true, 10);
    EXPECT_EQ(zeitraffer.faktor, 10);
    EXPECT_NEAR(jeSekunde(zeitraffer), fall.zeitrafferfaktor, 0.01 * fall.zeitrafferfaktor);
}

INSTANTIATE_TEST_SUITE_P(Tabelle, ZeitJeEchteSekunde,
                         ::testing::Values(Ratenfall{50, 25, 10}, Ratenfall{60, 30, 10},
                                           Ratenfall{144, 72, 10}, Ratenfall{1000, 500, 10},
                                           Ratenfall{2000, 1000, 10}, Ratenfall{2001, 1000, 10},
                                           Ratenfall{2500, 1000, 10}, Ratenfall{5000, 1000, 10},
                                           Ratenfall{10000, 1000, 10},
                                           // A step is at least 1 ms: time-lapse cannot slow it further.
                                           Ratenfall{100000, 1000, 100}),
                         [](const ::testing::TestParamInfo<Ratenfall>& info) {
                             return std::to_string(info.param.bildrate) + "BilderJeSekunde";
                         });

struct Sprungfall {
    const char* name;
    ZeitsprungLage lage;
    bool endet;
};

class Zeitsprungende : public ::testing::TestWithParam<Sprungfall> {};

TEST_P(Zeitsprungende, KommtNurWennDerZugFahrenDarf) {
    EXPECT_EQ(ZeitsprungEndet(GetParam().lage), GetParam().endet);
}

// Going by the case names, a jump ends while the train moves, at a planned stop once the doors are
// announced closing or ready, and without a planned stop when the target is free or the stop lies
// more than 200 m ahead. Exactly 200 m does not end it.
INSTANTIATE_TEST_SUITE_P(
    Tabelle, Zeitsprungende,
    ::testing::Values(
        Sprungfall{"vorDerErstenZeileStehend", {-1, 0, false, TTuerzustand::Freigegeben, -1, 100000}, false},
        Sprungfall{"vorDerErstenZeileFahrend", {-1, 5, false, TTuerzustand::Freigegeben, -1, 100000}, false},
        Sprungfall{"faehrt", {0, 0.1f, true, TTuerzustand::Offen, 0, 10}, true},
        Sprungfall{"planhaltTuerenOffen", {0, 0, true, TTuerzustand::Offen, -1, 100000}, false},
        Sprungfall{
            "planhaltTuerenSchliessen", {0, 0, true, TTuerzustand::SchliessenAngekuendigt, -1, 100000}, true},
        Sprungfall{"planhaltTuerzustand6", {0, 0, true, TTuerzustand::Abfahrbereit, 60, 500}, true},
        Sprungfall{"planhaltTuerzustand7", {0, 0, true, TTuerzustand::Verriegelt, 60, 500}, false},
        Sprungfall{"keinPlanhaltZielFrei", {1, 0, false, TTuerzustand::Freigegeben, 80, 50}, true},
        Sprungfall{"keinPlanhaltHaltIn200m", {1, 0, false, TTuerzustand::Freigegeben, 0, 200}, false},
        Sprungfall{"keinPlanhaltHaltIn201m", {1, 0, false, TTuerzustand::Freigegeben, 0, 201}, true},
        Sprungfall{"keinPlanhaltHaltNah", {1, 0, false, TTuerzustand::Freigegeben, 0, 20}, false}),
    [](const ::testing::TestParamInfo<Sprungfall>& info) { return std::string(info.param.name); });

// One second is 1/86400 of a day. A train is due only if it is not yet placed and its arrival lies
// strictly before now; an arrival of 0 always counts as due.
TEST(ZugFaellig, NurNichtAufgegleisteZuegeDerenAnkunftEchtVorDerZeitLiegt) {
    const TDateTime jetzt = 45000.25;
    EXPECT_TRUE(ZugFaellig(false, jetzt - 1.0 / 86400, jetzt));
    EXPECT_FALSE(ZugFaellig(false, jetzt, jetzt));
    EXPECT_FALSE(ZugFaellig(false, jetzt + 1.0 / 86400, jetzt));
    EXPECT_TRUE(ZugFaellig(false, 0, jetzt));
    EXPECT_FALSE(ZugFaellig(true, 0, jetzt));
}

TEST(Blinken, DerTaktIstDieErsteHalbeSimulierteSekunde) {
    EXPECT_TRUE(BlinktaktAn(3'900'000'000'000));
    EXPECT_TRUE(BlinktaktAn(3'900'000'000'499));
    EXPECT_FALSE(BlinktaktAn(3'900'000'000'500));
    EXPECT_FALSE(BlinktaktAn(3'900'000'000'999));
    // Days convert to simulated milliseconds: 1.5 · 86,400,000 = 129,600,000. NaN gives nullopt.
    EXPECT_EQ(SimulierteMillisekunden(1.5), 129'600'000);
    EXPECT_EQ(SimulierteMillisekunden(std::nan("")), std::nullopt);
}

struct Blinkfall {
    std::int64_t ms;
    float periode;
    bool sichtbar;
};

class Blinkflaeche : public ::testing::TestWithParam<Blinkfall> {};

// The period in seconds rounds to whole ms, with ties to even: 0.0625 s is 62.5 ms, which rounds
// to 62. That makes 0 to 30 lit and 31 to 61 dark, and 62 and 63 fall into the next period.
TEST_P(Blinkflaeche, LeuchtetDieErsteHaelfteJederPeriode) {
    EXPECT_EQ(BlinkflaecheSichtbar(GetParam().ms, GetParam().periode), GetParam().sichtbar)
        << GetParam().ms << " ms, " << GetParam().periode << " s";
}

INSTANTIATE_TEST_SUITE_P(Tabelle, Blinkflaeche,
                         ::testing::Values(Blinkfall{1000, 1.0f, true}, Blinkfall{1499, 1.0f, true},
                                           Blinkfall{1500, 1.0f, false}, Blinkfall{1999, 1.0f, false},
                                           Blinkfall{62, 0.0625f, true}, Blinkfall{63, 0.0625f, true},
                                           Blinkfall{30, 0.0625f, true}, Blinkfall{31, 0.0625f, false},
                                           // Periods that round to 0 ms, or lie below 0, do not blink.
                                           Blinkfall{0, 0.0001f, true}, Blinkfall{1, 0.0004f, true},
                                           Blinkfall{1, -0.0003f, true}, Blinkfall{700, -1.0f, true},
                                           Blinkfall{0, std::numeric_limits<float>::infinity(), true}));

// The rate is 1000 divided by the frame length in ms, times the factor. A frame of 500 ms at
// factor 25 shows 50.0. With the flag set, the factor is prefixed in parentheses, and the
// separator given is placed before the single decimal.
TEST(BildratenText, ZeigtDieEchteBildrateMitEinerNachkommastelle) {
    EXPECT_EQ(BildratenText(40, 1, false, ','), "25,0 Bilder/sec");
    EXPECT_EQ(BildratenText(1000, 10, true, ','), "(10x) 10,0 Bilder/sec");
    EXPECT_EQ(BildratenText(30, 1, false, '.'), "33.3 Bilder/sec");
    EXPECT_EQ(BildratenText(500, 25, false, ','), "50,0 Bilder/sec");
}

} // namespace
} // namespace tavo
