// The demo timetable over its whole day, headless, in steps of 500 ms of simulated time (the step of a
// time jump), three times over on the same route: no train ever holds a value that is not finite, every
// train reaches the end of its run or still runs plausibly, and the heap does not grow from one day to the
// next. Its own program, as it measures the whole heap.

#include "FahrbetriebTestbett.h"

#include "model/train/Zug.h"
#include "support/HeapZaehler.h"

#include <cmath>
#include <set>

namespace tavo {
namespace {

using testing::FahrbetriebTestbett;

bool endlich(const TZug& zug) {
    for (double wert :
         {double(zug.Bewegung.Geschwindigkeit), double(zug.Bewegung.Beschleunigung),
          double(zug.PositionVorn.x), double(zug.PositionVorn.y), double(zug.PositionVorn.z),
          double(zug.PositionHinten.x), double(zug.PositionHinten.y), double(zug.PositionHinten.z),
          double(zug.Bremsen.HLLDruck), double(zug.Bremsen.HBLDruck), double(zug.Antrieb.Zugkraft),
          double(zug.Bewegung.GefahreneMeter), double(zug.Vorrat)})
        if (!std::isfinite(wert))
            return false;
    return true;
}

std::string name(const TZug& zug) {
    return zug.Gattung + " " + zug.Zugnummer;
}

// One day of the loaded timetable; checks every train in every frame.
void tagFahren(FahrbetriebTestbett& t) {
    t.betrieb->UhrAufFahrplanbeginn();
    const std::size_t zuege = t.betrieb->Zuege()->Liste.size();
    const TDateTime tagesende = std::floor(t.betrieb->Zuege()->Anfangszeit) + 1;
    std::set<std::string> amZiel;
    std::size_t hoechstensGleichzeitig = 0;
    do {
        t.bild(500);
        std::size_t unterwegs = 0;
        for (const auto& zug : t.betrieb->Zuege()->Liste) {
            ASSERT_TRUE(endlich(*zug)) << name(*zug) << " um " << TimeToStr(t.betrieb->Simulationszeit());
            unterwegs += zug->ElementVorn != nullptr;
            if (zug->Halt.ZielErreicht)
                amZiel.insert(name(*zug));
        }
        hoechstensGleichzeitig = std::max(hoechstensGleichzeitig, unterwegs);
    } while (t.betrieb->Simulationszeit() < tagesende);
    EXPECT_TRUE(t.dialoge.messages().empty());
    EXPECT_GE(hoechstensGleichzeitig, 4u);

    // A train still listed that has not reached its destination stands placed with sane values.
    for (const auto& zug : t.betrieb->Zuege()->Liste) {
        SCOPED_TRACE(name(*zug));
        if (amZiel.count(name(*zug)))
            continue;
        ASSERT_NE(zug->ElementVorn, nullptr);
        EXPECT_GE(zug->Bewegung.Geschwindigkeit, 0);
        EXPECT_LE(zug->Bewegung.Geschwindigkeit * 3.6f, zug->Vmax + 5);
    }
    EXPECT_GE(amZiel.size() + t.betrieb->Zuege()->Liste.size(), zuege);
    EXPECT_GE(amZiel.size(), zuege * 3 / 4);
}

TEST(FahrbetriebDauerlauf, DerDemofahrplanLaeuftTagFuerTagOhneNaNUndOhneSpeicherzuwachs) {
    FahrbetriebTestbett t;
    ASSERT_TRUE(t.demoOeffnen());
    t.einstellungen.RadioButtonHoechsteBildrate = false;
    t.einstellungen.TrackBarBildrate = 2;
    tagFahren(t);
    const long nachDemErstenTag = testing::heapBelegt();
    for (int tag = 2; tag <= 3; ++tag) {
        SCOPED_TRACE("Tag " + std::to_string(tag));
        t.auswahl.antworten = {t.fahrplan()};
        ASSERT_TRUE(t.betrieb->FahrplanOeffnen());
        tagFahren(t);
    }
    // Trains, models or booklets left behind would be kilobytes at least.
    EXPECT_LE(testing::heapBelegt(), nachDemErstenTag + 1024);
}

} // namespace
} // namespace tavo
