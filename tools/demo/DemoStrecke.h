#pragma once

#include "Geometrie.h"
#include "Gleisnetz.h"

#include <memory>
#include <string>
#include <vector>

// The demo route: a double-track main line of 15.6 km from the terminus Altenau over the junction station
// Bergheim to the terminus Cronsdorf, with a single-track branch of 2.9 km from Bergheim to Dornbach. Its
// centre lines, ground, track graph with signals and events, and what the scenery needs to know of it.
namespace tavo::demo {

struct Bahnsteig {
    const Trasse* trasse;
    double s0, s1;
    // Lateral extent from the centre line; the edges toward a track are 1.70 m from its centre.
    double links, rechts;
};

struct Bahnhof {
    const Trasse* trasse;
    double s;     // where the building stands
    double seite; // its lateral position (negative: right of rising chainage)
};

struct Prellbock {
    const Trasse* trasse;
    double s;
    double seite;
    double richtung; // the direction the buffer faces (toward the track it ends)
};

struct DemoStrecke {
    DemoStrecke();
    DemoStrecke(const DemoStrecke&) = delete;
    DemoStrecke& operator=(const DemoStrecke&) = delete;

    Trasse haupt;
    Trasse neben;
    Gelaende gelaende;
    Gleisnetz netz;

    std::vector<Bahnsteig> bahnsteige;
    std::vector<Bahnhof> bahnhoefe;
    std::vector<Prellbock> prellboecke;
    // Where the viewing points stand: the scenery keeps trees and houses away from them.
    std::vector<Vec3> standorte;
    // The level crossing on the main line.
    double bahnuebergang = 0;
    double tunnelAnfang = 0, tunnelEnde = 0;
    // Width of the flat formation on either side of each centre line (negative: right).
    Verlauf hauptLinks, hauptRechts, nebenLinks, nebenRechts;
    // Electrified track pieces carrying masts on the side given (+1 left, -1 right).
    struct Fahrleitung {
        int strang;
        int mastSeite;
    };
    std::vector<Fahrleitung> fahrleitungen;
};

std::unique_ptr<DemoStrecke> DemoStreckeAnlegen();

// File names inside the installation, relative to the program folder.
namespace Dateien {
inline const std::string Streckenordner = "Strecken\\Demo";
inline const std::string Strecke = "Strecken\\Demo\\Demo.str";
inline const std::string Landschaft = "Strecken\\Demo\\Demo.ls";
} // namespace Dateien

} // namespace tavo::demo
