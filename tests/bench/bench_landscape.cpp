// Opening a route's landscape: a scenery file that includes tiles of a few hundred polygons each,
// placed on a grid and turned. Arguments: number of tiles, polygons per tile.
//   BM_LandscapeBuild  the whole of what opening a route does: every file read and built into the scene
//                      (LSDateiAufbauen); its time is the total
//   BM_LandscapeRead   the reading share of it alone: the same files read element by element as the
//                      build reads them, nothing built. The building share is the difference.

#include "model/scenery/Landschaft.h"
#include "model/scenery/Tavo3DXOperationen.h"
#include "platform/TextFile.h"
#include "support/TemporaererProgrammordner.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace {

using tavo::testing::TemporaererProgrammordner;

// Numbers as the files hold them: fixed, with a decimal comma.
void zahl(std::string& text, double wert) {
    char puffer[32];
    const auto [ende, fehler] =
        std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::fixed, 3);
    for (char* c = puffer; c != ende; ++c)
        text += *c == '.' ? ',' : *c;
    text += "\r\n";
}

void ganzzahl(std::string& text, long wert) {
    text += std::to_string(wert);
    text += "\r\n";
}

std::string kachel(int polygone, int nummer) {
    std::string text = "2.3\r\n" + std::to_string(polygone) + "\r\n#\r\n";
    for (int i = 0; i < polygone; ++i) {
        const double x = (i % 16) * 6.0;
        const double y = (i / 16) * 6.0;
        const double z = ((i * 7 + nummer) % 13) * 0.25;
        ganzzahl(text, 4);
        text += "#\r\n";
        const double ecken[4][2] = {{0, 0}, {5, 0}, {5, 5}, {0, 5}};
        for (const auto& ecke : ecken) {
            zahl(text, x + ecke[0]);
            zahl(text, y + ecke[1]);
            zahl(text, z);
        }
        ganzzahl(text, 0x206020 + (i % 64) * 0x010101);
        ganzzahl(text, 0);
        zahl(text, 0);
        text += "0\r\n";
        ganzzahl(text, 0);
        text += "#\r\n#\r\n";
    }
    return text;
}

// The generated landscape, written once per size.
struct Landschaft {
    TemporaererProgrammordner ordner;
    std::string name = "Strecken\\Bench\\Landschaft.ls";
};

const Landschaft& landschaft(int kacheln, int polygone) {
    static std::map<std::pair<int, int>, std::unique_ptr<Landschaft>> erzeugt;
    std::unique_ptr<Landschaft>& eintrag = erzeugt[{kacheln, polygone}];
    if (!eintrag) {
        eintrag = std::make_unique<Landschaft>();
        std::string haupt = "2.3\r\n0\r\n";
        for (int k = 0; k < kacheln; ++k) {
            const std::string name = "Kachel" + std::to_string(k) + ".ls";
            eintrag->ordner.write("Strecken/Bench/Kacheln/" + name, kachel(polygone, k));
            haupt += "Strecken\\Bench\\Kacheln\\" + name + "\r\n";
            zahl(haupt, (k % 50) * 100.0);
            zahl(haupt, (k / 50) * 100.0);
            zahl(haupt, 0);
            zahl(haupt, 0);
            zahl(haupt, 0);
            zahl(haupt, (k % 4) * 1.5707963);
        }
        haupt += "#\r\n";
        eintrag->ordner.write("Strecken/Bench/Landschaft.ls", haupt);
    }
    return *eintrag;
}

// Reads a file and its includes as LSDateiAufbauen does, and builds nothing.
void lesen(const tavo::Programmordner& programm, const std::string& name, tavo::TLSElement& element) {
    tavo::TextFileReader datei(*programm.datei(name));
    datei.readLine();
    datei.readInt();
    for (std::string teil = datei.readLine(); teil != "#"; teil = datei.readLine()) {
        for (int i = 0; i < 6; ++i)
            datei.readFloat();
        lesen(programm, teil, element);
    }
    while (!datei.atEnd())
        element.DatenLesen(datei);
}

void zaehlen(benchmark::State& state) {
    const double polygone = double(state.range(0)) * double(state.range(1));
    state.counters["polygons"] = polygone;
    state.counters["polygons/s"] =
        benchmark::Counter(polygone, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_LandscapeRead(benchmark::State& state) {
    const Landschaft& daten = landschaft(int(state.range(0)), int(state.range(1)));
    tavo::TLSElement element;
    for (auto _ : state) {
        lesen(daten.ordner.programm, daten.name, element);
        benchmark::DoNotOptimize(element.Punkte.data());
    }
    zaehlen(state);
}

void BM_LandscapeBuild(benchmark::State& state) {
    const Landschaft& daten = landschaft(int(state.range(0)), int(state.range(1)));
    tavo::TLandschaftsZustand lichter;
    for (auto _ : state) {
        state.PauseTiming();
        auto szene = std::make_unique<tavo::scene::Scene>();
        state.ResumeTiming();
        tavo::LSDateiAufbauen(daten.ordner.programm, daten.name, szene->root(), lichter, {}, {});
        benchmark::DoNotOptimize(szene->root().visuals().data());
        state.PauseTiming();
        szene.reset();
        state.ResumeTiming();
    }
    zaehlen(state);
}

// The issue's size, and a small one for the smoke run of the test suite.
BENCHMARK(BM_LandscapeRead)->Args({2000, 250})->Args({20, 10})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LandscapeBuild)->Args({2000, 250})->Args({20, 10})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
