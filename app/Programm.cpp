#include "app/Programm.h"

#include "driving/cab/FuehrerstandAnzeige.h"
#include "driving/cab/FuehrerstandMaus.h"
#include "driving/cab/FuehrerstandSounds.h"
#include "driving/frame/Fahrbetrieb.h"
#include "driving/frame/QtFahrbetriebAnschluesse.h"
#include "driving/frame/TaktHaltendeDialoge.h"
#include "driving/keys/Fahrpulttasten.h"
#include "driving/mainwindow/Hauptfenster.h"
#include "driving/ride/AuswahlMeinZug.h"
#include "driving/ride/Fahrtablauf.h"
#include "driving/ride/Fahrtfenster.h"
#include "driving/ride/FormDiagramm.h"
#include "driving/settings/Einstellungen.h"
#include "driving/settings/EinstellungenSpeicher.h"
#include "driving/tutorial/Assistent.h"
#include "driving/view/Ansicht3D.h"

#include "model/common/TavoKonstanten.h"
#include "platform/SettingsStore.h"
#include "platform/UserDialogs.h"
#include "widgets/FormBefehlsformular.h"
#include "widgets/FormBildfahrplan.h"
#include "widgets/LadeInfo.h"

namespace tavo {

Programm::Programm(const std::filesystem::path& programmverzeichnis, DocumentOpener& dokumente,
                   ScreenSaver& bildschirmschoner, DateiAuswahl* dateiAuswahl, std::function<TDateTime()> uhr,
                   SoundOutput* klangausgabe) {
    Programmverzeichnis = programmverzeichnis;
    // The values the defaults leave alone start as the user left them.
    GespeicherteEinstellungenLesen(einstellungen_, settingsStore());

    hauptform_ = std::make_unique<THauptform>(einstellungen_, dokumente, bildschirmschoner);
    formEinstellungen_ =
        std::make_unique<TFormEinstellungen>(einstellungen_, BildschirmModiDerSchirme(), hauptform_.get());
    hauptform_->EinstellungenFensterSetzen(formEinstellungen_.get());
    formBefehlsformular_ = std::make_unique<TFormBefehlsformular>();
    formLadeInfo_ = std::make_unique<TFormLadeInfo>(hauptform_.get());
    formAuswahlMeinZug_ = std::make_unique<TFormAuswahlMeinZug>(hauptform_.get());
    formDiagramm_ = std::make_unique<TFormDiagramm>(hauptform_.get());
    formBildfahrplan_ =
        std::make_unique<TFormBildfahrplan>([this] { return simulation_.Zuege.get(); }, hauptform_.get());
    // Beside the ride, like its other windows: the frames go on while it is open.
    QObject::connect(hauptform_->Bildfahrplan1, &QAction::triggered, formBildfahrplan_.get(), [this] {
        formBildfahrplan_->show();
        formBildfahrplan_->raise();
    });
    hauptform_->AuswahlFensterSetzen(formAuswahlMeinZug_.get());
    formAssistent_ = std::make_unique<TFormAssistent>(hauptform_.get());
    hauptform_->AssistentSetzen(formAssistent_.get());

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
    sounds_ = std::make_unique<TFuehrerstandSounds>(*klangausgabe);
    buchfahrplaene_ = std::make_unique<QtBuchfahrplanzeichner>();
    fahrbetrieb_ = std::make_unique<Fahrbetrieb>(
        simulation_, Fahrbetrieb::Anschluesse{einstellungen_, *dateiAuswahl, *ladeanzeige_, *taktgeber_,
                                              *hauptform_->DXDraw, *buchfahrplaene_, *hauptform_,
                                              std::move(uhr), *sounds_});
    hauptform_->FahrbetriebSetzen(fahrbetrieb_.get());
    fahrbetrieb_->setAssistent(formAssistent_.get());
    // How long a brake-valve key is held counts on the clock the simulation runs on.
    fahrpulttasten_ = std::make_unique<TFahrpulttasten>(*hauptform_, [] { return Now(); });
    // The cab's controls under the mouse act as their keys do.
    hauptform_->Fuehrerstand->maus().setFahrpult(fahrpulttasten_.get());
    fahrtablauf_ = std::make_unique<TFahrtablauf>(
        TFahrtablauf::Anschluesse{*hauptform_, *fahrbetrieb_, einstellungen_, bildschirmschoner,
                                  *formAuswahlMeinZug_, *formDiagramm_, fahrpulttasten_->befehle()});
    hauptform_->FahrtablaufSetzen(fahrtablauf_.get());
    fahrtfenster_ = std::make_unique<TFahrtfenster>(*hauptform_, *fahrbetrieb_, einstellungen_, dokumente);
    hauptform_->FahrtfensterSetzen(fahrtfenster_.get());
    hauptform_->DXDraw->maustaste = [this](bool gedrueckt, bool linkeTaste) {
        fahrbetrieb_->AnsichtMaustaste(gedrueckt, linkeTaste);
    };
    fahrpulttasten_->signalZoom = [this](bool an) { fahrbetrieb_->SignalZoom(an); };
    // A frame must not draw into a context that is gone.
    hauptform_->DXDraw->kontextEndet = [this] { taktgeber_->setAktiv(false); };

    vorherigeDialoge_ = &userDialogs();
    taktHaltendeDialoge_ = std::make_unique<TaktHaltendeDialoge>(*vorherigeDialoge_, *taktgeber_);
    installUserDialogs(taktHaltendeDialoge_.get());
}

Programm::~Programm() {
    installUserDialogs(vorherigeDialoge_);
    taktgeber_->setAktiv(false);
    hauptform_->FahrtablaufSetzen(nullptr);
    hauptform_->Fuehrerstand->maus().setFahrpult(nullptr);
    hauptform_->FahrtfensterSetzen(nullptr);
    // The view keeps the scene for repaints; the scene goes with the running simulation.
    hauptform_->DXDraw->vergessen();
    hauptform_->DXDraw->maustaste = {};
    hauptform_->DXDraw->kontextEndet = {};
    hauptform_->AuswahlFensterSetzen(nullptr);
    hauptform_->AssistentSetzen(nullptr);
    fahrbetrieb_->setAssistent(nullptr);
    hauptform_->FahrbetriebSetzen(nullptr);
    hauptform_->EinstellungenFensterSetzen(nullptr);
}

Bildtaktgeber& Programm::taktgeber() {
    return *taktgeber_;
}

} // namespace tavo
