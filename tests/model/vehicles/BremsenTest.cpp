/*
 * Tests the brake model at three levels: pressure equalisation between two air volumes in one time
 * step, the brake valve's positions with their names and target pressures, and the state changes
 * of a vehicle brake group's control valve. Each test runs a table of cases through a fresh object
 * or one free call, so no state carries from one case to the next. Druckausgleich writes its
 * results through its first two arguments. TBremsventil and TFahrzeugBremse are set up field by
 * field and then asked to take a single step.
 */
#include "model/vehicles/Bremsen.h"

#include "model/train/Zug.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tavo {
namespace {

// Each case gives the two pressures, the two volumes, a flow factor c, a time step dt and a factor
// k, with the expected pressures P1 and P2 after one call.
TEST(DruckausgleichTest, LuftStroemtMitBegrenzterRateZumMischdruck) {
    struct Fall {
        const char* name;
        float p1, p2, V1, V2, c, dt, k;
        float P1, P2;
    };
    const Fall faelle[] = {
        // m = (8.5 * 800 + 5 * 100) / 900 = 8.1111. Side 1: A = -3.5 * 100/900 * 0.1 = -0.0389, more than
        // the limit 1.5 * 100/900 * 0.1 = 0.0167. Side 2: B = 3.5 * 800/900 * 0.1 = 0.311, limited to
        // 1.5 * 800/900 * 0.1 = 0.1333. The difference is 3.5 bar, so no floor.
        {"Hauptluftbehaelter speist die Leitung", 8.5f, 5, 800, 100, 1, 0.1f, 1, 8.5f - 0.016667f, 5.133333f},
        // m = 4.5. A = -1 * 0.5 / 10 * 0.1 = -0.005, plus the floor 0.05 * 0.1 = 0.005: -0.01.
        {"unter 3 bar Unterschied fliesst mindestens 0,05 bar/s", 5, 4, 100, 100, 1, 0.1f, 10, 4.99f, 4.01f},
        // A = -0.1 * 0.5 / 0.1 = -0.5 (-0.55 with the floor) would pass m = 4.95; both stop there.
        {"keine Seite ueberschreitet den Mischdruck", 5, 4.9f, 100, 100, 0.1f, 1, 1, 4.95f, 4.95f},
        // m = 8: side 1 loses nothing to an empty volume; side 2 fills by 4 * 0.1 = 0.4, limited to 0.15.
        {"ein leeres Volumen fuellt sich", 8, 4, 800, 0, 1, 0.1f, 1, 8, 4.15f},
        {"gleiche Druecke bleiben", 5, 5, 100, 300, 1, 0.1f, 1, 5, 5},
        {"zwei leere Volumen bleiben", 3, 7, 0, 0, 1, 0.1f, 1, 3, 7},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // The outputs start at -1, so a case in which Druckausgleich leaves P1 or P2 unwritten
        // fails instead of passing on a leftover value.
        float P1 = -1;
        float P2 = -1;
        Druckausgleich(P1, P2, fall.p1, fall.p2, fall.V1, fall.V2, fall.c, fall.dt, fall.k);
        // A tolerance of 1e-5 absorbs float rounding in the worked values, such as 8.5 - 0.016667.
        EXPECT_NEAR(P1, fall.P1, 1e-5);
        EXPECT_NEAR(P2, fall.P2, 1e-5);
    }
}

TEST(DruckausgleichTest, OhneFlusswiderstandGleichenSichDieDrueckeSofortAus) {
    // A train of length 0 gives a flow factor 0; the pressures meet at m = (6 + 2 * 3) / 4 = 3 instead of
    // turning into NaN.
    float P1 = 0;
    float P2 = 0;
    Druckausgleich(P1, P2, 6, 2, 100, 300, 0, 0.1f, 1);
    EXPECT_FLOAT_EQ(P1, 3);
    EXPECT_FLOAT_EQ(P2, 3);
    // Equal pressures with a flow factor of 0 make both the difference and the factor zero; the
    // pressures must stay at 6.
    Druckausgleich(P1, P2, 6, 6, 100, 300, 0, 0.1f, 1);
    EXPECT_FLOAT_EQ(P1, 6);
    EXPECT_FLOAT_EQ(P2, 6);
}

// The step of 100 ms is converted to 0.1 s before it reaches Nachfuehren, which is the dt used in
// the worked target changes.
class BremsventilTest : public ::testing::Test {
protected:
    static constexpr float kSchrittweite = 100; // ms
};

TEST_F(BremsventilTest, JedeStellungHatIhrenNamenUndIhrenIndexInnerhalbDerBauart) {
    struct Fall {
        TVentilbauart bauart;
        THebelstellung stellung;
        const char* name;
        int index;
    };
    // Positions are numbered across all valve types: 0 to 9 are D5/D2, 10 to 15 Knorr and 16 to 18
    // the additional brake. The index counts from the type's first position, so Knorr 13 gives 13
    // - 10 = 3. Position 19 has no name, and its index stays 19 - 0 = 19.
    const Fall faelle[] = {
        {TVentilbauart::D5D2, 0, "Füllen", 0},         {TVentilbauart::D5D2, 1, "Fahrt", 1},
        {TVentilbauart::D5D2, 8, "3,5 bar", 8},        {TVentilbauart::D5D2, 9, "Schnell", 9},
        {TVentilbauart::Knorr, 10, "Füllen", 0},       {TVentilbauart::Knorr, 13, "Abschluß", 3},
        {TVentilbauart::Knorr, 15, "Schnell", 5},      {TVentilbauart::Zusatzbremse, 16, "Bremsen", 0},
        {TVentilbauart::Zusatzbremse, 18, "Lösen", 2}, {TVentilbauart::D5D2, 19, "", 19},
    };
    for (const Fall& fall : faelle) {
        TBremsventil ventil;
        ventil.Ventilbauart = fall.bauart;
        ventil.Hebelstellung = fall.stellung;
        // The position is streamed as int because a uint8_t would print as a character.
        EXPECT_EQ(ventil.StellungsName(), fall.name) << int(fall.stellung);
        EXPECT_EQ(ventil.AnzeigeIndex(), fall.index) << int(fall.stellung);
    }
}

TEST_F(BremsventilTest, AusDenFederndenStellungenGehtDerHebelEineStellungZurueck) {
    struct Fall {
        std::uint8_t stellung;
        float zieldruckVorher;
        std::uint8_t danach;
        float zieldruck;
    };
    // The last two cases, D5/D2 position 5 and Knorr "Bremsen" at 14, are not spring-loaded; both
    // the lever and the target pressure must stay as they are.
    const Fall faelle[] = {
        {0, 10, 1, 5},    // D5/D2 "Füllen" -> "Fahrt", which sets 5 bar
        {10, 10, 11, 10}, // Knorr "Füllen" -> "Fahrt", which keeps the target and raises it step by step
        {16, 5, 17, 5},   // additional brake "Bremsen" -> "Mittel", which holds
        {5, 4.2f, 5, 4.2f}, {14, 3, 14, 3},
    };
    for (const Fall& fall : faelle) {
        TBremsventil ventil;
        ventil.Hebelstellung = fall.stellung;
        ventil.Zieldruck = fall.zieldruckVorher;
        ventil.Zurueckfedern();
        EXPECT_EQ(ventil.Hebelstellung, fall.danach) << int(fall.stellung);
        EXPECT_FLOAT_EQ(ventil.Zieldruck, fall.zieldruck) << int(fall.stellung);
    }
}

TEST_F(BremsventilTest, DasVentilSteuertDenDruckZumZiel) {
    struct Fall {
        const char* name;
        std::uint8_t stellung;
        float zieldruck, druck;
        float zieldruckDanach;
        std::uint8_t luftstrom;
    };
    // Below the target the valve feeds and at the target it vents, so equality counts as vent. The
    // "Mittel" positions of all three types hold with the valve closed at any pressure. Knorr
    // "Fahrt" clamps a target of 10 to 5, and the pressure of 5.5 is then above it, so the valve
    // vents.
    const Fall faelle[] = {
        {"unter dem Ziel wird gespeist", 3, 4.7f, 4.6f, 4.7f, kLuftstromSpeisen},
        {"am Ziel wird entlueftet", 3, 4.7f, 4.7f, 4.7f, kLuftstromEntlueften},
        {"Schnell entlueftet bis 0", 9, 0, 2, 0, kLuftstromEntlueften},
        {"D5/D2 Mittel haelt", 2, 4.2f, 3, 4.2f, kLuftstromZu},
        {"Knorr Mittel haelt", 12, 4.2f, 3, 4.2f, kLuftstromZu},
        {"Zusatzbremse Mittel haelt", 17, 5, 1, 5, kLuftstromZu},
        {"D5/D2 Fuellen fuellt", 0, 10, 5.5f, 10, kLuftstromFuellen},
        {"Knorr Fuellen fuellt", 10, 10, 5.5f, 10, kLuftstromFuellen},
        // Knorr "Bremsen" lowers the target by 0.2 bar/s: 5 - 0.2 * 0.1.
        {"Knorr Bremsen senkt das Ziel", 14, 5, 5, 4.98f, kLuftstromEntlueften},
        {"Knorr Bremsen senkt nicht unter 0", 14, 0.01f, 0, 0, kLuftstromEntlueften},
        // Knorr "Fahrt" raises it by 0.2 bar/s up to 5 bar.
        {"Knorr Fahrt hebt das Ziel", 11, 4.9f, 4.8f, 4.92f, kLuftstromSpeisen},
        {"Knorr Fahrt hebt hoechstens auf 5 bar", 11, 10, 5.5f, 5, kLuftstromEntlueften},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        TBremsventil ventil;
        ventil.Hebelstellung = fall.stellung;
        ventil.Zieldruck = fall.zieldruck;
        // With dt = 0.1 s, Knorr "Fahrt" gives 4.9 + 0.2 * 0.1 = 4.92, and "Bremsen" gives 5 -
        // 0.02 = 4.98.
        ventil.Nachfuehren(fall.druck, kSchrittweite / 1000.0);
        EXPECT_NEAR(ventil.Zieldruck, fall.zieldruckDanach, 1e-6);
        EXPECT_EQ(ventil.Luftstrom, fall.luftstrom);
    }
}

// With the reservoir volume 350 and the cylinder volume 150 the valve's numbers are simple:
// q = 5 * 350 / 500 = 3.5 and c = 1.5, so d = R - x and e = Z / 3.5 - (5 - x) / 1.5.
TEST(SteuerventilTest, DieZustaendeWechselnNachDerTabelle) {
    struct Fall {
        const char* name;
        std::uint8_t vorher;
        float x, R, Z;
        std::uint8_t mehrloesig, einloesig;
    };
    // In "Halten loest, wenn Leitung und Vorrat geladen sind", d = 4.95 - 5 = -0.05 does not pass
    // the release bound of -0.1, so the release comes only from the charged line and reservoir.
    const Fall faelle[] = {
        {"Bremsen endet bei d < -0,03", kSteuerventilBremsen, 3.5f, 3.46f, 3, kSteuerventilHalten,
         kSteuerventilHalten},
        {"Bremsen bleibt bei d = -0,02", kSteuerventilBremsen, 3.5f, 3.48f, 3, kSteuerventilBremsen,
         kSteuerventilBremsen},
        {"Halten bremst bei d > 0,05", kSteuerventilHalten, 4, 4.1f, 1, kSteuerventilBremsen,
         kSteuerventilBremsen},
        {"Halten loest bei d < -0,1", kSteuerventilHalten, 4.5f, 4.3f, 1, kSteuerventilLoesen,
         kSteuerventilLoesen},
        {"Halten bleibt", kSteuerventilHalten, 4, 4, 1, kSteuerventilHalten, kSteuerventilHalten},
        {"Halten loest, wenn Leitung und Vorrat geladen sind", kSteuerventilHalten, 5, 4.95f, 0.1f,
         kSteuerventilLoesen, kSteuerventilLoesen},
        // d = 0.3: the apply row hits first, then for a multi-release group the hold row overrides it.
        {"Auffuellen: spaeter Treffer ueberschreibt", kSteuerventilAuffuellen, 4, 4.3f, 2,
         kSteuerventilHalten, kSteuerventilBremsen},
        // e = 1.5 / 3.5 - 0.5 / 1.5 = 0.095
        {"Auffuellen loest bei e > 0,01", kSteuerventilAuffuellen, 4.5f, 4.5f, 1.5f, kSteuerventilLoesen,
         kSteuerventilLoesen},
        {"Auffuellen loest geladen", kSteuerventilAuffuellen, 5, 5, 0, kSteuerventilLoesen,
         kSteuerventilLoesen},
        // e = 1 / 3.5 - 0.5 / 1.5 = -0.048
        {"Auffuellen bleibt", kSteuerventilAuffuellen, 4.5f, 4.5f, 1, kSteuerventilAuffuellen,
         kSteuerventilAuffuellen},
        // d = 0.3, e = 2.2 / 3.5 - 1 / 1.5 = -0.038
        {"Loesen: mehrloesig haelt, einloesig bremst", kSteuerventilLoesen, 4, 4.3f, 2.2f,
         kSteuerventilHalten, kSteuerventilBremsen},
        // e = 0.5 / 3.5 - 0.5 / 1.5 = -0.19
        {"Loesen: mehrloesig fuellt auf, einloesig loest weiter", kSteuerventilLoesen, 4.5f, 4.5f, 0.5f,
         kSteuerventilAuffuellen, kSteuerventilLoesen},
        {"Loesen bleibt", kSteuerventilLoesen, 4.5f, 4.5f, 1.2f, kSteuerventilLoesen, kSteuerventilLoesen},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Every case runs twice on a fresh group, first multi-release and then single-release, and
        // is checked against the matching expected state.
        for (const bool einloesig : {false, true}) {
            TFahrzeugBremse gruppe;
            gruppe.Vorratsvolumen = 350;
            gruppe.Zylindervolumen = 150;
            gruppe.Steuerventil = fall.vorher;
            gruppe.Vorratsdruck = fall.R;
            gruppe.Zylinderdruck = fall.Z;
            gruppe.EinloesigWirkend = einloesig;
            gruppe.SteuerventilSchalten(fall.x);
            EXPECT_EQ(gruppe.Steuerventil, einloesig ? fall.einloesig : fall.mehrloesig) << einloesig;
        }
    }
}

// The group keeps its default volumes, which the test name calls none, so the q = 5 * V / (V + Z
// volume) of the table test has no usable value; each of the three states must stay as it was.
TEST(SteuerventilTest, EineGruppeOhneVolumenBleibtStehen) {
    for (const std::uint8_t zustand : {kSteuerventilHalten, kSteuerventilLoesen, kSteuerventilAuffuellen}) {
        TFahrzeugBremse gruppe;
        gruppe.Steuerventil = zustand;
        gruppe.Vorratsdruck = 4.25f;
        gruppe.Zylinderdruck = 1.75f;
        // x = 3 with R = 4.25 gives d = 1.25, which would send a "Halten" group with volumes into
        // braking; here nothing may switch.
        gruppe.SteuerventilSchalten(3);
        EXPECT_EQ(gruppe.Steuerventil, zustand);
    }
}

} // namespace
} // namespace tavo
