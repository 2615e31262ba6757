// The program as a whole.
//   BM_StartUp  from the start of a process to its main window shown: the process is this executable
//               started again, which builds the program's windows as the program does and reports
//               through a pipe the moment the main window is on the screen. On a busy machine the wall
//               time waits for the processor as well; the counter child_cpu_ms is the processor time the
//               whole start took (through the main window shown and the process's end).
//               BM_StartUp/1 as main() starts, with the timetable editor it makes beside the main window;
//               BM_StartUp/0 the main window alone.
//   BM_OpenDemo   opening the demo route with its landscape and signals, then its timetable with the trains'
//                 models and the booklets in Temp
//   BM_CloseRoute  emptying a route whose signals hang 100,000 frames in the scene, as closing a route or
//                  opening another does; the route is built anew, untimed, before every pass.
//   BM_DemoFrame  one frame of the demo timetable at its busiest minute (the most trains placed at once),
//                 every train stepping, nothing drawn; 1500 frames of 40 ms are that minute
//   BM_DemoFrameDrawn  the same frames run and shown as the program shows them: the program's main
//                 window with its 3D view of 1280 x 720 in the pure route view, the camera at the viewing
//                 point with the most triangles in view, the daylight of the simulated time. A frame is the
//                 frame handler and the event loop after it, until its picture is on the screen (needs an X
//                 server with OpenGL). Taken in turn with the frames, the same picture drawn by a scene
//                 renderer alone into a framebuffer of that size, as BM_DemoView draws it: viewAloneMs, and
//                 ratio = viewAloneMs / frame time, the share of the frame that is the scene's own drawing.
//                 Where the rest of the frame goes: pictureMs, the 3D view's drawing until the picture was
//                 handed to the screen (the scene, the cab over it, the buffer swap); eventsMs, the event
//                 loop after the frame (the cab panel and the window's other widgets painted and flushed);
//                 what is left is the model and the per-frame texts of the windows.
//                 BM_DemoFrameDrawn/1: the same from the cab of the first train on the track, driven by the
//                 autopilot: the view is the windscreen, the cab's panel around it follows the train.

#include "app/Programm.h"
#include "app/Programmumgebung.h"
#include "driving/frame/FahrbetriebTestbett.h"
#include "driving/mainwindow/Hauptfenster.h"
#include "driving/mainwindow/Hauptmenue.h"
#include "driving/mainwindow/Streckenbefehle.h"
#include "driving/ride/Fahrtablauf.h"
#include "driving/view/Ansicht3D.h"
#include "driving/view/Kamera.h"
#include "editors/FahrplanEditor.h"
#include "model/route/StreckenNetz.h"
#include "model/train/Zug.h"
#include "platform/Scene.h"
#include "platform/SceneRenderer.h"
#include "support/OffscreenContext.h"
#include "support/RecordingDesktop.h"
#include "support/StreckeBauer.h"
#include "support/TemporaryFolder.h"

#include <QApplication>
#include <QMenuBar>
#include <QThread>
#include <QWindow>
#include <benchmark/benchmark.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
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
// Without `mitEditor`, the main window without the timetable editor that main() makes beside it.
int startKind(const char* programmverzeichnis, int meldung, bool mitEditor, int argc, char** argv) {
    QApplication application(argc, argv);
    tavo::Programmumgebung umgebung;
    tavo::FahrplaneditorAnlegen editor;
    if (mitEditor)
        editor = tavo::FahrplanEditorAnlegen;
    tavo::Programm programm(programmverzeichnis, umgebung.dokumente(), umgebung.bildschirmschoner(), nullptr,
                            {}, nullptr, editor);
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
        std::string editor = state.range(0) ? "1" : "0";
        char* argumente[] = {selbst,
                             art.data(),
                             const_cast<char*>(programmordner.path().c_str()),
                             const_cast<char*>(schreibende.c_str()),
                             editor.data(),
                             nullptr};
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
BENCHMARK(BM_StartUp)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);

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

// The demo installation in a folder of its own, as the program's folder.
class Demoordner {
public:
    Demoordner() {
        tavo::testing::DemoDatenKopieren(ordner_.path());
        std::filesystem::create_directories(ordner_.path() / "Temp");
    }
    const std::filesystem::path& pfad() const { return ordner_.path(); }
    std::filesystem::path strecke() const { return pfad() / "Strecken" / "Demo" / "Demo.str"; }
    std::filesystem::path fahrplan() const { return pfad() / "Strecken" / "Demo" / "Demo.fpl"; }

private:
    tavo::testing::TemporaryFolder ordner_;
};

double msSeit(std::chrono::steady_clock::time_point beginn) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - beginn).count();
}

