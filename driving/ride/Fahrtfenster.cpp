/*
 * Keeps the ride's helper windows for as long as it lives: the timetable book, the journey
 * information and the cheat window. It ties the ride's menu items to them, and to one-off windows
 * for why a train stands, the key chart and the brake release. As an observer of the ride, it
 * shows the first two when a ride gets under way and closes all three when the ride ends or the
 * driven train leaves. A train taken over or given up is loaded into or cleared from them, and
 * bildAngezeigt writes each frame's texts.
 */
#include "driving/ride/Fahrtfenster.h"

#include "driving/common/Einstellungswerte.h"
#include "driving/frame/Fahrbetrieb.h"
#include "driving/keys/TastaturBelegungFenster.h"
#include "driving/ride/FahrtinfoFenster.h"
#include "driving/ride/FahrtinfoTexte.h"
#include "driving/ride/FormZugDebug.h"
#include "driving/ride/HilfsfensterBuchfahrplan.h"
#include "driving/ride/Schummelfenster.h"
#include "model/common/Programmordner.h"
#include "model/train/Zug.h"
#include "platform/Desktop.h"
#include "platform/UserDialogs.h"
#include "widgets/LabelQVLink.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>

namespace tavo {
namespace {

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

// What the frame-rate labels show while the ride is paused.
const QString kPause = QStringLiteral("PAUSE");

// The journey information's distance below the screen's top edge.
constexpr int kFahrtinfoOben = 60;

// Made a normal window and a stay-on-top one again, so that it comes above the main window, and shown.
void obenZeigen(QWidget& fenster) {
    // Changing a window flag hides a shown window, hence the show() after the two calls.
    fenster.setWindowFlag(Qt::WindowStaysOnTopHint, false);
    fenster.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    fenster.show();
}

// Shown by the ride's start, not by the user: the keyboard stays with the main window, where the driving
// goes on.
void nebenherZeigen(QWidget& fenster) {
    // The attribute is cleared again at once, so a later opening through the user's menu item does
    // take the keyboard.
    fenster.setAttribute(Qt::WA_ShowWithoutActivating);
    obenZeigen(fenster);
    fenster.setAttribute(Qt::WA_ShowWithoutActivating, false);
}

} // namespace

TFahrtfenster::TFahrtfenster(Anschluesse anschluesse)
    : an_(anschluesse), formBuchfahrplan_(std::make_unique<TFormBuchfahrplan>(
                            an_.betrieb.Programmverzeichnis(), &an_.hauptfenster)),
      formFahrtInfo_(std::make_unique<TFormFahrtInfo>(&an_.hauptfenster)),
      formSchummelfenster_(std::make_unique<TFormSchummelfenster>(&an_.hauptfenster)) {
    formBuchfahrplan_->HauptfensterSetzen(&an_.hauptfenster);
    formFahrtInfo_->HauptfensterSetzen(&an_.hauptfenster);
    // The default asks with the print dialog over the main window. A cancel returns false, and
    // Buchfahrplandrucken1Click then prints nothing.
    druckerWaehlen = [this](QPrinter& drucker) {
        QPrintDialog dialog(&drucker, &an_.hauptfenster);
        return dialog.exec() == QDialog::Accepted;
    };
    const Aktionen& a = an_.aktionen;
    QObject::connect(&a.HilfefensterBuchfahrplan1, &QAction::triggered, formBuchfahrplan_.get(),
                     [this] { HilfefensterBuchfahrplan1Click(); });
    QObject::connect(&a.BuchfahrplanDrucken1, &QAction::triggered, formBuchfahrplan_.get(),
                     [this] { Buchfahrplandrucken1Click(); });
    QObject::connect(&a.WarumFaehrtDerZugNicht1, &QAction::triggered, formBuchfahrplan_.get(),
                     [this] { WarumfhrtderZugnicht1Click(); });
    QObject::connect(&a.Bremsekomplettentlften1, &QAction::triggered, formBuchfahrplan_.get(),
                     [this] { Bremsekomplettentlften1Click(); });
    QObject::connect(&a.Tastaturbelegung1, &QAction::triggered, formBuchfahrplan_.get(),
                     [this] { Tastaturbelegung1Click(); });
    QObject::connect(&a.HilfefensterFahrtinfos1, &QAction::triggered, formFahrtInfo_.get(),
                     [this] { HilfefensterFahrtinfos1Click(); });
    QObject::connect(&a.Schummelfenster1, &QAction::triggered, formSchummelfenster_.get(),
                     [this] { Schummelfenster1Click(); });
}

TFahrtfenster::~TFahrtfenster() = default;

void TFahrtfenster::HilfefensterBuchfahrplan1Click() {
    // Each of these items toggles: a visible window is closed, and a hidden one is brought above
    // the main window.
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
    // The main window is set anew at each opening. An opening during a recorded ride leaves a
    // cheat-info entry in the driving record.
    formSchummelfenster_->HauptfensterSetzen(&an_.hauptfenster);
    if (TZug* zug = an_.betrieb.MeinZug(); zug && zug->Aufzeichnen)
        zug->FahrtenschreiberEintrag("", "Schummel-Info", -1, TFahrtenschreiberArt::SchummelInfo);
    obenZeigen(*formSchummelfenster_);
}

// The ride pauses while the dialogs are open; the pause item cannot be used meanwhile. A ride paused
// already stays in the pause it is in, so that its clock loses nothing of it.
void TFahrtfenster::Buchfahrplandrucken1Click() {
    QAction& pause = an_.aktionen.Pause1;
    // Only a running ride is paused here and resumed afterwards. With the ride running both calls
    // happen; with it already paused neither does.
    const bool pausieren = !an_.fahrt.pausiert();
    if (pausieren)
        an_.betrieb.setPausiert(true);
    // Disabled so that the user cannot end the pause while the dialog is open.
    pause.setEnabled(false);
    QPrinter drucker(QPrinter::HighResolution);
    if (druckerWaehlen(drucker))
        formBuchfahrplan_->Drucken(drucker);
    pause.setEnabled(true);
    if (pausieren)
        an_.betrieb.setPausiert(false);
}

TZug* TFahrtfenster::zugInSicht() const {
    // Unless the view is in another train, the train in sight is the driven one, which may be
    // null.
    if (an_.fahrt.betrachterstandort() != Betrachterstandort::AndererZug)
        return an_.betrieb.MeinZug();
    const TZuege* zuege = an_.betrieb.Zuege();
    const std::int32_t index = an_.betrieb.Kamera().andererZugIndex();
    // The camera's index is checked against the list; a missing list or an index outside it gives
    // no train.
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
    // A new window is made each time, with the main window. Its lines are taken once and do not
    // follow the train afterwards.
    auto* fenster = new TFormZugFaehrtNicht(&an_.hauptfenster);
    for (const std::string& zeile : ZugInfoZeilen(*zug))
        fenster->Memo1->appendPlainText(q(zeile));
    fenster->show();
}

void TFahrtfenster::Bremsekomplettentlften1Click() {
    if (!frage("Der Druck wird aus dem gesamten Bremssystem Ihres Zuges gelassen, sollte nur bei Überladung "
               "der Bremse benutzt werden. Weiter?"))
        return;
    // The question comes before any check, so it is asked even without a driven train or while the
    // train moves.
    TZug* zug = an_.betrieb.MeinZug();
    if (!zug)
        return;
    if (zug->Bewegung.Geschwindigkeit != 0) {
        meldung("Funktion ist nur bei Stillstand des Zuges möglich.", MessageIcon::Error);
        return;
    }
    // Both brake pipes, and the supply and cylinder pressures of both brake groups, go to zero.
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
    // A new chart is made per click, built from the key assignment and layout as the settings hold
    // them now.
    auto* fenster = new TFormTastatur(an_.einstellungen.Tastenbelegung,
                                      int(an_.einstellungen.Tastaturauslegung), &an_.hauptfenster);
    QObject::connect(fenster->LabelQVLink1, &TLabelQVLink::geklickt, fenster, [this] {
        const Programmordner& programm = an_.betrieb.Programmverzeichnis();
        // When the folder lookup finds no such file, a path under the program folder is still
        // built and handed on.
        const auto pdf = programm.datei("dokumentation\\tastaturbelegung.pdf");
        openDocument(an_.dokumente, pdf.value_or(programm / "dokumentation" / "tastaturbelegung.pdf"));
    });
    fenster->show();
}

void TFahrtfenster::fahrtGeaendert(Fahrtphase vorher) {
    const bool imGange = an_.fahrt.imGange();
    // Windows open and close only when the ride crosses between under way and not. A phase change
    // within either side leaves them as they are.
    if (imGange && !FahrtImGange(vorher))
        fensterZurFahrtZeigen();
    else if (!imGange && FahrtImGange(vorher))
        fensterDerFahrtSchliessen();
    // No frame runs in a pause to write the rate over it.
    if (an_.fahrt.pausiert()) {
        formFahrtInfo_->LabelFramerate->setText(kPause);
        formSchummelfenster_->LabelLast->setText(kPause);
    }
}

void TFahrtfenster::fensterZurFahrtZeigen() {
    const QScreen* schirm = an_.hauptfenster.screen();
    // Without a screen for the main window, nothing is shown.
    if (!schirm)
        return;
    const QRect flaeche = schirm->geometry();
    // Placed once shown, when its layout has given it its height.
    TFormBuchfahrplan& buchfahrplan = *formBuchfahrplan_;
    nebenherZeigen(buchfahrplan);
    // QRect's bottom is top plus height minus one. On a screen from 0 to 1079, a window framed 300
    // high goes to 780 and ends on the last line.
    buchfahrplan.move(flaeche.left(), flaeche.bottom() + 1 - buchfahrplan.frameGeometry().height());
    formFahrtInfo_->move(flaeche.left(), flaeche.top() + kFahrtinfoOben);
    nebenherZeigen(*formFahrtInfo_);
}

void TFahrtfenster::fensterDerFahrtSchliessen() {
    formBuchfahrplan_->close();
    formFahrtInfo_->close();
    formSchummelfenster_->close();
}

void TFahrtfenster::meinZugAusgeschieden(TZug&) {
    // A driven train leaving closes all three windows, as the ride's end does.
    fensterDerFahrtSchliessen();
}

void TFahrtfenster::meinZugAbgegeben() {
    // Giving the train up closes the timetable book and the cheat window. The journey information
    // stays open, emptied like the others.
    formBuchfahrplan_->close();
    formSchummelfenster_->close();
    formBuchfahrplan_->ZugLeeren();
    formFahrtInfo_->ZugLeeren();
    formSchummelfenster_->ZugLeeren();
}

void TFahrtfenster::zugUebernommen(TZug& zug) {
    formBuchfahrplan_->ZugZeigen(zug);
    formFahrtInfo_->ZugZeigen(zug);
}

void TFahrtfenster::bildAngezeigt(const Bildanzeigen& anzeigen) {
    an_.betrieb.setInfofensterSichtbar(formSchummelfenster_->isVisible());
    TFormFahrtInfo& info = *formFahrtInfo_;
    TFormSchummelfenster& schummel = *formSchummelfenster_;
    const char trenner = an_.betrieb.Dezimaltrenner();
    // Without a driven train that has a locomotive, the train texts keep what they last showed.
    // Clock, rate, departure frame and load are written in every frame.
    if (const TZug* zug = an_.betrieb.MeinZug(); zug && zug->Lok) {
        const FahrtinfoTexte texte = FahrtinfoTexteVon(*zug, an_.einstellungen.SpinEditNachkomma, trenner);
        info.TexteZeigen(texte);
        schummel.LabelZugfolgestelle->setText(q(texte.Zugfolgestelle));
        // The cheat texts are computed only while the window is visible, but its Zugfolgestelle
        // and Zwangshalt labels are written every frame.
        if (schummel.isVisible()) {
            const SchummelLage lage{an_.betrieb.Simulationszeit(), an_.fahrt.imEigenenFuehrerstand(),
                                    an_.fahrt.autopilot(), trenner};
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
