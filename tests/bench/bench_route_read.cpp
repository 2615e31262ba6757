// How fast a route file is read without 3D, against a baseline that only reads the file and splits it
// into decoded lines; and how long linking and the initial aspects take. The route is a line of straight
// elements; every twentieth carries a main signal and every twentieth, ten elements before it, the
// distant signal that repeats it: a tenth of the elements carry signals.

#include "model/route/StreckenNetz.h"
#include "platform/Codepage1252.h"
#include "platform/TextFile.h"
#include "support/TemporaryFolder.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace {

using tavo::testing::TemporaryFolder;

// Every line the generators write ends in CR LF, as the route files hold them.
void zeile(std::string& text, const std::string& inhalt) {
    text += inhalt;
    text += "\r\n";
}

// Writes the same twelve values, numbers with a decimal comma, in front of each signal's models.
void platzierungen(std::string& text) {
    for (const char* wert : {"25,000", "-3,000", "0,000", "0,00000", "0,00000", "0,00000", "0,000", "0,000",
                             "0,000", "0,00000", "0,00000", "0,00000"})
        zeile(text, wert);
}

// A main signal with mast, red and green, a stop row and a route on at 80, repeated by `vorsignal`.
void hauptsignal(std::string& text, int nummer, int vorsignal) {
    // Placement first, then each of the three models followed by "1", the list closed by "#".
    platzierungen(text);
    for (const char* modell : {"Signale\\HS\\Mast.ls", "Signale\\HS\\Rot.ls", "Signale\\HS\\Grün.ls"}) {
        zeile(text, modell);
        zeile(text, "1");
    }
    zeile(text, "#");
    // The row carries the element's number, so element 40 gives "Bf 40".
    zeile(text, "Bf " + std::to_string(nummer));
    zeile(text, "1");
    // Fixed rows, written as they stand; only the station name above and the distant signal's
    // element number below vary.
    for (const char* z :
         {"1", "0", "",  "",  "0",  "#", "#", "Bf Weiter", "1", "80", "#", "#", "-1", "False", "3", "0", "0",
          "0", "0", "#", "5", "80", "0", "0", "0",         "#", "3",  "0", "0", "0",  "0",     "#", "0"})
        zeile(text, z);
    // The element that carries the repeating distant signal; strecke passes n - 10, so the main
    // signal on element 40 points at element 30.
    zeile(text, std::to_string(vorsignal));
    zeile(text, "#");
    zeile(text, "#");
}

// A distant signal announcing stop, 80 or more.
void vorsignal(std::string& text) {
    platzierungen(text);
    for (const char* z : {"Signale\\VS\\Schirm.ls",
                          "1",
                          "Signale\\VS\\Gelb.ls",
                          "1",
                          "Signale\\VS\\Grün.ls",
                          "1",
                          "#",
                          "",
                          "",
                          "0",
                          "2",
                          "",
                          "",
                          "-1",
                          "#",
                          "#",
                          "0",
                          "80",
                          "-1",
                          "False",
                          "3",
                          "-1",
                          "0",
                          "0",
                          "0",
                          "#",
                          "5",
                          "-1",
                          "0",
                          "0",
                          "0",
                          "#",
                          "5",
                          "-1",
                          "0",
                          "0",
                          "0",
                          "#",
                          "3",
                          "-1",
                          "0",
                          "0",
                          "0",
                          "#",
                          "0",
                          "#",
                          "#"})
        zeile(text, z);
}

// Writes a header, then one block per element, numbered from 1, each ending in its own number, and
// returns the text encoded as code page 1252.
std::string strecke(int elemente) {
    std::string text;
    for (const char* z : {"2.3", "Messung", "50", "5", "0", "#", "#", "0", "Strecken\\Messung\\Messung.ls",
                          "1", "1", "Anfang", "#", "#"})
        zeile(text, z);
    for (int n = 1; n <= elemente; ++n) {
        // Element n runs along x from 25 (n - 1) to 25 n, so element 3 runs from 50 to 75.
        const double x = 25.0 * (n - 1);
        zeile(text, std::to_string(n));
        zeile(text, std::to_string(n * 25));
        zeile(text, "+");
        zeile(text, "");
        zeile(text, "0");
        for (const double wert : {x, 0.0, 0.0, x + 25, 0.0, 0.0})
            zeile(text, std::to_string(static_cast<int>(wert)));
        zeile(text, "0");
        // Each element links to the next; the last gets 0, so the line ends there.
        zeile(text, std::to_string(n < elemente ? n + 1 : 0));
        zeile(text, "0");
        zeile(text, "0");
        zeile(text, "100");
        zeile(text, "100");
        // Every 200th element belongs to "Bf Mitte" and every 50th carries "W".
        zeile(text, n % 200 == 0 ? "Bf Mitte" : "");
        zeile(text, n % 50 == 0 ? "W" : "");
        zeile(text, "15");
        zeile(text, "#");
        // Elements 20, 40, 60 ... carry main signals and elements 10, 30, 50 ... distant signals:
        // two signals in every twenty elements, a tenth.
        if (n % 20 == 0 && n > 10) {
            hauptsignal(text, n, n - 10);
        } else if (n % 20 == 10) {
            vorsignal(text);
        } else {
            zeile(text, "#");
        }
        zeile(text, std::to_string(n));
    }
    // The model name "Grün.ls" holds a non-ASCII letter, which this encoding writes as one byte.
    return tavo::encodeCp1252(text);
}

