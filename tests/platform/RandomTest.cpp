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
    EXPECT_EQ(random.nextInt(0), 0);
    EXPECT_EQ(random.nextInt(-5), 0);
}

TEST(Random, FollowsTheClassicRecurrence) {
    LinearCongruentialRandom random;
    random.seed(0);
    EXPECT_EQ(random.nextDouble(), 1.0 / 4294967296.0);
    EXPECT_EQ(random.nextInt(100), static_cast<int>((134775814ull * 100) >> 32));
}

TEST(Random, AnInstalledSourceServesTheProgram) {
    LinearCongruentialRandom scripted;
    installRandomSource(&scripted);
    EXPECT_EQ(&zufall(), &scripted);
    installRandomSource(nullptr);
    EXPECT_NE(&zufall(), &scripted);
}

} // namespace
} // namespace tavo
