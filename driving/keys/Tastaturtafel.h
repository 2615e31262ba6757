#pragma once

#include "driving/keys/Tastaturbelegung.h"

#include <QImage>

class QPainter;

namespace tavo {

// The keyboard chart's size in pixels; the chart window shows it whole.
constexpr int kTastaturtafelBreite = 717;
constexpr int kTastaturtafelHoehe = 583;

// The keyboard chart, every driving command with the key it is on, painted into the area of
// `kTastaturtafelBreite` x `kTastaturtafelHoehe` at the painter's origin. One drawing serves the window's
// picture and the printable copy, so that both name the same keys.
void TastaturtafelMalen(QPainter& maler, const Tastenbelegung& belegung, int auslegung);

// The chart as the window shows it, on white.
QImage TastaturbildZeichnen(const Tastenbelegung& belegung, int auslegung);

} // namespace tavo
