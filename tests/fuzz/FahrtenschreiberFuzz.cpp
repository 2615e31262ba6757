// The driving record as the evaluation reads it back at the end of a ride, and the evaluation window that
// shows it: whatever the record holds, a record read to its end scores between 0 and 100, its figures
// read as the numbers they stand for, and the diagrams of every kind paint over a range that is a number.

#include "Anwendung.h"
#include "Fuzzumgebung.h"

#include "driving/ride/FormDiagramm.h"
#include "model/documents/FahrtBewertung.h"
#include "model/train/Simulation.h"
#include "platform/Conversions.h"
#include "platform/DataError.h"
#include "platform/TextFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPainter>

#include <cmath>

using namespace tavo;

namespace {

bool endlich(const TDiagrammBereich& b) {
    return std::isfinite(b.xmin) && std::isfinite(b.xmax) && std::isfinite(b.ymin) && std::isfinite(b.ymax) &&
           b.xmin < b.xmax && b.ymin < b.ymax;
}

// A label shows `vorne`, the value rounded and `hinten`; read back, the number is the value within its
// rounding to a whole number or to fifteen digits.
bool zeigt(const QLabel& label, const std::string& vorne, double wert, const std::string& hinten,
           char trenner) {
    const std::string text = label.text().toStdString();
    if (text.size() < vorne.size() + hinten.size() || text.compare(0, vorne.size(), vorne) != 0 ||
        text.compare(text.size() - hinten.size(), hinten.size(), hinten) != 0)
        return false;
    double gelesen = 0;
    return TryStrToFloat(text.substr(vorne.size(), text.size() - vorne.size() - hinten.size()), gelesen,
                         trenner) &&
           std::fabs(gelesen - wert) <= std::max(0.5, std::fabs(wert) * 1e-14);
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
    if (bewertung.Vollstaendig) {
        const char t = Simulation().Dezimaltrenner;
        fuzz::pruefen(zeigt(*fenster.LabelGeschwUeberschr, "-", bewertung.AbzugGeschwindigkeit, " %", t) &&
                          zeigt(*fenster.LabelEnergieverbrauch, "-", bewertung.AbzugEnergie, " %", t),
                      "ein Abzug ist nicht die Zahl, die er anzeigt");
        fuzz::pruefen(zeigt(*fenster.LabelkWh, "(", bewertung.Energie / 3.6, " kWh Strom)", t) &&
                          zeigt(*fenster.LabelDiesel, "(", bewertung.Energie / 30, " Liter Diesel)", t) &&
                          zeigt(*fenster.LabelKohle, "(", bewertung.Energie / 33, " kg Kohle)", t),
                      "die umgerechnete Energie ist nicht die Zahl, die sie anzeigt");
        fuzz::pruefen(
            zeigt(*fenster.LabelVerspaetungD, "", bewertung.DurchschnittlicheVerspaetung(), " min", t) &&
                zeigt(*fenster.LabelVerspaetungS, "", bewertung.VerspaetungsSumme, " min", t),
            "eine Verspätung ist nicht die Zahl, die sie anzeigt");
    }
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
