/*
 * Turns mouse events on the cab panel into cab commands as the panel's event filter. A press on a
 * switch or lever lamp runs `ElementGedrueckt` and records the lamp's function per button in
 * `gedrueckt_`, so the matching release reaches `ElementLosgelassen` wherever the button is let
 * go. A middle press away from any control works the vigilance pedal while a ride runs. Every
 * other press is sent to the widget beneath the panel and is remembered in `weitergabe_`, which
 * also gets the following moves and releases until no button is held. Wheel notches move the power
 * controller, and tooltips come from the topmost element's hint.
 */
#include "driving/cab/FuehrerstandMaus.h"

#include "driving/cab/Fuehrerstand.h"
#include "model/train/Fuehrerstandsfunktionen.h"
#include "model/train/Zug.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <iterator>
#include <optional>

namespace tavo {
namespace {

using namespace FstFunktion;

// The release of a middle button that worked the pedal rather than a control.
constexpr std::int32_t kPedal = -2;
// This matches the initial values of `gedrueckt_`, so a release with no recorded press is
// forwarded.
constexpr std::int32_t kKeinePresse = -1;
// One notch of a mouse wheel, in the units of the wheel event.
constexpr int kRadschritt = 120;

// The cab functions whose lamps are switches or levers worked with the mouse.
constexpr bool maussteuerung(std::int32_t funktion) {
    // The middle test relies on the function numbers from SchalterFahrstufen to SchalterGlocke
    // being consecutive.
    return funktion == LMLZBG || (funktion >= SchalterFahrstufen && funktion <= SchalterGlocke) ||
           funktion == SchalterSchleuderschutzbremse || funktion == SchalterSignum ||
           funktion == SchalterLuefter;
}

// Any other button yields no `Taste`, and its events are always forwarded.
std::optional<FuehrerstandMaus::Taste> tasteVon(Qt::MouseButton knopf) {
    switch (knopf) {
    case Qt::LeftButton:
        return FuehrerstandMaus::Taste::Links;
    case Qt::RightButton:
        return FuehrerstandMaus::Taste::Rechts;
    case Qt::MiddleButton:
        return FuehrerstandMaus::Taste::Mitte;
    default:
        return std::nullopt;
    }
}

// The test is half-open on the right and bottom, and an element hidden by `Verbergen` has size 0
// and so is never hit.
bool enthaelt(const TFuehrerstandElement& element, int x, int y) {
    return element.Sichtbar() && x >= element.Left && x < element.Left + element.Width && y >= element.Top &&
           y < element.Top + element.Height;
}

} // namespace

FuehrerstandMaus::FuehrerstandMaus(Fuehrerstand& fuehrerstand, QWidget& panel)
    : fuehrerstand_(fuehrerstand), panel_(panel) {
}

// The loop runs backwards so the lamp drawn last, which lies on top, wins where lamps overlap.
TLeuchte* FuehrerstandMaus::BedienelementBei(int x, int y) const {
    // Lamps later in the file lie on top. Other elements never take a control's press: a label or the
    // 3D window's frame over a switch would make it dead.
    const auto& melder = fuehrerstand_.Stand().Melder;
    for (auto it = melder.rbegin(); it != melder.rend(); ++it)
        if (maussteuerung((*it)->FFunktion) && enthaelt(**it, x, y))
            return it->get();
    return nullptr;
}

// Unlike the control handlers, which only need a train, the wheel and the pedal also need a ride
// to be running.
TZug* FuehrerstandMaus::fahrenderZug() const {
    TFahrpult* fahrpult = fahrpult_.get();
    return fahrpult && fahrpult->FahrtLaeuftGerade() ? fahrpult->FahrpultZug() : nullptr;
}

// A missing train or missing `TFahrpult` turns every press into nothing. The key settings are
// copied fresh on each call, so a change to them takes effect with the next click.
void FuehrerstandMaus::ElementGedrueckt(std::int32_t Funktion, Taste taste) {
    TFahrpult* fahrpult = fahrpult_.get();
    TZug* zug = fahrpult ? fahrpult->FahrpultZug() : nullptr;
    if (!zug)
        return;
    TTastenbefehle& befehle = fahrpult->Befehle();
    const TTastenEinstellungen einstellungen = fahrpult->TastenEinstellungen();
    TLokBedienung& bedienung = zug->Lok->Bedienung;
    const auto befehl = [&](Tastenbefehl::Nummer nummer) { befehle.Druecken(*zug, einstellungen, nummer); };
    // Left and right work a lever in its two directions; the other controls take any button.
    const auto hebel = [&](Tastenbefehl::Nummer links, Tastenbefehl::Nummer rechts) {
        // The middle button on a lever falls through both tests and does nothing.
        if (taste == Taste::Links)
            befehl(links);
        else if (taste == Taste::Rechts)
            befehl(rechts);
    };
    using namespace Tastenbefehl;
    switch (Funktion) {
    case LMLZBG:
        // The set-speed gauge shows only while the lamp is held; `ElementLosgelassen` clears it
        // even if the train has gone.
        fuehrerstand_.AFBSollAnzeigen = true;
        break;
    case SchalterFahrstufen:
        hebel(FahrstufeHoch, FahrstufeRunter);
        break;
    case SchalterFuehrerbremsventil:
        hebel(BremsventilLoesen, BremsventilAnziehen);
        break;
    case SchalterDynBremse:
        // This lever brakes more to the right, unlike the others.
        hebel(DynBremseRunter, DynBremseHoch);
        break;
    case SchalterZusatzbremse:
        hebel(ZusatzbremseHoch, ZusatzbremseRunter);
        break;
    case SchalterAFBGeschwindigkeit:
        hebel(AFBHoch, AFBRunter);
        break;
    case SchalterAFBEinAus:
        befehl(AFBEinAus);
        break;
    case SchalterMgBremse:
        befehl(MgBremse);
        break;
    case SchalterPZBWachsam:
    case SchalterSignum:
        befehl(PZBWachsam);
        break;
    case SchalterPZBFrei:
        befehl(PZBFrei);
        break;
    case SchalterPZBBefehl:
        // A click cannot repeat as a held key does: every press counts.
        zug->PZBBefehlDruecken();
        break;
    case SchalterSifa:
        zug->SifaDruecken();
        break;
    case SchalterHauptschalter:
        befehl(Hauptschalter);
        break;
    case SchalterMotorEinAus:
        befehl(Dieselmotor);
        break;
    case SchalterFahrtrichtung:
        hebel(FahrtrichtungVor, FahrtrichtungZurueck);
        break;
    case SchalterPfeife:
        bedienung.Pfeife = true;
        break;
    case SchalterSanden:
        befehl(Sand);
        break;
    case SchalterTueren:
        befehl(Tueren);
        break;
    case SchalterGlocke:
        // Each press toggles the bell, and the release decides whether it stays on.
        bedienung.Glocke = !bedienung.Glocke;
        break;
    case SchalterSchleuderschutzbremse:
        befehl(Schleuderschutzbremse);
        break;
    case SchalterLuefter:
        befehl(Luefter);
        break;
    default:
        break;
    }
}

// A function without a case here, such as the electric brake lever or the main switch, acts only
// on its press.
void FuehrerstandMaus::ElementLosgelassen(std::int32_t Funktion, Taste taste) {
    // The set-speed gauge goes back to the LZB whatever became of the train.
    if (Funktion == LMLZBG)
        fuehrerstand_.AFBSollAnzeigen = false;
    TFahrpult* fahrpult = fahrpult_.get();
    TZug* zug = fahrpult ? fahrpult->FahrpultZug() : nullptr;
    if (!zug)
        return;
    TTastenbefehle& befehle = fahrpult->Befehle();
    const TTastenEinstellungen einstellungen = fahrpult->TastenEinstellungen();
    const auto befehl = [&](Tastenbefehl::Nummer nummer) { befehle.Loslassen(*zug, einstellungen, nummer); };
    using namespace Tastenbefehl;
    switch (Funktion) {
    case SchalterFahrstufen:
        // The spring-back of an up/down controller, whichever button held it.
        befehl(FahrstufeHoch);
        break;
    case SchalterFuehrerbremsventil:
        if (taste == Taste::Links)
            befehl(BremsventilLoesen);
        else if (taste == Taste::Rechts)
            befehl(BremsventilAnziehen);
        break;
    case SchalterZusatzbremse:
        // Only the right button's braking is released; the left-button step stays as pressed.
        if (taste == Taste::Rechts)
            befehl(ZusatzbremseRunter);
        break;
    case SchalterPZBWachsam:
    case SchalterSignum:
        befehl(PZBWachsam);
        break;
    case SchalterPZBFrei:
        befehl(PZBFrei);
        break;
    case SchalterPZBBefehl:
        befehl(PZBBefehl);
        break;
    case SchalterSifa:
        befehl(Sifa);
        break;
    case SchalterPfeife:
        zug->Lok->Bedienung.Pfeife = false;
        break;
    case SchalterTueren:
        befehl(Tueren);
        break;
    case SchalterGlocke:
        // Without latching the bell rings while held; a press that switched it off leaves it off.
        if (!einstellungen.GlockeRastet)
            zug->Lok->Bedienung.Glocke = false;
        break;
    case SchalterSchleuderschutzbremse:
        befehl(Schleuderschutzbremse);
        break;
    default:
        break;
    }
}

// Returning true keeps the event from the panel. Events of other objects and of other types pass
// through untouched.
bool FuehrerstandMaus::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (objekt != &panel_)
        return false;
    switch (ereignis->type()) {
    case QEvent::MouseButtonPress:
    // The second press of a double click arrives as the double click; on a control it is a press.
    case QEvent::MouseButtonDblClick:
        return gedrueckt(static_cast<QMouseEvent&>(*ereignis));
    case QEvent::MouseButtonRelease:
        return losgelassen(static_cast<QMouseEvent&>(*ereignis));
    case QEvent::MouseMove:
        return bewegt(static_cast<QMouseEvent&>(*ereignis));
    case QEvent::Wheel:
        return rad(static_cast<const QWheelEvent&>(*ereignis));
    case QEvent::ToolTip:
        return hinweisZeigen(*ereignis);
    default:
        return false;
    }
}

