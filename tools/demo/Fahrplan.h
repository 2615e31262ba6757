#pragma once

#include <filesystem>

// The morning timetable of the demo route, written through the system's own train and timetable writers,
// and the station lists the graphic timetable draws it over.
namespace tavo::demo {

// Needs Programmverzeichnis and Streckenverzeichnis set, and the vehicle files written: every train is
// composed from them as the train editor would.
void FahrplanSchreiben();
void BildfahrplaeneSchreiben(const std::filesystem::path& programm);

namespace Dateien {
inline constexpr const char* Fahrplan = "Demo.fpl";
}

} // namespace tavo::demo
