/*
 * Tests the read-only queries on route elements that StreckeBauer builds and links: distance to
 * and name of the next main signal along the set path, how loops without a main signal end that
 * search, heading and curve radius from element geometry, finding the element laid the other way
 * over the same two points, looking up start points, and comparing speed limits. Each test builds
 * a small network, links it, and sometimes switches a successor or sets a signal before querying.
 */
#include "model/route/StreckenNetz.h"

#include "support/StreckeBauer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace tavo {
namespace {

using testing::StreckeBauer;

// Two-entry aim table shared by every main signal built here; a first entry with empty names and
// 0, a second with names and 60.
const std::vector<THSigFahrziel> haltUndFahrt{{"", "", 0}, {"Bf B", "2", 60}};

TEST(AbstandZumHauptsignal, CountsTheElementsAfterThisOneUpToAndWithTheMainSignalsElement) {
    StreckeBauer bauer;
    bauer.gerade(100).gerade(30).gerade(20.4f).hauptsignal("Bf A", "1", haltUndFahrt).gerade(10);
    bauer.verknuepfen();

    // From element 1 the lengths 30 and 20.4 of elements 2 and 3 add up to 50.4, reported as 50;
    // when no main signal is found the result is 1, not 0.
    EXPECT_EQ(bauer[1].AbstandZumHauptsignal(), 50);
    EXPECT_EQ(bauer[2].AbstandZumHauptsignal(), 20);
    EXPECT_EQ(bauer[3].AbstandZumHauptsignal(), 1) << "no main signal follows";
    EXPECT_EQ(bauer[4].AbstandZumHauptsignal(), 1) << "no successor";
}

TEST(AbstandZumHauptsignal, HalvesRoundToTheEvenMetre) {
    StreckeBauer bauer;
    bauer.gerade(1).gerade(2.5f).hauptsignal("Bf A", "1", haltUndFahrt);
    bauer.bei(1).gerade(3.5f, 1).hauptsignal("Bf A", "2", haltUndFahrt);
    bauer.verknuepfen();
    // The walk follows the current successor, element 2 of length 2.5, which rounds down to the
    // even 2.
    EXPECT_EQ(bauer[1].AbstandZumHauptsignal(), 2);
    bauer[1].AktNachfolger = &bauer[3];
    // Redirecting the current successor to the branch of length 3.5 makes it round up to the even
    // 4.
    EXPECT_EQ(bauer[1].AbstandZumHauptsignal(), 4);
}

TEST(NaechstesHauptsignal, IsTheElementItselfOrTheFirstAheadOnThePathSet) {
    StreckeBauer bauer;
    bauer.gerade(10).gerade(10).hauptsignal("Bf A", "1", haltUndFahrt).gerade(10);
    bauer.bei(1).gerade(10, 1).gerade(10).hauptsignal("Bf C", "4", haltUndFahrt);
    bauer.verknuepfen();

    EXPECT_EQ(NaechstesHauptsignal(bauer[1]), &bauer[2]);
    EXPECT_EQ(NaechstesHauptsignal(bauer[2]), &bauer[2]);
    // Element 3 lies past the only signal on its path, so there is nothing ahead.
    EXPECT_EQ(NaechstesHauptsignal(bauer[3]), nullptr);
    bauer[1].AktNachfolger = bauer[1].Nachfolger2;
    std::string gleis = "alt", block = "alt";
    NaechstesHauptsignalName(bauer[1], gleis, block);
    EXPECT_EQ(gleis, "4");
    EXPECT_EQ(block, "Bf C");
    // With no signal ahead both output strings are cleared, not left at their old values.
    NaechstesHauptsignalName(bauer[3], gleis, block);
    EXPECT_EQ(gleis, "");
    EXPECT_EQ(block, "");
}

TEST(WegeAufSchleifen, EndOnALoopWithoutMainSignalAsAtTheEndOfThePath) {
    // 1 leads into a ring 2-3-4-2 that has no main signal; 5 is a distant signal on the ring, repeating a
    // main signal it can never reach.
    StreckeBauer bauer;
    bauer.gerade(10).gerade(10).gerade(10, 2).gerade(10, 4);
    bauer.verbinden(4, 2);
    // The distant signal on ring element 3 names element 9 as its main signal, which is not
    // reachable from the ring.
    bauer.bei(3).kombisignal("", "", {{"", "", -1}}, {0, 60}).wiederholt(9);
    bauer.element(9, {0, 0, 0}, {1, 0, 0}).hauptsignal("Bf A", "1", haltUndFahrt);
    bauer.verknuepfenUndStellen();

    EXPECT_EQ(NaechstesHauptsignal(bauer[1]), nullptr);
    EXPECT_EQ(bauer[1].AbstandZumHauptsignal(), 1);
    // The distant signal's stored distance falls back to 1, the same value as the element query on
    // a path without a main signal.
    EXPECT_EQ(bauer.kombi(3).AbstandHauptsignal, 1);
    bauer.kombi(9).Stellen(1);
    EXPECT_EQ(bauer.kombi(3).AktSpalte, 0) << "the distant signal does not lie before this main signal";
}

TEST(Richtung, IsTheHeadingFromXTowardY) {
    StreckeBauer bauer;
    bauer.element(1, {1, 1, 0}, {1, 11, 5}).element(2, {0, 0, 0}, {-1, 0, 0});
    // From (1,1,0) to (1,11,5) the heading is pi/2; the change in z does not enter it.
    EXPECT_NEAR(bauer[1].Richtung(), std::numbers::pi / 2, 1e-9);
    EXPECT_NEAR(bauer[2].Richtung(), std::numbers::pi, 1e-9);
}

TEST(Kurvenradius, IsTheMeanLengthOverTheChangeOfHeadingTakenTheShortWayRound) {
    struct Fall {
        double richtungA, richtungB;
        float radius;
        double kruemmung;
    };
    // Each case is two elements of length 10. A turn of 0.1 radians gives 10/0.1 = 100, negative
    // when turning the other way. From 3.1 to -3.1 the short way is 2π-6.2 ≈ 0.083 radians, so the
    // radius is about 120. No change gives 0 rather than an infinite radius.
    const Fall faelle[] = {
        {0.1, 0.2, 100, 0.01},
        {0.2, 0.1, -100, -0.01},
        {3.1, -3.1, 10 / (2 * std::numbers::pi - 6.2), (2 * std::numbers::pi - 6.2) / 10},
        {-3.1, 3.1, -10 / (2 * std::numbers::pi - 6.2), -(2 * std::numbers::pi - 6.2) / 10},
        {0, 0, 0, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(::testing::Message() << f.richtungA << " -> " << f.richtungB);
        StreckeBauer bauer;
        bauer.gerade(10, f.richtungA).gerade(10, f.richtungB);
        EXPECT_NEAR(Kurvenradius(&bauer[1], &bauer[2]), f.radius, std::abs(f.radius) * 1e-3);
        EXPECT_NEAR(Kruemmung(&bauer[1], &bauer[2]), f.kruemmung, 1e-5);
    }
    StreckeBauer bauer;
    bauer.gerade(10);
    // A missing element on either side gives 0 for both radius and curvature.
    EXPECT_EQ(Kurvenradius(&bauer[1], nullptr), 0);
    EXPECT_EQ(Kruemmung(nullptr, &bauer[1]), 0);
}

TEST(GegenrichtungSuchen, FindsTheElementOnTheSameTwoPointsTheOtherWayUnlessMarkedK) {
    StreckeBauer bauer;
    bauer.element(1, {0, 0, 0}, {50, 0, 0});
    bauer.element(2, {50, 0, 0}, {100, 0, 0});
    // Offsets of 0.05 m at each end still count as the same two points.
    bauer.element(3, {100.05f, 0, 0}, {50.05f, 0.05f, 0});
    bauer.element(4, {50.02f, 0, 0}, {-0.2f, 0, 0});
    bauer.element(5, {60, 0, 0}, {60, 0, 0});

    EXPECT_EQ(bauer.strecke().GegenrichtungSuchen(bauer[2]), &bauer[3]);
    EXPECT_EQ(bauer.strecke().GegenrichtungSuchen(bauer[3]), &bauer[2]);
    EXPECT_EQ(bauer.strecke().GegenrichtungSuchen(bauer[1]), nullptr) << "0.2 m off at one end";
    // A zero-length element matches itself in reverse, but is never returned for itself.
    EXPECT_EQ(bauer.strecke().GegenrichtungSuchen(bauer[5]), nullptr) << "not the element itself";
    bauer[2].KennungK = true;
    EXPECT_EQ(bauer.strecke().GegenrichtungSuchen(bauer[2]), nullptr);
}

TEST(AufgleispunktSuchen, FindsTheStartPointByIdOrElseTheSlotOfThatNumber) {
    StreckeBauer bauer;
    bauer.gerade(10).gerade(10).startpunkt(7, "Bf A Gleis 2").gerade(10).startpunkt(7, "zweiter");
    bauer.strecke().Aufgleispunkte.push_back({8, 40, "ohne Element"});
    std::string name = "alt";

    // Two start points share id 7; the first one, on element 2, is returned with its name.
    EXPECT_EQ(bauer.strecke().AufgleispunktSuchen(7, name), &bauer[2]);
    EXPECT_EQ(name, "Bf A Gleis 2");
    // No start point has id 3, so the element in slot 3 is returned and the name is cleared.
    EXPECT_EQ(bauer.strecke().AufgleispunktSuchen(3, name), &bauer[3]);
    EXPECT_EQ(name, "");
    // Start point 8 exists but refers to element 40, which is absent: no element, but its name is
    // still passed back.
    EXPECT_EQ(bauer.strecke().AufgleispunktSuchen(8, name), nullptr);
    EXPECT_EQ(name, "ohne Element");
    for (std::int32_t ohne : {4, 1000, -1}) {
        EXPECT_EQ(bauer.strecke().AufgleispunktSuchen(ohne, name), nullptr) << ohne;
        EXPECT_EQ(name, "");
    }
}

TEST(GeschwNichtKleiner, TreatsMinus1AsUnlimited) {
    struct Fall {
        std::int32_t a, b;
        bool ergebnis;
    };
    // -1 on the left is never smaller; -1 on the right only loses to another -1. 0 is an ordinary
    // speed, not unlimited.
    for (const Fall& f : {Fall{-1, 80, true}, Fall{80, -1, false}, Fall{-1, -1, true}, Fall{60, 80, false},
                          Fall{80, 60, true}, Fall{60, 60, true}, Fall{0, 0, true}, Fall{0, -1, false}})
        EXPECT_EQ(GeschwNichtKleiner(f.a, f.b), f.ergebnis) << f.a << " >= " << f.b;
}

} // namespace
} // namespace tavo
