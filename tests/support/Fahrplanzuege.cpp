/*
 * Reads a timetable file in a throwaway simulation whose route folder is the timetable's folder.
 * It returns each train's class and number in list order, and keeps a RecordingDialogs alive while
 * reading.
 */
#include "Fahrplanzuege.h"

#include "RecordingDialogs.h"

#include "model/train/Simulation.h"
#include "model/train/Zug.h"

namespace tavo::testing {

std::vector<Zugname> fahrplanZuege(const std::filesystem::path& programm,
                                   const std::filesystem::path& fahrplan) {
    TSimulation simulation{Programmordner(programm)};
    simulation.Streckenverzeichnis = fahrplan.parent_path();
    RecordingDialogs dialoge;
    TZuege zuege;
    zuege.FahrplanDateiLesen(fahrplan, nullptr);
    std::vector<Zugname> namen;
    for (const auto& zug : zuege.Liste)
        namen.push_back({zug->Gattung, zug->Zugnummer});
    return namen;
}

} // namespace tavo::testing
