// The train reader and writer. A train that loads must save into a file that loads, and from the second
// save on the file stays the same byte for byte. The demo installation provides the vehicles.

#include "Fuzzumgebung.h"

#include "model/train/Zug.h"
#include "platform/DataError.h"

#include <fstream>
#include <iterator>

using namespace tavo;

namespace {

std::string lesen(const std::filesystem::path& pfad) {
    std::ifstream datei(pfad, std::ios::binary);
    return {std::istreambuf_iterator<char>(datei), std::istreambuf_iterator<char>()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    fuzz::schreiben("Strecken/Demo/Fuzz.zug", fuzz::text(daten, groesse));
    {
        TZug zug;
        try {
            if (!zug.LadeZug("Fuzz.zug", nullptr))
                return 0;
        } catch (const DataError&) {
            return 0;
        }
        // From here on an error is a finding: the train read, so its saved file must read too.
        zug.SpeichereZug("Fuzz1.zug");
    }
    TZug zweiter;
    fuzz::pruefen(zweiter.LadeZug("Fuzz1.zug", nullptr), "der gespeicherte Zug liest sich nicht");
    zweiter.SpeichereZug("Fuzz2.zug");
    const std::filesystem::path ordner = fuzz::programmordner() / "Strecken" / "Demo";
    fuzz::pruefen(lesen(ordner / "Fuzz1.zug") == lesen(ordner / "Fuzz2.zug"),
                  "der zweimal gespeicherte Zug weicht vom einmal gespeicherten ab");
    return 0;
}
