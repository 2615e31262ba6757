// The driving record as the evaluation reads it back at the end of a ride, and the evaluation window that
// shows it: whatever the record holds, a record read to its end scores between 0 and 100, and the
// diagrams of every kind paint over a range that is a number.

#include "Anwendung.h"
#include "Fuzzumgebung.h"

#include "driving/ride/FormDiagramm.h"
#include "model/documents/FahrtBewertung.h"
#include "model/train/Simulation.h"
#include "platform/DataError.h"
#include "platform/TextFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QPainter>

#include <cmath>

using namespace tavo;

namespace {

bool endlich(const TDiagrammBereich& b) {
    return std::isfinite(b.xmin) && std::isfinite(b.xmax) && std::isfinite(b.ymin) && std::isfinite(b.ymax) &&
           b.xmin < b.xmax && b.ymin < b.ymax;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    fuzz::anwendung();
    const auto pfad = fuzz::schreiben("Temp/Fahrtenschreiber.txt", fuzz::text(daten, groesse));
    TFahrtBewertung bewertung;
    try {
        TextFileReader datei(pfad);
        FahrtBewerten(datei, bewertung);
    } catch (const DataError&) {
        // What was read before the fault is shown all the same.
    }
    if (bewertung.Vollstaendig)
        fuzz::pruefen(bewertung.Ergebnis >= 0 && bewertung.Ergebnis <= 100,
                      "das Ergebnis liegt außerhalb 0..100");

    // Every kind of diagram over the window's fixed ranges, then scaled to the curves as "Auto" does.
    TFormDiagramm fenster(Simulation());
    fenster.BewertungBerechnen();
    QImage bild(700, 400, QImage::Format_ARGB32_Premultiplied);
    for (const bool automatisch : {false, true}) {
        fenster.CheckBoxAutox->setChecked(automatisch);
        fenster.CheckBoxAutoy->setChecked(automatisch);
        for (int typ = 0; typ < fenster.ComboBoxTyp->count(); ++typ) {
            fenster.ComboBoxTyp->setCurrentIndex(typ);
            fenster.Zeichnen();
            fuzz::pruefen(endlich(fenster.LabelGrafik->bereich()),
                          "der Bereich der Diagramme ist keine Zahl");
            QPainter maler(&bild);
            fenster.LabelGrafik->paint(maler, bild.size());
        }
    }
    return 0;
}
