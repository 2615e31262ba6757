// The demo timetable run again every hour and a half for a whole simulated day, in the large steps of a
// time jump: every train stays finite, every route clears (each round's trains end their runs), and the
// heap holds no more at the last round than at the second. Its own program, as it counts the whole heap.

#include "support/Betriebstag.h"
#include "support/HeapZaehler.h"

#include <gtest/gtest.h>

#include <string>

namespace tavo {
namespace {

using testing::Betriebstag;

const std::filesystem::path Programm = TAVO_DEMO_PROGRAMM;

// The demo morning runs for an hour and a quarter; it is repeated every 90 minutes, 16 times a day.
constexpr int kRunden = 16;
constexpr double kTakt = 90 * 60; // s
// A time jump runs steps of about half a second.
constexpr float kZeitsprung = 500; // ms

TEST(DemoDauerlauf, DerDemotagAlleAnderthalbStundenWiederholtEinenGanzenTagLang) {
    Betriebstag::Vorgabe vorgabe;
    vorgabe.programm = Programm;
    vorgabe.strecke = "Strecken\\Demo\\Demo.str";
    vorgabe.fahrplan = "Demo.fpl";
    vorgabe.seed = 7;
    vorgabe.schrittweite = kZeitsprung;
    Betriebstag tag(vorgabe);

    long belegtNachDerZweitenRunde = 0;
    for (int runde = 0; runde < kRunden; ++runde) {
        SCOPED_TRACE("Runde " + std::to_string(runde));
        if (runde > 0)
            tag.fahrplanHinzufuegen(runde * kTakt / 86400.0);
        // Each round's trains have ended their runs before the next round's begin: no route stays held.
        EXPECT_TRUE(tag.laufenBisAlleBeendet((runde + 1) * kTakt));
        {
            const std::vector<testing::Zugbilanz> beendete = tag.beendeteAbgeben();
            EXPECT_EQ(beendete.size(), 9u);
            for (const auto& zug : beendete) {
                SCOPED_TRACE(zug.name);
                EXPECT_TRUE(zug.aufgegleist);
                EXPECT_TRUE(zug.zielErreicht);
                EXPECT_EQ(zug.ungueltig, 0);
                EXPECT_EQ(zug.zwangsbremsungen, std::vector<std::string>{});
                EXPECT_FALSE(zug.unfall);
                EXPECT_EQ(zug.haltUeberfahren, 0);
            }
        }
        if (runde == 1)
            belegtNachDerZweitenRunde = testing::heapBelegt();
    }
    // Nothing grows with the rounds run: the heap holds what it held after the second.
    ASSERT_GT(belegtNachDerZweitenRunde, 0);
    EXPECT_LE(testing::heapBelegt(), belegtNachDerZweitenRunde + 1024);
    EXPECT_TRUE(tag.meldungen().empty());
}

} // namespace
} // namespace tavo
