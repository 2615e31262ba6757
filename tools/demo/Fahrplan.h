#pragma once

#include "platform/DateTime.h"

#include <filesystem>
#include <string>
#include <vector>

// The morning timetable of the demo route, written through the system's own train and timetable writers,
// and the station lists the graphic timetable draws it over.
namespace tavo::demo {

// A station of a train's run as the timetable states it; Ankunft 0 when the train passes.
struct Fahrplanhalt {
    std::string bahnhof;
    std::string gleis;
    TDateTime ankunft = 0;
    TDateTime abfahrt = 0;
};

struct Zugfahrt {
    std::string gattung, nummer, zuglauf;
    bool reisezug = false;
    std::vector<Fahrplanhalt> halte;
};

// The trains of the morning in timetable order, with the times the trains' files are written with: the
// one source of the timetable, the booklets made from it and the readme.
std::vector<Zugfahrt> Morgenfahrplan();

// The timetable's start: when its first train is placed, so that a driver who picks that train finds it
// at its platform from the first frame instead of watching the empty line for minutes.
TDateTime Fahrplanbeginn();

// Needs a simulation on the program folder with its Streckenverzeichnis set, and the vehicle files written:
// every train is composed from them as the train editor would.
void FahrplanSchreiben();
void BildfahrplaeneSchreiben(const std::filesystem::path& programm);

namespace Dateien {
inline constexpr const char* Fahrplan = "Demo.fpl";
}

} // namespace tavo::demo
