// The waggon reader, with the model the file names built into a scene.

#include "Fuzzumgebung.h"
#include "model/train/Simulation.h"

#include "model/scenery/Tavo3DXOperationen.h"
#include "model/vehicles/Fahrzeug.h"
#include "platform/DataError.h"
#include "platform/Scene.h"

using namespace tavo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    // A fresh simulation per input, so that no input sees what the one before left.
    TSimulation simulation(fuzz::programmordner());
    fuzz::schreiben("Waggons/Fuzz/fuzz.wag", fuzz::text(daten, groesse));
    scene::Scene szene;
    try {
        TWaggon waggon;
        waggon.LadeWaggon(simulation.Programmverzeichnis, "Waggons\\Fuzz\\fuzz.wag",
                          {&szene.root(), false, true, &simulation}, groesse % 2 == 1);
        waggon.Freigeben();
    } catch (const DataError&) {
    }
    return 0;
}
