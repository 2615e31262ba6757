// The formation file as the train editor loads and saves it: a formation that reads is saved into one that
// reads back the same, and put into an empty train every vehicle it names is read or refused with a
// DataError, and the brake percentages of what was put in are counted.

#include "Fuzzumgebung.h"

#include "editors/Zugzusammenstellung.h"
#include "model/train/Zug.h"
#include "model/train/Zugreihung.h"
#include "platform/DataError.h"
#include "platform/TextFile.h"

using namespace tavo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const auto pfad = fuzz::schreiben("Zugreihungen/Fuzz.rhg", fuzz::text(daten, groesse));
    TZugreihung reihung;
    try {
        TextFileReader datei(pfad);
        reihung = ZugreihungLesen(datei);
    } catch (const DataError&) {
        return 0;
    }
    const auto gespeichert = pfad.parent_path() / "Gespeichert.rhg";
    {
        TextFileWriter datei(gespeichert);
        ZugreihungSchreiben(datei, reihung);
        datei.commit();
    }
    TextFileReader wieder(gespeichert);
    fuzz::pruefen(ZugreihungLesen(wieder) == reihung, "die gespeicherte Zugreihung liest sich anders zurück");

    TZug zug;
    try {
        ZugreihungEinfuegen(fuzz::programmordner(), zug, 0, reihung);
    } catch (const DataError&) {
        // The vehicles before the malformed one stay in the train.
    }
    BremshundertstelBerechnen(zug);
    return 0;
}
