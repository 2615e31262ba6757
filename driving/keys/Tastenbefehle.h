#pragma once

#include "driving/keys/Tastaturbelegung.h"
#include "platform/DateTime.h"

#include <array>
#include <cstdint>
#include <functional>

// The driving commands from the keyboard: every key pressed or released is compared with the key table
// and carried out on the driven train by the commands that carry it.
namespace tavo {

class TSimulation;
class TZug;

// The keys in force: command number -> virtual-key code, and the two latching switches of the settings.
struct TTastenEinstellungen {
    Tastenbelegung Belegung{};
    bool PZBBefehlRastet = true;
    bool GlockeRastet = true;
};

// The code with the number pad's navigation keys read as its digits, so that the pad drives the same
// with Num Lock off.
std::uint16_t NavigationsTasteUmsetzen(std::uint16_t taste);

// What two commands need of the view: the whistle sounds only while the own train is in view, the
// signal zoom works only from the own cab.
class TFahrpultAnsicht {
public:
    virtual ~TFahrpultAnsicht() = default;
    virtual bool ImEigenenFuehrerstand() const = 0;
    // The own cab, the own train from outside or its end.
    virtual bool EigenerZugImBlick() const = 0;
    // Looks at the next signal ahead of the driven train, or back through the cab.
    virtual void SignalZoom(bool an) = 0;
};

class TTastenbefehle {
public:
    // `echtzeit` is the wall clock: how long the brake-valve key is held counts in real time, whatever
    // the simulated clock does. The simulation gives the brake valve's key layout and hears of the
    // engine switched on or off.
    TTastenbefehle(TFahrpultAnsicht& ansicht, TSimulation& simulation, std::function<TDateTime()> echtzeit);

    // A held key repeats its press (`wiederholung`), so the stepping commands repeat. The switches and
    // buttons act on a fresh press only: a held key would toggle them at the repeat rate and leave them in
    // a random state, and the protection counts each press of its buttons. X11 also repeats the release:
    // such releases are dropped, or a held pedal would count as let go and pressed again at the repeat
    // rate.
    void Gedrueckt(TZug& zug, const TTastenEinstellungen& einstellungen, std::uint16_t taste,
                   bool wiederholung = false);
    void Losgelassen(TZug& zug, const TTastenEinstellungen& einstellungen, std::uint16_t taste,
                     bool wiederholung);

    // The brake-valve key, also worked by the mouse on the cab's valve: from the last service position the
    // valve goes to emergency only when the key was held for more than half a second.
    void BremsventilDruecken(TZug& zug);
    void BremsventilLoslassen(TZug& zug);

    // One command by its number, pressed or let go as its key would be; the cab's mouse controls work
    // the same commands.
    void Druecken(TZug& zug, const TTastenEinstellungen& einstellungen, Tastenbefehl::Nummer befehl);
    void Loslassen(TZug& zug, const TTastenEinstellungen& einstellungen, Tastenbefehl::Nummer befehl);

    // A new ride starts with no brake-valve press pending.
    void BremsventilZuruecksetzen() { bremsventilDruckbeginn_ = 0; }

private:
    TFahrpultAnsicht& ansicht_;
    TSimulation& simulation_;
    std::function<TDateTime()> echtzeit_;
    // When a press in the last service position began; 0 none pending.
    TDateTime bremsventilDruckbeginn_ = 0;
};

} // namespace tavo