// The order of checks is control first, then pedal, then forwarding. A second press of the same
// button overwrites the recorded function, which fits the double click that arrives as a second
// press.
bool FuehrerstandMaus::gedrueckt(QMouseEvent& ereignis) {
    const std::optional<Taste> taste = tasteVon(ereignis.button());
    const QPoint punkt = ereignis.position().toPoint();
    if (taste) {
        std::int32_t& presse = gedrueckt_[std::size_t(*taste)];
        if (const TLeuchte* element = BedienelementBei(punkt.x(), punkt.y())) {
            presse = element->FFunktion;
            ElementGedrueckt(presse, *taste);
            return true;
        }
        if (*taste == Taste::Mitte) {
            if (TZug* zug = fahrenderZug()) {
                presse = kPedal;
                zug->SifaDruecken();
                return true;
            }
        }
    }
    // The target is chosen only for the first press not taken by the cab, so a drag that began on
    // the view below keeps going there even over another widget.
    if (!weitergabe_)
        weitergabe_ = widgetDarunter(punkt);
    return weitergeben(ereignis, weitergabe_);
}

bool FuehrerstandMaus::losgelassen(QMouseEvent& ereignis) {
    const std::optional<Taste> taste = tasteVon(ereignis.button());
    if (taste) {
        std::int32_t& presse = gedrueckt_[std::size_t(*taste)];
        // The slot is cleared before the handler runs, so a repeated or stray release cannot work
        // the control twice.
        const std::int32_t funktion = presse;
        presse = kKeinePresse;
        if (funktion == kPedal) {
            if (TZug* zug = fahrenderZug())
                zug->SifaLoslassen();
            // The pedal's release is taken even when the ride has ended, so it never reaches the
            // view below.
            return true;
        }
        if (funktion != kKeinePresse) {
            ElementLosgelassen(funktion, *taste);
            return true;
        }
    }
    const bool weitergegeben = weitergeben(ereignis, weitergabe_);
    // On a release Qt's `buttons()` no longer includes the released button. The target is
    // therefore kept until the last held button goes up.
    if (ereignis.buttons() == Qt::NoButton)
        weitergabe_ = nullptr;
    return weitergegeben;
}

