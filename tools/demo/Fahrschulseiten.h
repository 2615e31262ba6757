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

namespace Dateien {
inline const std::string FahrschulOrdner = "dokumentation\\Fahrschule";
} // namespace Dateien

} // namespace tavo::demo
