// The landscape reader and the scene building, through nested includes: the input is up to three files,
// separated by form feeds, named Landschaft\Fuzz\a.ls, b.ls and c.ls, which may include each other,
// themselves and the demo installation's models.

#include "Fuzzumgebung.h"
#include "model/train/Simulation.h"

#include "model/scenery/Landschaft.h"
#include "model/scenery/Tavo3DXOperationen.h"
#include "platform/DataError.h"
#include "platform/Scene.h"

using namespace tavo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    // A fresh simulation per input, so that no input sees what the one before left.
    TSimulation simulation(fuzz::programmordner());
    std::string_view rest = fuzz::text(daten, groesse);
    for (const char* name : {"Landschaft/Fuzz/a.ls", "Landschaft/Fuzz/b.ls", "Landschaft/Fuzz/c.ls"}) {
        const std::size_t trenner = std::min(rest.find('\f'), rest.size());
        fuzz::schreiben(name, rest.substr(0, trenner));
        rest.remove_prefix(std::min(trenner + 1, rest.size()));
    }
    try {
        TLSListe liste;
        liste.Laden(simulation.Programmverzeichnis, "Landschaft\\Fuzz\\a.ls");
    } catch (const DataError&) {
    }
    try {
        scene::Scene szene;
        LSDateiAufbauen(simulation.Programmverzeichnis, "Landschaft\\Fuzz\\a.ls", szene.root(), simulation,
                        {1, 2, 3}, {0.1f, 0.2f, 0.3f});
    } catch (const DataError&) {
    }
    return 0;
}
