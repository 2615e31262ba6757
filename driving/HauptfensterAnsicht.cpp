// The main window's 3D view: where it lies in the client area, full screen and back to a window, and the
// viewpoint commands of the menu "&Extras".

#include "Hauptfenster.h"

#include "Ansicht3D.h"
#include "Anzeigemodi.h"
#include "AuswahlMeinZug.h"
#include "Fahrbetrieb.h"
#include "FuehrerstandAnzeige.h"
#include "Kamera.h"

#include "model/train/Simulation.h"
#include "model/train/Zug.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QPushButton>

#include <cmath>
#include <functional>

namespace tavo {
namespace {

// Runs `bei` after every size change of the widget it watches.
class Groessenbeobachter : public QObject {
public:
    Groessenbeobachter(QObject* eltern, std::function<void()> bei) : QObject(eltern), bei_(std::move(bei)) {}

protected:
    bool eventFilter(QObject*, QEvent* ereignis) override {
        if (ereignis->type() == QEvent::Resize)
            bei_();
        return false;
    }

private:
    std::function<void()> bei_;
};

// The viewing point behind a row of the choice, which lists only the named ones.
std::int32_t standortDerZeile(const std::vector<TStandort>& standorte, int zeile) {
    int benannt = -1;
    for (std::size_t i = 0; i < standorte.size(); ++i)
        if (!standorte[i].Name.empty() && ++benannt == zeile)
            return static_cast<std::int32_t>(i);
    return -1;
}

} // namespace

void THauptform::ansichtAnlegen() {
    DXDraw = new Ansicht3D(centralWidget());
    DXDraw->raise();
    fuehrerstandAnlegen();
    centralWidget()->installEventFilter(new Groessenbeobachter(this, [this] {
        Fuehrerstand->setGeometry(centralWidget()->rect());
        Fenster3DAnordnen();
    }));
    Fenster3DAnordnen();
}

void THauptform::ansichtsmenueVerbinden() {
    standortPunkt_ = BetrachterstandortFuehrerstand1;
    connect(BetrachterstandortFuehrerstand1, &QAction::triggered, this,
            &THauptform::BetrachterstandortmeinZugClick);
    connect(BetrachterstandortAussenansicht1, &QAction::triggered, this,
            [this] { BetrachterstandortmeinZugAussenansichtClick(false); });
    connect(BetrachterstandortZugende1, &QAction::triggered, this,
            [this] { BetrachterstandortmeinZugAussenansichtClick(true); });
    connect(BetrachterstandortStreckenpunkt1, &QAction::triggered, this,
            &THauptform::BetrachterstandortStreckenpunktClick);
    connect(AndererZug1, &QAction::triggered, this, &THauptform::BetrachterstandortAndererZugClick);
    connect(ReinerStreckenblick1, &QAction::triggered, this, &THauptform::ReinerStreckenblick1Click);
}

void THauptform::AuswahlFensterSetzen(TFormAuswahlMeinZug* fenster) {
    auswahlfenster_ = fenster;
}

void THauptform::Fenster3DAnordnen() {
    if (LayoutGesperrt)
        return;
    const QRect flaeche = centralWidget()->rect();
    if (StreckenblickAktiv) {
        DXDraw->setGeometry(flaeche);
        return;
    }
    const double W = flaeche.width();
    const auto gerundet = [W](double anteil) { return int(std::nearbyint(W * anteil)); };
    DXDraw->setGeometry(gerundet(Fenster3DVerh.left()), gerundet(Fenster3DVerh.top()),
                        gerundet(Fenster3DVerh.width()), gerundet(Fenster3DVerh.height()));
}

// Full screen is a window over the whole screen; a chosen display mode only sets the size the view draws
// at, scaled to the screen, so the user's display stays as it is.
void THauptform::VollbildEinrichten() {
    if (einstellungen_.CheckBoxDisplay)
        BildschirmModusSetzen(einstellungen_.ComboBoxDisplay, *DXDraw);
    LayoutGesperrt = true;
    TutorialstartErlauben(false);
    if (!isFullScreen())
        showFullScreen();
    LayoutGesperrt = false;
    Fenster3DAnordnen();
}

// Opening in a window after full screen gives the view its own size; the window manager gives the window
// the bounds it had before full screen, frame and all.
void THauptform::FensterEinrichten() {
    if (isFullScreen())
        showNormal();
    DXDraw->setBildgroesse(std::nullopt);
    Fenster3DAnordnen();
}

void THauptform::ReinerStreckenblick1Click() {
    if (ReinerStreckenblick1->isChecked())
        Fuehrerstand->StreckenblickAnordnen();
    else
        Fuehrerstand->FuehrerstandEinblenden();
}

void THauptform::standortwechselAnwenden(const Standortwechsel& wechsel, QAction* punkt) {
    if (!wechsel.gewaehlt) {
        // The group checked the item at the click; the viewpoint stays what it was.
        standortPunkt_->setChecked(true);
        return;
    }
    punkt->setChecked(true);
    standortPunkt_ = punkt;
    // The frames leave the sounds alone from there, so they fall silent now.
    if (wechsel.soundsStoppen && betrieb_)
        betrieb_->SoundsStoppen();
    if (wechsel.meinZugAufgeben && betrieb_)
        betrieb_->setMeinZug(nullptr);
    if (wechsel.streckenblick) {
        ReinerStreckenblick1->setChecked(*wechsel.streckenblick);
        ReinerStreckenblick1Click();
    }
    freigeben(ReinerStreckenblick1, wechsel.streckenblickMenuAktiv);
    freigeben(Autopilot1, wechsel.autopilotMenuAktiv);
    freigabenAnwenden();
}

void THauptform::standortZurueckZumFuehrerstand() {
    BetrachterstandortmeinZugClick();
}

void THauptform::BetrachterstandortmeinZugClick() {
    if (!betrieb_)
        return;
    standortwechselAnwenden(betrieb_->Kamera().fuehrerstandWaehlen(MeinZug(), Autopilot1->isChecked()),
                            BetrachterstandortFuehrerstand1);
}

void THauptform::BetrachterstandortmeinZugAussenansichtClick(bool zugende) {
    if (!betrieb_)
        return;
    standortwechselAnwenden(
        betrieb_->Kamera().aussenansichtWaehlen(zugende, MeinZug(), Autopilot1->isChecked()),
        zugende ? BetrachterstandortZugende1 : BetrachterstandortAussenansicht1);
}

void THauptform::BetrachterstandortStreckenpunktClick() {
    if (!betrieb_ || !auswahlfenster_) {
        standortPunkt_->setChecked(true);
        return;
    }
    const std::vector<TStandort>& standorte = Simulation().StreckenNetzListe.Standorte;
    auswahlfenster_->StandortlisteFuellen(standorte);
    auswahlfenster_->BitBtnAnsicht->hide();
    auswahlfenster_->BitBtnLoeschen->hide();
    auswahlfenster_->Label1->setText(
        QStringLiteral("Wählen Sie den Standort aus, von dem Sie schauen möchten:"));
    const int ergebnis = auswahlfenster_->exec();
    auswahlfenster_->BitBtnAnsicht->show();
    auswahlfenster_->BitBtnLoeschen->show();
    const std::int32_t standort = standortDerZeile(standorte, auswahlfenster_->GewaehlteZeile);
    if (ergebnis != TFormAuswahlMeinZug::Uebernehmen || standort < 0) {
        standortPunkt_->setChecked(true);
        return;
    }
    standortwechselAnwenden(betrieb_->Kamera().streckenpunktUebernehmen(standort, MeinZug()),
                            BetrachterstandortStreckenpunkt1);
}

void THauptform::BetrachterstandortAndererZugClick() {
    TZuege* zuege = betrieb_ ? betrieb_->Zuege() : nullptr;
    if (!zuege || !auswahlfenster_) {
        standortPunkt_->setChecked(true);
        return;
    }
    auswahlfenster_->ZuglisteFuellen(*zuege);
    auswahlfenster_->Label1->setText(QStringLiteral("Wählen Sie den Zug aus:"));
    const int ergebnis = auswahlfenster_->exec();
    const int zeile = auswahlfenster_->GewaehlteZeile;
    // The list may have changed while the window was open: frames run under it.
    TZug* gewaehlt = zeile >= 0 && std::size_t(zeile) < zuege->Liste.size()
                         ? zuege->Liste[std::size_t(zeile)].get()
                         : nullptr;
    switch (ergebnis) {
    case TFormAuswahlMeinZug::NurAnsicht:
        standortwechselAnwenden(betrieb_->Kamera().andererZugNurAnsicht(zeile, MeinZug()), AndererZug1);
        return;
    case TFormAuswahlMeinZug::Loeschen:
        if (gewaehlt) {
            if (gewaehlt == MeinZug())
                betrieb_->setMeinZug(nullptr);
            gewaehlt->Entfernen();
        }
        break;
    case TFormAuswahlMeinZug::Uebernehmen:
        if (gewaehlt) {
            ZugUebernehmen(*gewaehlt);
            return;
        }
        break;
    default:
        break;
    }
    standortPunkt_->setChecked(true);
}

} // namespace tavo
