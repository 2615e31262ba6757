#pragma once

#include "model/common/Programmordner.h"
#include "model/route/StreckenNetz.h"
#include "model/scenery/LandschaftsZustand.h"
#include "model/train/Zug.h"
#include "platform/DateTime.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

// The state of one running simulation: the settings in force for the ride, the loaded route, what the
// landscape builds left for the frame loop, the driving record and the state of the driver's controls.
// Whoever runs a simulation owns it (the program, a test, a benchmark): constructing one makes it the
// current simulation, and destroying it makes the one before current again, so that a test starts from a
// fresh state by constructing its own.
//
// What belongs here: every value that lives as long as the running simulation and is read or written by
// more than one type, under the name the design gives it: also the opened route's lists, the train list,
// the driven train and the frame's clock, which the frame loop runs and the windows read. A value one
// type owns stays in that type; the windows' own plumbing (the scene they draw, the displays, the open
// windows) stays with them.
//
// How it is reached: the train and the model's parts that work on it (the step, the documents) through
// Simulation(). The frame, the windows and the editors do not: their owner hands them the simulation it
// runs. The layers below the train (vehicles, route, scenery) know no simulation: they are handed the
// values and lists they need, so that their arrows keep pointing down.
//
// The services it uses stay the small interfaces of the platform and the model (user dialogs, loading
// progress, the random generator, the clock, the settings store, the missing-file policy, the display of
// written orders), which every layer calls: the owner installs its implementations beside the
// simulation for as long as it runs, as the recording fakes of the tests do for their lifetime.
//
// The program folder is the owner's, handed to the simulation when it is made; the layers below the train
// are handed it in turn by whoever calls them.
//
// What stays process-wide rather than here: the user's date, time and number formats, and what is kept of
// files by their path (folder listings, parsed vehicle files and models), which is the same whichever
// simulation asks.
namespace tavo {

class TSimulation : public TLandschaftsZustand {
public:
    // `programmverzeichnis`: where the data files lie; without one no data file is found.
    explicit TSimulation(Programmordner programmverzeichnis = {});
    ~TSimulation();
    TSimulation(const TSimulation&) = delete;
    TSimulation& operator=(const TSimulation&) = delete;

    // The program folder every data-file name of the ride is relative to.
    const Programmordner Programmverzeichnis;

    // The level flags of a ride, set when it starts.
    bool Fortgeschritten = false;
    bool Anfaenger = false;
    // The simulated clock is Now() minus Zeitversatz.
    TDateTime Zeitversatz = 0;
    // Milliseconds of simulated time in the current frame.
    float Schrittweite = 0;
    // Simulated time runs this many times faster than real time; 1 is real time.
    std::int32_t Zeitrafferfaktor = 1;

    // The rail friction setting, 0 to 1 (1 best); tunnels are always dry.
    float Schienenreibwert = 1;
    // The autopilot stops dead before a stop target within 45 m instead of braking to a stand there.
    bool AutopilotAbruptHalten = true;
    // Points on curved elements run on the arc through the elements' ends.
    bool KurvenAusgerundet = true;
    // How random the routes are, 1 to 100.
    std::int32_t ZufallsFahrwegProzent = 30;
    // Play lengths of the driven locomotive's departure whistle and door-closing sound, s; 0 without the
    // sound.
    float PfiffDauer = 0;
    float TuerSchliesszeit = 0;
    // The key layout of the driver's brake valve, 0 to 2; and how often the valve changed position.
    std::uint8_t Tastaturauslegung = 0;
    std::int32_t BremsventilZaehler = 0;
    // The driver switched the engine on or off; the cab sounds clear them once they have played it.
    bool MotorStartet = false;
    bool MotorStoppt = false;

    // The loaded route, its format version (compared as a string) and the block names of every main
    // signal of the routes read.
    TStrListe StreckenNetzListe;
    std::string Streckenversion;
    TBlocknamen Blocknamen;

    TFahrtenschreiber Fahrtenschreiber;

    // The decimal separator of every number a window shows or reads: the German comma whatever the
    // desktop's language, as the whole interface is German. Data files use ',' as well, by their format.
    char Dezimaltrenner = ',';

    // The route and timetable files opened last, the route's folder (bare train-file names of a timetable,
    // the route's forms and prepared booklets lie in it), and the opened route's signal-carrying elements
    // and register bytes.
    std::filesystem::path Streckendatei = "Strecke1.str";
    std::filesystem::path Streckenverzeichnis;
    std::filesystem::path Fahrplandatei = "Fahrplan1.fpl";
    TSignale Signalliste;
    TRegisterliste Registerliste;

    // The loaded timetable's trains, none before one is loaded; after the route's lists, so that the
    // trains standing on the route's elements go first. The driven train is one of them, or none.
    std::unique_ptr<TZuege> Zuege;
    TZug* MeinZug = nullptr;

    // Time-lapse in the step under way, as the frame found the ride's switch.
    bool Zeitraffer = false;
    // The simulated time the last frame took, and whether that fell into the first half of its second.
    TDateTime Simulationszeit = 0;
    bool Blinktakt = false;
    // Local times as Now() in ms: the end of the last frame, and the start of the short-step phase (0
    // none).
    double LetztesBildende = 0;
    double KurzschrittBeginn = 0;
    // The local time the current pause or open menu began.
    TDateTime PauseBeginn = 0;

private:
    TSimulation* vorherige_;
};

namespace detail {
extern TSimulation* aktuelleSimulation;
}

// The current simulation: the one constructed last and not yet destroyed. Only while one exists.
inline TSimulation& Simulation() {
    return *detail::aktuelleSimulation;
}

// Now() minus Zeitversatz.
TDateTime SimulierteZeit();

// Where a train's vehicle models go: under Elternrahmen, their lights and blinking faces recorded in the
// current simulation; without a frame (editors) nowhere, which needs no simulation.
TModellOrt ModellOrt(scene::Frame* Elternrahmen, bool Erster, bool Letzter);

} // namespace tavo
