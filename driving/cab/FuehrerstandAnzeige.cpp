/*
 * Forwards train, edit and layout calls to the FuehrerstandBild it owns, then shows that panel's
 * picture. After any call that can move the 3D window, fenster3DMelden passes the rectangle on,
 * but only when it differs from the last one reported. A frame repaints only the changed region.
 */
#include "driving/cab/FuehrerstandAnzeige.h"

#include "model/train/FuehrerstandsZug.h"

#include <QPaintEvent>
#include <QPainter>

namespace tavo {

FuehrerstandAnzeige::FuehrerstandAnzeige(Programmordner programmverzeichnis, QWidget* eltern)
    : QWidget(eltern), panel_(std::move(programmverzeichnis)) {
    // The mouse handler filters this widget's events before the widget itself sees them.
    installEventFilter(&maus_);
    setMouseTracking(true);
    setAttribute(Qt::WA_NoSystemBackground);
}

FuehrerstandAnzeige::~FuehrerstandAnzeige() = default;

void FuehrerstandAnzeige::Bearbeiten(const std::string& datei) {
    bearbeitung_ = std::make_unique<FuehrerstandBearbeitung>(*this, datei);
    // While editing, the widget takes the mouse; bearbeitungBeenden makes it transparent again.
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    panel_.Bearbeiten(datei);
    fenster3DMelden();
    update();
}

void FuehrerstandAnzeige::Neuzeichnen() {
    panel_.Neuzeichnen();
    fenster3DMelden();
    update();
}

// Without an edit in progress, the attribute and cursor stay untouched.
void FuehrerstandAnzeige::bearbeitungBeenden() {
    if (!bearbeitung_)
        return;
    bearbeitung_.reset();
    setAttribute(Qt::WA_TransparentForMouseEvents);
    unsetCursor();
}

void FuehrerstandAnzeige::ZugUebernehmen(const TZug& zug, bool aufgegleist) {
    auto sicht = std::make_unique<TZugAlsFuehrerstandsZug>(zug);
    // The panel takes the new view before sicht_ replaces the old one, so the old view outlives
    // the switch.
    ZugUebernehmen(*sicht, aufgegleist);
    sicht_ = std::move(sicht);
}

void FuehrerstandAnzeige::Freigeben() {
    bearbeitungBeenden();
    panel_.fuehrerstand().Freigeben();
    // Freed only after the cab lets go of it, so the cab never holds a destroyed view.
    sicht_.reset();
    StreckenblickAnordnen();
}

void FuehrerstandAnzeige::ZugUebernehmen(const TFuehrerstandsZug& zug, bool aufgegleist) {
    bearbeitungBeenden();
    panel_.ZugUebernehmen(zug, aufgegleist);
    fenster3DMelden();
    update();
}

void FuehrerstandAnzeige::FuehrerstandEinblenden() {
    panel_.FuehrerstandEinblenden();
    fenster3DMelden();
    update();
}

void FuehrerstandAnzeige::StreckenblickAnordnen() {
    panel_.StreckenblickAnordnen();
    fenster3DMelden();
    update();
}

void FuehrerstandAnzeige::Bild(const Fuehrerstandstakt& takt) {
    panel_.fuehrerstand().ZaehlerZuruecksetzen();
    panel_.Bild(takt);
    // Only the redrawn elements: the whole panel painted and flushed again would cost more than the
    // elements themselves, in every frame in which a needle moves.
    update(panel_.geaendert());
}

void FuehrerstandAnzeige::paintEvent(QPaintEvent* ereignis) {
    QPainter maler(this);
    maler.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Widget pixels map one to one onto picture pixels, so each rectangle is copied from the same
    // spot.
    for (const QRect& bereich : ereignis->region())
        maler.drawImage(bereich, panel_.bild(), bereich);
}

void FuehrerstandAnzeige::resizeEvent(QResizeEvent*) {
    panel_.Anordnen(width(), height());
    fenster3DMelden();
}

void FuehrerstandAnzeige::fenster3DMelden() {
    const QRect fenster = panel_.fenster3D();
    if (fenster == fenster3D_)
        return;
    fenster3D_ = fenster;
    // The callback may be unset.
    if (fenster3DGeaendert)
        fenster3DGeaendert(fenster);
}

} // namespace tavo
