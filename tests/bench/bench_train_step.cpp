// The train step of a busy timetable: 500 trains of ten vehicles each (a locomotive and nine coaches)
// running on a generated route, a circle of 20 km radius laid from 25 m elements, rising and falling,
// with changing speed limits and whistle boards and station names along it. Each frame steps every
// train once by 1/60 s; the trains keep between 20 and 30 m/s by their controller.
//   BM_TrainStep    TZug::SchrittRechnen of every train; us_per_train_step is the time of one train step
//   BM_ElementWalk  only the moves of the train's tracked points along the elements, as the step makes
//                   them: its share of BM_TrainStep is the share of the walk over elements
//   BM_TrainStepAutopilot  the same trains driven by the autopilot alone, on the route with a main signal
//                   every 2 km and its distant signal 1 km before it, all showing clear: the look-ahead
//                   enters and drops the targets of signals and speed limits as the trains pass them
// Argument: 1 with points on curves set onto the arc (the default setting), 0 without. Both report the
// heap allocations per train step; only steps with an event (a whistle board passed) make any.

#include "model/train/Simulation.h"
#include "support/HeapZaehler.h"
#include "support/StreckeBauer.h"
#include "support/ZugBauer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace {

using tavo::TStrElement;
using tavo::TVektor;
using tavo::TZug;

constexpr int kZuege = 500;
constexpr int kWagenJeZug = 9;
constexpr double kRadius = 20000;
constexpr double kElementlaenge = 25;
// Elements from one main signal to the next.
constexpr int kSignalabstand = 80;

struct Welt {
    explicit Welt(bool kurvenAusgerundet, bool signale = false) {
        simulation.Schrittweite = 1000.0f / 60;
        simulation.KurvenAusgerundet = kurvenAusgerundet;
        const double schritt = 2 * std::asin(kElementlaenge / 2 / kRadius);
        const int anzahl = static_cast<int>(std::floor(2 * std::numbers::pi / schritt));
        auto punkt = [&](int i) {
            const double winkel = 2 * std::numbers::pi * (i % anzahl) / anzahl;
            return TVektor{static_cast<float>(kRadius * std::cos(winkel)),
                           static_cast<float>(kRadius * std::sin(winkel)),
                           static_cast<float>(8 * std::sin(4 * winkel))};
        };
        for (int i = 1; i <= anzahl; ++i) {
            bauer.element(i, punkt(i - 1), punkt(i));
            bauer.vmax((i / 40) % 2 == 0 ? 160 : 120);
            if (i % 100 == 0)
                bauer.ereignis(3011);
            if (i % 250 == 0)
                bauer.ereignis(3006).betriebsstelle("Bf " + std::to_string(i / 250));
            if (signale && i % kSignalabstand == 0 && i + kSignalabstand <= anzahl)
                bauer.hauptsignal("Bk " + std::to_string(i), "1", {{"", "", 0}, {"", "", -1}});
            if (signale && i % kSignalabstand == kSignalabstand / 2 &&
                i + kSignalabstand / 2 + kSignalabstand <= anzahl)
                bauer.vorsignal({0, -1}, i + kSignalabstand / 2);
        }
        for (int i = 1; i <= anzahl; ++i)
            bauer.verbinden(i, i % anzahl + 1);
        bauer.verknuepfenUndStellen();
        if (signale)
            for (int i = kSignalabstand; i + kSignalabstand <= anzahl; i += kSignalabstand)
                bauer.kombi(i).Stellen(1);
        bauer.strecke().FuerAlleElemente([](TStrElement& e) { e.Oberleitung = true; });

        for (int z = 0; z < kZuege; ++z) {
            TStrElement& hinten = bauer[1 + z * anzahl / kZuege];
            auto zug = tavo::testing::ZugBauer::drehstromzug(kWagenJeZug)
                           .aufgleisen(hinten, hinten.Anfang)
                           .bremsenGeloest()
                           .bauen();
            // The trains of a timetable that the user does not drive run under the autopilot.
            zug->Lok->Bedienung.Autopilot = true;
            zug->Bewegung.Geschwindigkeit = static_cast<float>(20 + z % 10);
            zuege.push_back(std::move(zug));
        }
    }

