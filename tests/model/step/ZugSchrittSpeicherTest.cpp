// A step in which nothing happens must not ask the heap for memory: every allocation in this program is
// counted while a test asks for it.

#include "model/train/Zug.h"

#include "model/train/Simulation.h"
#include "support/HeapZaehler.h"
#include "support/StreckeBauer.h"
#include "support/ZugBauer.h"

#include <gtest/gtest.h>

namespace tavo {
namespace {

TEST(ZugSchrittSpeicherTest, EinSchrittOhneEreignisBrauchtKeinenSpeicher) {
    TSimulation simulation;
    simulation.Schrittweite = 20;
    testing::StreckeBauer bauer;
    // Long elements that the train does not leave, in a curve, under the overhead line.
    bauer.gerade(2000, 0).gerade(2000, 0.02);
    bauer.verknuepfen();
    bauer.strecke().FuerAlleElemente([](TStrElement& e) { e.Oberleitung = true; });
    TZug zug;
    testing::ZugBauer::drehstromzug(9).aufgleisen(bauer[1], {100, 0, 0}).bremsenGeloest().einrichten(zug);
    zug.Lok->Bedienung.FahrstufeSoll = 10;
    zug.Bewegung.Geschwindigkeit = 20;
    zug.Lok->Bedienung.Autopilot = true;

    testing::heapZaehlungAn();
    for (int i = 0; i < 500; ++i)
        zug.SchrittRechnen();
    testing::heapZaehlungAus();

    // 500 steps of 20 ms at 20 m/s and more: some 200 m, still on the first element.
    EXPECT_EQ(zug.ElementVorn, &bauer[1]);
    EXPECT_GT(zug.Bewegung.GefahreneMeter, 200);
    EXPECT_EQ(testing::heapAnforderungen(), 0);
}

} // namespace
} // namespace tavo
