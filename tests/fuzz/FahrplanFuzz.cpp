// The timetable reader with the trains it names (the demo installation's), and its writer: a timetable
// that loads saves into one that loads with the same trains and start.

#include "Fuzzumgebung.h"

#include "model/common/Programmordner.h"
#include "model/train/Simulation.h"
#include "model/train/Zug.h"
#include "platform/DataError.h"

using namespace tavo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const auto pfad = fuzz::schreiben("Strecken/Demo/Fuzz.fpl", fuzz::text(daten, groesse));
    TZuege zuege;
    try {
        zuege.FahrplanDateiLesen(pfad, nullptr);
    } catch (const DataError&) {
        return 0;
    }
    try {
        zuege.FahrplanDateiSchreiben("Gespeichert.fpl");
    } catch (const DataError&) {
        // Two trains that would share one file name are refused before anything is written.
        return 0;
    }
    TZuege zurueck;
    zurueck.FahrplanDateiLesen(Simulation().Streckenverzeichnis / "Gespeichert.fpl", nullptr);
    fuzz::pruefen(zurueck.Liste.size() == zuege.Liste.size(), "der gespeicherte Fahrplan verliert Züge");
    fuzz::pruefen(DatumZeitText(zurueck.Anfangszeit) == DatumZeitText(zuege.Anfangszeit),
                  "der gespeicherte Fahrplan verschiebt seinen Anfang");
    return 0;
}
