/*
 * Keeps the cab's picture in step with the cab model: loading, layout and editing repaint
 * everything through allesZeichnen, while a driven frame repaints only changed elements and
 * records their region. Each painting finishes the canvas first, and fensterStand_ counts changes
 * that may touch the 3D window, so the view knows when to take the picture again.
 */
#include "driving/cab/FuehrerstandBild.h"

#include "model/train/FuehrerstandsZug.h"
#include "platform/Conversions.h"

#include <QPainter>

namespace tavo {

FuehrerstandBild::FuehrerstandBild(Programmordner programmverzeichnis)
    : fuehrerstand_(std::move(programmverzeichnis)) {
}

void FuehrerstandBild::ZugUebernehmen(const TFuehrerstandsZug& zug, bool aufgegleist) {
    canvas_.fertig();
    fuehrerstand_.ZugUebernehmen(zug, &canvas_);
    const std::string& datei = fuehrerstand_.Stand().HintergrundDatei;
    // An empty file name leaves the background null, and only the panel colour is painted.
    hintergrund_ = datei.empty() ? QImage() : QImage(QString::fromStdString(datei));
    fuehrerstand_.StreckenblickAnordnen(breite_, hoehe_);
    if (aufgegleist)
        fuehrerstand_.FuehrerstandEinblenden(breite_, hoehe_);
    allesZeichnen();
}

void FuehrerstandBild::Bearbeiten(const std::string& datei) {
    canvas_.fertig();
    fuehrerstand_.Bearbeiten(datei, &canvas_);
    const std::string& bild = fuehrerstand_.Stand().HintergrundDatei;
    hintergrund_ = bild.empty() ? QImage() : QImage(QString::fromStdString(bild));
    FuehrerstandEinblenden();
}

void FuehrerstandBild::Neuzeichnen() {
    fuehrerstand_.FuehrerstandAnordnen(breite_, hoehe_);
    allesZeichnen();
}

void FuehrerstandBild::Hervorheben(const QRect& bereich) {
    // Before the first layout there is no picture to draw on.
    if (bild_.isNull())
        return;
    canvas_.fertig();
    ++fensterStand_;
    QPainter maler(&bild_);
    maler.setPen(QColor(255, 0, 0));
    maler.setBrush(Qt::NoBrush);
    // Shrunk by one so the one-pixel frame lies inside the element: for a 40 by 20 element at
    // 10,10 it covers x from 10 to 49.
    maler.drawRect(bereich.adjusted(0, 0, -1, -1));
}

void FuehrerstandBild::HintergrundZeichnen(TRundinstrument& instrument) {
    if (bild_.isNull())
        return;
    instrument.HintergrundZeichnen();
    canvas_.fertig();
}

void FuehrerstandBild::FuehrerstandEinblenden() {
    fuehrerstand_.FuehrerstandEinblenden(breite_, hoehe_);
    allesZeichnen();
}

void FuehrerstandBild::StreckenblickAnordnen() {
    fuehrerstand_.StreckenblickAnordnen(breite_, hoehe_);
    allesZeichnen();
}

void FuehrerstandBild::Anordnen(int breite, int hoehe) {
    breite_ = breite;
    hoehe_ = hoehe;
    fuehrerstand_.FuehrerstandAnordnen(breite, hoehe);
    allesZeichnen();
}

void FuehrerstandBild::Bild(const Fuehrerstandstakt& takt) {
    fuehrerstand_.Bild(takt);
    canvas_.fertig();
    geaendert_ = canvas_.gemaltAbholen();
    // Frames that change nothing inside the 3D window leave the counter alone, so the view need
    // not take the picture again.
    if (geaendert_.intersects(fenster3D()))
        ++fensterStand_;
}

QRect FuehrerstandBild::fenster3D() const {
    const Fenster3DPixel& f = fuehrerstand_.Fenster3D();
    return QRect(f.Links, f.Oben, f.Breite, f.Hoehe);
}

void FuehrerstandBild::allesZeichnen() {
    canvas_.fertig();
    ++fensterStand_;
    // A size not yet known, or zero, leaves a null picture.
    if (breite_ <= 0 || hoehe_ <= 0) {
        bild_ = QImage();
        return;
    }
    bild_ = QImage(breite_, hoehe_, QImage::Format_ARGB32_Premultiplied);
    bild_.fill(Qt::transparent);
    // The pure route view leaves the whole picture transparent.
    if (fuehrerstand_.StreckenblickAktiv())
        return;
    // The cab picture keeps the 4:3 of its design: below it the panel's colour.
    const int bildhoehe = int(Round(breite_ * 768.0 / 1024));
    canvas_.setHintergrund(hintergrund_, breite_, bildhoehe);
    {
        QPainter maler(&bild_);
        maler.fillRect(bild_.rect(), hintergrundfarbe());
        if (!hintergrund_.isNull())
            maler.drawImage(QRect(0, 0, breite_, bildhoehe), hintergrund_);
    }
    // The 3D view shows where the window frame of the picture has its key colour.
    const QRect fenster = fenster3D().intersected(bild_.rect());
    for (int y = fenster.top(); y <= fenster.bottom(); ++y) {
        auto* zeile = reinterpret_cast<QRgb*>(bild_.scanLine(y));
        for (int x = fenster.left(); x <= fenster.right(); ++x)
            if (zeile[x] == kSchluesselfarbe)
                zeile[x] = 0;
    }
    fuehrerstand_.AllesZeichnen();
    canvas_.fertig();
    // Shown whole by the panel; the frames report only what they redraw.
    canvas_.gemaltAbholen();
}

} // namespace tavo