// One file per size, written once for all benchmarks of the run.
struct Streckendatei {
    // The folder owns the file, which lasts as long as the cache entry.
    TemporaryFolder ordner;
    std::filesystem::path pfad;
    // The encoded size in units of 10^6 bytes, e.g. 12,500,000 bytes give 12.5.
    double megabytes = 0;
};

const Streckendatei& streckendatei(int elemente) {
    // Cached per element count, so the three benchmarks with the same argument read the same file,
    // written on the first request.
    static std::map<int, std::unique_ptr<Streckendatei>> dateien;
    auto& datei = dateien[elemente];
    if (!datei) {
        datei = std::make_unique<Streckendatei>();
        const std::string bytes = strecke(elemente);
        datei->pfad = datei->ordner.write("Messung.str", bytes);
        datei->megabytes = static_cast<double>(bytes.size()) / 1e6;
    }
    return *datei;
}

void durchsatz(benchmark::State& state, double megabytes) {
    // The rate counter multiplies the megabytes by the iterations and divides by the elapsed time,
    // giving megabytes per second.
    state.counters["MBps"] = benchmark::Counter(megabytes, benchmark::Counter::kIsIterationInvariantRate);
}

// The floor for BM_RouteRead: opening the file and splitting it into decoded lines, with no
// parsing.
void BM_RouteLinesBaseline(benchmark::State& state) {
    const Streckendatei& datei = streckendatei(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        tavo::TextFileReader leser(datei.pfad);
        std::size_t zeilen = 0;
        while (!leser.atEnd()) {
            // Keeps each line alive, so the split is not optimised away.
            benchmark::DoNotOptimize(leser.readLine());
            ++zeilen;
        }
        benchmark::DoNotOptimize(zeilen);
    }
    durchsatz(state, datei.megabytes);
}

void BM_RouteRead(benchmark::State& state) {
    const Streckendatei& datei = streckendatei(static_cast<int>(state.range(0)));
    // One list serves all iterations; each Laden fills it again from a new reader.
    tavo::TStrListe liste;
    for (auto _ : state) {
        tavo::TextFileReader leser(datei.pfad);
        liste.Laden(leser, {.ModelleWeglassen = true});
        benchmark::DoNotOptimize(liste.Anzahl());
    }
    durchsatz(state, datei.megabytes);
}

// Loading happens once, outside the timed loop, so the loop measures only linking and the initial
// aspects.
void BM_RouteLink(benchmark::State& state) {
    const Streckendatei& datei = streckendatei(static_cast<int>(state.range(0)));
    tavo::TStrListe liste;
    tavo::TextFileReader leser(datei.pfad);
    liste.Laden(leser, {.ModelleWeglassen = true});
    for (auto _ : state) {
        // New signal and register lists in every iteration keep one pass from adding to the last.
        tavo::TSignale signalliste;
        tavo::TRegisterliste registerliste;
        liste.SignaleSammeln(signalliste);
        // Verknuepfen takes the register list that RegisterAnlegen fills, so that call comes
        // first.
        liste.RegisterAnlegen(registerliste);
        liste.Verknuepfen(registerliste);
        tavo::AnfangsstellungSetzen(signalliste);
        benchmark::DoNotOptimize(signalliste.data());
    }
}

// 100,000 elements for the large case and 1,000 for a quick run; the same two sizes recur in the
// next two registrations.
BENCHMARK(BM_RouteLinesBaseline)->Arg(100000)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RouteRead)->Arg(100000)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RouteLink)->Arg(100000)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

// The benchmark library supplies main, which runs every registration above.
BENCHMARK_MAIN();
