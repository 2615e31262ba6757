#pragma once

#include "driving/settings/Einstellungswerte.h"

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
class TFuehrerstandSounds;
class TaktHaltendeDialoge;
class UserDialogs;
class TFahrpulttasten;
class TFahrtablauf;
class TFahrtfenster;
class TFormAssistent;
class TFormAuswahlMeinZug;
class TFormBefehlsformular;
class TFormBildfahrplan;
class TFormDiagramm;
class TFormEinstellungen;
class TFormLadeInfo;
class THauptform;

// The windows the program starts with, created in the order the program relies on: the main window
// first (it touches no other window while it is made), then the windows that may refer to it. The main
// window's first showing applies the settings' defaults, once all of them exist. Then the running
// simulation behind the main window, with the frame timer, and message boxes that hold the frames.
class Programm {
public:
    // `dateiAuswahl`: the open dialogs of routes and timetables; none for Qt's own. `uhr`: the local time
    // the simulation runs on; none for the program's own. `klangausgabe`: where the cab sounds play; none
    // for a silent output.
    Programm(const std::filesystem::path& programmverzeichnis, DocumentOpener& dokumente,
             ScreenSaver& bildschirmschoner, DateiAuswahl* dateiAuswahl = nullptr,
             std::function<TDateTime()> uhr = {}, SoundOutput* klangausgabe = nullptr);
    ~Programm();
    Programm(const Programm&) = delete;
    Programm& operator=(const Programm&) = delete;

    Einstellungswerte& einstellungen() { return einstellungen_; }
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
    TFuehrerstandSounds& Sounds() { return *sounds_; }
    TFormAssistent& FormAssistent() { return *formAssistent_; }
    Bildtaktgeber& taktgeber();

private:
    // The running simulation lives as long as the program's windows, which reach it.
    TSimulation simulation_;
    Einstellungswerte einstellungen_;
    std::unique_ptr<THauptform> hauptform_;
    std::unique_ptr<TFormEinstellungen> formEinstellungen_;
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
    std::unique_ptr<Fahrbetrieb> fahrbetrieb_;
    std::unique_ptr<TFahrpulttasten> fahrpulttasten_;
    std::unique_ptr<TFahrtablauf> fahrtablauf_;
    std::unique_ptr<TFahrtfenster> fahrtfenster_;
    UserDialogs* vorherigeDialoge_;
    std::unique_ptr<TaktHaltendeDialoge> taktHaltendeDialoge_;
};

} // namespace tavo
