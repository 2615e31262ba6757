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
    taktgeber_ = std::make_unique<QtBildtaktgeber>([this] { fahrbetrieb_->Bild(); });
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

    befehleAnlegen(dokumente, bildschirmschoner,
                   fahrplaneditor ? fahrplaneditor(*hauptform_) : Fahrplaneditor{});
    beobachterAnmelden();

    vorherigeDialoge_ = &userDialogs();
    taktHaltendeDialoge_ = std::make_unique<TaktHaltendeDialoge>(*vorherigeDialoge_, *taktgeber_);
    installUserDialogs(taktHaltendeDialoge_.get());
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
    h.fuehrerstand().maus().setFahrpult(fahrpulttasten_.get());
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
    h.ansicht().maustaste = [this](bool gedrueckt, bool linkeTaste) {
        fahrbetrieb_->AnsichtMaustaste(gedrueckt, linkeTaste);
    };
    // The cab's picture over the 3D view, which shows through its windscreen.
    h.ansicht().ueberlagerung = [this] {
        const FuehrerstandBild& panel = hauptform_->fuehrerstand().panel();
        return Ansicht3D::Ueberlagerung{&panel.bild(), panel.fensterStand()};
    };
}

// The main window hears first, the windows beside it after: the cab is bound before the booklet is shown,
// the ride's windows written before the settings window.
void Programm::beobachterAnmelden() {
    fahrt_.anmelden(*hauptform_);
    fahrt_.anmelden(*fahrtablauf_);
    fahrt_.anmelden(*fahrtfenster_);
    nachrichten_.anmelden(*hauptform_);
    nachrichten_.anmelden(*fahrtablauf_);
    nachrichten_.anmelden(*fahrtfenster_);
    nachrichten_.anmelden(*ansichtsmenue_);
    nachrichten_.anmelden(*streckenbefehle_);
    nachrichten_.anmelden(*formEinstellungen_);
    nachrichten_.anmelden(*bildfahrplanNachfuehrung_);
}

Programm::~Programm() {
    installUserDialogs(vorherigeDialoge_);
    taktgeber_->setAktiv(false);
    hauptform_->fuehrerstand().maus().setFahrpult(nullptr);
    // The view keeps the scene for repaints; the scene goes with the running simulation.
    hauptform_->ansicht().vergessen();
    hauptform_->ansicht().maustaste = {};
    hauptform_->ansicht().ueberlagerung = {};
    fahrbetrieb_.reset();
}

Bildtaktgeber& Programm::taktgeber() {
    return *taktgeber_;
}

} // namespace tavo
