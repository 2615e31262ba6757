#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tavo::testing {

struct Zugname {
    std::string gattung;
    std::string nummer;
};

// The trains of a timetable file of the program folder `programm`, in the file's order, as the program
// reads them when the timetable is opened.
std::vector<Zugname> fahrplanZuege(const std::filesystem::path& programm,
                                   const std::filesystem::path& fahrplan);

} // namespace tavo::testing
