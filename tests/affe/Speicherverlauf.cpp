/*
 * Judges from timed samples of resident memory whether a program grows steadily, and reads that
 * memory for a running process from /proc. speicherBeurteilen cuts off the settling time at the
 * start and splits what follows into four quarters by time. It then takes each quarter's median
 * and the least-squares slope. It reports growth only when the medians climb step by step and the
 * whole rise beats both noise limits in Wachstumsgrenzen. The result stays not judged (beurteilt
 * false) when the run is too short or a quarter has too few samples.
 */
#include "affe/Speicherverlauf.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <string>

namespace tavo::affe {
namespace {

double mib(double kib) {
    return kib / 1024.0;
}

// Takes the vector by value, so sorting leaves the caller's samples alone; 4, 1, 3, 2 sorts to 1,
// 2, 3, 4 and gives (2 + 3) / 2 = 2.5. Callers pass at least two values.
double median(std::vector<double> werte) {
    std::sort(werte.begin(), werte.end());
    const std::size_t mitte = werte.size() / 2;
    return werte.size() % 2 ? werte[mitte] : (werte[mitte - 1] + werte[mitte]) / 2;
}

// The slope of the least-squares line through the samples, in MiB per hour.
double steigung(const std::vector<Speicherprobe>& proben) {
    // Means of time and MiB come first; the covariance over the variance then gives MiB per
    // second, and the factor 3600 turns it into MiB per hour.
    double t = 0;
    double m = 0;
    for (const Speicherprobe& probe : proben) {
        t += probe.sekunden;
        m += mib(double(probe.kib));
    }
    t /= double(proben.size());
    m /= double(proben.size());
    double oben = 0;
    double unten = 0;
    for (const Speicherprobe& probe : proben) {
        oben += (probe.sekunden - t) * (mib(double(probe.kib)) - m);
        unten += (probe.sekunden - t) * (probe.sekunden - t);
    }
    // Samples all taken at one time have no variance, and the slope is 0 instead of a division by
    // zero.
    return unten > 0 ? oben / unten * 3600 : 0;
}

// Whole numbers only: 12.7 MiB per hour is written as 13.
std::string runden(double wert) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", wert);
    return text;
}

} // namespace

Speicherbefund speicherBeurteilen(const std::vector<Speicherprobe>& proben, const Wachstumsgrenzen& grenzen) {
    Speicherbefund befund;
    // Below two samples there is no span to judge, and the result stays not judged with an empty
    // text.
    if (proben.size() < 2)
        return befund;
    const double anfang = proben.front().sekunden;
    const double spanne = proben.back().sekunden - anfang;
    // The last level is reported even when the run turns out too short to judge.
    befund.endeMib = mib(double(proben.back().kib));
    if (spanne < grenzen.mindestSekunden) {
        befund.anfangMib = mib(double(proben.front().kib));
        befund.text = "too short to judge (" + runden(spanne) + " s)";
        return befund;
    }
    // With the defaults, a 1000 s run settles until max(180, 0.25 × 1000) = 250 s after the first
    // sample, and a 700 s run until max(180, 175) = 180 s.
    const double anlaufEnde = anfang + std::max(grenzen.anlaufSekunden, grenzen.anlaufAnteil * spanne);
    std::vector<Speicherprobe> danach;
    for (const Speicherprobe& probe : proben)
        if (probe.sekunden >= anlaufEnde)
            danach.push_back(probe);
    // Four quarters of the settled time, each by its median, so that a single spike decides nothing.
    std::array<std::vector<double>, 4> viertel;
    const double dauer = proben.back().sekunden - anlaufEnde;
    for (const Speicherprobe& probe : danach) {
        // Say the settling ends at 250 s and the last sample is at 1000 s. A sample at 650 s then
        // gives 400 / 750 × 4 = 2.13, which is quarter 2. The last sample gives exactly 4 and is
        // clamped into quarter 3.
        const auto index = std::min<std::size_t>(3, std::size_t((probe.sekunden - anlaufEnde) / dauer * 4));
        viertel[index].push_back(mib(double(probe.kib)));
    }
    for (const auto& teil : viertel)
        if (teil.size() < 2) {
            befund.text = "too few samples to judge";
            return befund;
        }
    std::array<double, 4> mitten;
    for (std::size_t i = 0; i < 4; ++i)
        mitten[i] = median(viertel[i]);
    befund.beurteilt = true;
    befund.anfangMib = mitten[0];
    befund.endeMib = mitten[3];
    // The slope uses only the settled samples, so the filling at the start does not enter the
    // rate.
    befund.mibProStunde = steigung(danach);
    // Steady: every quarter above the one before by a fair share of the whole rise, not one step.
    const double anstieg = mitten[3] - mitten[0];
    bool stetig = true;
    for (std::size_t i = 1; i < 4; ++i)
        stetig = stetig && mitten[i] - mitten[i - 1] > 0.15 * anstieg;
    befund.waechst = stetig && anstieg > std::max(grenzen.mindestMib, grenzen.mindestAnteil * mitten[0]);
    befund.text = runden(befund.anfangMib) + " MiB settled, " + runden(befund.endeMib) + " MiB at the end (" +
                  (befund.mibProStunde >= 0 ? "+" : "") + runden(befund.mibProStunde) + " MiB/h)" +
                  (befund.waechst ? ": steady growth" : "");
    return befund;
}

std::optional<long> residentKib(int pid) {
    // A process that is gone has no status file: the stream fails, the loop reads nothing, and the
    // result is none. The line reads like "VmRSS:   123456 kB", and std::stol skips the blanks
    // after the six-character key and stops at the unit.
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string zeile; std::getline(status, zeile);)
        if (zeile.rfind("VmRSS:", 0) == 0)
            return std::stol(zeile.substr(6));
    return std::nullopt;
}

} // namespace tavo::affe
