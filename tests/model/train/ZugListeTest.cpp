/*
 * Tests the train list TZuege: sorting by priority, its step SchrittRechnen, due timetable actions
 * and clearing. zugMit builds initialised RE trains, and reihenfolge joins their one-character
 * numbers, so a list order reads as a string such as "BAC". The fixture builds its simulation on a
 * temporary program folder that has a Temp directory and a waggon file. It also links two 1000 m
 * elements along x: gleis from 0 to 1000 and weiter from 1000 to 2000. aufgegleist places a 100 m
 * train on gleis, head at x = 500 and rear at x = 400.
 */
#include "model/train/Zug.h"

#include "model/route/StreckenNetz.h"
#include "model/train/Simulation.h"
#include "support/FahrzeugDateiTexte.h"
#include "support/TemporaererProgrammordner.h"

#include <gtest/gtest.h>

namespace tavo {
namespace {

// Every train is of kind RE, so the energy and record lines name it as "RE <number>"; the priority
// defaults to 0.
std::unique_ptr<TZug> zugMit(const std::string& nummer, std::int32_t prioritaet = 0) {
    auto zug = std::make_unique<TZug>();
    zug->Initialisieren();
    zug->Gattung = "RE";
    zug->Zugnummer = nummer;
    zug->Prioritaet = prioritaet;
    return zug;
}

std::string reihenfolge(const TZuege& zuege) {
    std::string r;
    for (const auto& zug : zuege.Liste)
        r += zug->Zugnummer;
    return r;
}

// Equal priorities keep no fixed order. In {2000, 5000, 2000}, A stays ahead of C, giving BAC,
// while in {2000, 2000, 5000} B moves ahead of A, giving CBA. The expected strings therefore fix
// the exact result of this sort, and an empty list stays empty.
TEST(ZugListeSortierenTest, HoechstePrioritaetZuerstOhneStabilitaet) {
    struct Fall {
        std::vector<std::int32_t> prioritaeten;
        const char* erwartet;
    };
    for (const Fall& fall : {Fall{{2000, 5000, 2000}, "BAC"}, Fall{{2000, 2000, 5000}, "CBA"},
                             Fall{{1, 2, 3, 4}, "DCBA"}, Fall{{}, ""}}) {
        TZuege zuege;
        char name = 'A';
        for (const std::int32_t p : fall.prioritaeten)
            zuege.Liste.push_back(zugMit(std::string(1, name++), p));
        zuege.NachPrioritaetSortieren();
        EXPECT_EQ(reihenfolge(zuege), fall.erwartet);
    }
}

class ZugListeTest : public ::testing::Test {
protected:
    testing::TemporaererProgrammordner ordner;
    // ordner is declared first, so it is built before the simulation that takes its program and
    // destroyed after it.
    TSimulation simulation{ordner.programm};

    ZugListeTest() {
        std::filesystem::create_directories(ordner.path() / "Temp");
        // This is the file FahrzeugEinfuegen loads in the action test.
        ordner.write("Waggons/a.wag", testing::WaggonText{}.text());
        gleis.Anfang = {0, 0, 0};
        gleis.Ende = {1000, 0, 0};
        gleis.Laenge = 1000;
        weiter.Anfang = gleis.Ende;
        weiter.Ende = {2000, 0, 0};
        weiter.Laenge = 1000;
        // Only gleis points on to weiter, so a head running past x = 1000 continues on weiter.
        gleis.AktNachfolger = &weiter;
    }

    // The returned reference points at the heap train owned by the list's unique_ptr, so it stays
    // valid when later pushes grow the vector.
    TZug& aufgegleist(const std::string& nummer) {
        zuege.Liste.push_back(zugMit(nummer));
        TZug& zug = *zuege.Liste.back();
        zug.ElementVorn = &gleis;
        zug.ElementHinten = &gleis;
        zug.PositionVorn = {500, 0, 0};
        zug.PositionHinten = {400, 0, 0};
        // No route request falls due unless a test asks for one.
        zug.Bewegung.NaechsteAnforderungMeter = 100000;
        zug.Bewegung.NaechsteAnforderungZeit = SimulierteZeit() + 1;
        return zug;
    }

