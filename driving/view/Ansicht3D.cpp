/*
 * Embeds a scene window in this widget and passes drawing to it. The constructor puts the window
 * in a container that fills the widget and links the window's overlay callback to the
 * ueberlagerung slot. Drawing, grabbing, statistics and timings are forwarded to the window. A
 * picture size chosen through a display mode is kept here and also handed on to the window.
 * Presses and releases of the left and right buttons are reported through the maustaste slot.
 */
#include "driving/view/Ansicht3D.h"

#include "platform/SceneWindow.h"

#include <QMouseEvent>
#include <QVBoxLayout>

namespace tavo {

Ansicht3D::Ansicht3D(QWidget* parent) : QWidget(parent), flaeche_(new scene::SceneWindow) {
    // The scene window calls this at each picture. With no ueberlagerung set it returns an empty
    // overlay; otherwise it returns the picture and its version with this widget's geometry, which
    // is in the parent's coordinates.
    flaeche_->overlay = [this]() -> scene::Overlay {
        const std::function<Ueberlagerung()>& darueberGelegt = ueberlagerung.get();
        if (!darueberGelegt)
            return {};
        const Ueberlagerung darueber = darueberGelegt();
        return {darueber.bild, geometry(), darueber.stand};
    };
    QWidget* behaelter = QWidget::createWindowContainer(flaeche_, this);
    behaelter->setFocusPolicy(Qt::NoFocus);
    // The presses go to this widget, as they go to the cab above it.
    behaelter->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* fuellung = new QVBoxLayout(this);
    fuellung->setContentsMargins(0, 0, 0, 0);
    fuellung->addWidget(behaelter);
}

Ansicht3D::~Ansicht3D() {
    // The scene window goes with the container after this object's members.
    flaeche_->overlay = {};
}

void Ansicht3D::zeichnen(const scene::Scene& szene, const scene::Viewport& viewport) {
    flaeche_->setScene(&szene, viewport);
    flaeche_->draw();
}

void Ansicht3D::vergessen() {
    // With a null scene the window drops the scene given to zeichnen, and the extra draw shows the
    // emptied view.
    flaeche_->setScene(nullptr, {});
    flaeche_->draw();
}

bool Ansicht3D::zeichenbereit() const {
    return isVisible() && flaeche_->isExposed();
}

QImage Ansicht3D::bildAufnehmen() {
    return flaeche_->grab();
}

const scene::RenderStatistics& Ansicht3D::statistik() const {
    return flaeche_->statistics();
}

std::string Ansicht3D::Grafikangabe() const {
    return flaeche_->rendererDescription();
}

double Ansicht3D::zeichendauerMs() const {
    return flaeche_->drawingMs();
}

QSize Ansicht3D::bildgroesse() const {
    // Without a chosen size, this is the window's size in device pixels: 800×600 at ratio 2 gives
    // 1600×1200.
    return bildgroesse_.value_or(size() * devicePixelRatio());
}

std::vector<Anzeigemodus> Ansicht3D::modi() const {
    return AnzeigemodiAuflisten();
}

ModusPruefung Ansicht3D::pruefen(const Anzeigemodus& modus) const {
    const std::vector<Anzeigemodus> angeboten = modi();
    // Only width and height are tested, against the first listed mode, which AnzeigemodiFuer makes
    // the screen's own size. On a 2560×1440 screen, 3840×2160 fails and 1280×720 passes; bits and
    // frequency are not compared.
    if (modus.Breite <= 0 || modus.Hoehe <= 0 || angeboten.empty() ||
        modus.Breite > angeboten.front().Breite || modus.Hoehe > angeboten.front().Hoehe)
        return ModusPruefung::NichtUnterstuetzt;
    return ModusPruefung::Erfolg;
}

void Ansicht3D::setzen(const Anzeigemodus& modus) {
    setBildgroesse(QSize(modus.Breite, modus.Hoehe));
}

void Ansicht3D::setBildgroesse(std::optional<QSize> groesse) {
    bildgroesse_ = groesse;
    flaeche_->setPictureSize(groesse);
}

void Ansicht3D::mousePressEvent(QMouseEvent* event) {
    maustasteMelden(*event, true);
}

void Ansicht3D::mouseReleaseEvent(QMouseEvent* event) {
    maustasteMelden(*event, false);
}

void Ansicht3D::maustasteMelden(const QMouseEvent& event, bool gedrueckt) {
    const auto& melden = maustaste.get();
    // Only the left and right buttons are reported; the second argument is true for left.
    if (melden && (event.button() == Qt::LeftButton || event.button() == Qt::RightButton))
        melden(gedrueckt, event.button() == Qt::LeftButton);
}

void Ansicht3D::mouseDoubleClickEvent(QMouseEvent* event) {
    // Ignored, so the double click goes on to the parent.
    event->ignore();
}

} // namespace tavo
