#include "app/Programm.h"

#include "driving/cab/FuehrerstandAnzeige.h"
#include "driving/cab/FuehrerstandMaus.h"
#include "driving/cab/FuehrerstandSounds.h"
#include "driving/frame/Fahrbetrieb.h"
#include "driving/frame/QtFahrbetriebAnschluesse.h"
#include "driving/frame/TaktHaltendeDialoge.h"
#include "driving/mainwindow/Ansichtsmenue.h"
#include "driving/mainwindow/Fahrpulttasten.h"
#include "driving/mainwindow/Hauptfenster.h"
#include "driving/mainwindow/Menueaktionen.h"
#include "driving/ride/AuswahlMeinZug.h"
#include "driving/ride/Fahrschulstart.h"
#include "driving/ride/Fahrtablauf.h"
#include "driving/ride/Fahrtfenster.h"
#include "driving/ride/FormDiagramm.h"
#include "driving/settings/Einstellungen.h"
#include "driving/settings/EinstellungenSpeicher.h"
#include "driving/tutorial/Assistent.h"
#include "driving/view/Ansicht3D.h"
#include "platform/SettingsStore.h"
#include "platform/UserDialogs.h"
#include "widgets/FormBefehlsformular.h"
#include "widgets/FormBildfahrplan.h"
#include "widgets/LadeInfo.h"

#include <QAction>
#include <QPointer>

#include <system_error>

namespace tavo {

// The graphic timetable, open beside the windows, follows the route and the timetable that are loaded.
class TBildfahrplanNachfuehrung : public FahrbetriebBeobachter {
public:
    explicit TBildfahrplanNachfuehrung(TFormBildfahrplan& bildfahrplan) : bildfahrplan_(bildfahrplan) {}

