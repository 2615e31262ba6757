#pragma once

#include "driving/cab/FuehrerstandMaus.h"
#include "driving/keys/Tastenbefehle.h"

#include "platform/DateTime.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <set>

class QAction;
class QKeyEvent;
class QWidget;

namespace tavo {

class Fahrbetrieb;
class Fahrt;
class TSimulation;
struct Einstellungswerte;

// The keyboard of the main window: during a ride with a driven train every key goes through the key
// table to the driving commands, and Esc pauses; the function keys stand in for the menu's shortcuts
// while the menu is hidden. It watches the main window's keys before any of its children does, so the
// 3D view taking the focus changes nothing. The cab's mouse controls work through it too.
class TFahrpulttasten : public QObject, public TFahrpultAnsicht, public TFahrpult {
    Q_OBJECT
public:
    // The items the function keys stand in for while the menu is hidden, and Esc's pause.
    struct Aktionen {
        QAction& Pause1;
        QAction& Autopilot1;
        QAction& ReinerStreckenblick1;
        QAction& Zeitraffer10x1;
        QAction& ZeitsprungbisAbfahrt1;
        QAction& HilfefensterBuchfahrplan1;
        QAction& Schummelfenster1;
        QAction& HilfefensterFahrtinfos1;
    };
    struct Anschluesse {
        // The window whose keys these are.
        QWidget& hauptfenster;
        Aktionen aktionen;
        // F6 gives a hidden menu back.
        Fahrt& fahrt;
        Fahrbetrieb& betrieb;
        const Einstellungswerte& einstellungen;
        TSimulation& simulation;
        // The wall clock that times a held brake-valve key.
        std::function<TDateTime()> echtzeit;
    };

    explicit TFahrpulttasten(Anschluesse anschluesse);

    TTastenbefehle& befehle() { return befehle_; }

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

    Anschluesse an_;
    TTastenbefehle befehle_;
    std::set<std::uint16_t> gehalten_;
};

} // namespace tavo
