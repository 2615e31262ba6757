// The program as a whole.
//   BM_StartUp  from the start of a process to its main window shown: the process is this executable
//               started again, which builds the program's windows as the program does and reports
//               through a pipe the moment the main window is on the screen. On a busy machine the wall
//               time waits for the processor as well; the counter child_cpu_ms is the processor time the
//               whole start took (through the main window shown and the process's end).
//   BM_OpenDemo   opening the demo route with its landscape and signals, then its timetable with the trains'
//                 models and the booklets in Temp
//   BM_CloseRoute  emptying a route whose signals hang 100,000 frames in the scene, as closing a route or
//                  opening another does; the route is built anew, untimed, before every pass.
//   BM_DemoFrame  one frame of the demo timetable at its busiest minute (the most trains placed at once),
//                 every train stepping, nothing drawn; 1500 frames of 40 ms are that minute
//   BM_DemoFrameDrawn  the same frames drawn as the program draws them: the camera at the viewing point
//                 with the most triangles in view, the daylight of the simulated time, the picture drawn
//                 through the 3D view at 1280 x 720 (needs an X server with OpenGL)

#include "app/Programm.h"
#include "app/Programmumgebung.h"
#include "driving/frame/FahrbetriebTestbett.h"
#include "driving/mainwindow/Hauptfenster.h"
#include "driving/view/Ansicht3D.h"
#include "model/route/StreckenNetz.h"
#include "model/train/Zug.h"
#include "platform/Scene.h"
#include "support/StreckeBauer.h"
#include "support/TemporaryFolder.h"

#include <QApplication>
#include <QThread>
#include <QWindow>
#include <benchmark/benchmark.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr std::string_view kStartKind = "--start-kind";

// The program's start as main() makes it, up to the main window exposed; then one byte into `meldung`.
int startKind(const char* programmverzeichnis, int meldung, int argc, char** argv) {
    QApplication application(argc, argv);
    tavo::Programmumgebung umgebung;
    tavo::Programm programm(programmverzeichnis, umgebung.dokumente(), umgebung.bildschirmschoner());
    programm.Hauptform().show();
    while (!programm.Hauptform().windowHandle() || !programm.Hauptform().windowHandle()->isExposed())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const char gezeigt = 1;
    const bool gemeldet = write(meldung, &gezeigt, 1) == 1;
    // The measurement ends here; tearing the windows down is not part of a start.
    std::_Exit(gemeldet ? 0 : 1);
}

