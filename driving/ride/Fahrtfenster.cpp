#include "driving/ride/Fahrtfenster.h"

#include "driving/frame/Fahrbetrieb.h"
#include "driving/keys/TastaturBelegungFenster.h"
#include "driving/mainwindow/Hauptfenster.h"
#include "driving/ride/FahrtinfoFenster.h"
#include "driving/ride/FahrtinfoTexte.h"
#include "driving/ride/FormZugDebug.h"
#include "driving/ride/HilfsfensterBuchfahrplan.h"
#include "driving/ride/Schummelfenster.h"
#include "driving/settings/Einstellungswerte.h"
#include "model/common/TavoKonstanten.h"
#include "model/train/Simulation.h"
#include "model/train/Zug.h"
#include "platform/Desktop.h"
#include "platform/PathResolver.h"
#include "platform/UserDialogs.h"
#include "widgets/LabelQVLink.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>

namespace tavo {
namespace {

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

// Made a normal window and a stay-on-top one again, so that it comes above the main window, and shown.
void obenZeigen(QWidget& fenster) {
    fenster.setWindowFlag(Qt::WindowStaysOnTopHint, false);
    fenster.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    fenster.show();
}

} // namespace

TFahrtfenster::TFahrtfenster(THauptform& hauptform, Fahrbetrieb& betrieb,
                             const Einstellungswerte& einstellungen, DocumentOpener& dokumente)
    : hauptform_(hauptform), betrieb_(betrieb), einstellungen_(einstellungen), dokumente_(dokumente),
      formBuchfahrplan_(std::make_unique<TFormBuchfahrplan>(&hauptform)),
      formFahrtInfo_(std::make_unique<TFormFahrtInfo>(&hauptform)),
      formSchummelfenster_(std::make_unique<TFormSchummelfenster>(&hauptform)) {
    formBuchfahrplan_->HauptfensterSetzen(&hauptform);
    formFahrtInfo_->HauptfensterSetzen(&hauptform);
    druckerWaehlen = [this](QPrinter& drucker) {
        QPrintDialog dialog(&drucker, &hauptform_);
        return dialog.exec() == QDialog::Accepted;
    };
    QObject::connect(hauptform.HilfefensterBuchfahrplan1, &QAction::triggered, formBuchfahrplan_.get(),
                     [this] { HilfefensterBuchfahrplan1Click(); });
    QObject::connect(hauptform.BuchfahrplanDrucken1, &QAction::triggered, formBuchfahrplan_.get(),
                     [this] { Buchfahrplandrucken1Click(); });
    QObject::connect(hauptform.WarumFaehrtDerZugNicht1, &QAction::triggered, formBuchfahrplan_.get(),
                     [this] { WarumfhrtderZugnicht1Click(); });
    QObject::connect(hauptform.Bremsekomplettentlften1, &QAction::triggered, formBuchfahrplan_.get(),
                     [this] { Bremsekomplettentlften1Click(); });
    QObject::connect(hauptform.Tastaturbelegung1, &QAction::triggered, formBuchfahrplan_.get(),
                     [this] { Tastaturbelegung1Click(); });
    QObject::connect(hauptform.HilfefensterFahrtinfos1, &QAction::triggered, formFahrtInfo_.get(),
                     [this] { HilfefensterFahrtinfos1Click(); });
    QObject::connect(hauptform.Schummelfenster1, &QAction::triggered, formSchummelfenster_.get(),
                     [this] { Schummelfenster1Click(); });
}

TFahrtfenster::~TFahrtfenster() = default;

void TFahrtfenster::HilfefensterBuchfahrplan1Click() {
    if (formBuchfahrplan_->isVisible())
        formBuchfahrplan_->close();
    else
        obenZeigen(*formBuchfahrplan_);
}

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
    formSchummelfenster_->HauptfensterSetzen(&hauptform_);
    if (TZug* zug = betrieb_.MeinZug(); zug && zug->Aufzeichnen)
        zug->FahrtenschreiberEintrag("", "Schummel-Info", -1, TFahrtenschreiberArt::SchummelInfo);
    obenZeigen(*formSchummelfenster_);
}