    TStrElement gleis;
    TStrElement weiter;
    TZuege zuege;
};

TEST_F(ZugListeTest, EinImSchrittMarkierterZugGehtImNaechstenDurchgangMitEinerZeileJeBericht) {
    // The first train's head runs 1 m in its step, over the end of an element whose event says that the
    // train has reached its target.
    gleis.Ereignis = 3003;
    simulation.Schrittweite = 200;
    TZug& erster = aufgegleist("1");
    erster.PositionVorn = {999.5f, 0, 0};
    erster.PositionHinten = {899.5f, 0, 0};
    erster.Bewegung.Geschwindigkeit = 5;
    aufgegleist("2");
    erster.Aufzeichnen = true;
    // One register byte serves both elements, so a single value shows whether any part of the
    // route is still held.
    std::uint8_t belegt = 1;
    gleis.Register = &belegt;
    weiter.Register = &belegt;
    erster.Fahrweg.AufloesungsElement = &gleis;
    ASSERT_TRUE(EnergiedateiAnlegen());
    simulation.Fahrtenschreiber.Starten(ordner.programm, erster);

    // In the first pass the train only gets marked and stays in the list; it leaves in the second.
    zuege.SchrittRechnen(nullptr);
    EXPECT_EQ(reihenfolge(zuege), "12");
    zuege.SchrittRechnen(nullptr);
    EXPECT_EQ(reihenfolge(zuege), "2");
    // A third pass after the removal must not write the reports again: each file holds exactly one
    // entry for the train.
    zuege.SchrittRechnen(nullptr);

    // The route the removed train held ahead of it is released.
    EXPECT_EQ(belegt, 0);
    EXPECT_EQ(ordner.read("Temp/Energiebedarf.txt"),
              testing::crlf({"Verbrauchte Energie der Z\xFC"
                             "ge - wird beim Entfernen des Zuges eingetragen",
                             "RE 1: \t0 MJ"}));
    EXPECT_EQ(ordner.read("Temp/Fahrtenschreiber.txt"),
              testing::crlf({"2.3", "RE 1", "#IF", "0", "0", "io", "0"}));
    // Removing the recorded train closes its driving record.
    EXPECT_FALSE(simulation.Fahrtenschreiber.Offen());
}

// Train 0 has no elements and stays off the track. The step skips it, and the placed train 1
// clears its route request.
TEST_F(ZugListeTest, NurAufgegleisteZuegeFahrenUndFordernIhrenFahrweg) {
    zuege.Liste.push_back(zugMit("0"));
    TZug& zug = aufgegleist("1");
    zug.Bewegung.FahrwegAnforderung = true;
    zuege.SchrittRechnen(nullptr);
    EXPECT_FALSE(zug.Bewegung.FahrwegAnforderung);
}

TEST_F(ZugListeTest, FaelligeAktionenWerdenEinmalAusgefuehrt) {
    // Train 1 is not on the track, yet its due actions still run in the step.
    zuege.Liste.push_back(zugMit("1"));
    TZug& zug = *zuege.Liste.back();
    for (int i = 0; i < 3; ++i)
        zug.FahrzeugEinfuegen(99, "Waggons\\a.wag", false, {});
    zug.Waggons[2]->Beschreibung = "dritter";
    zug.Fahrplan.resize(2);
    zug.Fahrplan[1].Aktionen = std::vector<TSpezialaktion>{{4, 5, ""}, {3, -1, "Waggons\\a.wag"}, {4, 0, ""}};
    zug.AktionZeile = 1;

    zuege.SchrittRechnen(nullptr);

    // After one step the first waggon is turned and the waggon described "dritter" is gone, while
    // the count stays at three. The mass is summed again as 3 × 42000, AktionZeile is -2 and the
    // row's actions are cleared. Pointing AktionZeile at row 1 again then finds nothing to run: it
    // becomes -1 and the waggons stay as they were.
    ASSERT_EQ(zug.Waggons.size(), 3u);
    EXPECT_TRUE(zug.Waggons[0]->Gedreht);
    for (const auto& w : zug.Waggons)
        EXPECT_NE(w->Beschreibung, "dritter");
    EXPECT_EQ(zug.Masse, 3 * 42000);
    EXPECT_EQ(zug.AktionZeile, -2);
    EXPECT_FALSE(zug.Fahrplan[1].Aktionen);

    zug.AktionZeile = 1;
    zuege.SchrittRechnen(nullptr);
    EXPECT_EQ(zug.AktionZeile, -1);
    EXPECT_EQ(zug.Waggons.size(), 3u);
}

TEST_F(ZugListeTest, LeerenGibtAlleZuegeFrei) {
    aufgegleist("1");
    aufgegleist("2");
    zuege.Leeren();
    EXPECT_TRUE(zuege.Liste.empty());
}

} // namespace
} // namespace tavo
