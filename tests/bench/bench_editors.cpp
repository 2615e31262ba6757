// How long the editors' work over the demo route takes: the running-time proposal of a train over the whole
// line, and the analysis of the route when a start point is chosen.

#include "model/route/Streckensuche.h"
#include "model/train/ZugFahrzeit.h"
#include "support/Betriebstag.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

using namespace tavo;
using tavo::testing::Betriebstag;

const std::filesystem::path Programm = TAVO_DEMO_PROGRAMM;

Betriebstag::Vorgabe demo() {
    Betriebstag::Vorgabe v;
    v.programm = Programm;
    v.strecke = "Strecken\\Demo\\Demo.str";
    v.fahrplan = "Demo.fpl";
    return v;
}

// The station element of the train's last row, the whole line away from its start.
const TStrElement* zielelement(const TStrListe& strecke, const TZug& zug) {
    const TFahrplanEintrag& ziel = zug.Fahrplan.back();
    const TStrElement* gefunden = nullptr;
    strecke.FuerAlleElemente([&](const TStrElement& e) {
        if (!gefunden && e.HatHauptsignal() && e.KombiSignal->Blockname == ziel.Bahnhof &&
            e.KombiSignal->Gleis == ziel.Gleise.at(0))
            gefunden = &e;
    });
    return gefunden;
}

// Every train of the demo timetable from its start point to its destination, as "Gesamten Fahrplan
// durchrechnen" asks for them.
void BM_FahrzeitvorschlagDemo(benchmark::State& state) {
    Betriebstag tag(demo());
    const TStrListe& strecke = Simulation().StreckenNetzListe;
    for (auto _ : state) {
        for (const auto& zug : tag.zuege().Liste) {
            std::string name;
            TFahrzeit fahrzeit;
            if (!FahrzeitBerechnen(*zug, strecke, strecke.AufgleispunktSuchen(zug->Einsatz, name),
                                   zielelement(strecke, *zug), 0, fahrzeit))
                state.SkipWithError("no path to the destination");
            benchmark::DoNotOptimize(fahrzeit);
        }
    }
    state.counters["Zuege"] = static_cast<double>(tag.zuege().Liste.size());
}
BENCHMARK(BM_FahrzeitvorschlagDemo)->Unit(benchmark::kMillisecond);

// Choosing each start point of the demo route in turn: the stations reachable from it, and the station tree
// towards each of them.
void BM_StreckenanalyseDemo(benchmark::State& state) {
    Betriebstag tag(demo());
    TStrListe& strecke = Simulation().StreckenNetzListe;
    std::size_t knoten = 0;
    for (auto _ : state) {
        knoten = 0;
        for (const TAnfangsPkt& punkt : strecke.Aufgleispunkte) {
            TStrElement* einsatz = strecke.Element(punkt.ElementNr);
            TStreckensuche suche(strecke, {.NurElektrifiziert = true});
            TBaumvorgabe vorgabe;
            vorgabe.Tiefe = strecke.Fahrwegsuchtiefe;
            for (const std::string& ziel : suche.ErreichbareBahnhoefe(*einsatz)) {
                vorgabe.Zielbahnhof = ziel;
                knoten += suche.BahnhofsbaumAufbauen(*einsatz, vorgabe)->Kinder.size();
            }
        }
    }
    state.counters["Startpunkte"] = static_cast<double>(strecke.Aufgleispunkte.size());
    state.counters["Knoten"] = static_cast<double>(knoten);
}
BENCHMARK(BM_StreckenanalyseDemo)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
