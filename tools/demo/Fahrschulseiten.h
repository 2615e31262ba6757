#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The tutorial's pages for the exercise train RB 5912 from Altenau to Cronsdorf: a German page that
// follows the run passage by passage, a shorter English one, and the strip of the line they show.
namespace tavo::demo {

void FahrschulseitenSchreiben(const std::filesystem::path& programm);

// The anchors every page holds, in the order of the German page.
std::vector<std::string> FahrschulAnker();

// A label of the line strip: the point it names along the strip and the width of its text, in pixels.
struct Streckenbeschriftung {
    double mitte;
    double breite;
};
struct Beschriftungslage {
    double links;
    int zeile; // 0 next to the line, counting away from it
};
// Each label centred on its point where the strip from `von` to `bis` leaves room, moved inward at the
// ends, in the first row where it keeps `abstand` from every label placed there before it.
std::vector<Beschriftungslage> BeschriftungenAnordnen(const std::vector<Streckenbeschriftung>& beschriftungen,
                                                      double von, double bis, double abstand);

namespace Dateien {
inline const std::string FahrschulOrdner = "dokumentation\\Fahrschule";
} // namespace Dateien

} // namespace tavo::demo
