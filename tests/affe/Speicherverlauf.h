#pragma once

#include <optional>
#include <string>
#include <vector>

// The program's resident memory over a run, and whether it grows steadily. A program settles after its
// start: caches fill, and under AddressSanitizer the quarantine of freed memory fills to its size. What
// counts is the time after that: memory that keeps rising through it, quarter after quarter, by more than
// noise, is a leak of something the program holds on to (a leak LeakSanitizer does not see, because it is
// still reachable).
namespace tavo::affe {

struct Speicherprobe {
    double sekunden = 0;
    long kib = 0;
};

struct Wachstumsgrenzen {
    // Judged only over runs at least this long; the first part of them, at least `anlaufSekunden`, is
    // the settling.
    double mindestSekunden = 600;
    double anlaufAnteil = 0.25;
    double anlaufSekunden = 180;
    // Growth below this, in MiB and as part of the settled memory, is noise.
    double mindestMib = 32;
    double mindestAnteil = 0.10;
};

// How the memory went, for a report: the settled level, the last, and the rise per hour in between.
struct Speicherbefund {
    bool beurteilt = false;
    bool waechst = false;
    double anfangMib = 0;
    double endeMib = 0;
    double mibProStunde = 0;
    std::string text;
};

Speicherbefund speicherBeurteilen(const std::vector<Speicherprobe>& proben,
                                  const Wachstumsgrenzen& grenzen = {});

// The resident memory of the process `pid` in KiB; none once it is gone.
std::optional<long> residentKib(int pid);

} // namespace tavo::affe
