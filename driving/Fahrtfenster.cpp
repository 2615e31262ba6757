/*
 * Keeps the ride's info window and the cheat window, both children of the main window, and opens
 * or closes each from its menu item. Once per frame, `Bild` writes into them the clock, frame rate
 * and load texts it receives, and the driven train's texts. It also tells the running simulation
 * whether the cheat window is open.
 */
#include "driving/Fahrtfenster.h"

#include "driving/Einstellungswerte.h"
#include "driving/Fahrbetrieb.h"
#include "driving/FahrtinfoFenster.h"
#include "driving/FahrtinfoTexte.h"
#include "driving/Hauptfenster.h"
#include "driving/Schummelfenster.h"
#include "model/train/Simulation.h"
#include "model/train/Zug.h"

#include <QAction>
#include <QLabel>

namespace tavo {
namespace {

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

// Made a normal window and a stay-on-top one again, so that it comes above the main window, and shown.
void obenZeigen(QWidget& fenster) {
    // Changing a window flag hides the widget, so `show` must follow.
    fenster.setWindowFlag(Qt::WindowStaysOnTopHint, false);
    fenster.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    fenster.show();
}

} // namespace

// Both windows are made here and stay for this object's life; closing only hides them.
TFahrtfenster::TFahrtfenster(THauptform& hauptform, Fahrbetrieb& betrieb,
                             const Einstellungswerte& einstellungen)
    : hauptform_(hauptform), betrieb_(betrieb), einstellungen_(einstellungen),
      formFahrtInfo_(std::make_unique<TFormFahrtInfo>(&hauptform)),
      formSchummelfenster_(std::make_unique<TFormSchummelfenster>(&hauptform)) {
    formFahrtInfo_->HauptfensterSetzen(&hauptform);
    QObject::connect(hauptform.HilfefensterFahrtinfos1, &QAction::triggered, formFahrtInfo_.get(),
                     [this] { HilfefensterFahrtinfos1Click(); });
    QObject::connect(hauptform.Schummelfenster1, &QAction::triggered, formSchummelfenster_.get(),
                     [this] { Schummelfenster1Click(); });
}

TFahrtfenster::~TFahrtfenster() = default;

void TFahrtfenster::HilfefensterFahrtinfos1Click() {
    if (formFahrtInfo_->isVisible())
        formFahrtInfo_->close();
    else
        obenZeigen(*formFahrtInfo_);
}

void TFahrtfenster::Schummelfenster1Click() {
    if (formSchummelfenster_->isVisible()) {
        formSchummelfenster_->close();
        return;
    }
    // Passes the main window again on each opening, before the window is shown.
    formSchummelfenster_->HauptfensterSetzen(&hauptform_);
    // Opening the cheat window is logged in the driven train's recorder, but only when that train
    // records.
    if (TZug* zug = betrieb_.MeinZug(); zug && zug->Aufzeichnen)
        zug->FahrtenschreiberEintrag("", "Schummel-Info", -1, TFahrtenschreiberArt::SchummelInfo);
    obenZeigen(*formSchummelfenster_);
}

void TFahrtfenster::Bild(const Bildanzeigen& anzeigen) {
    // The frame reads this flag when it places a recording train, so a train placed while the
    // window is open gets a cheat entry too.
    betrieb_.setInfofensterSichtbar(formSchummelfenster_->isVisible());
    TFormFahrtInfo& info = *formFahrtInfo_;
    TFormSchummelfenster& schummel = *formSchummelfenster_;
    const char trenner = Simulation().Dezimaltrenner;
    // Without a driven train that has a locomotive, the train labels keep their last texts. The
    // clock, frame rate and load labels below are still updated.
    if (const TZug* zug = betrieb_.MeinZug(); zug && zug->Lok) {
        const FahrtinfoTexte texte = FahrtinfoTexteVon(*zug, einstellungen_.SpinEditNachkomma, trenner);
        info.TexteZeigen(texte);
        schummel.LabelZugfolgestelle->setText(q(texte.Zugfolgestelle));
        // The full cheat texts are built only while the window is visible. The train-sequence and
        // forced-stop labels are set either way.
        if (schummel.isVisible()) {
            const SchummelLage lage{betrieb_.Simulationszeit(),
                                    hauptform_.BetrachterstandortFuehrerstand1->isChecked(),
                                    hauptform_.Autopilot1->isChecked(), trenner};
            schummel.TexteZeigen(SchummelTexteVon(*zug, lage));
        }
        schummel.LabelZwangshalt->setText(q(texte.Zwangshalt));
    }
    info.LabelUhr->setText(q(anzeigen.Uhr));
    info.LabelFramerate->setText(q(anzeigen.Bildrate));
    info.AbfahrtRahmenSetzen(anzeigen.AbfahrtRahmenfarbe);
    schummel.LabelLast->setText(q(anzeigen.Auslastung));
}

} // namespace tavo
