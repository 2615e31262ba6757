// Opening a timetable: 200 trains of ten vehicles each (a locomotive and nine waggons), every train file
// naming the same few vehicle files as real timetables do, read with the 3D models of all vehicles built
// into the scene.
//   BM_TimetableLoad  TZuege::FahrplanDateiLesen of the whole timetable; argument: polygons per model

#include "model/common/Programmordner.h"
#include "model/train/Simulation.h"
#include "model/train/Zug.h"
#include "platform/Scene.h"
#include "support/FahrzeugDateiTexte.h"
#include "support/TemporaryFolder.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

namespace {

using tavo::testing::crlf;
using tavo::testing::TemporaryFolder;
using tavo::testing::Zeilen;
using tavo::testing::operator+;

constexpr int kZuege = 200;
constexpr int kWaggonsJeZug = 9;
// Each train picks its waggons from these three files by (nummer + w) % 3, so every train names
// all three and the 200 trains share four vehicle files in all.
const char* const kWaggons[] = {"Waggons\\Bench\\a.wag", "Waggons\\Bench\\b.wag", "Waggons\\Bench\\c.wag"};

// A vehicle body of quads stacked along it.
std::string modell(int polygone) {
    std::string text = "2.3\r\n" + std::to_string(polygone) + "\r\n#\r\n";
    for (int i = 0; i < polygone; ++i) {
        // The quads lie in rows of 25 along x, and each new row moves one step in z; for example,
        // i = 26 gives x from 1 to 2 at z "1,5". Numbers use a decimal comma.
        const std::string x0 = std::to_string(i % 25), x1 = std::to_string(i % 25 + 1);
        const std::string z = std::to_string(i / 25) + ",5";
        text += "4\r\n#\r\n" + x0 + "\r\n-1,4\r\n" + z + "\r\n" + x1 + "\r\n-1,4\r\n" + z + "\r\n" + x1 +
                "\r\n1,4\r\n" + z + "\r\n" + x0 + "\r\n1,4\r\n" + z + "\r\n" +
                "8421504\r\n0\r\n0\r\n0\r\n0\r\n#\r\n#\r\n";
    }
    return text;
}

// Train 10000 + nummer runs through three stations with the same times at each. Waggons w = 3 and
// w = 7 are written with "1" in place of "0".
Zeilen zugDatei(int nummer) {
    Zeilen z{"2.3",
             std::to_string(10000 + nummer),
             "RB",
             "P",
             std::to_string(kWaggonsJeZug),
             "0",
             "#",
             "0",
             "0,5",
             "Loks\\Bench\\lok.lok",
             "O",
             "#IF",
             std::to_string(1000 + nummer % 7),
             "1",
             "5000",
             "0",
             "0",
             "Reisezug",
             "Adorf - Cstadt",
             "TB0",
             "#",
             "#",
             "#",
             "#",
             "#",
             "#"};
    for (const char* bahnhof : {"Adorf", "Bstadt", "Cstadt"})
        z = z + Zeilen{bahnhof, "2024-01-15  08:00:00", "2024-01-15  08:01:00", "1", "#", "#", "#"};
    z = z + Zeilen{"#IF", "#"};
    for (int w = 0; w < kWaggonsJeZug; ++w)
        z = z + Zeilen{kWaggons[(nummer + w) % 3], w % 4 == 3 ? "1" : "0", "#"};
    return z;
}

struct Fahrplan {
    TemporaryFolder ordner;
};

// Timetables are built once for each polygon count and kept in the static map until the program
// exits, so the files are written outside the timed loop and reused by every run with the same
// argument.
const Fahrplan& fahrplan(int polygone) {
    static std::map<int, std::unique_ptr<Fahrplan>> erzeugt;
    // On first use, operator[] inserts an empty pointer, which is what makes the build below run.
    std::unique_ptr<Fahrplan>& f = erzeugt[polygone];
    if (!f) {
        f = std::make_unique<Fahrplan>();
        tavo::testing::LokText lok;
        // Paths inside the vehicle files use backslashes, while the paths written to disk use
        // slashes.
        lok.gemeinsam.back() = "Loks\\Bench\\lok.ls";
        f->ordner.write("Loks/Bench/lok.lok", lok.text());
        f->ordner.write("Loks/Bench/lok.ls", modell(polygone));
        for (const char* name : {"a", "b", "c"}) {
            tavo::testing::WaggonText waggon;
            // Entry 9 of the waggon data is set to the waggon's own model file.
            waggon.daten[9] = std::string("Waggons\\Bench\\") + name + ".ls";
            f->ordner.write(std::string("Waggons/Bench/") + name + ".wag", waggon.text());
            f->ordner.write(std::string("Waggons/Bench/") + name + ".ls", modell(polygone));
        }
        // The timetable file holds a version line and a start time, followed by one line per train
        // file name.
        Zeilen fpl{"2.3", "2024-01-15  08:00:00"};
        for (int i = 0; i < kZuege; ++i) {
            const std::string name = "Bench_RB" + std::to_string(10000 + i) + ".zug";
            f->ordner.write("Strecken/Bench/" + name, crlf(zugDatei(i)));
            fpl.push_back(name);
        }
        f->ordner.write("Strecken/Bench/Bench.fpl", crlf(fpl));
    }
    return *f;
}

void BM_TimetableLoad(benchmark::State& state) {
    const Fahrplan& f = fahrplan(static_cast<int>(state.range(0)));
    tavo::TSimulation simulation{tavo::Programmordner(f.ordner.path())};
    simulation.Streckenverzeichnis = f.ordner.path() / "Strecken" / "Bench";
    std::size_t fahrzeuge = 0;
    // A fresh scene and train list in every iteration means each load builds all models into an
    // empty scene.
    for (auto _ : state) {
        tavo::scene::Scene szene;
        tavo::TZuege zuege;
        zuege.FahrplanDateiLesen(simulation.Streckenverzeichnis / "Bench.fpl", &szene.root());
        // The count is redone in every iteration, and its last value (2000 when all trains load)
        // is reported.
        fahrzeuge = 0;
        for (const auto& zug : zuege.Liste)
            fahrzeuge += 1 + zug->Waggons.size();
        // Only Leeren is left out of the time; the scene's teardown at the end of each iteration
        // still counts.
        state.PauseTiming();
        zuege.Leeren();
        state.ResumeTiming();
    }
    state.counters["trains"] = kZuege;
    state.counters["vehicles"] = static_cast<double>(fahrzeuge);
}

// The arguments are 100 and 400 polygons per model.
BENCHMARK(BM_TimetableLoad)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
