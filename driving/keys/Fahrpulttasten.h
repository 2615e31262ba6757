#pragma once

#include "driving/cab/FuehrerstandMaus.h"
#include "driving/keys/Tastenbefehle.h"

#include "platform/DateTime.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <set>

class QKeyEvent;

namespace tavo {

class THauptform;

// The keyboard of the main window: during a ride with a driven train every key goes through the key
// table to the driving commands, and Esc pauses; the function keys stand in for the menu's shortcuts
// while the menu is hidden. It watches the main window's keys before any of its children does, so the
// 3D view taking the focus changes nothing. The cab's mouse controls work through it too.
class TFahrpulttasten : public QObject, public TFahrpultAnsicht, public TFahrpult {
    Q_OBJECT
public:
    // `echtzeit` is the wall clock that times a held brake-valve key.
    TFahrpulttasten(THauptform& hauptform, std::function<TDateTime()> echtzeit);

    TTastenbefehle& befehle() { return befehle_; }

    // The zoom toward the next signal is the camera's: it is told here when the key asks for it.
    std::function<void(bool an)> signalZoom;

    bool ImEigenenFuehrerstand() const override;
    bool EigenerZugImBlick() const override;
    void SignalZoom(bool an) override;

    TZug* FahrpultZug() const override;
    bool FahrtLaeuftGerade() const override;
    TTastenbefehle& Befehle() override { return befehle_; }
    TTastenEinstellungen TastenEinstellungen() const override;

protected:
    bool eventFilter(QObject* objekt, QEvent* event) override;

private:
    bool gedrueckt(const QKeyEvent& event);
    bool losgelassen(const QKeyEvent& event);
    bool festeTaste(std::uint16_t taste, bool strg);
    // Keys still held when the window loses the focus send no release; they are let go here, or the
    // pedal and the whistle would stay held and the next brake tap would count as a long hold.
    void alleLoslassen();
    bool fahrpultAktiv() const;

    THauptform& hauptform_;
    TTastenbefehle befehle_;
    std::set<std::uint16_t> gehalten_;
};

} // namespace tavo
