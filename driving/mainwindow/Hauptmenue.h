#pragma once

#include "driving/common/Fahrt.h"

#include <array>
#include <string>
#include <unordered_map>

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;
class QObject;

// The main window's menu with every command of the program, and which of them the ride's phase allows.
// The parts of the program that carry the commands out connect the items they are handed; the menu
// itself only builds them, enables them and keeps their checks as the ride's state says. A check is
// never the state itself: a command reads and changes the ride, and the menu shows the ride.
namespace tavo {

class Hauptmenue {
public:
    // Built into `leiste`, its checks showing `fahrt`; the item groups belong to `eigentuemer`.
    Hauptmenue(QMenuBar& leiste, QObject& eigentuemer, const Fahrt& fahrt);

    // The items a phase allows, each menu with the items of its own: a disabled menu's items are
    // disabled too, so that their shortcuts do nothing either.
    void phaseFreigeben(Fahrtphase phase);
    // An item's own permission, within its menu's.
    void freigeben(QAction* aktion, bool frei);
    // Every check as the ride has it: after each change of the ride, and after each click on a check
    // item, which Qt ticks or unticks before the command has decided whether the ride changes.
    void fahrtZeigen();
    // The recent routes under both "Letzte Dateien" menus; an empty one opens the route dialog.
    void letzteStreckenBeschriften(const std::array<std::string, 4>& strecken);
    const std::array<QMenu*, 5>& menues() const { return menues_; }

    QMenu* Strecke1;
    QAction* ffnenimVollbildmodus1;
    QAction* ffnen2;
    QAction* Beenden2;
    QMenu* LetzteDateienVollbild;
    std::array<QAction*, 4> V;
    QMenu* LetzteDateienFenster;
    std::array<QAction*, 4> F;

    QMenu* Fahrplan1;
    QAction* FahrplanOeffnen;
    QAction* Bearbeiten1;
    QAction* Readmenocheinmaleinblenden1;

    QMenu* Simulation1;
    QAction* StartmitFahrschulAssistent1;
    QAction* StartFenster1;
    QAction* Pause1;
    QAction* Stop1;
    QAction* NeuenFahrplanStarten;
    QActionGroup* Stufen;
    QAction* ProfiModus1;
    QAction* FortgeschrittenenModus1;
    QAction* AnfaengerModus1;
    QAction* Bremsekomplettentlften1;
    QAction* Zeitraffer10x1;
    QAction* ZeitsprungbisAbfahrt1;
    QAction* Einstellungen1;

    QMenu* Extras1;
    QAction* Autopilot1;
    QAction* ReinerStreckenblick1;
    QAction* Menuausblenden1;
    QActionGroup* Betrachterstandorte;
    QAction* BetrachterstandortFuehrerstand1;
    QAction* BetrachterstandortAussenansicht1;
    QAction* BetrachterstandortZugende1;
    QAction* BetrachterstandortStreckenpunkt1;
    QAction* AndererZug1;
    QAction* HilfefensterBuchfahrplan1;
    QAction* Schummelfenster1;
    QAction* HilfefensterFahrtinfos1;
    QAction* Bildfahrplan1;
    QAction* Readmenocheinmaleinblenden2;
    QAction* BuchfahrplanDrucken1;

    QMenu* Hilfe1;
    QAction* SchnellEinstieg1;
    QAction* Dokumentation1;
    QAction* Tastaturbelegung1;
    QAction* WarumFaehrtDerZugNicht1;
    QAction* Info1;

private:
    void freigabenAnwenden();
    QAction* standortPunkt(Betrachterstandort standort) const;
    QAction* stufenPunkt(Fahrtstufe stufe) const;

    const Fahrt& fahrt_;
    std::array<QMenu*, 5> menues_;
    std::unordered_map<QAction*, bool> freigaben_;
};

} // namespace tavo
