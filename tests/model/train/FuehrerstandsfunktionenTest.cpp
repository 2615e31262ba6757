/*
 * Tests the tables and helpers behind cab instruments: the highest switch state of each function
 * number, the value range a function gets from a locomotive's data or from fixed defaults when no
 * train is given, and how a default scale is fitted to that range. A helper builds one locomotive
 * whose figures the expected ranges are traced from. Function numbers outside the table yield
 * state 0.
 */
#include "model/train/Fuehrerstandsfunktionen.h"

#include "model/vehicles/Fahrzeug.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>

using namespace tavo;

namespace {

// Figures picked so each range can be traced: Vmax 120 gives a speedometer to 130, pulling force
// 300000 gives 300 and 75 per axle over 4 axles, brake force gives -150, and range 7 is expected
// as 474, near 6400000 / 15000 / 0.9.
std::unique_ptr<TLok> lokomotive() {
    auto zeiger = std::make_unique<TLok>();
    TLok& lok = *zeiger;
    lok.Vmax = 120;
    lok.Anfahrzugkraft = 300000;
    lok.EBremskraftMax = 150000;
    lok.Achsen = 4;
    lok.Leistung = 6400000;
    lok.Nennspannung = 15000;
    lok.Wirkungsgrad = 0.9f;
    lok.DrehzahlMax = 1800;
    lok.Fahrstufen = 22;
    return zeiger;
}

TEST(MaxSchaltstellung, JedesBandHatDenHoechstenZustandSeinerFunktionen) {
    struct Band {
        int von, bis, zustand;
    };
    const Band baender[] = {{0, 0, 0},    {1, 9, 70},   {10, 12, 60}, {13, 15, 70}, {16, 16, 44}, {17, 17, 0},
                            {18, 19, 70}, {20, 47, 1},  {48, 50, 0},  {51, 51, 44}, {52, 53, 10}, {54, 54, 2},
                            {55, 55, 70}, {56, 63, 1},  {64, 65, 2},  {66, 66, 1},  {67, 67, 2},  {68, 73, 1},
                            {74, 74, 6},  {75, 76, 70}, {77, 77, 0},  {78, 82, 1},  {83, 83, 0}};
    // Each band must start where the previous one ended, and the last must end at the table's
    // size, so every function number is checked exactly once.
    int naechste = 0;
    for (const Band& b : baender) {
        EXPECT_EQ(b.von, naechste);
        for (int f = b.von; f <= b.bis; ++f)
            EXPECT_EQ(MaxSchaltstellung[std::size_t(f)], b.zustand) << "Funktion " << f;
        naechste = b.bis + 1;
    }
    EXPECT_EQ(naechste, int(MaxSchaltstellung.size()));
    // Numbers below 0 or past the table read as 0 instead of indexing out of range.
    EXPECT_EQ(MaxSchaltstellungVon(-1), 0);
    EXPECT_EQ(MaxSchaltstellungVon(500), 0);
}

TEST(FunktionWertebereich, MitLokomotiveAusIhrenDaten) {
    const auto lok = lokomotive();
    struct Fall {
        int funktion;
        float min, max;
    };
    const Fall faelle[] = {
        {1, 0, 130},   {2, 0, 10},   {19, 0, 10},  {3, 0, 12},   {4, 0, 12},    {5, -150, 300},
        {6, -150, 75}, {7, 0, 474},  {8, 0, 18},   {9, 0, 1800}, {10, 0, 12},   {11, 0, 12},
        {12, 0, 12},   {13, 0, 120}, {14, 0, 120}, {18, 0, 120}, {15, 0, 4000}, {16, 0, 22},
        {17, 0, 0},    {20, 0, 0},   {51, 0, 0},   {0, 0, 0},    {76, 0, 120},
    };
    for (const Fall& f : faelle) {
        const TWertebereich b = FunktionWertebereich(f.funktion, lok.get());
        EXPECT_FLOAT_EQ(b.Min, f.min) << "Funktion " << f.funktion;
        EXPECT_FLOAT_EQ(b.Max, f.max) << "Funktion " << f.funktion;
    }
}

TEST(FunktionWertebereich, OhneZugDieFestenBereiche) {
    struct Fall {
        int funktion;
        float max;
    };
    const Fall faelle[] = {{0, 10},    {2, 10},   {19, 10}, {1, 150},  {18, 150}, {3, 12},
                           {4, 12},    {10, 12},  {11, 12}, {12, 12},  {5, 300},  {13, 300},
                           {14, 300},  {76, 300}, {6, 100}, {7, 1000}, {8, 20},   {9, 3000},
                           {15, 4000}, {16, 15},  {17, 0},  {36, 0}};
    for (const Fall& f : faelle) {
        const TWertebereich b = FunktionWertebereich(f.funktion, nullptr);
        EXPECT_EQ(b.Min, 0) << "Funktion " << f.funktion;
        EXPECT_FLOAT_EQ(b.Max, f.max) << "Funktion " << f.funktion;
    }
}

TEST(FunktionWertebereich, StromOhneNennspannungOderWirkungsgradBehaeltDenBereichOhneZug) {
    // Each pair zeroes one of the two figures the current range is divided by; either way the
    // fixed range 0 to 1000 is kept.
    for (const auto& [spannung, wirkungsgrad] : {std::pair{0, 0.9f}, std::pair{15000, 0.0f}}) {
        auto lok = lokomotive();
        lok->Nennspannung = spannung;
        lok->Wirkungsgrad = wirkungsgrad;
        const TWertebereich b = FunktionWertebereich(7, lok.get());
        EXPECT_EQ(b.Min, 0);
        EXPECT_EQ(b.Max, 1000);
    }
}

// A locomotive file may give any whole number as its top speed: the speedometer's range still ends 10 km/h
// above it.
TEST(FunktionWertebereich, GeschwindigkeitAuchBeiDerGroesstenHoechstgeschwindigkeitDerDatei) {
    auto lok = lokomotive();
    lok->Vmax = std::numeric_limits<std::int32_t>::max();
    // The 10 km/h margin is added without wrapping the 32-bit integer: 2147483647 + 10 is expected
    // as the float 2147483657.
    EXPECT_FLOAT_EQ(FunktionWertebereich(1, lok.get()).Max, 2147483657.0f);
}

TEST(FunktionWertebereich, ZugkraftProAchseOhneTreibachsenTeiltNicht) {
    auto lok = lokomotive();
    lok->Achsen = 0;
    // With no driven axles the force is not divided, so the per-axle range equals the full 300.
    EXPECT_FLOAT_EQ(FunktionWertebereich(6, lok.get()).Max, 300);
}

TEST(StandardSkala, KuerztAufZweiZeilenMitDemBereichDerFunktion) {
    const auto lok = lokomotive();
    // Three rows go in. The first two keep their angles and lengths, with values set to the
    // range's ends, 0 and 130.
    TSkalaArray skala = {{30, 0.7f, -5}, {180, 0.6f, 0}, {330, 0.5f, 77}};
    StandardSkala(skala, 1, lok.get());
    ASSERT_EQ(skala.size(), 2u);
    EXPECT_EQ(skala[0].Winkel, 30);
    EXPECT_FLOAT_EQ(skala[0].Laenge, 0.7f);
    EXPECT_EQ(skala[0].Wert, 0);
    EXPECT_EQ(skala[1].Winkel, 180);
    EXPECT_FLOAT_EQ(skala[1].Laenge, 0.6f);
    EXPECT_EQ(skala[1].Wert, 130);
}

} // namespace
