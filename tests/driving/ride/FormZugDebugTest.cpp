// The diagnosis of a train that does not move, from a train whose values the test sets.

#include "driving/ride/FormZugDebug.h"
#include "model/route/StreckenNetz.h"
#include "model/vehicles/ZugAusruestung.h"
#include "support/ZugBauer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace tavo {
namespace {

// A train standing ready: released brakes, a full pipe, the main switch on, traction above the resistances.
std::unique_ptr<TZug> bereiterZug() {
    // Starts from the builder's passenger train and sets the values the cases below change, plus
    // those the heading and timetable lines read; AktFahrplanZeile -1 is what the first test
    // expects to print as "noch vor erstem Bf".
    auto zug = testing::ZugBauer::reisezug().bauen();
    zug->Gattung = "RB";
    zug->Zugnummer = "4711";
    zug->Reisezug = true;
    zug->Bremsen.HLLDruck = 5;
    zug->Bremsen.Bremskraft = 0;
    zug->Bremsen.Zusatzbremskraft = 0;
    zug->Antrieb.Zugkraft = 1000;
    zug->Halt.AktFahrplanZeile = -1;
    return zug;
}

// Collects the reason lines: everything after the first two lines, up to the first line that
// starts with "- Info zu vMax" (rfind at position 0 only tests the prefix). Without such a line it
// runs to the end, so an empty result means no reason was listed.
std::vector<std::string> gruende(const std::vector<std::string>& zeilen) {
    std::vector<std::string> g;
    for (std::size_t i = 2; i < zeilen.size() && zeilen[i].rfind("- Info zu vMax", 0) != 0; ++i)
        g.push_back(zeilen[i]);
    return g;
}

TEST(ZugInfoZeilen, EinBereiterZugHatKeinenGrundStehenzubleiben) {
    auto zug = bereiterZug();
    const std::vector<std::string> zeilen = ZugInfoZeilen(*zug);
    EXPECT_EQ(zeilen.front(), "Zug-Nr.: RB 4711 (Reisezug):");
    EXPECT_EQ(gruende(zeilen), std::vector<std::string>{});
    // The last nine lines, from the vMax line to the brake valve, are the fixed tail for a train
    // without PZB, Sifa or AFB; taking them needs at least nine lines in the result.
    const std::vector<std::string> ende(zeilen.end() - 9, zeilen.end());
    EXPECT_EQ(ende, (std::vector<std::string>{"- Info zu vMax: Keine Beschränkung", "", "",
                                              "---- Info zu Lok und Fahrplan: -----",
                                              "Fahrplan-Info: noch vor erstem Bf",
                                              "- PZB-System: - ohne PZB -", "- Sifa-System: - ohne Sifa -",
                                              "- AFB: nicht vorhanden", "- Führerbremsventil: D5/D2"}));
}

TEST(ZugInfoZeilen, JederGrundErscheintMitSeinerZeile) {
    TStrElement ohneFahrdraht;
    // Each case changes one thing on a ready train and lists the reason lines it must give, in
    // order; the stop with closed doors shows that one state can give two lines.
    const std::pair<std::function<void(TZug&)>, std::vector<std::string>> faelle[] = {
        {[](TZug& z) {
             z.Betriebsende.ZwangsbremsungAktiv = true;
             z.Betriebsende.ZwangsbremsungText = "Sifa";
         },
         {"- Zug hat einen Zwangshalt. (Grund: Sifa)"}},
        {[](TZug& z) { z.Lok->Bedienung.Traktionssperre = true; },
         {"- Lok hat Nullstellungszwang (Fahrschalter auf Null setzen)."}},
        {[](TZug& z) { z.Lok->Bedienung.AFBNullstellungszwang = true; },
         {"- Lok hat AFB-Nullstellungszwang (Geschwindigkeitssteller auf Null setzen)."}},
        {[](TZug& z) { z.Lok->Bedienung.Hauptschalter = false; },
         {"- Bei der Lok ist der Hauptschalter nicht eingeschaltet."}},
        {[](TZug& z) { z.Lok->Antrieb.DieselmotorAn = false; }, {"- Dieselmotor ist aus."}},
        {[&](TZug& z) {
             z.Lok->Antriebsart = TAntriebsart::ElektrischDrehstrom;
             // ohneFahrdraht is a default TStrElement, captured by reference and alive for the
             // whole test, so this pointer stays valid through the loop; the case relies on such
             // an element counting as not electrified.
             z.ElementVorn = &ohneFahrdraht;
         },
         {"- Zug hat E-Lok aber Strecke nicht elektrifiziert."}},
        {[](TZug& z) { z.Bewegung.Steigungswiderstand = 1500; },
         {"- Aktuelle Fahrwiderstände sind größer als die aktuelle Zugkraft."}},
        {[](TZug& z) { z.Bremsen.ElektrischeBremskraft = 10; }, {"- Dynamische Bremse aktiviert"}},
        {[](TZug& z) { z.Bremsen.HLLDruck = 4.9f; }, {"- Luftdruckbremse nicht ausreichend gelöst."}},
        {[](TZug& z) { z.Bremsen.Bremskraft = z.Masse / 30.0f; },
         {"- Luftdruckbremse nicht ausreichend gelöst."}},
        {[](TZug& z) { z.Bremsen.MgBremseAn = true; }, {"- Magnetschienenbremse aktiviert."}},
        {[](TZug& z) {
             z.Halt.PlanhaltAktiv = true;
             z.Halt.Tuerzustand = TTuerzustand::Offen;
         },
         {"- Planmäßiger Reisehalt."}},
        {[](TZug& z) {
             z.Halt.PlanhaltAktiv = true;
             z.Halt.Tuerzustand = TTuerzustand::Geschlossen;
         },
         {"- Planmäßiger Reisehalt.", "- Planmäßiger Reisehalt - Türen nicht freigegeben."}},
        {[](TZug& z) {
             // Consumption exceeds the supply of 100 by one.
             z.Vorrat = 100;
             z.Lok->Antrieb.Energieverbrauch = 101;
         },
         {"- Treibstoffvorrat erschöpft."}},
        {[](TZug& z) { z.Lok->Antrieb.ZugkraftUnterbrochen = true; }, {"- Trennschütz gefallen"}},
        {[](TZug& z) { z.Lok->Bedienung.Fahrtrichtung = 1; }, {"- Fahrtrichtungsschalter nicht auf VOR"}},
    };
    for (const auto& [setzen, erwartet] : faelle) {
        auto zug = bereiterZug();
        setzen(*zug);
        // A fresh train for each case keeps the changes from adding up; a failure is labelled with
        // the first expected line.
        EXPECT_EQ(gruende(ZugInfoZeilen(*zug)), erwartet) << erwartet.front();
    }
}

TEST(ZugInfoZeilen, GeschwindigkeitFahrwegUndAusruestung) {
    auto zug = bereiterZug();
    // Clearing Reisezug switches the heading to "(Güterzug)".
    zug->Reisezug = false;
    zug->Vorschau.Zielgeschwindigkeit = 40;
    zug->Vorschau.Zielabstand = 812.5f;
    zug->Halt.AktFahrplanZeile = 0;
    zug->Fahrweg.ZielBlockname = "Bdorf A";
    zug->Fahrweg.ZielGleis = "2";
    zug->Lok->PZBTyp = TPZBTyp::IndusiI60R;
    zug->Lok->SifaTyp = TSifaTyp::ZeitWeg;
    zug->Lok->AFBStufen = 10;
    zug->Lok->Bedienung.AFBAn = true;
    const std::vector<std::string> zeilen = ZugInfoZeilen(*zug);
    EXPECT_EQ(zeilen.front(), "Zug-Nr.: RB 4711 (Güterzug):");
    const auto steht = [&](const std::string& zeile) {
        return std::find(zeilen.begin(), zeilen.end(), zeile) != zeilen.end();
    };
    // A distance of 812.5 is shown as 812 m, not 813.
    EXPECT_TRUE(steht("- Info zu vMax: 40 km/h nach 812 m"));
    EXPECT_TRUE(steht("Fahrplan-Info: Fahrweg gestellt bis: Bdorf A, Gleis: 2"));
    EXPECT_TRUE(steht("- PZB-System: Indusi I60R"));
    EXPECT_TRUE(steht("- Sifa-System: Zeit-Weg-Sifa"));
    EXPECT_TRUE(steht("- AFB:  und eingeschaltet vorhanden"));
    zug->Lok->Bedienung.AFBAn = false;
    // With a distance of 0 the vMax line drops its "nach … m" part, and with the AFB off its line
    // loses "und eingeschaltet".
    zug->Vorschau.Zielabstand = 0;
    const std::vector<std::string> aus = ZugInfoZeilen(*zug);
    EXPECT_NE(std::find(aus.begin(), aus.end(), "- AFB:  vorhanden"), aus.end());
    EXPECT_NE(std::find(aus.begin(), aus.end(), "- Info zu vMax: 40 km/h"), aus.end());
}

} // namespace
} // namespace tavo
