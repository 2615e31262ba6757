/*
 * Checks the program's pseudo-random sources: the seeding, value ranges and recurrence of
 * LinearCongruentialRandom, the way FixedStartRandom ignores later seeds, the program-wide source
 * that installRandomSource puts behind zufall(), and how testStartwert reads a start value.
 */
#include "platform/Random.h"

#include <gtest/gtest.h>

namespace tavo {
namespace {

TEST(Random, TheSameSeedRepeatsTheSameSequence) {
    LinearCongruentialRandom a;
    LinearCongruentialRandom b;
    a.seed(4711);
    b.seed(4711);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(a.nextInt(1000), b.nextInt(1000));
}

TEST(Random, ValuesStayInTheirRanges) {
    LinearCongruentialRandom random;
    random.seed(1);
    for (int i = 0; i < 10000; ++i) {
        const int value = random.nextInt(6);
        EXPECT_GE(value, 0);
        EXPECT_LT(value, 6);
        const double fraction = random.nextDouble();
        EXPECT_GE(fraction, 0.0);
        EXPECT_LT(fraction, 1.0);
    }
    // A bound of zero or below gives 0 instead of failing.
    EXPECT_EQ(random.nextInt(0), 0);
    EXPECT_EQ(random.nextInt(-5), 0);
}

TEST(Random, FollowsTheClassicRecurrence) {
    LinearCongruentialRandom random;
    random.seed(0);
    // The expected values show that nextDouble divides the state by 2^32, and that nextInt
    // multiplies the next state by its bound and keeps the top 32 bits.
    EXPECT_EQ(random.nextDouble(), 1.0 / 4294967296.0);
    EXPECT_EQ(random.nextInt(100), static_cast<int>((134775814ull * 100) >> 32));
}

TEST(Random, AnInstalledSourceServesTheProgram) {
    LinearCongruentialRandom scripted;
    installRandomSource(&scripted);
    EXPECT_EQ(&zufall(), &scripted);
    // Installing nullptr brings back a source other than the installed one.
    installRandomSource(nullptr);
    EXPECT_NE(&zufall(), &scripted);
}

TEST(Random, AFixedStartRepeatsItsSequenceWhateverItIsSeededWith) {
    FixedStartRandom random(4711);
    LinearCongruentialRandom erwartet;
    erwartet.seed(4711);
    // A draw and a reseed come before each run, so the sequence restarts from its fixed start
    // whatever state and seed came before.
    for (const std::uint32_t uhrzeit : {0u, 123456789u}) {
        random.nextInt(10);
        random.seed(uhrzeit);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(random.nextInt(1000), erwartet.nextInt(1000));
        erwartet.seed(4711);
    }
}

TEST(Random, TheTestStartValueIsADecimalNumberOrNone) {
    struct Fall {
        const char* wert;
        std::optional<std::uint32_t> start;
    };
    // Only plain decimal digits that fit in 32 bits count. A null or empty value, a sign, trailing
    // letters, a leading space or 2^32 all give no start value.
    for (const Fall& fall :
         {Fall{nullptr, std::nullopt}, Fall{"", std::nullopt}, Fall{"0", 0u}, Fall{"4711", 4711u},
          Fall{"4294967295", 4294967295u}, Fall{"4294967296", std::nullopt}, Fall{"-1", std::nullopt},
          Fall{"12a", std::nullopt}, Fall{" 1", std::nullopt}}) {
        SCOPED_TRACE(fall.wert ? fall.wert : "(unset)");
        EXPECT_EQ(testStartwert(fall.wert), fall.start);
    }
}

} // namespace
} // namespace tavo
