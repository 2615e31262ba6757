#pragma once

#include "driving/cab/Fuehrerstand.h"
#include "driving/cab/QtCanvas.h"

#include <QImage>
#include <QRect>
#include <QRegion>

#include <cstdint>

// The cab panel as one picture per frame: the cab bitmap stretched over the panel's width, its lamps
// and gauges drawn into it, and the see-through part of the 3D window's frame left transparent. The
// main window draws the 3D view into fenster3D() and this picture over it. A frame redraws only the
// elements whose value changed.
namespace tavo {

class TFuehrerstandsZug;
class TRundinstrument;

class FuehrerstandBild {
public:
    // The cab files lie in `programmverzeichnis`.
    explicit FuehrerstandBild(Programmordner programmverzeichnis);

    // Loads and binds the train's cab; `aufgegleist` shows it at once, else the pure route view stays
    // until FuehrerstandEinblenden.
    void ZugUebernehmen(const TFuehrerstandsZug& zug, bool aufgegleist);
    void FuehrerstandEinblenden();
    // Loads the cab file for editing and shows it.
    void Bearbeiten(const std::string& datei);
    // Every element laid out from its fractions and painted again, after an edit.
    void Neuzeichnen();
    // A one-pixel red frame around `bereich` until the next painting: the element being pointed at.
    void Hervorheben(const QRect& bereich);
    // The gauge's background drawn again over the panel, highlighted as the gauge says, until the next
    // painting.
    void HintergrundZeichnen(TRundinstrument& instrument);
    void StreckenblickAnordnen();
    // The client area changed: everything is laid out and painted again.
    void Anordnen(int breite, int hoehe);
    // One frame of the driven train.
    void Bild(const Fuehrerstandstakt& takt);
    // Where the last frame changed the picture: the elements it redrew, and those redrawn since the
    // frame before.
    const QRegion& geaendert() const { return geaendert_; }
    // Changes whenever the picture changes inside the 3D window's rectangle, where the 3D view draws it
    // over its scene.
    std::uint64_t fensterStand() const { return fensterStand_; }

    const QImage& bild() const { return bild_; }
    QRect fenster3D() const;
    QColor hintergrundfarbe() const { return FarbeAlsQColor(fuehrerstand_.Stand().Farbe); }
    Fuehrerstand& fuehrerstand() { return fuehrerstand_; }

    // Inside the 3D window this colour of the cab picture shows the scene.
    static constexpr QRgb kSchluesselfarbe = 0xFF000000u;

private:
    void allesZeichnen();

    QImage bild_;
    QtCanvas canvas_{&bild_};
    QImage hintergrund_;
    Fuehrerstand fuehrerstand_;
    int breite_ = 0;
    int hoehe_ = 0;
    QRegion geaendert_;
    std::uint64_t fensterStand_ = 0;
};

} // namespace tavo
