/*
 * Carries out the cab elements' drawing calls on a QImage through one QPainter, opened on the
 * first call that needs it and closed by fertig() so that the image can be read between frames.
 * beginElement() moves the origin to each element's corner, clips to its bounds and adds them to
 * the painted region that gemaltAbholen() hands out. Colours of the cab files become QColors
 * through FarbeAlsQColor(), and the text colour is kept apart from the pen and applied only in
 * textOut(). Fonts, colour-keyed bitmaps and whether a font family exists are each looked up once
 * and then served from maps.
 */
#include "driving/cab/QtCanvas.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPalette>

#include <cmath>

namespace tavo {

namespace {

// Right and bottom are exclusive, so the size is a plain difference: left 10 and right 30 give a
// width of 20.
QRect rechteck(const CanvasRect& r) {
    return QRect(QPoint(r.left, r.top), QSize(r.right - r.left, r.bottom - r.top));
}

// The direction of a ray from the box's centre in Qt's degrees: counter-clockwise from three o'clock.
double winkel(const QRectF& box, CanvasPoint p) {
    // y is negated because screen y grows downwards: a point straight above the centre gives 90.
    return std::atan2(-(p.y - box.center().y()), p.x - box.center().x()) * 180 / 3.14159265358979323846;
}

} // namespace

// The low byte is red, the next green, the next blue: 0x0000FF gives pure red. A top byte of 0x80
// marks a system colour instead.
QColor FarbeAlsQColor(TFarbe farbe) {
    const auto wert = std::uint32_t(farbe);
    if ((wert >> 24) == 0x80) {
        // System colours; the cab files use only the face colour of buttons.
        const QPalette palette = qGuiApp ? QGuiApplication::palette() : QPalette();
        return palette.color(QPalette::Button);
    }
    return QColor(int(wert & 0xFF), int((wert >> 8) & 0xFF), int((wert >> 16) & 0xFF));
}

// Closes the painter while the target image is still in use.
QtCanvas::~QtCanvas() {
    fertig();
}

void QtCanvas::setHintergrund(QImage bild, int anzeigeBreite, int anzeigeHoehe) {
    hintergrund_ = std::move(bild);
    anzeigeBreite_ = anzeigeBreite;
    anzeigeHoehe_ = anzeigeHoehe;
}

void QtCanvas::fertig() {
    // Destroying the QPainter ends painting on the image; the next drawing call opens a new one
    // through maler().
    maler_.reset();
}

QPainter& QtCanvas::maler() {
    // Antialiasing and smooth scaling stay off, so lines and stretched bitmaps keep hard pixel
    // edges.
    if (!maler_) {
        maler_.emplace(ziel_);
        maler_->setRenderHint(QPainter::Antialiasing, false);
        maler_->setRenderHint(QPainter::SmoothPixmapTransform, false);
    }
    return *maler_;
}

void QtCanvas::beginElement(const CanvasRect& bounds) {
    // The whole bounds are recorded, whether or not the element paints all of them.
    gemalt_ += rechteck(bounds);
    QPainter& p = maler();
    // Without the reset the previous element's translation would add up. The clip is set before
    // the translation, so it is given in image coordinates, and the element then draws from (0,0)
    // of its own box.
    p.resetTransform();
    p.setClipRect(rechteck(bounds));
    p.translate(bounds.left, bounds.top);
}

void QtCanvas::setPen(TFarbe farbe, int breite) {
    QPen stift(FarbeAlsQColor(farbe));
    // Widths of zero or below still draw one pixel wide.
    stift.setWidth(std::max(1, breite));
    // Wide pens end round, as the needles of the dial always did.
    stift.setCapStyle(breite > 1 ? Qt::RoundCap : Qt::SquareCap);
    maler().setPen(stift);
}

void QtCanvas::setBrush(TFarbe farbe, bool klar) {
    maler().setBrush(klar ? QBrush(Qt::NoBrush) : QBrush(FarbeAlsQColor(farbe)));
}

void QtCanvas::setFont(const std::string& name, int hoehe, TFarbe farbe) {
    schriftfarbe_ = FarbeAlsQColor(farbe);
    const auto schluessel = std::make_pair(name, hoehe);
    auto gefunden = fonts_.find(schluessel);
    // Only name and height form the key; the colour lives in schriftfarbe_, so one cached font
    // serves every colour.
    if (gefunden == fonts_.end()) {
        QFont schrift(QString::fromStdString(name));
        // A negative height is taken directly as pixels. For a positive one the font is measured
        // at 100 px and scaled: if ascent plus descent come to 120 there, a height of 24 gives
        // lround(24 * 100 / 120) = 20 px. A zero cell falls back to the height itself; the result
        // is at least 1.
        if (hoehe < 0) {
            schrift.setPixelSize(-hoehe);
        } else if (hoehe > 0) {
            // A positive height is the whole cell: ascent and descent together.
            schrift.setPixelSize(100);
            const QFontMetricsF m(schrift);
            const double zelle = m.ascent() + m.descent();
            schrift.setPixelSize(std::max(1, int(std::lround(hoehe * 100 / (zelle > 0 ? zelle : 100)))));
        }
        gefunden = fonts_.emplace(schluessel, schrift).first;
    }
    maler().setFont(gefunden->second);
}

void QtCanvas::ellipse(const CanvasRect& box) {
    // One is taken off each size so that the outline ends on the last pixel row and column inside
    // the exclusive right and bottom.
    maler().drawEllipse(QRect(box.left, box.top, box.right - box.left - 1, box.bottom - box.top - 1));
}

void QtCanvas::rectangle(const CanvasRect& box) {
    maler().drawRect(QRect(box.left, box.top, box.right - box.left - 1, box.bottom - box.top - 1));
}

// The frame is one pixel wide and drawn in the brush's colour, not the pen's; right() and bottom()
// of the QRect are the last pixels inside the box.
void QtCanvas::frameRect(const CanvasRect& box) {
    QPainter& p = maler();
    const QBrush pinsel = p.brush();
    const QRect r = rechteck(box);
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), pinsel);
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), pinsel);
    p.fillRect(QRect(r.left(), r.top(), 1, r.height()), pinsel);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), pinsel);
}