void BM_DemoFrameDrawn(benchmark::State& state) {
    static const tavo::TDateTime minute = belebtesteMinute();
    Demoordner demo;
    tavo::testing::SkriptDateiAuswahl auswahl;
    tavo::testing::RecordingDocumentOpener dokumente;
    tavo::testing::RecordingScreenSaver schoner;
    // 2024-06-03 08:00, as the test bed's clock.
    tavo::TDateTime uhrzeit = 45446.0 + 8.0 / 24.0;
    // As main() makes the program, with the timetable editor.
    tavo::Programm programm(
        demo.pfad(), dokumente, schoner, &auswahl, [&uhrzeit] { return uhrzeit; }, nullptr,
        tavo::FahrplanEditorAnlegen);
    tavo::THauptform& fenster = programm.Hauptform();
    fenster.show();
    for (int i = 0; i < 500 && !(fenster.windowHandle() && fenster.windowHandle()->isExposed()); ++i) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
    // The client area 1280 x 720, not kept at 4:3.
    programm.einstellungen().CheckBoxHhenanpassung1 = false;
    fenster.resize(1280, 720 + fenster.menuBar()->height());
    auswahl.antworten = {demo.strecke(), demo.fahrplan()};
    fenster.menue().ffnen2->trigger();
    // What a ride's start does for the view; the frames are run here, not by the timer.
    programm.fahrt().setPhase(tavo::Fahrtphase::Faehrt);
    tavo::Fahrbetrieb& betrieb = programm.fahrbetrieb();
    betrieb.UhrAufFahrplanbeginn();
    programm.taktgeber().setAktiv(false);
    tavo::Ansicht3D& ansicht = fenster.ansicht();
    for (int i = 0; i < 500 && !ansicht.zeichenbereit(); ++i) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
    if (!ansicht.zeichenbereit() || ansicht.bildgroesse() != QSize(1280, 720)) {
        state.SkipWithError("no 3D view of 1280 x 720 on the screen");
        return;
    }
    const bool imFuehrerstand = state.range(0) != 0;
    const auto bild = [&](double ms) {
        uhrzeit += ms / 86'400'000.0;
        betrieb.Bild();
    };
    programm.einstellungen().RadioButtonHoechsteBildrate = false;
    programm.einstellungen().TrackBarBildrate = 2;
    while (betrieb.Simulationszeit() < minute - kMinute / 2)
        bild(500);
    programm.einstellungen().RadioButtonHoechsteBildrate = true;

    std::string wo;
    if (imFuehrerstand) {
        // The first train on the track, from its cab, driven on by the autopilot so that its needles move.
        tavo::TZug* zug = nullptr;
        for (const auto& kandidat : betrieb.Zuege()->Liste)
            if (!zug && kandidat->ElementVorn)
                zug = kandidat.get();
        if (!zug) {
            state.SkipWithError("no train on the track");
            return;
        }
        programm.Fahrtablauf().ZugUebernehmen(*zug);
        fenster.menue().BetrachterstandortFuehrerstand1->trigger();
        zug->Lok->Bedienung.Autopilot = true;
        wo = "cab of " + zug->Zugnummer;
    } else {
        const auto& standorte = tavo::Simulation().StreckenNetzListe.Standorte;
        std::size_t belebtester = 0, meiste = 0;
        for (std::size_t i = 0; i < standorte.size(); ++i) {
            betrieb.Kamera().standortWaehlen(static_cast<std::int32_t>(i));
            bild(40);
            if (ansicht.statistik().triangles > meiste) {
                meiste = ansicht.statistik().triangles;
                belebtester = i;
            }
        }
        betrieb.Kamera().standortWaehlen(static_cast<std::int32_t>(belebtester));
        wo = standorte.empty() ? "" : standorte[belebtester].Name;
    }
    bild(40);
    QApplication::processEvents();
    const QSize groesse = ansicht.bildgroesse();

    // The scene alone, as BM_DemoView draws it: a renderer of its own into a framebuffer of the view's size.
    tavo::testing::OffscreenContext allein(groesse.width(), groesse.height());
    if (!allein.ready()) {
        state.SkipWithError("no OpenGL 3.3 core context");
        return;
    }
    tavo::scene::SceneRenderer szenenzeichner;
    const auto szeneAllein = [&] {
        allein.makeCurrent();
        const auto beginn = std::chrono::steady_clock::now();
        szenenzeichner.render(betrieb.Szene(), betrieb.Szene().camera(), betrieb.Sichtfeld(), groesse.width(),
                              groesse.height());
        allein.finish();
        const double ms = msSeit(beginn);
        allein.doneCurrent();
        return ms;
    };
    szeneAllein(); // copies the geometry once

    double alleinMs = 0, bildMs = 0, ereignisseMs = 0, bilderMs = 0;
    for (auto _ : state) {
        const auto beginn = std::chrono::steady_clock::now();
        bild(40);
        const auto gezeigt = std::chrono::steady_clock::now();
        QApplication::processEvents();
        const double ms = msSeit(beginn);
        state.SetIterationTime(ms / 1000);
        bilderMs += ms;
        ereignisseMs += msSeit(gezeigt);
        bildMs += ansicht.zeichendauerMs();
        // Taken in turn with the frames, so that both see the same load of the machine.
        alleinMs += szeneAllein();
    }
    const double n = double(state.iterations());
    state.SetLabel(wo);
    state.counters["fps"] = n * 1000 / bilderMs;
    state.counters["viewAloneMs"] = alleinMs / n;
    state.counters["ratio"] = alleinMs / bilderMs;
    state.counters["pictureMs"] = bildMs / n;
    state.counters["eventsMs"] = ereignisseMs / n;
    state.counters["triangles"] = double(ansicht.statistik().triangles);
    state.counters["drawCalls"] = double(ansicht.statistik().drawCalls);
    state.counters["Zuege"] = static_cast<double>(aufgegleist(*betrieb.Zuege()));
}
BENCHMARK(BM_DemoFrameDrawn)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(500)->UseManualTime();

} // namespace

int main(int argc, char** argv) {
    if (argc >= 5 && argv[1] == kStartKind)
        return startKind(argv[2], std::atoi(argv[3]), std::string_view(argv[4]) == "1", 1, argv);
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
