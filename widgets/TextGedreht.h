#pragma once

#include <QPointF>
#include <QString>

class QPainter;

namespace tavo {

// Text turned by the angle in tenths of a degree, counter-clockwise (900 reads upwards); `ort` is the start
// of its baseline. The diagrams label their axes and lines with it in the program's Arial.
void TextGedreht(QPainter& p, QPointF ort, int zehntelGrad, const QString& text);

} // namespace tavo
