/*
 * Builds a fixed-size window exactly as large as the chart drawn for the given keys and layout,
 * with the chart at its top-left corner. It places the link 12 px from the right edge and 10 px
 * from the bottom.
 */
#include "driving/keys/TastaturBelegungFenster.h"

#include "widgets/LabelQVLink.h"

#include <QLabel>

namespace tavo {

TFormTastatur::TFormTastatur(const Tastenbelegung& belegung, int auslegung, QWidget* eltern)
    : QDialog(eltern, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Tastaturbelegung"));
    const QImage tafel = TastaturbildZeichnen(belegung, auslegung);
    // The size is fixed first, because the link's position below is computed from width() and
    // height().
    setFixedSize(tafel.size());
    Bild = new QLabel(this);
    Bild->setGeometry(QRect(QPoint(0, 0), tafel.size()));
    Bild->setPixmap(QPixmap::fromImage(tafel));
    LabelQVLink1 = new TLabelQVLink(QStringLiteral("Zum Ausdrucken als pdf-Datei laden"), this);
    LabelQVLink1->adjustSize();
    LabelQVLink1->move(width() - LabelQVLink1->width() - 12, height() - LabelQVLink1->height() - 10);
}

} // namespace tavo
