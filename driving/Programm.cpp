/*
 * Builds the program's windows in a fixed order: the saved settings are read into the shared
 * values, then the main window is made, then the settings window as its child, which is handed
 * back to it, then the command form and the loading window. The destructor first takes the
 * settings window back from the main window.
 */
#include "Programm.h"

#include "Einstellungen.h"
#include "EinstellungenSpeicher.h"
#include "Hauptfenster.h"

#include "model/common/TavoKonstanten.h"
#include "platform/SettingsStore.h"
#include "widgets/FormBefehlsformular.h"
#include "widgets/LadeInfo.h"

namespace tavo {

Programm::Programm(const std::filesystem::path& programmverzeichnis, DocumentOpener& dokumente,
                   ScreenSaver& bildschirmschoner) {
    Programmverzeichnis = programmverzeichnis;
    // The values the defaults leave alone start as the user left them.
    GespeicherteEinstellungenLesen(einstellungen_, settingsStore());

    hauptform_ = std::make_unique<THauptform>(einstellungen_, dokumente, bildschirmschoner);
    formEinstellungen_ =
        std::make_unique<TFormEinstellungen>(einstellungen_, BildschirmModiDerSchirme(), hauptform_.get());
    hauptform_->EinstellungenFensterSetzen(formEinstellungen_.get());
    formBefehlsformular_ = std::make_unique<TFormBefehlsformular>();
    formLadeInfo_ = std::make_unique<TFormLadeInfo>(hauptform_.get());
}

// Members die in reverse order, so the settings window goes before the main window; unsetting it
// first leaves the main window no pointer to a freed window.
Programm::~Programm() {
    hauptform_->EinstellungenFensterSetzen(nullptr);
}

} // namespace tavo
