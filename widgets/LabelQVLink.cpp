/*
 * Bold label that behaves as a link: grey text that turns red while the mouse is over it, with a
 * pointing-hand cursor, emitting geklickt on a left-button click.
 */
#include "widgets/LabelQVLink.h"

#include <QMouseEvent>

namespace tavo {

TLabelQVLink::TLabelQVLink(const QString& text, QWidget* eltern) : QLabel(text, eltern) {
    QFont fett = font();
    fett.setBold(true);
    setFont(fett);
    setCursor(Qt::PointingHandCursor);
    schriftfarbe(QColor(0x80, 0x80, 0x80));
}

void TLabelQVLink::enterEvent(QEnterEvent* ereignis) {
    QLabel::enterEvent(ereignis);
    schriftfarbe(Qt::red);
}

void TLabelQVLink::leaveEvent(QEvent* ereignis) {
    QLabel::leaveEvent(ereignis);
    schriftfarbe(QColor(0x80, 0x80, 0x80));
}

void TLabelQVLink::mouseReleaseEvent(QMouseEvent* ereignis) {
    QLabel::mouseReleaseEvent(ereignis);
    // Only a release still inside the label counts, so pressing on it and dragging away cancels
    // the click.
    if (ereignis->button() == Qt::LeftButton && rect().contains(ereignis->position().toPoint()))
        emit geklickt();
}

void TLabelQVLink::schriftfarbe(const QColor& farbe) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, farbe);
    setPalette(p);
}

} // namespace tavo
