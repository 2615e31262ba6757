/*
 * Draws text turned about its baseline start in Arial, restoring the painter afterwards.
 */
#include "widgets/TextGedreht.h"

#include <QPainter>

namespace tavo {

void TextGedreht(QPainter& p, QPointF ort, int zehntelGrad, const QString& text) {
    p.save();
    QFont schrift = p.font();
    schrift.setFamily(QStringLiteral("Arial"));
    p.setFont(schrift);
    p.translate(ort);
    // Qt turns clockwise for positive angles, hence the sign.
    p.rotate(-zehntelGrad / 10.0);
    p.drawText(QPointF(0, 0), text);
    p.restore();
}

} // namespace tavo
