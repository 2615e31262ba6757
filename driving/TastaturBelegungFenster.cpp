/*
 * Draws the keyboard chart into a white image and shows it in a fixed-size dialog that frees
 * itself when closed. The chart has a title naming the layout, then every command the layout
 * names, in two columns of grey-framed boxes holding each command's key row. The dialog puts the
 * chart on a label covering the whole window and the print link at the bottom right.
 */
#include "driving/TastaturBelegungFenster.h"

#include "widgets/LabelQVLink.h"

#include <QLabel>
#include <QPainter>

namespace tavo {
namespace {

// The image and the dialog share one size, so the chart fills the window exactly.
constexpr int kBreite = 717;
constexpr int kHoehe = 583;

} // namespace

QImage TastaturbildZeichnen(const Tastenbelegung& belegung, int auslegung) {
    QImage bild(kBreite, kHoehe, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter p(&bild);
    QFont titel(QStringLiteral("Arial"));
    titel.setPixelSize(20);
    titel.setBold(true);
    p.setFont(titel);
    // `auslegung` must be a valid index into AuslegungsNamen.
    p.drawText(QRect(0, 8, kBreite, 28), Qt::AlignHCenter,
               QStringLiteral("Tastaturbelegung: ") +
                   QString::fromUtf8(AuslegungsNamen[std::size_t(auslegung)].data(),
                                     qsizetype(AuslegungsNamen[std::size_t(auslegung)].size())));
    QFont zeile(QStringLiteral("Arial"));
    zeile.setPixelSize(13);
    p.setFont(zeile);
    // Two columns of commands; the empty names are keys the layout does not use.
    int nummer = 0;
    for (int befehl = 0; befehl < BefehlAnzahl; ++befehl) {
        if (BefehlsName(befehl, auslegung).empty())
            continue;
        // Shown commands fill rows left then right: the fifth (nummer 4) gets column 0, row 2, so
        // its box is at x 16, y 104, 334 by 24; column 1 starts at x 374.
        const int spalte = nummer % 2;
        const int reihe = nummer / 2;
        const QRect feld(16 + spalte * (kBreite / 2), 48 + reihe * 28, kBreite / 2 - 24, 24);
        p.setPen(QColor(0xC0, 0xC0, 0xC0));
        p.drawRect(feld);
        p.setPen(Qt::black);
        p.drawText(
            feld.adjusted(6, 0, -6, 0), Qt::AlignVCenter | Qt::AlignLeft,
            QString::fromStdString(Tastenzeile(befehl, belegung[std::size_t(befehl)], auslegung).substr(1)));
        ++nummer;
    }
    return bild;
}

TFormTastatur::TFormTastatur(const Tastenbelegung& belegung, int auslegung, QWidget* eltern)
    : QDialog(eltern, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Tastaturbelegung"));
    setFixedSize(kBreite, kHoehe);
    Bild = new QLabel(this);
    Bild->setGeometry(0, 0, kBreite, kHoehe);
    Bild->setPixmap(QPixmap::fromImage(TastaturbildZeichnen(belegung, auslegung)));
    LabelQVLink1 = new TLabelQVLink(QStringLiteral("Zum Ausdrucken als pdf-Datei laden"), this);
    LabelQVLink1->adjustSize();
    // The link's size comes from adjustSize, so it sits 12 pixels from the right and 10 from the
    // bottom.
    LabelQVLink1->move(kBreite - LabelQVLink1->width() - 12, kHoehe - LabelQVLink1->height() - 10);
}

} // namespace tavo