bool FuehrerstandMaus::bewegt(QMouseEvent& ereignis) {
    const QPoint punkt = ereignis.position().toPoint();
    // This runs on every move, but a move reaches the panel without a held button only if the
    // panel tracks the mouse.
    const bool hand = BedienelementBei(punkt.x(), punkt.y()) != nullptr;
    // Only on a change: every move would otherwise ask the window system for the cursor again.
    if (hand != (panel_.cursor().shape() == Qt::PointingHandCursor)) {
        if (hand)
            panel_.setCursor(Qt::PointingHandCursor);
        else
            panel_.unsetCursor();
    }
    // Moves are forwarded only while a button is held, which is the dragging that turns the
    // camera. Without a target the move stays with the panel.
    return ereignis.buttons() != Qt::NoButton && weitergeben(ereignis, weitergabe_);
}

bool FuehrerstandMaus::rad(const QWheelEvent& ereignis) {
    TZug* zug = fahrenderZug();
    const int schritte = ereignis.angleDelta().y();
    // Returning false lets the panel itself receive the wheel event when no ride runs.
    if (!zug || schritte == 0)
        return false;
    // A turn back the other way starts afresh rather than first paying off the rest.
    if ((radRest_ > 0 && schritte < 0) || (radRest_ < 0 && schritte > 0))
        radRest_ = 0;
    // For example, a touchpad sending 40 three times reaches 120 and gives one step up with a rest
    // of 0. A turn of 300 gives two steps and keeps 60, and a following -50 first clears those 60.
    radRest_ += schritte;
    for (; radRest_ >= kRadschritt; radRest_ -= kRadschritt)
        zug->Lok->FahrstufeHoch();
    for (; radRest_ <= -kRadschritt; radRest_ += kRadschritt)
        zug->Lok->FahrstufeRunter();
    return true;
}

