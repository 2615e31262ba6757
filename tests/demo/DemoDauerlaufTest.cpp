// The demo timetable run again every hour for a whole simulated day, in the large steps of a time jump:
// every train stays finite, every route clears (each hour's trains end their runs), and the heap holds no
// more at the last hour than at the second. Its own program, as it counts the whole heap.

#include "support/Betriebstag.h"
#include "support/HeapZaehler.h"

#include <gtest/gtest.h>

#include <string>

namespace tavo {
namespace {

using testing::Betriebstag;

const std::filesystem::path Programm = TAVO_DEMO_PROGRAMM;

constexpr int kStunden = 24;
// A time jump runs steps of about half a second.
constexpr float kZeitsprung = 500; // ms

TEST(DemoDauerlauf, DerDemotagStuendlichWiederholtEinenGanzenTagLang) {
    Betriebstag::Vorgabe vorgabe;
    vorgabe.programm = Programm;
    vorgabe.strecke = "Strecken\\Demo\\Demo.str";
    vorgabe.fahrplan = "Demo.fpl";
    vorgabe.seed = 7;
    vorgabe.schrittweite = kZeitsprung;
    Betriebstag tag(vorgabe);

    long belegtNachDerZweitenStunde = 0;
    for (int stunde = 0; stunde < kStunden; ++stunde) {
        SCOPED_TRACE("Stunde " + std::to_string(stunde));
        if (stunde > 0)
            tag.fahrplanHinzufuegen(stunde / 24.0);
        // Each hour's trains have ended their runs before the next hour's begin: no route stays held.
        EXPECT_TRUE(tag.laufenBisAlleBeendet((stunde + 1) * 3600.0));
        {
            const std::vector<testing::Zugbilanz> beendete = tag.beendeteAbgeben();
            EXPECT_EQ(beendete.size(), 8u);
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
        if (stunde == 1)
            belegtNachDerZweitenStunde = testing::heapBelegt();
    }
    // Nothing grows with the hours run: the heap holds what it held after the second.
    ASSERT_GT(belegtNachDerZweitenStunde, 0);
    EXPECT_LE(testing::heapBelegt(), belegtNachDerZweitenStunde + 1024);
    EXPECT_TRUE(tag.meldungen().empty());
}

} // namespace
} // namespace tavo
