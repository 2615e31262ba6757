#pragma once

#include "driving/keys/Tastaturbelegung.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

#include <vector>

class QPainter;

namespace tavo {

// The keyboard chart's design size in pixels; a chart whose texts need more grows to fit them.
constexpr int kTastaturtafelBreite = 717;
constexpr int kTastaturtafelHoehe = 583;

// The keyboard chart laid out in the fonts it is drawn with: its title above two columns of boxes, one
// box for every driving command with the key it is on, each box as wide as the longest line needs.
struct Tastaturtafel {
    struct Feld {
        QRect rahmen;
        QRect text;
        QString zeile;
    };
    QSize groesse;
    QFont titelschrift;
    QFont zeilenschrift;
    QRect titelfeld;
    QString titel;
    std::vector<Feld> felder;
};

Tastaturtafel TastaturtafelAuslegen(const Tastenbelegung& belegung, int auslegung);

// One drawing serves the window's picture and the printable copy, so that both name the same keys.
void TastaturtafelMalen(QPainter& maler, const Tastaturtafel& tafel);

// The chart as the window shows it, on white.
QImage TastaturbildZeichnen(const Tastenbelegung& belegung, int auslegung);

} // namespace tavo
