#pragma once

#include "platform/TextFile.h"
#include "support/TemporaererProgrammordner.h"

#include <filesystem>
#include <initializer_list>
#include <string>

namespace tavo::testing {

// Lines as a cab file holds them: CR LF after each.
inline std::string zeilen(std::initializer_list<std::string> liste) {
    std::string s;
    for (const std::string& z : liste)
        s += z + "\r\n";
    return s;
}

inline TextFileReader leser(const std::string& text, const std::string& name = "Test.fst") {
    return TextFileReader::fromBytes(text, name);
}

// A text lamp record of a "2.3" file, with its extension sections.
inline std::string melderSatz(int funktion, const std::string& text = "", const std::string& stamm = "",
                              const std::string& lage = "0,125|0,25|0,0625|0,125",
                              std::initializer_list<std::string> davor = {}) {
    std::string verh[4];
    std::size_t von = 0;
    for (int i = 0; i < 4; ++i) {
        const std::size_t bis = lage.find('|', von);
        verh[i] = lage.substr(von, bis - von);
        von = bis + 1;
    }
    std::string s = zeilen({text, "16777215", "8421504", "0", "65535", "0", verh[0], verh[1], verh[2],
                            verh[3], "0", stamm, "Arial"});
    for (const std::string& name : davor)
        s += name + "\r\n";
    return s + zeilen({"#", std::to_string(funktion), "#", "#"});
}

// A dial gauge record of a "2.3" file; `werte` "0" leaves the range to the train.
inline std::string instrumentSatz(int funktion, const std::string& wertMin = "0",
                                  const std::string& wertMax = "0", int typ = 0,
                                  const std::string& lage = "0,5|0,25|0,125|0,125") {
    std::string verh[4];
    std::size_t von = 0;
    for (int i = 0; i < 4; ++i) {
        const std::size_t bis = lage.find('|', von);
        verh[i] = lage.substr(von, bis - von);
        von = bis + 1;
    }
    return zeilen({"",         "",
                   "30",       "330",
                   "0",        wertMin,
                   "65535",    wertMax,
                   "255",      "",
                   "16711680", "",
                   "16777215", "",
                   "",         "",
                   "km/h",     "10",
                   "0,75",     "0",
                   "0,02",     std::to_string(funktion),
                   "0",        "0",
                   "0,02",     "0,015",
                   "0,01",     "0,25",
                   "0,5",      "0,5",
                   "20",       verh[0],
                   verh[1],    verh[2],
                   verh[3],    std::to_string(typ),
                   "0",        "1",
                   "#",        "#",
                   "#"});
}

// A dial gauge record whose scale block holds `zeilenDerSkala`, three lines to a row.
inline std::string instrumentMitSkala(int funktion, std::initializer_list<std::string> zeilenDerSkala,
                                      const std::string& wertMin = "0", const std::string& wertMax = "0") {
    std::string satz = instrumentSatz(funktion, wertMin, wertMax);
    // The record ends with the empty covering list, the empty scale block and the reserved section.
    satz.erase(satz.size() - zeilen({"#", "#"}).size());
    for (const std::string& z : zeilenDerSkala)
        satz += z + "\r\n";
    return satz + zeilen({"#", "#"});
}

} // namespace tavo::testing
