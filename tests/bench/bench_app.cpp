// The program's own paths on the demo installation, without windows.
//   BM_OpenDemo   opening the demo route with its landscape and signals, then its timetable with the trains'
//                 models and the booklets in Temp
//   BM_DemoFrame  one frame of the demo timetable at its busiest minute (the most trains placed at once),
//                 every train stepping, nothing drawn; 1500 frames of 40 ms are that minute

#include "driving/FahrbetriebTestbett.h"

#include "model/train/Zug.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <map>

namespace {

using tavo::testing::FahrbetriebTestbett;

constexpr double kMinute = 1.0 / 24 / 60;

std::size_t aufgegleist(const tavo::TZuege& zuege) {
    std::size_t n = 0;
    for (const auto& zug : zuege.Liste)
        n += zug->ElementVorn != nullptr;
    return n;
}

void BM_OpenDemo(benchmark::State& state) {
    FahrbetriebTestbett t;
    for (auto _ : state) {
        t.auswahl.antworten = {t.strecke(), t.fahrplan()};
        if (!t.betrieb->StreckeLaden())
            state.SkipWithError("the demo did not open");
    }
}
BENCHMARK(BM_OpenDemo)->Unit(benchmark::kMillisecond)->MinTime(2);

// The simulated minute of the demo day with the most trains placed, run through in 500 ms frames.
tavo::TDateTime belebtesteMinute() {
    FahrbetriebTestbett t;
    t.demoOeffnen();
    t.einstellungen.RadioButtonHoechsteBildrate = false;
    t.einstellungen.TrackBarBildrate = 2;
    t.betrieb->UhrAufFahrplanbeginn();
    const tavo::TDateTime ende = std::floor(t.betrieb->Zuege()->Anfangszeit) + 1;
    std::size_t meiste = 0;
    tavo::TDateTime minute = 0;
    while (t.betrieb->Simulationszeit() < ende) {
        t.bild(500);
        if (const std::size_t n = aufgegleist(*t.betrieb->Zuege()); n > meiste) {
            meiste = n;
            minute = t.betrieb->Simulationszeit();
        }
    }
    return minute;
}

void BM_DemoFrame(benchmark::State& state) {
    static const tavo::TDateTime minute = belebtesteMinute();
    FahrbetriebTestbett t;
    t.demoOeffnen();
    t.einstellungen.RadioButtonHoechsteBildrate = false;
    t.einstellungen.TrackBarBildrate = 2;
    t.betrieb->UhrAufFahrplanbeginn();
    while (t.betrieb->Simulationszeit() < minute - kMinute / 2)
        t.bild(500);
    t.einstellungen.RadioButtonHoechsteBildrate = true;
    t.takt.bildrate = 25;
    for (auto _ : state)
        t.bild(40);
    state.counters["Zuege"] = static_cast<double>(aufgegleist(*t.betrieb->Zuege()));
}
BENCHMARK(BM_DemoFrame)->Unit(benchmark::kMicrosecond)->Iterations(1500);

} // namespace

int main(int argc, char** argv) {
    // Booklets are drawn with fonts, which need a GUI application, though no window is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
