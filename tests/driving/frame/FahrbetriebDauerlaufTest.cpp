// The demo timetable over its whole day, headless, in steps of 500 ms of simulated time (the step of a
// time jump), three times over on the same route: no train ever holds a value that is not finite, every
// train reaches the end of its run or still runs plausibly, and the heap does not grow from one day to the
// next. Its own program, as it measures the whole heap.

#include "FahrbetriebTestbett.h"

#include "driving/frame/QtFahrbetriebAnschluesse.h"
#include "model/train/Zug.h"
#include "support/HeapZaehler.h"

#include <cmath>
#include <optional>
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
    QtBuchfahrplanzeichner buchfahrplaene;
    FahrbetriebTestbett t{&buchfahrplaene};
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

// A driven train on autopilot through the demo day, under time-lapse at 500 ms a frame, with the time jump
// checked at every scheduled stop it stands at: each jump ends by itself once the train may leave, never
// while it is held, and the day runs on without a value that is not finite and without the heap growing
// from the second simulated hour to the last.
TEST(FahrbetriebDauerlauf, EinGefahrenerZugSpringtVonHaltZuHaltDurchDenTagOhneSpeicherzuwachs) {
    QtBuchfahrplanzeichner buchfahrplaene;
    FahrbetriebTestbett t{&buchfahrplaene};
    ASSERT_TRUE(t.demoOeffnen());
    t.einstellungen.RadioButtonHoechsteBildrate = false;
    t.einstellungen.TrackBarBildrate = 10;
    t.einstellungen.TrackBarZeitraffer = 5;
    t.fahrt.setZeitraffer(true);
    // The train that waits longest at its first station, so that the first jump is a long one.
    TZug* meinZug = nullptr;
    for (const auto& zug : t.betrieb->Zuege()->Liste)
        if (!meinZug || zug->Fahrplan.front().Abfahrt - zug->Fahrplan.front().Ankunft >
                            meinZug->Fahrplan.front().Abfahrt - meinZug->Fahrplan.front().Ankunft)
            meinZug = zug.get();
    ASSERT_NE(meinZug, nullptr);
    SCOPED_TRACE(name(*meinZug));
    t.betrieb->setMeinZug(meinZug);
    t.betrieb->UhrAufFahrplanbeginn();

    const TDateTime beginn = t.betrieb->Zuege()->Anfangszeit;
    const TDateTime tagesende = std::floor(beginn) + 1;
    std::optional<long> heapInDerZweitenStunde;
    int spruenge = 0;
    bool imSprung = false;
    std::int32_t letzterSprungBeiZeile = -1;
    do {
        // 100 ms of the test's clock are 500 ms of simulated time, by time-lapse or by the jump.
        t.bild(100);
        for (const auto& zug : t.betrieb->Zuege()->Liste)
            ASSERT_TRUE(endlich(*zug)) << name(*zug) << " um " << TimeToStr(t.betrieb->Simulationszeit());
        TZug* zug = t.betrieb->MeinZug();
        if (imSprung && !t.betrieb->Zeitsprung()) {
            imSprung = false;
            ++spruenge;
            ASSERT_NE(zug, nullptr);
            EXPECT_GE(zug->Halt.AktFahrplanZeile, 0);
            const bool haeltNoch =
                zug->Halt.PlanhaltAktiv && zug->Halt.Tuerzustand < TTuerzustand::SchliessenAngekuendigt;
            EXPECT_TRUE(zug->Bewegung.Geschwindigkeit != 0 || !haeltNoch)
                << "the jump ended while the train was held, at " << TimeToStr(t.betrieb->Simulationszeit());
        }
        // Once at every stop but the last, where the train leaves the simulation instead of departing.
        if (zug && zug->ElementVorn && !imSprung && zug->Halt.AktFahrplanZeile > letzterSprungBeiZeile &&
            zug->Halt.AktFahrplanZeile + 1 < std::int32_t(zug->Fahrplan.size()) && zug->Halt.PlanhaltAktiv &&
            zug->Bewegung.Geschwindigkeit == 0) {
            letzterSprungBeiZeile = zug->Halt.AktFahrplanZeile;
            t.fahrt.setZeitsprung(true);
            imSprung = true;
        }
        if (!heapInDerZweitenStunde && t.betrieb->Simulationszeit() >= beginn + 2.0 / 24)
            heapInDerZweitenStunde = testing::heapBelegt();
    } while (t.betrieb->Simulationszeit() < tagesende);

    EXPECT_TRUE(t.dialoge.messages().empty());
    EXPECT_GE(spruenge, 2);
    EXPECT_EQ(t.beobachter.sprungEnden, spruenge);
    ASSERT_TRUE(heapInDerZweitenStunde);
    EXPECT_LE(testing::heapBelegt(), *heapInDerZweitenStunde + 1024);
}

} // namespace
} // namespace tavo
