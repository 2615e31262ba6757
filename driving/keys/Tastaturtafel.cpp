#include "driving/keys/Tastaturtafel.h"

#include <QPainter>

namespace tavo {

void TastaturtafelMalen(QPainter& p, const Tastenbelegung& belegung, int auslegung) {
    const std::string_view name = AuslegungsNamen[std::size_t(auslegung)];
    QFont titel(QStringLiteral("Arial"));
    titel.setPixelSize(20);
    titel.setBold(true);
    p.setFont(titel);
    p.setPen(Qt::black);
    p.drawText(QRect(0, 8, kTastaturtafelBreite, 28), Qt::AlignHCenter,
               QStringLiteral("Tastaturbelegung: ") + QString::fromUtf8(name.data(), qsizetype(name.size())));
    QFont zeile(QStringLiteral("Arial"));
    zeile.setPixelSize(13);
    p.setFont(zeile);
    // Two columns of commands; the empty names are keys the layout does not use.
    int nummer = 0;
    for (int befehl = 0; befehl < BefehlAnzahl; ++befehl) {
        if (BefehlsName(befehl, auslegung).empty())
            continue;
        const int spalte = nummer % 2;
        const int reihe = nummer / 2;
        const QRect feld(16 + spalte * (kTastaturtafelBreite / 2), 48 + reihe * 28,
                         kTastaturtafelBreite / 2 - 24, 24);
        p.setPen(QColor(0xC0, 0xC0, 0xC0));
        p.drawRect(feld);
        p.setPen(Qt::black);
        p.drawText(
            feld.adjusted(6, 0, -6, 0), Qt::AlignVCenter | Qt::AlignLeft,
            QString::fromStdString(Tastenzeile(befehl, belegung[std::size_t(befehl)], auslegung).substr(1)));
        ++nummer;
    }
}

QImage TastaturbildZeichnen(const Tastenbelegung& belegung, int auslegung) {
    QImage bild(kTastaturtafelBreite, kTastaturtafelHoehe, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter maler(&bild);
    TastaturtafelMalen(maler, belegung, auslegung);
    return bild;
}

} // namespace tavo
