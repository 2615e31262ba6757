#pragma once

#include "model/route/StreckenNetz.h"
#include "model/train/Simulation.h"
#include "model/train/Zug.h"
#include "platform/Scene.h"

#include <filesystem>
#include <memory>

namespace tavo::testing {

// The demo route opened for the 3D view as the main window opens it: the route with its signals in their
// initial aspects and the landscape built into one scene, and on request the timetable's trains with
// their models. Runs its own simulation on the program folder `programm`.
class DemoSzene {
public:
    explicit DemoSzene(const std::filesystem::path& programm);
    ~DemoSzene();
    DemoSzene(const DemoSzene&) = delete;
    DemoSzene& operator=(const DemoSzene&) = delete;

    // Reads Demo.fpl with the trains' models under the scene.
    TZuege& zuegeLesen();
    // Puts the train on the track at its start point, poses its models and places its cab frame; false
    // when the track is not free.
    bool aufgleisen(TZug& zug);

    scene::Scene& szene() { return szene_; }
    TStrListe& strecke() { return simulation_.StreckenNetzListe; }
    TSimulation& simulation() { return simulation_; }

private:
    TSimulation simulation_;
    scene::Scene szene_;
    TRegisterliste registerliste_;
    TSignale signale_;
    std::unique_ptr<TZuege> zuege_;
};

} // namespace tavo::testing
