#include "driving/keys/TastaturBelegungFenster.h"

#include "widgets/LabelQVLink.h"

#include <QLabel>

namespace tavo {

TFormTastatur::TFormTastatur(const Tastenbelegung& belegung, int auslegung, QWidget* eltern)
    : QDialog(eltern, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Tastaturbelegung"));
    setFixedSize(kTastaturtafelBreite, kTastaturtafelHoehe);
    Bild = new QLabel(this);
    Bild->setGeometry(0, 0, kTastaturtafelBreite, kTastaturtafelHoehe);
    Bild->setPixmap(QPixmap::fromImage(TastaturbildZeichnen(belegung, auslegung)));
    LabelQVLink1 = new TLabelQVLink(QStringLiteral("Zum Ausdrucken als pdf-Datei laden"), this);
    LabelQVLink1->adjustSize();
    LabelQVLink1->move(kTastaturtafelBreite - LabelQVLink1->width() - 12,
                       kTastaturtafelHoehe - LabelQVLink1->height() - 10);
}

} // namespace tavo
