// The station-list reader and the graphic timetable's geometry over the demo timetable: whatever a list
// holds, every point and grid line the diagram would paint lies within the painter's reach, and the grid
// stays a bounded number of lines.

#include "Fuzzumgebung.h"

#include "model/documents/Bildfahrplan.h"
#include "model/train/Simulation.h"
#include "model/train/Zug.h"
#include "platform/DataError.h"

#include <cstdlib>
#include <memory>

using namespace tavo;

namespace {

const TZuege& demofahrplan() {
    static const std::unique_ptr<TZuege> zuege = [] {
        fuzz::programmordner();
        auto z = std::make_unique<TZuege>();
        z->FahrplanDateiLesen(Simulation().Streckenverzeichnis / "Demo.fpl", nullptr);
        return z;
    }();
    return *zuege;
}

bool imBereich(int wert) {
    return std::abs(wert) <= 100000;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const TZuege& zuege = demofahrplan();
    const auto pfad = fuzz::schreiben("Strecken/Demo/Fuzz.bif", fuzz::text(daten, groesse));
    std::vector<TGitterKO> stationen;
    try {
        BifDateiLesen(pfad, stationen);
    } catch (const DataError&) {
        // The stations before the fault are drawn all the same.
    }
    const TBildfahrplanBereich b = BereichErmitteln(stationen, zuege);
    for (const TBildfahrplanAchsen& a :
         {TBildfahrplanAchsen{20, 745, 1, 400, b.tmin, b.tmax, b.kmmin, b.kmmax},
          TBildfahrplanAchsen{20, 745, 1, 400, b.tmax, b.tmin, b.kmmax, b.kmmin}}) {
        for (const TGitterKO& station : stationen)
            fuzz::pruefen(imBereich(a.Y(station.Km)), "eine Station liegt außer Reichweite");
        for (const TZuglinie& linie : ZuglinienBerechnen(stationen, zuege, a))
            for (const TBildpunkt& punkt : linie.Punkte)
                fuzz::pruefen(imBereich(punkt.x) && imBereich(punkt.y),
                              "ein Zugpunkt liegt außer Reichweite");
        const auto raster = ZeitrasterBerechnen(a);
        fuzz::pruefen(raster.size() <= 30 * 1440, "das Zeitraster ist unbegrenzt");
    }
    return 0;
}
