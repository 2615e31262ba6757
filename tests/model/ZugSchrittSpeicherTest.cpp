// A step in which nothing happens must not ask the heap for memory: every allocation in this program is
// counted while a test asks for it.

#include "model/Zug.h"

#include "VersuchsZug.h"
#include "support/StreckeBauer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

namespace {

bool zaehlen = false;
long anforderungen = 0;

} // namespace

void* operator new(std::size_t groesse) {
    if (zaehlen)
        ++anforderungen;
    if (void* p = std::malloc(groesse != 0 ? groesse : 1))
        return p;
    throw std::bad_alloc();
}

// The replaced operator new takes its memory from malloc, so free gives it back.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace tavo {
namespace {

TEST(ZugSchrittSpeicherTest, EinSchrittOhneEreignisBrauchtKeinenSpeicher) {
    Schrittweite = 20;
    testing::StreckeBauer bauer;
    // Long elements that the train does not leave, in a curve, under the overhead line.
    bauer.gerade(2000, 0).gerade(2000, 0.02);
    bauer.verknuepfen();
    bauer.strecke().FuerAlleElemente([](TStrElement& e) { e.Oberleitung = true; });
    TZug zug;
    testing::versuchszugEinrichten(zug, 9);
    testing::versuchszugAufgleisen(zug, bauer[1], {100, 0, 0});
    zug.Lok->Bedienung.FahrstufeSoll = 10;
    zug.Bewegung.Geschwindigkeit = 20;
    zug.Lok->Bedienung.Autopilot = true;

    zaehlen = true;
    for (int i = 0; i < 500; ++i)
        zug.SchrittRechnen();
    zaehlen = false;

    // 500 steps of 20 ms at 20 m/s and more: some 200 m, still on the first element.
    EXPECT_EQ(zug.ElementVorn, &bauer[1]);
    EXPECT_GT(zug.Bewegung.GefahreneMeter, 200);
    EXPECT_EQ(anforderungen, 0);
    Schrittweite = 0;
}

} // namespace
} // namespace tavo
