// The graphic timetable window drawing a fuzzed timetable over each of the demo route's station lists:
// the input is a timetable file and, after a form feed, a train file "Fuzz.zug" the timetable may name
// beside the demo installation's trains. Whatever times the trains hold, every point and grid line the
// window paints lies within the painter's reach, the grid stays a bounded number of lines, and the
// painting ends.

#include "Anwendung.h"
#include "Fuzzumgebung.h"

#include "model/documents/Bildfahrplan.h"
#include "model/train/Simulation.h"
#include "model/train/Zug.h"
#include "platform/DataError.h"
#include "widgets/FormBildfahrplan.h"

#include <QCheckBox>
#include <QImage>
#include <QListWidget>
#include <QPainter>

#include <cstdlib>

using namespace tavo;

namespace {

bool imBereich(int wert) {
    return std::abs(wert) <= 100000;
}

void pruefen(const TBildfahrplanDiagramm& diagramm, const std::vector<TGitterKO>& stationen,
             const TZuege& zuege) {
    const TBildfahrplanAchsen a = diagramm.Achsen();
    for (const TGitterKO& station : stationen)
        fuzz::pruefen(imBereich(a.Y(station.Km)), "eine Station liegt außer Reichweite");
    for (const TZuglinie& linie : ZuglinienBerechnen(stationen, zuege, a)) {
        for (const TBildpunkt& punkt : linie.Punkte)
            fuzz::pruefen(imBereich(punkt.x) && imBereich(punkt.y), "ein Zugpunkt liegt außer Reichweite");
        if (linie.NamensOrt)
            fuzz::pruefen(imBereich(linie.NamensOrt->x) && imBereich(linie.NamensOrt->y),
                          "ein Zugname liegt außer Reichweite");
    }
    fuzz::pruefen(ZeitrasterBerechnen(a).size() <= 30 * 1440, "das Zeitraster ist unbegrenzt");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    fuzz::anwendung();
    const std::string_view eingabe = fuzz::text(daten, groesse);
    const std::size_t trenner = std::min(eingabe.find('\f'), eingabe.size());
    const auto pfad = fuzz::schreiben("Strecken/Demo/Fuzz.fpl", eingabe.substr(0, trenner));
    fuzz::schreiben("Strecken/Demo/Fuzz.zug", eingabe.substr(std::min(trenner + 1, eingabe.size())));
    TZuege zuege;
    try {
        zuege.FahrplanDateiLesen(pfad, nullptr);
    } catch (const DataError&) {
        return 0;
    }

    TFormBildfahrplan fenster([&zuege] {
        return Bildfahrplanquelle{&zuege, Simulation().Streckenverzeichnis, Simulation().Dezimaltrenner};
    });
    fenster.Diagramm->resize(800, 500);
    fenster.CheckBoxZugNr->setChecked(true);
    fenster.BifListeFuellen();
    QImage bild(fenster.Diagramm->size(), QImage::Format_ARGB32_Premultiplied);
    for (int zeile = 0; zeile < fenster.ListBoxBifs->count(); ++zeile) {
        fenster.BifDateiLesen(fenster.ListBoxBifs->item(zeile)->text().toStdString());
        pruefen(*fenster.Diagramm, fenster.Stationen(), zuege);
        QPainter maler(&bild);
        fenster.Diagramm->paint(maler);
    }
    return 0;
}
