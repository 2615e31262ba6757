// The waggon reader, with the model the file names built into a scene.

#include "Fuzzumgebung.h"

#include "model/scenery/Tavo3DXOperationen.h"
#include "model/vehicles/Fahrzeug.h"
#include "platform/DataError.h"
#include "platform/Scene.h"

using namespace tavo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    fuzz::schreiben("Waggons/Fuzz/fuzz.wag", fuzz::text(daten, groesse));
    scene::Scene szene;
    try {
        TWaggon waggon;
        waggon.LadeWaggon("Waggons\\Fuzz\\fuzz.wag", {&szene.root(), false, true}, groesse % 2 == 1);
        waggon.Freigeben();
    } catch (const DataError&) {
    }
    LichtListe.clear();
    BlinkListe.clear();
    return 0;
}
