#include "model/vehicles/Fahrzeug.h"

#include "model/route/StreckenNetz.h"
#include "model/train/Zug.h"
#include "platform/Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace tavo {
namespace {

// Three elements one after another, bending left, each with its own cant.
class FahrzeugLageTest : public ::testing::Test {
protected:
    static constexpr float kSchrittweite = 1000; // ms
    FahrzeugLageTest() {
        setzen(e1, {0, 0, 0}, {100, 0, 0}, 0.02f);
        setzen(e2, {100, 0, 0}, {200, 10, 0}, 0.04f);
        setzen(e3, {200, 10, 0}, {300, 30, 0}, 0.06f);
        e1.AktNachfolger = &e2;
        e2.AktNachfolger = &e3;
    }

    static void setzen(TStrElement& e, TVektor anfang, TVektor ende, float ueberhoehung) {
        e.Anfang = anfang;
        e.Ende = ende;
        e.Laenge = Abstand(anfang, ende);
        e.Ueberhoehung = ueberhoehung;
    }
    // A vehicle whose front lies `a` metres into F and whose rear lies `b` metres before the end of H.
    static void stellen(TWaggon& w, TStrElement& F, float a, TStrElement& H, float b) {
        w.ElementVorn = &F;
        w.ElementHinten = &H;
        w.PositionVorn =
            VektorSumme(F.Anfang, VektorMalZahl(Normieren(VektorDifferenz(F.Ende, F.Anfang)), a));
        w.PositionHinten =
            VektorDifferenz(H.Ende, VektorMalZahl(Normieren(VektorDifferenz(H.Ende, H.Anfang)), b));
    }
    static float k(const TStrElement& e) { return static_cast<float>(Kruemmung(&e, e.AktNachfolger)); }

    TStrElement e1, e2, e3;
    scene::Scene szene;
};

TEST_F(FahrzeugLageTest, UeberhoehungUndKruemmungNachDenAnteilenDerElemente) {
    struct Fall {
        const char* name;
        TStrElement* F;
        float a;
        TStrElement* H;
        float b;
        float laenge;
        float anteilF, anteilH; // weights of F's and H's values
    };
    const Fall faelle[] = {
        // Both ends on one element: that element's values.
        {"ein Element", &e1, 80, &e1, 40, 20, 1, 0},
        // Two consecutive elements, the chord shorter than the way along them.
        {"zwei Elemente", &e2, 5, &e1, 15.5f, 20, 5 / 20.0f, 15.5f / 20},
        // Over a whole element: the part between takes the mean of the ends.
        {"drei Elemente", &e3, 5, &e1, 5, 110, 5 / 110.0f + 50 / 110.0f, 5 / 110.0f + 50 / 110.0f},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        TWaggon w;
        w.Laenge = fall.laenge;
        stellen(w, *fall.F, fall.a, *fall.H, fall.b);
        w.Rahmen = szene.root().createChild();
        w.SetzeLage(0, kSchrittweite);
        const float ueberhoehung = fall.anteilF * fall.F->Ueberhoehung + fall.anteilH * fall.H->Ueberhoehung;
        EXPECT_NEAR(w.Bogenkruemmung, fall.anteilF * k(*fall.F) + fall.anteilH * k(*fall.H), 1e-7);
        // The frame rolls by the cant about the direction it runs in.
        const scene::Orientation o = w.Rahmen->orientation(szene.root());
        const double kurs = std::atan2(double(w.PositionVorn.y) - w.PositionHinten.y,
                                       double(w.PositionVorn.x) - w.PositionHinten.x);
        EXPECT_NEAR(o.up.z, std::sin(ueberhoehung), 1e-5);
        EXPECT_NEAR(std::atan2(o.up.y, o.up.x), kurs + std::numbers::pi / 2, 1e-4);
        const scene::Vec3 p = w.Rahmen->position(szene.root());
        EXPECT_NEAR(p.x, w.PositionVorn.x, 1e-4);
        EXPECT_NEAR(p.y, w.PositionVorn.y, 1e-4);
    }
}

TEST_F(FahrzeugLageTest, EinGedrehtesFahrzeugStehtAmHinterenEnde) {
    TWaggon w;
    w.Laenge = 20;
    w.Gedreht = true;
    stellen(w, e1, 80, e1, 40);
    w.Rahmen = szene.root().createChild();
    w.SetzeLage(0, kSchrittweite);
    const scene::Vec3 p = w.Rahmen->position(szene.root());
    EXPECT_NEAR(p.x, 60, 1e-4);
    // Rolled the other way round: the cant acts against the turned frame.
    EXPECT_NEAR(w.Rahmen->orientation(szene.root()).up.z, std::sin(-0.02), 1e-5);
}

TEST_F(FahrzeugLageTest, EinNeigezugNeigtSichZweiGradJeSekundeBisZuSeinerGrenze) {
    setzen(e1, {0, 0, 0}, {100, 0, 0}, 0);
    setzen(e2, {100, 0, 0}, {140, 30, 0}, 0);
    TWaggon w;
    w.Laenge = 20;
    w.Neigewinkel = 8;
    stellen(w, e1, 80, e1, 40);
    w.SetzeLage(40, kSchrittweite);
    ASSERT_GT(w.Bogenkruemmung, 0);
    // Leaning into the left curve is leaning to the negative side.
    EXPECT_NEAR(w.Kastenneigung, -0.034906585, 1e-7);
    for (int i = 0; i < 100; ++i)
        w.SetzeLage(40, kSchrittweite);
    EXPECT_NEAR(w.Kastenneigung, -8 * std::numbers::pi / 180, 1e-6);

    // Out of the curve the tilt stays where it is.
    e1.AktNachfolger = nullptr;
    w.SetzeLage(40, kSchrittweite);
    EXPECT_FLOAT_EQ(w.Bogenkruemmung, 0);
    EXPECT_NEAR(w.Kastenneigung, -8 * std::numbers::pi / 180, 1e-6);
}

TEST_F(FahrzeugLageTest, GegenDieUeberhoehungNeigtSichNichts) {
    setzen(e1, {0, 0, 0}, {100, 0, 0}, 0.05f);
    setzen(e2, {100, 0, 0}, {140, 30, 0}, 0.05f);
    TWaggon w;
    w.Laenge = 20;
    w.Neigewinkel = 8;
    stellen(w, e1, 80, e1, 40);
    w.SetzeLage(40, kSchrittweite);
    EXPECT_FLOAT_EQ(w.Kastenneigung, 0);
}

} // namespace
} // namespace tavo