bool FuehrerstandMaus::hinweisZeigen(const QEvent& ereignis) {
    const auto& hilfe = static_cast<const QHelpEvent&>(ereignis);
    // `Reihenfolge` holds every element, not only the controls, so labels and gauges can show
    // hints too.
    const auto& elemente = fuehrerstand_.Stand().Reihenfolge;
    for (auto it = elemente.rbegin(); it != elemente.rend(); ++it)
        if (enthaelt(**it, hilfe.x(), hilfe.y())) {
            // An empty hint on the topmost element hides any tooltip rather than showing the hint
            // of an element beneath it. The event is taken either way.
            if ((*it)->Hinweis.empty())
                break;
            QToolTip::showText(hilfe.globalPos(), QString::fromStdString((*it)->Hinweis), &panel_);
            return true;
        }
    QToolTip::hideText();
    return true;
}

QWidget* FuehrerstandMaus::widgetDarunter(QPoint punkt) const {
    QWidget* eltern = panel_.parentWidget();
    if (!eltern)
        return nullptr;
    const QPoint imEltern = panel_.mapToParent(punkt);
    // Siblings are stacked in the order of the parent's children: those before the panel lie beneath it.
    const QObjectList& kinder = eltern->children();
    const auto panelStelle = std::find(kinder.begin(), kinder.end(), &panel_);
    // The reverse iterator built from the panel's position starts at the sibling just before the
    // panel, which lies directly beneath it.
    for (auto it = std::make_reverse_iterator(panelStelle); it != kinder.rend(); ++it) {
        QWidget* kind = qobject_cast<QWidget*>(*it);
        if (!kind || kind->isWindow() || !kind->isVisible() || !kind->geometry().contains(imEltern))
            continue;
        // The deepest child at the point gets the event, or the sibling itself when it has no
        // child there.
        QWidget* tiefer = kind->childAt(kind->mapFromParent(imEltern));
        return tiefer ? tiefer : kind;
    }
    return nullptr;
}

bool FuehrerstandMaus::weitergeben(const QMouseEvent& ereignis, QWidget* ziel) {
    if (!ziel)
        return false;
    // The point goes through global coordinates because the target is a sibling's descendant, not
    // a child of the panel. The copy keeps the button, held buttons, modifiers and device, and
    // `sendEvent` delivers it at once.
    const QPointF lokal = ziel->mapFromGlobal(panel_.mapToGlobal(ereignis.position()));
    QMouseEvent kopie(ereignis.type(), lokal, ereignis.scenePosition(), ereignis.globalPosition(),
                      ereignis.button(), ereignis.buttons(), ereignis.modifiers(), ereignis.pointingDevice());
    QCoreApplication::sendEvent(ziel, &kopie);
    return true;
}

} // namespace tavo
