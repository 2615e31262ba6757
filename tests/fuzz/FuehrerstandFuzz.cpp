// The cab reader, and its writer: a cab read and written back unchanged is the same file byte for byte,
// and one written anew after every element moved reads again with every element and scale row.

#include "Fuzzumgebung.h"

#include "driving/cab/FstFunktionen.h"
#include "platform/DataError.h"

#include <optional>

using namespace tavo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string_view eingabe = fuzz::text(daten, groesse);
    fuzz::schreiben("Fuehrerstaende/Fuzz/fuzz.fst", eingabe);
    std::optional<TFuehrerstand> stand;
    try {
        stand = FuehrerstandLaden(fuzz::programmordner(), "Fuehrerstaende\\Fuzz\\fuzz.fst", nullptr);
    } catch (const DataError&) {
        return 0;
    }
    fuzz::pruefen(FuehrerstandText(*stand) == eingabe, "unverändert zurückgeschrieben");
    for (TFuehrerstandElement* element : stand->Reihenfolge)
        element->VerhTop += 0.125f;
    fuzz::schreiben("Fuehrerstaende/Fuzz/neu.fst", FuehrerstandText(*stand));
    // What the writer wrote must read: a DataError here is a finding.
    const TFuehrerstand neu =
        FuehrerstandLaden(fuzz::programmordner(), "Fuehrerstaende\\Fuzz\\neu.fst", nullptr);
    fuzz::pruefen(neu.Reihenfolge.size() == stand->Reihenfolge.size(), "jedes Element wieder gelesen");
    for (std::size_t i = 0; i < neu.Instrumente.size(); ++i)
        fuzz::pruefen(neu.Instrumente[i]->SkalaDerDatei().size() ==
                          stand->Instrumente[i]->SkalaDerDatei().size(),
                      "jede Skalenzeile wieder gelesen");
    return 0;
}
