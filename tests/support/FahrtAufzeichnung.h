#pragma once

#include "model/train/Simulation.h"
#include "model/train/Zug.h"
#include "platform/Codepage1252.h"
#include "support/TemporaererProgrammordner.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tavo::testing {

// One record of the driving record, as the evaluation reads it back.
struct Eintrag {
    int art = 0;
    std::string text;
    std::string meldung;
    double kmh = 0;
    double erlaubt = 0;
};

// The driving record of one train in a temporary program folder, read back record by record.
class FahrtAufzeichnung {
public:
    explicit FahrtAufzeichnung(TZug& zug) : zug_(zug) {
        std::filesystem::create_directories(ordner_.path() / "Temp");
        zug.Aufzeichnen = true;
        Simulation().Fahrtenschreiber.Starten(ordner_.programm, zug);
    }
    ~FahrtAufzeichnung() { Simulation().Fahrtenschreiber.Abschliessen(zug_); }
    FahrtAufzeichnung(const FahrtAufzeichnung&) = delete;
    FahrtAufzeichnung& operator=(const FahrtAufzeichnung&) = delete;

    // The folder whose Temp holds the record.
    const Programmordner& programm() const { return ordner_.programm; }

    std::vector<Eintrag> eintraege() const {
        std::vector<std::string> zeilen;
        const std::string text = decodeCp1252(ordner_.read("Temp/Fahrtenschreiber.txt"));
        std::size_t anfang = 0;
        for (std::size_t ende; (ende = text.find("\r\n", anfang)) != std::string::npos; anfang = ende + 2)
            zeilen.push_back(text.substr(anfang, ende - anfang));
        std::vector<Eintrag> ergebnis;
        // Two header lines, then thirteen lines a record.
        for (std::size_t i = 2; i + 13 <= zeilen.size(); i += 13) {
            Eintrag e;
            e.kmh = zahl(zeilen[i + 3]);
            e.erlaubt = zahl(zeilen[i + 4]);
            e.text = zeilen[i + 8];
            e.meldung = zeilen[i + 9];
            e.art = std::stoi(zeilen[i + 11]);
            ergebnis.push_back(e);
        }
        return ergebnis;
    }

    // The records of one type.
    std::vector<Eintrag> eintraege(int art) const {
        std::vector<Eintrag> ergebnis;
        for (const Eintrag& e : eintraege())
            if (e.art == art)
                ergebnis.push_back(e);
        return ergebnis;
    }

private:
    static double zahl(std::string text) {
        for (char& c : text)
            if (c == ',')
                c = '.';
        return std::stod(text);
    }

    TemporaererProgrammordner ordner_;
    TZug& zug_;
};

} // namespace tavo::testing
