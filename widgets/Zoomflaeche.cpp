/*
 * Lets a left-button drag draw a band across the surface. A press opens the band at the cursor's
 * x, moves made with the left button held stretch it, and release closes it and emits the ordered
 * pixel range. BandZeichnen draws the open band.
 */
#include "widgets/Zoomflaeche.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

#include <algorithm>

namespace tavo {

void TZoomflaeche::BandZeichnen(QPainter& p, int unten) const {
    if (!bandAnfang_)
        return;
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    // min and max allow a leftward drag: starting at 80 and ending at 30 draws from 30 to 80.
    p.drawRect(QRect(QPoint(std::min(*bandAnfang_, bandEnde_), 0),
                     QPoint(std::max(*bandAnfang_, bandEnde_), unten)));
}

void TZoomflaeche::mousePressEvent(QMouseEvent* event) {
    bandAnfang_ = static_cast<int>(event->position().x());
    bandEnde_ = *bandAnfang_;
    update();
}

void TZoomflaeche::mouseMoveEvent(QMouseEvent* event) {
    // Moves made without an open band or without the left button leave the band unchanged.
    if (!bandAnfang_ || !event->buttons().testFlag(Qt::LeftButton))
        return;
    bandEnde_ = static_cast<int>(event->position().x());
    update();
}

void TZoomflaeche::mouseReleaseEvent(QMouseEvent*) {
    if (!bandAnfang_)
        return;
    const int von = std::min(*bandAnfang_, bandEnde_);
    const int bis = std::max(*bandAnfang_, bandEnde_);
    // Resetting first makes the repaint drop the band before the signal is handled.
    bandAnfang_.reset();
    update();
    // A click is no band.
    if (bis - von > 2)
        emit bandGezogen(von, bis);
}

QToolButton* Verschiebeknopf(QWidget* eltern, const char* pfeil, std::function<void()> verschieben) {
    auto* knopf = new QToolButton(eltern);
    knopf->setText(QString::fromUtf8(pfeil));
    knopf->setToolTip(QStringLiteral("Diagrammskalierung verschieben"));
    // The button is the connection's context, so the slot stops firing once the button is
    // destroyed.
    QObject::connect(knopf, &QToolButton::clicked, knopf, std::move(verschieben));
    return knopf;
}

} // namespace tavo
