/*
 * Filters the main window's key events: while a ride runs with a driven train, each press and
 * release goes to the driving commands with the current key settings, and a set of held keys tells
 * a repeat from a first press. Esc and the function keys trigger menu items; the function keys do
 * so only while the menu is hidden. Losing the window focus lets every held key go. The cab's view
 * questions are answered from the ride and the driving operation.
 */
#include "driving/mainwindow/Fahrpulttasten.h"

#include "driving/common/Einstellungswerte.h"
#include "driving/common/Fahrt.h"
#include "driving/frame/Fahrbetrieb.h"
#include "driving/keys/Tastencode.h"

#include <QAction>
#include <QWidget>

#include <QKeyEvent>

namespace tavo {
namespace {

// Virtual-key codes of the fixed keys.
constexpr std::uint16_t kEsc = 27;
constexpr std::uint16_t kF2 = 113;
constexpr std::uint16_t kF3 = 114;
constexpr std::uint16_t kF4 = 115;
constexpr std::uint16_t kF6 = 117;
constexpr std::uint16_t kF7 = 118;
constexpr std::uint16_t kF8 = 119;
constexpr std::uint16_t kF9 = 120;
constexpr std::uint16_t kF10 = 121;
constexpr std::uint16_t kF11 = 122;

// The settings are read again on each call, so a change made in the settings window counts from
// the next key.
TTastenEinstellungen tastenEinstellungen(const Einstellungswerte& werte) {
    return {werte.Tastenbelegung, werte.CheckBoxPZBBefehlRastet, werte.CheckBoxGlockeRastet};
}

} // namespace

// `befehle_` reads `an_.simulation` and `an_.echtzeit`, so `an_` must stay declared before it.
TFahrpulttasten::TFahrpulttasten(Anschluesse anschluesse)
    : an_(std::move(anschluesse)), befehle_(*this, an_.simulation, an_.echtzeit) {
    an_.hauptfenster.installEventFilter(this);
}

bool TFahrpulttasten::ImEigenenFuehrerstand() const {
    return an_.fahrt.imEigenenFuehrerstand();
}

bool TFahrpulttasten::EigenerZugImBlick() const {
    return an_.fahrt.eigenerZugImBlick();
}

// The zoom toward the next signal is the camera's.
void TFahrpulttasten::SignalZoom(bool an) {
    an_.betrieb.SignalZoom(an);
}

TZug* TFahrpulttasten::FahrpultZug() const {
    return an_.betrieb.MeinZug();
}

bool TFahrpulttasten::FahrtLaeuftGerade() const {
    return an_.fahrt.laeuft();
}

TTastenEinstellungen TFahrpulttasten::TastenEinstellungen() const {
    return tastenEinstellungen(an_.einstellungen);
}

bool TFahrpulttasten::fahrpultAktiv() const {
    // Each path that dereferences `MeinZug()` checks this first.
    return an_.fahrt.laeuft() && an_.betrieb.MeinZug();
}

bool TFahrpulttasten::eventFilter(QObject* objekt, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        // Returning true consumes the key, so the window does not handle it as well.
        return gedrueckt(static_cast<const QKeyEvent&>(*event));
    case QEvent::KeyRelease:
        return losgelassen(static_cast<const QKeyEvent&>(*event));
    case QEvent::WindowDeactivate:
        // Falls through to the base filter, so the deactivation still reaches the window.
        alleLoslassen();
        break;
    default:
        break;
    }
    return QObject::eventFilter(objekt, event);
}

bool TFahrpulttasten::gedrueckt(const QKeyEvent& event) {
    const std::uint16_t taste = VirtuellerTastencode(event);
    // A key without a code is left to the window.
    if (taste == 0)
        return false;
    bool behandelt = false;
    if (fahrpultAktiv()) {
        // A key still in the set counts as a repeat even without the auto-repeat flag. A first
        // press finds count 0 and gives false; a held key's repeats give true.
        const bool wiederholung = event.isAutoRepeat() || gehalten_.count(taste) != 0;
        gehalten_.insert(taste);
        befehle_.Gedrueckt(*an_.betrieb.MeinZug(), tastenEinstellungen(an_.einstellungen), taste,
                           wiederholung);
        behandelt = true;
    }
    // A repeated Esc or function key would switch its item again and again.
    if (!event.isAutoRepeat())
        behandelt = festeTaste(taste, event.modifiers().testFlag(Qt::ControlModifier)) || behandelt;
    return behandelt;
}

bool TFahrpulttasten::losgelassen(const QKeyEvent& event) {
    // X11 sends a release before every repeated press; the key is still held.
    if (event.isAutoRepeat())
        return true;
    const std::uint16_t taste = VirtuellerTastencode(event);
    // A key whose press was never recorded sends no release. A key held when the ride stops is
    // still erased here, and no release is sent for it.
    if (taste == 0 || gehalten_.erase(taste) == 0 || !fahrpultAktiv())
        return false;
    befehle_.Losgelassen(*an_.betrieb.MeinZug(), tastenEinstellungen(an_.einstellungen), taste, false);
    return true;
}

void TFahrpulttasten::alleLoslassen() {
    // The moved-from set is cleared, so it is empty even when the ride is no longer active.
    const std::set<std::uint16_t> gehalten = std::move(gehalten_);
    gehalten_.clear();
    if (!fahrpultAktiv())
        return;
    for (const std::uint16_t taste : gehalten)
        befehle_.Losgelassen(*an_.betrieb.MeinZug(), tastenEinstellungen(an_.einstellungen), taste, false);
}

bool TFahrpulttasten::festeTaste(std::uint16_t taste, bool strg) {
    const Aktionen& h = an_.aktionen;
    const auto ausloesen = [](QAction& aktion) {
        aktion.trigger();
        return true;
    };
    // With the menu shown, the function keys are its items' shortcuts and never arrive here.
    const bool menuVersteckt = an_.fahrt.menueAusgeblendet();
    // Esc pauses in every active ride; F2, F3, F4, F9 and F11 also need the menu hidden.
    if (fahrpultAktiv()) {
        if (taste == kEsc)
            return ausloesen(h.Pause1);
        if (menuVersteckt) {
            switch (taste) {
            case kF2:
                return ausloesen(h.Pause1);
            case kF3:
                return ausloesen(h.Autopilot1);
            case kF4:
                return ausloesen(h.ReinerStreckenblick1);
            case kF9:
                return ausloesen(h.Zeitraffer10x1);
            case kF11:
                return ausloesen(h.ZeitsprungbisAbfahrt1);
            default:
                break;
            }
        }
    }
    // F6, F7, F8 and F10 work without a ride, but only while the menu is hidden.
    if (!menuVersteckt)
        return false;
    switch (taste) {
    case kF6:
        an_.fahrt.setMenueAusgeblendet(false);
        return true;
    case kF7:
        return ausloesen(h.HilfefensterBuchfahrplan1);
    case kF8:
        // Without Ctrl, F8 returns false and the key is left to the window.
        return strg && ausloesen(h.Schummelfenster1);
    case kF10:
        return ausloesen(h.HilfefensterFahrtinfos1);
    default:
        return false;
    }
}

} // namespace tavo
