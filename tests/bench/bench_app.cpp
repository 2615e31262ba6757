// The program as a whole.
//   BM_StartUp  from the start of a process to its main window shown: the process is this executable
//               started again, which builds the program's windows as the program does and reports
//               through a pipe the moment the main window is on the screen. On a busy machine the wall
//               time waits for the processor as well; the counter child_cpu_ms is the processor time the
//               whole start took (through the main window shown and the process's end).

#include "driving/Hauptfenster.h"
#include "driving/Programm.h"
#include "driving/QtUserDialogs.h"
#include "platform/IniSettingsStore.h"
#include "platform/QtDesktop.h"
#include "support/TemporaryFolder.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QWindow>
#include <benchmark/benchmark.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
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
    QApplication::setApplicationName(QStringLiteral("Tavo Fahrsimulator"));
    QTranslator qtDeutsch;
    if (qtDeutsch.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtDeutsch);
    tavo::QtUserDialogs dialogs;
    tavo::installUserDialogs(&dialogs);
    tavo::IniSettingsStore einstellungsdatei(tavo::IniSettingsStore::userFile());
    tavo::installSettingsStore(&einstellungsdatei);
    tavo::QtDocumentOpener dokumente;
    tavo::DBusScreenSaver bildschirmschoner;

    tavo::Programm programm(programmverzeichnis, dokumente, bildschirmschoner);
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

} // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && argv[1] == kStartKind)
        return startKind(argv[2], std::atoi(argv[3]), 1, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
