// The route reader for the 3D view, with the signal models built into a scene, the switch detection of
// old routes, the linking and the initial aspects.

#include "Fuzzumgebung.h"
#include "model/train/Simulation.h"

#include "model/route/StreckenNetz.h"
#include "model/scenery/Tavo3DXOperationen.h"
#include "platform/DataError.h"
#include "platform/Scene.h"
#include "platform/TextFile.h"

using namespace tavo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    // A fresh simulation per input, so that no input sees what the one before left.
    TSimulation simulation(fuzz::programmordner());
    const auto pfad = fuzz::schreiben("Strecken/Demo/Fuzz.str", fuzz::text(daten, groesse));
    scene::Scene szene;
    TStrListe strecke;
    try {
        TextFileReader datei(pfad);
        strecke.Laden(datei, {.Szene = &szene.root(),
                              .Dreidimensional = true,
                              .Weichenerkennung = true,
                              .Landschaft = &simulation,
                              .Blocknamen = &simulation.Blocknamen,
                              .Programmverzeichnis = simulation.Programmverzeichnis});
    } catch (const DataError&) {
        return 0;
    }
    TRegisterliste registerliste;
    strecke.RegisterAnlegen(registerliste);
    strecke.Verknuepfen(registerliste);
    TSignale signale;
    strecke.SignaleSammeln(signale);
    AnfangsstellungSetzen(signale);
    strecke.Leeren();
    return 0;
}