    void zuegeGeleert() override { bildfahrplan_.FahrplanGewechselt(); }
    void fahrplanGeladen() override { bildfahrplan_.FahrplanGewechselt(); }
    // Another route has its own station lists.
    void streckeGeladen() override {
        if (bildfahrplan_.isVisible())
            bildfahrplan_.BifListeFuellen();
    }

private:
    TFormBildfahrplan& bildfahrplan_;
};

Programm::Programm(const std::filesystem::path& programmverzeichnis, DocumentOpener& dokumente,
                   ScreenSaver& bildschirmschoner, DateiAuswahl* dateiAuswahl, std::function<TDateTime()> uhr,
                   SoundOutput* klangausgabe, const FahrplaneditorAnlegen& fahrplaneditor)
    : simulation_(Programmordner(programmverzeichnis)) {
    std::error_code ignoriert;
    std::filesystem::create_directory(simulation_.Programmverzeichnis / "Temp", ignoriert);
    // The values the defaults leave alone start as the user left them.
    GespeicherteEinstellungenLesen(einstellungen_, settingsStore());

    formEinstellungen_ =
        std::make_unique<TFormEinstellungen>(einstellungen_, simulation_, BildschirmModiDerSchirme());
    hauptform_ = std::make_unique<THauptform>(simulation_.Programmverzeichnis, einstellungen_, fahrt_,
                                              bildschirmschoner, formEinstellungen_.get());
    formBefehlsformular_ = std::make_unique<TFormBefehlsformular>();
    formLadeInfo_ = std::make_unique<TFormLadeInfo>(hauptform_.get());
    formAuswahlMeinZug_ = std::make_unique<TFormAuswahlMeinZug>(hauptform_.get());
    formDiagramm_ = std::make_unique<TFormDiagramm>(simulation_, hauptform_.get());
    formBildfahrplan_ = std::make_unique<TFormBildfahrplan>(
        [this] {
            return Bildfahrplanquelle{simulation_.Zuege.get(), simulation_.Streckenverzeichnis,
                                      simulation_.Dezimaltrenner};
        },
        hauptform_.get());
    formAssistent_ = std::make_unique<TFormAssistent>(simulation_.Programmverzeichnis, hauptform_.get());

    if (!dateiAuswahl) {
        eigeneDateiAuswahl_ = std::make_unique<QtDateiAuswahl>(hauptform_.get());
        dateiAuswahl = eigeneDateiAuswahl_.get();
    }
    ladeanzeige_ = std::make_unique<QtLadeanzeige>(*formLadeInfo_);
    taktgeber_ = std::make_unique<QtBildtaktgeber>();
    if (!klangausgabe) {
        eigeneKlangausgabe_ = std::make_unique<SilentSoundOutput>();
        klangausgabe = eigeneKlangausgabe_.get();
    }
    sounds_ = std::make_unique<TFuehrerstandSounds>(*klangausgabe, simulation_);
    buchfahrplaene_ = std::make_unique<QtBuchfahrplanzeichner>();
    fahrbetrieb_ = std::make_unique<Fahrbetrieb>(
        simulation_, Fahrbetrieb::Anschluesse{einstellungen_, fahrt_, *dateiAuswahl, *ladeanzeige_,
                                              *taktgeber_, hauptform_->ansicht(), *buchfahrplaene_,
                                              nachrichten_, std::move(uhr), *sounds_, formAssistent_.get()});
    betriebAnschliessen();

    befehleAnlegen(dokumente, bildschirmschoner,
                   fahrplaneditor ? fahrplaneditor(*hauptform_) : Fahrplaneditor{});
    beobachterAnmelden();

    UserDialogs& vorherige = userDialogs();
    taktHaltendeDialoge_ = std::make_unique<TaktHaltendeDialoge>(vorherige, *taktgeber_);
    installUserDialogs(taktHaltendeDialoge_.get());
    taktHaltendeDialoge_.behalten(Anmeldung([&vorherige] { installUserDialogs(&vorherige); }));
}

// What reaches the running simulation from the timer and the 3D view, for as long as it lives.
void Programm::betriebAnschliessen() {
    Fahrbetrieb& betrieb = *fahrbetrieb_;
    Ansicht3D& ansicht = hauptform_->ansicht();
    fahrbetrieb_.behalten(taktgeber_->bild.setzen([&betrieb] { betrieb.Bild(); }));
    fahrbetrieb_.behalten(ansicht.maustaste.setzen(
        [&betrieb](bool gedrueckt, bool linkeTaste) { betrieb.AnsichtMaustaste(gedrueckt, linkeTaste); }));
    // The view keeps the scene for its repaints; the scene goes with the running simulation.
    fahrbetrieb_.behalten(Anmeldung([ansicht = QPointer<Ansicht3D>(&ansicht)] {
        if (ansicht)
            ansicht->vergessen();
    }));
}

// Each part gets the menu items it connects.
void Programm::befehleAnlegen(DocumentOpener& dokumente, ScreenSaver& bildschirmschoner,
                              Fahrplaneditor fahrplaneditor) {
    THauptform& h = *hauptform_;
    const Hauptmenue& m = h.menue();
    // How long a brake-valve key is held counts on the clock the simulation runs on.
    fahrpulttasten_ = std::make_unique<TFahrpulttasten>(
        TFahrpulttasten::Anschluesse{h, AktionenFuerFahrpulttasten(m), fahrt_, *fahrbetrieb_, einstellungen_,
                                     simulation_, [] { return Now(); }});
    // The cab's controls under the mouse act as their keys do.
    fahrpulttasten_.behalten(h.fuehrerstand().maus().setFahrpult(*fahrpulttasten_));
    fahrtablauf_ = std::make_unique<TFahrtablauf>(TFahrtablauf::Anschluesse{
        AktionenFuerFahrtablauf(m), fahrt_, simulation_, *fahrbetrieb_, einstellungen_, bildschirmschoner,
        *formAuswahlMeinZug_, *formDiagramm_, fahrpulttasten_->befehle()});
    fahrtfenster_ = std::make_unique<TFahrtfenster>(TFahrtfenster::Anschluesse{
        AktionenFuerFahrtfenster(m), h, fahrt_, *fahrbetrieb_, einstellungen_, dokumente});
    ansichtsmenue_ = std::make_unique<TAnsichtsmenue>(
        TAnsichtsmenue::Anschluesse{AktionenFuerAnsichtsmenue(m), h, fahrt_, h.fuehrerstand(), *fahrbetrieb_,
                                    *fahrtablauf_, *formAuswahlMeinZug_});
    streckenbefehle_ = std::make_unique<TStreckenbefehle>(
        TStreckenbefehle::Anschluesse{AktionenFuerStreckenbefehle(m), h, h, *fahrbetrieb_, simulation_,
                                      dokumente, std::move(fahrplaneditor)});
    bildfahrplanNachfuehrung_ = std::make_unique<TBildfahrplanNachfuehrung>(*formBildfahrplan_);
    fahrschulstart_ = std::make_unique<TFahrschulstart>(TFahrschulstart::Anschluesse{
        AktionenFuerFahrschulstart(m), h, h, *formAssistent_, fahrt_, *fahrtablauf_});

    // Beside the ride, like its other windows: the frames go on while it is open.
    QObject::connect(m.Bildfahrplan1, &QAction::triggered, formBildfahrplan_.get(), [this] {
        formBildfahrplan_->show();
        formBildfahrplan_->raise();
    });
    // A ride may still run behind the question to end the program: its sounds must not outlast the window.
    QObject::connect(&h, &THauptform::wirdGeschlossen, fahrtablauf_.get(),
                     [this] { fahrbetrieb_->SoundsStoppen(); });
    QObject::connect(&h, &THauptform::einstellungenGeschlossen, fahrtablauf_.get(),
                     [this] { fahrtablauf_->EinstellungenUebernehmen(); });
}

// The main window hears first, the windows beside it after: the cab is bound before the booklet is shown,
// the ride's windows written before the settings window.
void Programm::beobachterAnmelden() {
    hauptform_.behalten(fahrt_.anmelden(*hauptform_));
    fahrtablauf_.behalten(fahrt_.anmelden(*fahrtablauf_));
    fahrtfenster_.behalten(fahrt_.anmelden(*fahrtfenster_));
    hauptform_.behalten(nachrichten_.anmelden(*hauptform_));
    fahrtablauf_.behalten(nachrichten_.anmelden(*fahrtablauf_));
    fahrtfenster_.behalten(nachrichten_.anmelden(*fahrtfenster_));
    ansichtsmenue_.behalten(nachrichten_.anmelden(*ansichtsmenue_));
    streckenbefehle_.behalten(nachrichten_.anmelden(*streckenbefehle_));
    formEinstellungen_.behalten(nachrichten_.anmelden(*formEinstellungen_));
    bildfahrplanNachfuehrung_.behalten(nachrichten_.anmelden(*bildfahrplanNachfuehrung_));
}

Programm::~Programm() = default;

Bildtaktgeber& Programm::taktgeber() {
    return *taktgeber_;
}

} // namespace tavo
