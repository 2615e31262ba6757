#pragma once

#include "driving/common/Anmeldung.h"
#include "driving/common/Einstellungswerte.h"
#include "driving/common/FahrbetriebAnschluesse.h"
#include "driving/common/Fahrt.h"
#include "driving/mainwindow/Streckenbefehle.h"
#include "model/train/Simulation.h"
#include "platform/DateTime.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace tavo {

class Bildtaktgeber;
class DateiAuswahl;
class DocumentOpener;
class Fahrbetrieb;
class Ladeanzeige;
class QtBildtaktgeber;
class QtBuchfahrplanzeichner;
class ScreenSaver;
class SoundOutput;
class TAnsichtsmenue;
class TBildfahrplanNachfuehrung;
class TFahrpulttasten;
class TFahrschulstart;
class TFahrtablauf;
class TFahrtfenster;
class TFormAssistent;
class TFormAuswahlMeinZug;
class TFormBefehlsformular;
class TFormBildfahrplan;
class TFormDiagramm;
class TFormEinstellungen;
class TFormLadeInfo;
class TFuehrerstandSounds;
class THauptform;
class TaktHaltendeDialoge;

// The program's owner: the running simulation with the ride's state, the windows the program starts with,
// and the parts that carry the menu's commands out, each handed the items it connects and what it works
// on. It registers who hears the frame's and the ride's news and who answers the windows' callbacks;
// each registration is kept with the object it reaches and ends before that object goes, so the order
// of the members below decides nothing of it. The main window's first showing applies the settings'
// defaults, once every window exists; message boxes hold the frames.
class Programm {
public:
    // `dateiAuswahl`: the open dialogs of routes and timetables; none for Qt's own. `uhr`: the local time
    // the simulation runs on; none for the program's own. `klangausgabe`: where the cab sounds play; none
    // for a silent output. `fahrplaneditor`: makes the timetable editor, none where "&Fahrplaneditor..."
    // is not needed.
    Programm(const std::filesystem::path& programmverzeichnis, DocumentOpener& dokumente,
             ScreenSaver& bildschirmschoner, DateiAuswahl* dateiAuswahl = nullptr,
             std::function<TDateTime()> uhr = {}, SoundOutput* klangausgabe = nullptr,
             const FahrplaneditorAnlegen& fahrplaneditor = {});
    ~Programm();
    Programm(const Programm&) = delete;
    Programm& operator=(const Programm&) = delete;

    Einstellungswerte& einstellungen() { return einstellungen_; }
    Fahrt& fahrt() { return fahrt_; }
    THauptform& Hauptform() { return *hauptform_; }
    TFormEinstellungen& FormEinstellungen() { return *formEinstellungen_; }
    TFormBefehlsformular& FormBefehlsformular() { return *formBefehlsformular_; }
    TFormLadeInfo& FormLadeInfo() { return *formLadeInfo_; }
    TFormAuswahlMeinZug& FormAuswahlMeinZug() { return *formAuswahlMeinZug_; }
    Fahrbetrieb& fahrbetrieb() { return *fahrbetrieb_; }
    TFahrtablauf& Fahrtablauf() { return *fahrtablauf_; }
    TFahrpulttasten& Fahrpulttasten() { return *fahrpulttasten_; }
    TFormDiagramm& FormDiagramm() { return *formDiagramm_; }
    TFormBildfahrplan& FormBildfahrplan() { return *formBildfahrplan_; }
    TFahrtfenster& Fahrtfenster() { return *fahrtfenster_; }
    TStreckenbefehle& Streckenbefehle() { return *streckenbefehle_; }
    TFuehrerstandSounds& Sounds() { return *sounds_; }
    TFormAssistent& FormAssistent() { return *formAssistent_; }
    // The frame's news as every window registered for them hears them.
    FahrbetriebBeobachter& Nachrichten() { return nachrichten_; }
    Bildtaktgeber& taktgeber();

private:
    void befehleAnlegen(DocumentOpener& dokumente, ScreenSaver& bildschirmschoner,
                        Fahrplaneditor fahrplaneditor);
    void betriebAnschliessen();
    void beobachterAnmelden();

    // The running simulation and the ride live as long as the program's windows, which reach them.
    TSimulation simulation_;
    Einstellungswerte einstellungen_;
    Fahrt fahrt_;
    FahrbetriebNachrichten nachrichten_;
    Angemeldet<THauptform> hauptform_;
    // The main window's dialog: it goes before the main window.
    Angemeldet<TFormEinstellungen> formEinstellungen_;
    std::unique_ptr<TFormBefehlsformular> formBefehlsformular_;
    std::unique_ptr<TFormLadeInfo> formLadeInfo_;
    std::unique_ptr<TFormAuswahlMeinZug> formAuswahlMeinZug_;
    std::unique_ptr<TFormDiagramm> formDiagramm_;
    std::unique_ptr<TFormBildfahrplan> formBildfahrplan_;
    std::unique_ptr<TFormAssistent> formAssistent_;

    std::unique_ptr<DateiAuswahl> eigeneDateiAuswahl_;
    std::unique_ptr<Ladeanzeige> ladeanzeige_;
    std::unique_ptr<QtBildtaktgeber> taktgeber_;
    std::unique_ptr<QtBuchfahrplanzeichner> buchfahrplaene_;
    std::unique_ptr<SoundOutput> eigeneKlangausgabe_;
    std::unique_ptr<TFuehrerstandSounds> sounds_;
    Angemeldet<TFahrpulttasten> fahrpulttasten_;
    Angemeldet<TFahrtablauf> fahrtablauf_;
    Angemeldet<TFahrtfenster> fahrtfenster_;
    Angemeldet<TAnsichtsmenue> ansichtsmenue_;
    Angemeldet<TStreckenbefehle> streckenbefehle_;
    std::unique_ptr<TFahrschulstart> fahrschulstart_;
    Angemeldet<TBildfahrplanNachfuehrung> bildfahrplanNachfuehrung_;
    // The running simulation goes first, while everything it tells is still there.
    Angemeldet<Fahrbetrieb> fahrbetrieb_;
    Angemeldet<TaktHaltendeDialoge> taktHaltendeDialoge_;
};

} // namespace tavo
