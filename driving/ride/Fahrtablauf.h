#pragma once

#include <QObject>

namespace tavo {

class Fahrbetrieb;
class ScreenSaver;
class TFormAuswahlMeinZug;
class TFormDiagramm;
class THauptform;
class TTastenbefehle;
class TZug;
struct Einstellungswerte;

// A ride from the choice of the train to its evaluation: the start with its level, the driving record
// and its end record, the evaluation when the driven train leaves the simulation or the ride is broken
// off, and a new timetable on the same route. It works the main window's ride commands, and it is told
// by the frame when the driven train has left.
class TFahrtablauf : public QObject {
    Q_OBJECT
public:
    struct Anschluesse {
        THauptform& hauptform;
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
    void Autopilot1Click();

    // The end record of the recorded train; the file is closed. Errors leave the record as it is.
    void FahrtenschreiberAbschliessen();
    // Pauses, computes the evaluation from the closed record and shows it; the ride has no driven train
    // afterwards.
    void FahrtAuswerten();
    // The frame took the driven train out of the simulation: its run is evaluated once per ride.
    void MeinZugAusgeschieden(TZug& zug);

private:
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