// The ride pauses while the dialogs are open; the pause item cannot be used meanwhile.
void TFahrtfenster::Buchfahrplandrucken1Click() {
    QAction& pause = *hauptform_.Pause1;
    pause.setChecked(false);
    pause.trigger();
    pause.setEnabled(false);
    QPrinter drucker(QPrinter::HighResolution);
    if (druckerWaehlen(drucker))
        formBuchfahrplan_->Drucken(drucker);
    pause.setEnabled(true);
    pause.trigger();
}

TZug* TFahrtfenster::zugInSicht() const {
    if (!hauptform_.AndererZug1->isChecked())
        return betrieb_.MeinZug();
    const TZuege* zuege = betrieb_.Zuege();
    const std::int32_t index = betrieb_.Kamera().andererZugIndex();
    if (!zuege || index < 0 || static_cast<std::size_t>(index) >= zuege->Liste.size())
        return nullptr;
    return zuege->Liste[static_cast<std::size_t>(index)].get();
}

void TFahrtfenster::WarumfhrtderZugnicht1Click() {
    TZug* zug = zugInSicht();
    if (!zug || !zug->Lok) {
        QApplication::beep();
        return;
    }
    if (zug->Aufzeichnen)
        zug->FahrtenschreiberEintrag("", "Schummel-Info", -1, TFahrtenschreiberArt::SchummelInfo);
    auto* fenster = new TFormZugFaehrtNicht(&hauptform_);
    for (const std::string& zeile : ZugInfoZeilen(*zug))
        fenster->Memo1->appendPlainText(q(zeile));
    fenster->show();
}

void TFahrtfenster::Bremsekomplettentlften1Click() {
    if (!frage("Der Druck wird aus dem gesamten Bremssystem Ihres Zuges gelassen, sollte nur bei Überladung "
               "der Bremse benutzt werden. Weiter?"))
        return;
    TZug* zug = betrieb_.MeinZug();
    if (!zug)
        return;
    if (zug->Bewegung.Geschwindigkeit != 0) {
        meldung("Funktion ist nur bei Stillstand des Zuges möglich.", MessageIcon::Error);
        return;
    }
    zug->Bremsen.HLLDruck = 0;
    zug->Bremsen.HBLDruck = 0;
    for (TFahrzeugBremse* gruppe : {&zug->Bremse1, &zug->Bremse2}) {
        gruppe->Vorratsdruck = 0;
        gruppe->Zylinderdruck = 0;
    }
}

// The chart follows the keys the settings assign; its printable copy is opened from the program folder,
// whatever folder is current.
void TFahrtfenster::Tastaturbelegung1Click() {
    auto* fenster =
        new TFormTastatur(einstellungen_.Tastenbelegung, int(einstellungen_.Tastaturauslegung), &hauptform_);
    QObject::connect(fenster->LabelQVLink1, &TLabelQVLink::geklickt, fenster, [this] {
        const auto pdf = pathResolver().resolve(Programmverzeichnis, "dokumentation\\tastaturbelegung.pdf");
        dokumente_.open(pdf.value_or(Programmverzeichnis / "dokumentation" / "tastaturbelegung.pdf"));
    });
    fenster->show();
}

void TFahrtfenster::ZugUebernehmen(const TZug& zug) {
    formBuchfahrplan_->ZugZeigen(zug);
    formFahrtInfo_->ZugZeigen(zug);
}

void TFahrtfenster::Bild(const Bildanzeigen& anzeigen) {
    betrieb_.setInfofensterSichtbar(formSchummelfenster_->isVisible());
    TFormFahrtInfo& info = *formFahrtInfo_;
    TFormSchummelfenster& schummel = *formSchummelfenster_;
    const char trenner = Simulation().Dezimaltrenner;
    if (const TZug* zug = betrieb_.MeinZug(); zug && zug->Lok) {
        const FahrtinfoTexte texte = FahrtinfoTexteVon(*zug, einstellungen_.SpinEditNachkomma, trenner);
        info.TexteZeigen(texte);
        schummel.LabelZugfolgestelle->setText(q(texte.Zugfolgestelle));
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
