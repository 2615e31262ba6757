// A fuzzed timetable on the demo route, its trains run through the model as a ride runs them for half an
// hour of simulated time: the input is a timetable file and, after a form feed, a train file "Fuzz.zug"
// the timetable may name beside the demo installation's trains. A timetable that reads runs without a
// value of any train that is not a number, and the half hour ends (libFuzzer's timeout stands for a run
// that does not).

#include "Fuzzumgebung.h"

#include "platform/DataError.h"
#include "support/Betriebstag.h"

using namespace tavo;

namespace {

constexpr double kLaufzeit = 30 * 60; // s
constexpr testing::Stufe kStufen[] = {testing::Stufe::Profi, testing::Stufe::Fortgeschritten,
                                      testing::Stufe::Anfaenger};

void pruefen(const std::vector<testing::Zugbilanz>& bilanz) {
    for (const testing::Zugbilanz& zug : bilanz)
        fuzz::pruefen(zug.ungueltig == 0, "ein Wert eines Zuges ist keine Zahl");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string_view eingabe = fuzz::text(daten, groesse);
    const std::size_t trenner = std::min(eingabe.find('\f'), eingabe.size());
    fuzz::schreiben("Strecken/Demo/Fuzz.fpl", eingabe.substr(0, trenner));
    fuzz::schreiben("Strecken/Demo/Fuzz.zug", eingabe.substr(std::min(trenner + 1, eingabe.size())));

    testing::Betriebstag::Vorgabe vorgabe;
    vorgabe.programm = fuzz::programmordner().pfad();
    vorgabe.strecke = "Strecken\\Demo\\Demo.str";
    vorgabe.fahrplan = "Fuzz.fpl";
    vorgabe.seed = static_cast<std::uint32_t>(groesse);
    vorgabe.stufe = kStufen[groesse % std::size(kStufen)];
    vorgabe.schrittweite = 100;
    std::unique_ptr<testing::Betriebstag> tag;
    try {
        tag = std::make_unique<testing::Betriebstag>(vorgabe);
    } catch (const DataError&) {
        return 0;
    }
    tag->laufenBisAlleBeendet(kLaufzeit);
    pruefen(tag->beendeteAbgeben());
    pruefen(tag->bilanz());
    return 0;
}