void QtCanvas::arc(const CanvasRect& box, CanvasPoint start, CanvasPoint ende) {
    const QRectF r = rechteck(box);
    const double von = winkel(r, start);
    double spanne = winkel(r, ende) - von;
    // The arc always runs counter-clockwise from start to end; equal angles give a full circle of
    // 360 degrees.
    while (spanne <= 0)
        spanne += 360;
    // Qt counts in sixteenths of a degree: 90 degrees become 1440.
    maler().drawArc(r.toRect(), int(std::lround(von * 16)), int(std::lround(spanne * 16)));
}

void QtCanvas::line(CanvasPoint von, CanvasPoint bis) {
    maler().drawLine(von.x, von.y, bis.x, bis.y);
}

void QtCanvas::polygon(const std::vector<CanvasPoint>& punkte) {
    QPolygon vieleck;
    for (const CanvasPoint& p : punkte)
        vieleck << QPoint(p.x, p.y);
    maler().drawPolygon(vieleck);
}

TextExtent QtCanvas::textExtent(const std::string& text) {
    const QFontMetrics m(maler().font());
    return {m.horizontalAdvance(QString::fromStdString(text)), m.height()};
}

void QtCanvas::textOut(int x, int y, const std::string& text) {
    QPainter& p = maler();
    const QPen stift = p.pen();
    p.setPen(schriftfarbe_);
    // drawText takes the baseline, so adding the ascent makes y the top of the text. The pen is
    // restored afterwards so that later shapes keep their colour.
    p.drawText(x, y + QFontMetrics(p.font()).ascent(), QString::fromStdString(text));
    p.setPen(stift);
}

void QtCanvas::hintergrundKopieren(const CanvasRect& quelle, const CanvasRect& ziel) {
    if (hintergrund_.isNull())
        return;
    QPainter& p = maler();
    const auto modus = p.compositionMode();
    // Source mode replaces the target pixels, alpha included, instead of blending over them; the
    // previous mode is put back.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(rechteck(ziel), hintergrund_, rechteck(quelle));
    p.setCompositionMode(modus);
}

bool QtCanvas::bitmapZeichnen(const std::string& datei, const CanvasRect& ziel) {
    auto gefunden = bitmaps_.find(datei);
    if (gefunden == bitmaps_.end()) {
        QImage bild(QString::fromStdString(datei));
        if (!bild.isNull()) {
            // The lower-left pixel's colour is transparent: keyed out at the bitmap's own size, so that
            // the stretching never blends it into the edges.
            bild = bild.convertToFormat(QImage::Format_ARGB32);
            // Alpha is forced to opaque on both sides of the comparison, so only the RGB values
            // decide; matching pixels become fully transparent.
            const QRgb schluessel = bild.pixel(0, bild.height() - 1) | 0xFF000000u;
            for (int y = 0; y < bild.height(); ++y) {
                auto* zeile = reinterpret_cast<QRgb*>(bild.scanLine(y));
                for (int x = 0; x < bild.width(); ++x)
                    if ((zeile[x] | 0xFF000000u) == schluessel)
                        zeile[x] = 0;
            }
        }
        // A file that fails to load is cached as a null image too, so it is not read again and
        // keeps returning false.
        gefunden = bitmaps_.emplace(datei, std::move(bild)).first;
    }
    if (gefunden->second.isNull())
        return false;
    // The image is stretched to the target rectangle.
    maler().drawImage(rechteck(ziel), gefunden->second);
    return true;
}

bool QtCanvas::schriftVorhanden(const std::string& name) const {
    // The map is mutable so that the const query can still fill it.
    auto gefunden = schriften_.find(name);
    if (gefunden == schriften_.end())
        gefunden =
            schriften_.emplace(name, QFontDatabase::families().contains(QString::fromStdString(name))).first;
    return gefunden->second;
}

} // namespace tavo
