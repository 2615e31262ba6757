#pragma once

#include "driving/common/FahrbetriebAnschluesse.h"
#include "driving/common/Fahrt.h"

#include <QObject>

#include <array>

class QAction;
class QMenu;

namespace tavo {

class Fahrbetrieb;
class ScreenSaver;
class TFormAuswahlMeinZug;
class TFormDiagramm;
class TSimulation;
class TTastenbefehle;
class TZug;
struct Einstellungswerte;

// A ride from the choice of the train to its evaluation: the start with its level, the driving record
// and its end record, the train taken over, the pause, the autopilot, time-lapse and the time jump, the
// evaluation when the driven train leaves the simulation or the ride is broken off, and a new timetable on
// the same route. It moves the ride's phase as routes and timetables are opened, and holds the settings
// file's writes while a ride is under way.
class TFahrtablauf : public QObject, public FahrbetriebBeobachter, public Fahrtbeobachter {
    Q_OBJECT
public:
    // The items of the ride's commands, and the menus whose opening holds the simulation.
    struct Aktionen {
        QAction& StartFenster1;
        QAction& Pause1;
        QAction& Stop1;
        QAction& NeuenFahrplanStarten;
        QAction& ProfiModus1;
        QAction& FortgeschrittenenModus1;
        QAction& AnfaengerModus1;
        QAction& Zeitraffer10x1;
        QAction& ZeitsprungbisAbfahrt1;
        QAction& Autopilot1;
        const std::array<QMenu*, 5>& menues;
    };
    struct Anschluesse {
        Aktionen aktionen;
        Fahrt& fahrt;
        TSimulation& simulation;
        Fahrbetrieb& betrieb;
        Einstellungswerte& einstellungen;
        ScreenSaver& bildschirmschoner;
        TFormAuswahlMeinZug& auswahl;
        TFormDiagramm& bewertung;
        // The keys' pending brake-valve press belongs to the ride before.
        TTastenbefehle& tasten;
    };

    explicit TFahrtablauf(Anschluesse anschluesse);

    // With `MitAuswahl` the user chooses the train; without, the first train of the timetable is driven.
    void FahrtStarten(bool MitAuswahl);
    // "&Abbruch...": asks, then evaluates a ride that has not been evaluated yet and frees the trains.
    void Stop1Click();
    // "&Neuen Fahrplan auf dieser Strecke starten...": asks, ends the ride and its trains, sets the route
    // back and lets the user choose the next timetable.
    void NeuenFahrplanStartenClick();
    // "Auto&pilot": switches the driver's choice and the driven train with it; without a driven train it
    // does nothing.
    void Autopilot1Click();

    // The train becomes the driven one, driven by the user from its cab: at a ride's start, when the user
    // takes over another train and after a timetable action changed the driven train's composition. The
    // train driven so far runs on under the autopilot; the view goes to the new train's cab, whose panel,
    // sounds and windows follow it; the autopilot and the pure route view are off.
    void ZugUebernehmen(TZug& zug);

    // The end record of the recorded train; the file is closed. Errors leave the record as it is.
    void FahrtenschreiberAbschliessen();
    // Pauses, computes the evaluation from the closed record and shows it; the ride has no driven train
    // afterwards.
    void FahrtAuswerten();
    // The settings window was closed: the brake valve works by the layout the keys now follow.
    void EinstellungenUebernehmen();

    // The opened route and timetable set the phase; a driven train that left the simulation under the
    // driver's eyes is evaluated once per ride; one whose composition changed is taken over again.
    void zuegeGeleert() override;
    void streckeGeladen() override;
    void fahrplanGeladen() override;
    void meinZugAusgeschieden(TZug& zug) override;
    void meinZugUmgebildet(TZug& zug) override;

    // The driven train writes its distance at every element end; while a ride is under way that stays
    // in memory, and the file gets it when the ride ends.
    void fahrtGeaendert(Fahrtphase vorher) override;

private:
    // A pause holds the simulated clock; the time it lasted is taken out of it afterwards.
    void Pause1Click();
    void Zeitraffer10x1Click();
    void ZeitsprungbisAbfahrt1Click();
    // The simulation stands still while a menu is open; moving from one menu to the next is one stay.
    void menuGeoeffnet();
    void menuGeschlossen();
    void pausieren();
    void bewertungZeigen();
    bool bewertungOffen() const;
    void streckeZuruecksetzen();

    Anschluesse an_;
    int offeneMenues_ = 0;
    bool menuPause_ = false;
};

} // namespace tavo
