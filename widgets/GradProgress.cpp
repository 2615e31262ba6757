/*
 * A progress bar filled with a colour gradient. Each setter stores its value and schedules a
 * repaint only when the value changes. paintEvent draws the filled length into an image as
 * one-pixel lines that blend from the start colour to the end colour, fills the rest with the
 * background colour and may write the percentage. It then copies the image inside the bevel drawn
 * by RahmenZeichnen. MulDiv does the rounded integer scaling throughout.
 */
#include "widgets/GradProgress.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>

#include <cmath>
#include <cstdlib>

namespace tavo {

// a*b/c in 64 bits, rounded half away from zero; c of 0 gives -1. MulDiv(3,1,2): product 3,
// magnitude (6+2)/4 = 2; MulDiv(-3,1,2) gives -2.
int MulDiv(int a, int b, int c) {
    if (c == 0)
        return -1;
    const std::int64_t produkt = std::int64_t(a) * b;
    const std::int64_t betrag = (std::llabs(produkt) * 2 + std::llabs(c)) / (2 * std::llabs(std::int64_t(c)));
    return int((produkt < 0) != (c < 0) ? -betrag : betrag);
}

TGradProgress::TGradProgress(QWidget* eltern)
    : QWidget(eltern), BackColor_(palette().color(QPalette::Button)) {
    resize(150, 16);
    QFont schrift = font();
    schrift.setPointSize(8);
    setFont(schrift);
}

void TGradProgress::neuZeichnen() {
    update();
}

void TGradProgress::setStyle(TStyle s) {
    if (s != Style_) {
        Style_ = s;
        neuZeichnen();
    }
}

void TGradProgress::setBevelStyle(TBevelStyleExt s) {
    if (s != BevelStyle_) {
        BevelStyle_ = s;
        neuZeichnen();
    }
}

// A width is taken only if the two bevels leave at least 4 pixels across and down; a height of 16
// allows up to 6. The bar repaints even when the width is refused.
void TGradProgress::setBevelWidth(int breite) {
    if (breite != BevelWidth_ && 2 * breite <= height() - 4 && 2 * breite <= width() - 4)
        BevelWidth_ = breite;
    neuZeichnen();
}

void TGradProgress::setStartColor(const QColor& farbe) {
    if (farbe != StartColor_) {
        StartColor_ = farbe;
        neuZeichnen();
    }
}

void TGradProgress::setEndColor(const QColor& farbe) {
    if (farbe != EndColor_) {
        EndColor_ = farbe;
        neuZeichnen();
    }
}

void TGradProgress::setBackColor(const QColor& farbe) {
    if (farbe != BackColor_) {
        BackColor_ = farbe;
        neuZeichnen();
    }
}

// Negative positions are ignored, and positions above the maximum are clamped to it.
void TGradProgress::setPosition(int position) {
    if (position < 0)
        return;
    position = std::min(position, MaxValue_);
    if (position != Position_) {
        Position_ = position;
        neuZeichnen();
    }
}

void TGradProgress::setMaxValue(int wert) {
    if (wert == MaxValue_)
        return;
    MaxValue_ = wert;
    // A negative maximum puts the position at 0.
    if (Position_ > MaxValue_)
        Position_ = std::max(0, MaxValue_);
    neuZeichnen();
}

void TGradProgress::setShowPercent(bool zeigen) {
    if (zeigen != ShowPercent_) {
        ShowPercent_ = zeigen;
        neuZeichnen();
    }
}

void TGradProgress::RahmenZeichnen(QPainter& p) const {
    if (BevelStyle_ == TBevelStyleExt::bsNoneGrad)
        return;
    const QColor hell = palette().color(QPalette::Light);
    const QColor dunkel = palette().color(QPalette::Dark);
    // Lowered: the shadow above and left; raised: the light there.
    const QColor obenLinks = BevelStyle_ == TBevelStyleExt::bsLowered ? dunkel : hell;
    const QColor untenRechts = BevelStyle_ == TBevelStyleExt::bsLowered ? hell : dunkel;
    // Ring i is the i-th outline from the edge inward, so the bevel is BevelWidth_ pixels thick.
    for (int i = 0; i < BevelWidth_; ++i) {
        const int r = width() - i - 1;
        const int u = height() - i - 1;
        p.setPen(obenLinks);
        p.drawLine(i, i, r, i);
        p.drawLine(i, i, i, u);
        p.setPen(untenRechts);
        p.drawLine(i, u, r, u);
        p.drawLine(r, i, r, u);
    }
}

void TGradProgress::ProzentZeichnen(QPainter& p, const QString& text, const QRect& innen) const {
    const QFontMetrics m(p.font());
    const int textBreite = m.horizontalAdvance(text);
    // The allowance is the width inside both bevels minus 6 pixels of margin.
    if (textBreite > width() - 2 * BevelWidth_ - 6) {
        // Too wide for the narrow bar: written downwards.
        p.save();
        // Turned by 90 degrees the text runs downwards, centred in the bar across and along.
        p.translate(std::lround((width() + m.height() - 3) / 2.0),
                    std::lround((height() - textBreite + 3) / 2.0));
        p.rotate(90);
        p.drawText(0, m.ascent(), text);
        p.restore();
    } else {
        p.drawText(innen, Qt::AlignCenter, text);
    }
}

void TGradProgress::paintEvent(QPaintEvent*) {
    if (!isVisible())
        return;
    ++zeichnungen_;
    const bool waagerecht = Style_ == TStyle::gsHorizontal;
    const int w = BevelStyle_ == TBevelStyleExt::bsNoneGrad ? 1 : BevelWidth_;
    const QRect innen(QPoint(w, w), QPoint(width() - w - 1, height() - w - 1));
    // The image reaches the inner rectangle's lower right corner, so image and widget share
    // coordinates; only the inner rectangle is copied.
    puffer_ = QImage(std::max(1, innen.right() + 1), std::max(1, innen.bottom() + 1), QImage::Format_RGB32);
    QPainter b(&puffer_);
    const int laenge = waagerecht ? width() : height();
    // A full scale of 0 fills nothing.
    const int F = std::max(0, MulDiv(Position_, laenge, MaxValue_));
    // An empty gauge has no gradient to divide over.
    if (F > 0) {
        for (int k = 0; k <= F; ++k) {
            // c goes from 0 to 255 along the fill, and each channel moves c/255 of the way to the
            // end colour; with F = 75 and k = 30, c = 102.
            const int c = MulDiv(255, k, F);
            const QColor farbe(StartColor_.red() + MulDiv(c, EndColor_.red() - StartColor_.red(), 255),
                               StartColor_.green() + MulDiv(c, EndColor_.green() - StartColor_.green(), 255),
                               StartColor_.blue() + MulDiv(c, EndColor_.blue() - StartColor_.blue(), 255));
            b.setPen(farbe);
            if (waagerecht)
                b.drawLine(k, innen.top(), k, innen.bottom());
            else
                b.drawLine(innen.left(), std::abs(k - height()), innen.right(), std::abs(k - height()));
        }
    }
    if (waagerecht)
        b.fillRect(QRect(QPoint(F, innen.top()), QPoint(innen.right(), innen.bottom())), BackColor_);
    else
        b.fillRect(QRect(QPoint(innen.left(), innen.top()), QPoint(innen.right(), std::abs(F - height()))),
                   BackColor_);
    if (ShowPercent_) {
        b.setFont(font());
        b.setPen(Qt::white);
        // The percentage comes from the filled pixels, so it is rounded to whole pixels: 75 of 150
        // shows 50%.
        const QString text = QString::number(std::max(0, MulDiv(F, 100, laenge))) + "%";
        if (waagerecht)
            b.drawText(innen, Qt::AlignCenter, text);
        else
            ProzentZeichnen(b, text, innen);
    }
    b.end();
    QPainter p(this);
    RahmenZeichnen(p);
    p.drawImage(innen, puffer_, innen);
}

} // namespace tavo
