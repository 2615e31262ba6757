/*
 * Tests what TZug::StreckenEreignis does when the head or the rear of a train leaves an element
 * carrying a given event code; the test calls it directly. In the first test, each table case has
 * a setup, a check on the train's state and the driving-record type it expects. Every case builds
 * a fresh train, applies its setup, attaches a FahrtAufzeichnung, fires the event once, and then
 * checks both the state and the number of entries written. The second test follows route requests
 * and route release through a register byte shared by two elements.
 */
#include "model/train/Zug.h"

#include "model/route/StreckenNetz.h"
#include "model/train/Simulation.h"
#include "support/FahrtAufzeichnung.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavo {
namespace {

using testing::FahrtAufzeichnung;

// What the head or the rear does with one event code of an element it leaves.
TEST(StreckenEreignisTest, JederCodeTutWasSeineZeileSagt) {
    TSimulation simulation;
    struct Fall {
        const char* name;
        bool kopf;
        std::uint16_t code;
        std::function<void(TZug&)> vorher;
        std::function<void(const TZug&)> pruefen;
        int eintragsart = -1; // the driving-record type written, -1 none
    };
    // The setup switches ZUB on with a surcharge of 10, so that both raising and lowering show:
    // the head's 4020 gives 20, the rear's 4005 gives 5, and the other end leaves 10 unchanged.
    auto zub = [](std::int32_t zuschlag) {
        return [zuschlag](TZug& z) {
            z.Sicherung.ZUBAktiv = true;
            z.Sicherung.ZUBZuschlag = zuschlag;
        };
    };
    auto zuschlag = [](std::int32_t erwartet) {
        return [erwartet](const TZug& z) { EXPECT_EQ(z.Sicherung.ZUBZuschlag, erwartet); };
    };
    // A case with an empty setup uses the initialised train as it is; an empty check skips the
    // state check; the default eintragsart -1 expects no entry at all.
    const Fall faelle[] = {
        {"ZUB: der Kopf hebt den Zuschlag an", true, 4020, zub(10), zuschlag(20)},
        {"ZUB: der Kopf senkt ihn nicht", true, 4005, zub(10), zuschlag(10)},
        {"ZUB: der Schluss senkt ihn", false, 4005, zub(10), zuschlag(5)},
        {"ZUB: der Schluss hebt ihn nicht", false, 4020, zub(10), zuschlag(10)},
        {"ZUB: ohne ZUB kein Zuschlag", true, 4020, [](TZug& z) { z.Sicherung.ZUBZuschlag = 10; },
         zuschlag(10)},
        {"ZUB: 4000 hebt den Zuschlag auf", true, 4000, zub(10), zuschlag(0)},
        {"ZUB beginnt mit ZUB-Ausruestung", true, 4001, [](TZug& z) { z.Lok->ZUBTyp = TZUBTyp::ZUB122; },
         [](const TZug& z) { EXPECT_TRUE(z.Sicherung.ZUBAktiv); }},
        {"ZUB beginnt nicht ohne Ausruestung",
         true,
         4001,
         {},
         [](const TZug& z) { EXPECT_FALSE(z.Sicherung.ZUBAktiv); }},
        {"ZUB beginnt nicht unter LZB", true, 4001,
         [](TZug& z) {
             // The equipment alone would start ZUB (as in the previous case), so only the active
             // LZB can explain why it stays off.
             z.Lok->ZUBTyp = TZUBTyp::ZUB122;
             z.Sicherung.LZBAktiv = true;
         },
         [](const TZug& z) { EXPECT_FALSE(z.Sicherung.ZUBAktiv); }},
        {"ZUB endet", true, 4002,
         [](TZug& z) {
             // Every ZUB field and LZB warning field is set away from its reset value, so each
             // reset that 4002 performs is visible.
             z.Sicherung.ZUBAktiv = true;
             z.Sicherung.ZUBZuschlag = 10;
             z.Sicherung.ZUBSperrweg = 80;
             z.Vorschau.LZBVorWarnung = true;
             z.Vorschau.LZBWarnFrist = 1;
         },
         [](const TZug& z) {
             EXPECT_FALSE(z.Sicherung.ZUBAktiv);
             EXPECT_EQ(z.Sicherung.ZUBZuschlag, 0);
             EXPECT_EQ(z.Sicherung.ZUBSperrweg, 0);
             EXPECT_FALSE(z.Vorschau.LZBVorWarnung);
             EXPECT_EQ(z.Vorschau.LZBWarnFrist, 0);
         }},
        {"ZUB sperrt die PZB-Magnete fuer 150 m", true, 4003, zub(0),
         [](const TZug& z) { EXPECT_EQ(z.Sicherung.ZUBSperrweg, 150); }},
        {"LZB beginnt am Schluss", false, 3012,
         [](TZug& z) {
             // LZB80 equipment lets the rear's 3012 start LZB; ZUB is already on here, to show
             // that starting LZB switches it off.
             z.Lok->PZBTyp = TPZBTyp::LZB80;
             z.Sicherung.ZUBAktiv = true;
         },
         [](const TZug& z) {
             EXPECT_TRUE(z.Sicherung.LZBAktiv);
             EXPECT_FALSE(z.Sicherung.ZUBAktiv);
         }},
        {"LZB nur fuer LZB-Loks", false, 3012, {}, [](const TZug& z) { EXPECT_FALSE(z.Sicherung.LZBAktiv); }},
        {"die Signalgeschwindigkeit gilt",
         true,
         3010,
         {},
         [](const TZug& z) { EXPECT_TRUE(z.Bewegung.SignalGeschwindigkeitGilt); }},
        {"Pfeiftafel ohne Pfiff", true, 3011, [](TZug& z) { z.Bewegung.WegSeitPfiff = 81; }, {}, 8},
        {"Pfeiftafel nach Pfiff", true, 3011, [](TZug& z) { z.Bewegung.WegSeitPfiff = 79; }, {}},
        {"Weiterfahrt ohne Halt", true, 3023, [](TZug& z) { z.Bewegung.WegSeitHalt = 81; }, {}, 7},
        {"Weiterfahrt nach Halt", true, 3023, [](TZug& z) { z.Bewegung.WegSeitHalt = 10; }, {}},
        {"Zwangshalt",
         true,
         3004,
         {},
         [](const TZug& z) {
             EXPECT_EQ(z.Betriebsende.ZwangsbremsungArt, TZwangsbremsungArt::Sonstige);
             EXPECT_EQ(z.Betriebsende.ZwangsbremsungText, "Strecken-Ereignis Zwangshalt");
         },
         0},
        {"Ziel erreicht",
         true,
         3003,
         {},
         [](const TZug& z) {
             EXPECT_TRUE(z.Halt.ZielErreicht);
             EXPECT_TRUE(z.Betriebsende.EntfernenMarkiert);
         }},
        {"Kopfereignisse gelten nicht am Schluss",
         false,
         3004,
         {},
         [](const TZug& z) { EXPECT_FALSE(z.Betriebsende.ZwangsbremsungAktiv); }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        TZug zug;
        zug.Initialisieren();
        // Every case starts moving with 10 m since the last stop; the 3023 cases overwrite that
        // (81 m writes type 7, 10 m writes nothing), and the 3011 cases use 81 m against 79 m
        // since the last whistle in the same way.
        zug.Bewegung.Geschwindigkeit = 20;
        zug.Bewegung.WegSeitHalt = 10;
        if (fall.vorher)
            fall.vorher(zug);
        // The recorder is attached only after the setup, so only entries written by the event
        // itself are counted.
        FahrtAufzeichnung aufzeichnung(zug);

        zug.StreckenEreignis(fall.kopf, fall.code);

        if (fall.pruefen)
            fall.pruefen(zug);
        const auto eintraege = aufzeichnung.eintraege();
        // An assertion here ends the case before eintraege[0] is read when the count is wrong.
        ASSERT_EQ(eintraege.size(), fall.eintragsart < 0 ? 0u : 1u);
        if (fall.eintragsart >= 0) {
            EXPECT_EQ(eintraege[0].art, fall.eintragsart);
        }
    }
}

// Route setting: the head's event 3001 asks for the route ahead at once; the rear's 3002 releases the
// route behind the train, but not on an element with a main signal.
TEST(StreckenEreignisTest, FahrstrassenWerdenAngefordertUndHintenAufgeloest) {
    // Both elements point at this byte; a release writes 0 to it, so a value still at 1 means
    // nothing was released.
    std::uint8_t belegt = 1;
    TStrElement signal;
    signal.Register = &belegt;
    signal.KombiSignal = std::make_unique<TKombiSignal>();
    signal.KombiSignal->Zeilen = {{"Bf A", "1", 0}};
    TStrElement gleis;
    gleis.Register = &belegt;
    TZug zug;
    zug.Initialisieren();
    zug.Bewegung.FahrwegAnforderung = true;

    zug.StreckenEreignis(true, 3001);
    EXPECT_FALSE(zug.Bewegung.FahrwegAnforderung);

    // On an element with a main signal, neither the rear's 3002 nor the head's 3002 may release
    // the route.
    zug.Fahrweg.AufloesungsElement = &signal;
    zug.ElementHinten = &signal;
    zug.StreckenEreignis(false, 3002);
    zug.StreckenEreignis(true, 3002);
    EXPECT_EQ(belegt, 1);
    zug.Fahrweg.AufloesungsElement = &gleis;
    zug.ElementHinten = &gleis;
    // On plain track the rear's 3002 releases the route, and the byte drops from 1 to 0.
    zug.StreckenEreignis(false, 3002);
    EXPECT_EQ(belegt, 0);
}

} // namespace
} // namespace tavo
