/*
 * Lays out the keyboard chart once, measuring every line in the fonts it will be drawn with, and
 * then paints that stored layout. TastaturtafelAuslegen must run first: TastaturtafelMalen only
 * reads the rectangles, fonts and strings it left in the Tastaturtafel. TastaturbildZeichnen
 * chains the two onto a white image sized by the layout, and any other painter can take the same
 * layout.
 */
#include "driving/keys/Tastaturtafel.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace tavo {
namespace {

QFont arial(int pixel, bool fett) {
    QFont schrift(QStringLiteral("Arial"));
    schrift.setStyleHint(QFont::SansSerif);
    schrift.setPixelSize(pixel);
    schrift.setBold(fett);
    return schrift;
}

// The design's measures: margins, the gap between the columns and rows, and the text's inset in its box.
constexpr int kRand = 16;
constexpr int kRandRechts = 9;
constexpr int kSpaltenabstand = 24;
constexpr int kZeilenabstand = 4;
constexpr int kEinzug = 6;
// Below the boxes the window keeps room for its link to the printable copy.
constexpr int kFuss = 63;

} // namespace

Tastaturtafel TastaturtafelAuslegen(const Tastenbelegung& belegung, int auslegung) {
    Tastaturtafel tafel;
    // `auslegung` indexes AuslegungsNamen directly, so it must lie within that table's range.
    const std::string_view name = AuslegungsNamen[std::size_t(auslegung)];
    tafel.titel =
        QStringLiteral("Tastaturbelegung: ") + QString::fromUtf8(name.data(), qsizetype(name.size()));
    tafel.titelschrift = arial(20, true);
    tafel.zeilenschrift = arial(13, false);
    const QFontMetrics titel(tafel.titelschrift);
    const QFontMetrics zeile(tafel.zeilenschrift);

    // The empty names are keys the layout does not use.
    std::vector<QString> zeilen;
    for (int befehl = 0; befehl < BefehlAnzahl; ++befehl)
        if (!BefehlsName(befehl, auslegung).empty())
            zeilen.push_back(QString::fromStdString(
                Tastenzeile(befehl, belegung[std::size_t(befehl)], auslegung).substr(1)));
    int textbreite = 0;
    for (const QString& z : zeilen)
        textbreite = std::max(textbreite, zeile.horizontalAdvance(z));
    // A box is at least half the design width less the column gap (717 / 2 = 358, minus 24 gives
    // 334 px). Beyond that it is as wide as the widest line plus both insets and one pixel, so
    // every line fits.
    const int feldbreite = std::max(kTastaturtafelBreite / 2 - kSpaltenabstand, textbreite + 2 * kEinzug + 1);
    const int feldhoehe = std::max(24, zeile.height() + 8);
    const int titelhoehe = std::max(28, titel.height() + 4);
    const int oben = 8 + titelhoehe + 12;

    int unten = oben;
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        // Lines fill the two columns row by row: entry 0 goes left, 1 right, 2 left in the second
        // row. Entry 5 sits right in the third row, at y = oben + 2 * (feldhoehe + 4).
        const int spalte = int(i % 2);
        const int reihe = int(i / 2);
        const QRect rahmen(kRand + spalte * (feldbreite + kSpaltenabstand),
                           oben + reihe * (feldhoehe + kZeilenabstand), feldbreite, feldhoehe);
        tafel.felder.push_back({rahmen, rahmen.adjusted(kEinzug, 0, -kEinzug, 0), zeilen[i]});
        // QRect::bottom() is top + height - 1, so the + 1 gives the first free pixel below the
        // box.
        unten = std::max(unten, rahmen.bottom() + 1);
    }
    // The width grows past 717 only when two boxes with their margins, or the title with both
    // margins, need more.
    const int breite = std::max({kTastaturtafelBreite, kRand + 2 * feldbreite + kSpaltenabstand + kRandRechts,
                                 titel.horizontalAdvance(tafel.titel) + 2 * kRand});
    tafel.groesse = QSize(breite, std::max(kTastaturtafelHoehe, unten + kFuss));
    tafel.titelfeld = QRect(0, 8, breite, titelhoehe);
    return tafel;
}

void TastaturtafelMalen(QPainter& p, const Tastaturtafel& tafel) {
    p.setFont(tafel.titelschrift);
    p.setPen(Qt::black);
    p.drawText(tafel.titelfeld, Qt::AlignHCenter, tafel.titel);
    p.setFont(tafel.zeilenschrift);
    for (const Tastaturtafel::Feld& feld : tafel.felder) {
        // Each box switches the pen twice: grey for the frame, then back to black for its text.
        p.setPen(QColor(0xC0, 0xC0, 0xC0));
        p.drawRect(feld.rahmen);
        p.setPen(Qt::black);
        p.drawText(feld.text, Qt::AlignVCenter | Qt::AlignLeft, feld.zeile);
    }
}

QImage TastaturbildZeichnen(const Tastenbelegung& belegung, int auslegung) {
    const Tastaturtafel tafel = TastaturtafelAuslegen(belegung, auslegung);
    QImage bild(tafel.groesse, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter maler(&bild);
    TastaturtafelMalen(maler, tafel);
    return bild;
}

} // namespace tavo