    tavo::TSimulation simulation;
    tavo::testing::StreckeBauer bauer;
    std::vector<std::unique_ptr<TZug>> zuege;
};

// Times one frame of all trains.
class Stoppuhr {
public:
    explicit Stoppuhr(double& summe) : summe_(summe), anfang_(std::chrono::steady_clock::now()) {}
    ~Stoppuhr() {
        summe_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - anfang_).count();
    }

private:
    double& summe_;
    std::chrono::steady_clock::time_point anfang_;
};

void berichten(benchmark::State& state, double sekunden, long allokationen) {
    const double schritte = double(state.iterations()) * kZuege;
    state.counters["us_per_train_step"] = sekunden * 1e6 / schritte;
    state.counters["allocs_per_train_step"] = double(allokationen) / schritte;
}

void BM_TrainStep(benchmark::State& state) {
    Welt welt(state.range(0) != 0);
    // Driven by hand, so that the step is measured without the autopilot's decisions.
    for (auto& zug : welt.zuege)
        zug->Lok->Bedienung.Autopilot = false;
    tavo::testing::heapAnforderungenLoeschen();
    double sekunden = 0;
    for (auto _ : state) {
        Stoppuhr uhr(sekunden);
        tavo::testing::heapZaehlungAn();
        for (auto& zug : welt.zuege) {
            // The controller keeps the train between 20 and 30 m/s.
            zug->Lok->Bedienung.FahrstufeSoll = zug->Bewegung.Geschwindigkeit < 30 ? 10 : 0;
            zug->SchrittRechnen();
        }
        tavo::testing::heapZaehlungAus();
    }
    for (const auto& zug : welt.zuege)
        if (zug->Betriebsende.ZwangsbremsungAktiv)
            state.SkipWithError("a train crashed");
    berichten(state, sekunden, tavo::testing::heapAnforderungen());
}

void BM_ElementWalk(benchmark::State& state) {
    Welt welt(state.range(0) != 0);
    const double dt = welt.simulation.Schrittweite / 1000.0;
    tavo::testing::heapAnforderungenLoeschen();
    double sekunden = 0;
    for (auto _ : state) {
        Stoppuhr uhr(sekunden);
        tavo::testing::heapZaehlungAn();
        for (auto& z : welt.zuege) {
            TZug& zug = *z;
            const auto s = static_cast<float>(zug.Bewegung.Geschwindigkeit * dt);
            zug.PunktVerschieben(zug.ElementVorn, zug.PositionVorn, s, true, false, false);
            zug.PunktVerschieben(zug.ElementHinten, zug.PositionHinten, s, false, true, false);
            zug.PunktVerschieben(zug.Lok->ElementVorn, zug.Lok->PositionVorn, s, false, false, true);
            zug.PunktVerschieben(zug.Lok->ElementHinten, zug.Lok->PositionHinten, s, false, false, true);
            for (auto& w : zug.Waggons) {
                zug.PunktVerschieben(w->ElementVorn, w->PositionVorn, s, false, false, false);
                zug.PunktVerschieben(w->ElementHinten, w->PositionHinten, s, false, false, false);
            }
        }
        tavo::testing::heapZaehlungAus();
    }
    berichten(state, sekunden, tavo::testing::heapAnforderungen());
}

void BM_TrainStepAutopilot(benchmark::State& state) {
    Welt welt(true, true);
    tavo::testing::heapAnforderungenLoeschen();
    double sekunden = 0;
    for (auto _ : state) {
        Stoppuhr uhr(sekunden);
        tavo::testing::heapZaehlungAn();
        for (auto& zug : welt.zuege)
            zug->SchrittRechnen();
        tavo::testing::heapZaehlungAus();
    }
    for (const auto& zug : welt.zuege)
        if (zug->Betriebsende.ZwangsbremsungAktiv)
            state.SkipWithError("a train crashed");
    berichten(state, sekunden, tavo::testing::heapAnforderungen());
}

BENCHMARK(BM_TrainStep)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ElementWalk)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_TrainStepAutopilot)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
