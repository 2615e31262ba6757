/*
 * Tests the vector helpers: products, lengths, sums, normalising, which side of a line in plan a
 * point lies on, and the perpendicular foot on a line. Vectors are compared component by component
 * with a tolerance scaled to the expected value. An output operator for TVektor lets failure
 * messages and traces print whole vectors.
 */
#include <gtest/gtest.h>

#include "model/common/VektorRechnung.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace tavo {

// Defined in namespace tavo so that argument-dependent lookup finds it, both for gtest's value
// printing and for the trace messages below.
std::ostream& operator<<(std::ostream& out, const TVektor& v) {
    return out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

namespace {

// Float precision: relative to the value, with a floor for results that should be zero.
void erwarteNahe(float ist, float soll) {
    EXPECT_NEAR(ist, soll, std::max(1e-6f, std::abs(soll) * 1e-5f));
}

void erwarteNahe(const TVektor& ist, const TVektor& soll) {
    SCOPED_TRACE(::testing::Message() << "ist " << ist << ", soll " << soll);
    erwarteNahe(ist.x, soll.x);
    erwarteNahe(ist.y, soll.y);
    erwarteNahe(ist.z, soll.z);
}

TEST(VektorRechnung, ProductsFollowTheRightHandRule) {
    const TVektor x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
    erwarteNahe(Kreuzprodukt(x, y), z);
    erwarteNahe(Kreuzprodukt(y, z), x);
    erwarteNahe(Kreuzprodukt(y, x), {0, 0, -1});
    // (2·6 − 3·5, 3·4 − 1·6, 1·5 − 2·4) = (−3, 6, −3), and the dot product is 4 − 10 + 18 = 12.
    erwarteNahe(Kreuzprodukt({1, 2, 3}, {4, 5, 6}), {-3, 6, -3});
    erwarteNahe(Skalarprodukt({1, 2, 3}, {4, -5, 6}), 12);
}

TEST(VektorRechnung, LengthsAndDistances) {
    // √(9 + 16 + 144) = 13. The distances use the difference (3, 4, 12) in both orders.
    erwarteNahe(Betrag({3, 4, 12}), 13);
    erwarteNahe(Abstand({1, 1, 1}, {4, 5, 13}), 13);
    erwarteNahe(Abstand({4, 5, 13}, {1, 1, 1}), 13);
}

TEST(VektorRechnung, SumDifferenceAndScaling) {
    erwarteNahe(VektorSumme({1, 2, 3}, {10, 20, 30}), {11, 22, 33});
    erwarteNahe(VektorDifferenz({1, 2, 3}, {10, 20, 30}), {-9, -18, -27});
    erwarteNahe(VektorMalZahl({1, -2, 3}, -0.5f), {-0.5f, 1, -1.5f});
}

TEST(VektorRechnung, NormierenGivesUnitVectorsAndKeepsZeroAtZero) {
    struct Fall {
        TVektor eingabe;
        TVektor erwartet;
    };
    // Only the zero vector itself stays at zero. A length as small as 1e-20 still gives a unit
    // vector.
    const Fall faelle[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{0, 0, 2}, {0, 0, 1}},
        {{3, -4, 0}, {0.6f, -0.8f, 0}},
        {{1e-20f, 0, 0}, {1, 0, 0}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(::testing::Message() << "Normieren" << fall.eingabe);
        erwarteNahe(Normieren(fall.eingabe), fall.erwartet);
    }
}

TEST(VektorRechnung, RechtsVonGeradeTellsLeftFromEverythingElse) {
    struct Fall {
        const char* lage;
        TVektor A, B, P;
        bool rechts;
    };
    // Only a point strictly left gives false. Points on the line, before A or at A count as right,
    // and z is not looked at.
    const Fall faelle[] = {
        {"left of an eastward line", {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, false},
        {"right of an eastward line", {0, 0, 0}, {1, 0, 0}, {1, -1, 0}, true},
        {"on the line ahead", {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, true},
        {"on the line behind A", {0, 0, 0}, {1, 0, 0}, {-1, 0, 0}, true},
        {"at A", {0, 0, 0}, {1, 0, 0}, {0, 0, 0}, true},
        {"height does not count", {0, 0, 0}, {1, 0, 100}, {1, 1, -50}, false},
        {"left of a line starting elsewhere", {10, 10, 0}, {10, 20, 0}, {5, 15, 0}, false},
        // Headings on both sides of the +-pi seam need the full-turn correction.
        {"left of a line heading just north of west", {0, 0, 0}, {-1, 0.0001f, 0}, {-1, -0.0001f, 0}, false},
        {"right of a line heading just north of west", {0, 0, 0}, {-1, 0.0001f, 0}, {-1, 0.0003f, 0}, true},
        {"right of a line heading just south of west", {0, 0, 0}, {-1, -0.0001f, 0}, {-1, 0.0001f, 0}, true},
        {"left of a line heading just south of west", {0, 0, 0}, {-1, -0.0001f, 0}, {-1, -0.0003f, 0}, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.lage);
        EXPECT_EQ(RechtsVonGerade(fall.A, fall.B, fall.P), fall.rechts);
    }
}

TEST(VektorRechnung, LotAufGeradeGivesPositionSideAndTheWayToTheFoot) {
    struct Fall {
        const char* lage;
        TVektor P;
        float t;
        TVektor fuss;
        bool rechts;
    };
    const TVektor A{0, 0, 0}, B{2, 0, 0};
    // t is the foot's place along AB in units of AB's length, and fuss is the vector from P to the
    // foot. For P (1, 1, 0) the foot is (1, 0, 0), giving t = 1/2 and fuss (0, −1, 0).
    const Fall faelle[] = {
        {"left of the middle", {1, 1, 0}, 0.5f, {0, -1, 0}, false},
        {"right beyond B", {3, -2, 0}, 1.5f, {0, 2, 0}, true},
        {"right before A", {-1, -1, 0}, -0.5f, {0, 1, 0}, true},
        {"above the line", {1, 0, 5}, 0.5f, {0, 0, -5}, true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.lage);
        float t = -99;
        // Every output is preset to a value the call must overwrite, and rechts to the opposite of
        // the expected side.
        bool rechts = !fall.rechts;
        TVektor fuss{9, 9, 9};
        LotAufGerade(fall.P, A, B, t, rechts, fuss);
        erwarteNahe(t, fall.t);
        erwarteNahe(fuss, fall.fuss);
        EXPECT_EQ(rechts, fall.rechts);
    }
}

TEST(VektorRechnung, LotAufGeradeWithoutALineLeavesTheSideAsTheCallerSetIt) {
    const TVektor A{3, 4, 5};
    for (const bool vorher : {false, true}) {
        float t = -99;
        bool rechts = vorher;
        TVektor fuss{9, 9, 9};
        // With A equal to B there is no direction. t and fuss come back as zero, and rechts is
        // left as it was, for both starting values.
        LotAufGerade({1, 1, 1}, A, A, t, rechts, fuss);
        EXPECT_EQ(t, 0);
        erwarteNahe(fuss, {0, 0, 0});
        EXPECT_EQ(rechts, vorher);
    }
}

TEST(VektorRechnung, LotAufGeradeMayWriteOverItsOwnInput) {
    TVektor punkt{1, 1, 0};
    float t = 0;
    bool rechts = true;
    // fuss is the same object as P. The result matches the "left of the middle" case, so P must be
    // read in full before fuss is written.
    LotAufGerade(punkt, {0, 0, 0}, {2, 0, 0}, t, rechts, punkt);
    erwarteNahe(punkt, {0, -1, 0});
    EXPECT_FALSE(rechts);
}

} // namespace
} // namespace tavo