void BM_StartUp(benchmark::State& state) {
    tavo::testing::TemporaryFolder programmordner;
    tavo::testing::TemporaryFolder konfiguration;
    setenv("XDG_CONFIG_HOME", konfiguration.path().c_str(), 1);
    char selbst[4096] = {};
    const ssize_t laenge = readlink("/proc/self/exe", selbst, sizeof selbst - 1);
    if (laenge <= 0) {
        state.SkipWithError("no path of the running executable");
        return;
    }

    double prozessorzeit = 0;
    for (auto _ : state) {
        int rohr[2];
        if (pipe(rohr) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        const std::string schreibende = std::to_string(rohr[1]);
        std::string art(kStartKind);
        char* argumente[] = {selbst, art.data(), const_cast<char*>(programmordner.path().c_str()),
                             const_cast<char*>(schreibende.c_str()), nullptr};
        posix_spawn_file_actions_t aktionen;
        posix_spawn_file_actions_init(&aktionen);
        posix_spawn_file_actions_addclose(&aktionen, rohr[0]);

        const auto beginn = std::chrono::steady_clock::now();
        pid_t kind = 0;
        const int fehler = posix_spawn(&kind, selbst, &aktionen, nullptr, argumente, environ);
        close(rohr[1]);
        char gezeigt = 0;
        ssize_t gelesen = -1;
        if (fehler == 0) {
            do
                gelesen = read(rohr[0], &gezeigt, 1);
            while (gelesen < 0 && errno == EINTR);
        }
        const bool gemeldet = gelesen == 1;
        const auto ende = std::chrono::steady_clock::now();

        close(rohr[0]);
        posix_spawn_file_actions_destroy(&aktionen);
        int status = 0;
        rusage verbrauch{};
        if (fehler == 0)
            wait4(kind, &status, 0, &verbrauch);
        const auto sekunden = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
        prozessorzeit += sekunden(verbrauch.ru_utime) + sekunden(verbrauch.ru_stime);
        if (!gemeldet || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            const std::string grund = "the program did not show its main window (spawn " +
                                      std::to_string(fehler) + ", status " + std::to_string(status) + ")";
            state.SkipWithError(grund.c_str());
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(ende - beginn).count());
    }
    state.counters["child_cpu_ms"] =
        benchmark::Counter(prozessorzeit * 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StartUp)->UseManualTime()->Unit(benchmark::kMillisecond);

constexpr int kModelleJeSignal = 4;

// A line of `frames / 4` elements, each with a simple signal of four models, so that the scene holds
// `frames` frames besides the camera's.
std::unique_ptr<tavo::testing::StreckeBauer> signalstrecke(int frames) {
    auto bauer = std::make_unique<tavo::testing::StreckeBauer>();
    for (int i = 0; i < frames / kModelleJeSignal; ++i)
        bauer->gerade(100).einfachesSignal(kModelleJeSignal);
    return bauer;
}

void BM_CloseRoute(benchmark::State& state) {
    const int frames = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto bauer = signalstrecke(frames);
        if (bauer->szene().root().children().size() != static_cast<std::size_t>(frames) + 1)
            state.SkipWithError("the route does not hold the frames it should");
        state.ResumeTiming();

        bauer->strecke().Leeren();

        state.PauseTiming();
        if (bauer->szene().root().children().size() != 1)
            state.SkipWithError("frames stayed in the scene");
        bauer.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_CloseRoute)->Arg(100000)->Arg(1000)->Unit(benchmark::kMillisecond);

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

void BM_DemoFrameDrawn(benchmark::State& state) {
    static const tavo::TDateTime minute = belebtesteMinute();
    tavo::Ansicht3D ansicht;
    ansicht.resize(1280, 720);
    FahrbetriebTestbett t;
    t.neuerBetrieb(
        t.takt, [&t] { return t.uhrzeit; }, &ansicht);
    t.demoOeffnen();
    t.einstellungen.RadioButtonHoechsteBildrate = false;
    t.einstellungen.TrackBarBildrate = 2;
    t.betrieb->UhrAufFahrplanbeginn();
    // Hidden, the view draws nothing: the way to the busy minute is not drawn.
    while (t.betrieb->Simulationszeit() < minute - kMinute / 2)
        t.bild(500);
    ansicht.show();
    // Drawn only once the window system shows the window.
    for (int i = 0; i < 500 && !ansicht.zeichenbereit(); ++i) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
    if (!ansicht.zeichenbereit() || ansicht.size() != QSize(1280, 720)) {
        state.SkipWithError("no OpenGL view of 1280 x 720");
        return;
    }
    t.einstellungen.RadioButtonHoechsteBildrate = true;
    t.takt.bildrate = 25;

    const auto& standorte = tavo::Simulation().StreckenNetzListe.Standorte;
    std::size_t belebtester = 0, meiste = 0;
    for (std::size_t i = 0; i < standorte.size(); ++i) {
        t.betrieb->Kamera().standortWaehlen(static_cast<std::int32_t>(i));
        t.bild(40);
        if (ansicht.statistik().triangles > meiste) {
            meiste = ansicht.statistik().triangles;
            belebtester = i;
        }
    }
    t.betrieb->Kamera().standortWaehlen(static_cast<std::int32_t>(belebtester));
    t.bild(40);
    for (auto _ : state) {
        // The view shows its picture before the frame ends.
        t.bild(40);
    }
    state.SetLabel(standorte.empty() ? "" : standorte[belebtester].Name);
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["triangles"] = double(ansicht.statistik().triangles);
    state.counters["drawCalls"] = double(ansicht.statistik().drawCalls);
    state.counters["Zuege"] = static_cast<double>(aufgegleist(*t.betrieb->Zuege()));
}
BENCHMARK(BM_DemoFrameDrawn)->Unit(benchmark::kMillisecond)->Iterations(750)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && argv[1] == kStartKind)
        return startKind(argv[2], std::atoi(argv[3]), 1, argv);
    // Booklets are drawn with fonts, which need a GUI application; without an X server the windowless
    // platform will do for everything but the windows with a 3D view (the start and the drawn frame).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
