/*
 * Connects the view menu's actions to camera changes and applies each change to the sounds, the
 * driven train, the track view and the menu items. Each viewpoint handler asks the camera for a
 * Standortwechsel and passes it to standortwechselAnwenden, which does nothing unless a choice was
 * made. The track-point and other-train handlers share one selection dialog and adjust its buttons
 * and prompt before exec.
 */
#include "driving/mainwindow/Ansichtsmenue.h"

#include "driving/cab/FuehrerstandAnzeige.h"
#include "driving/common/Fahrt.h"
#include "driving/frame/Fahrbetrieb.h"
#include "driving/ride/AuswahlMeinZug.h"
#include "driving/ride/Fahrtablauf.h"
#include "model/train/Zug.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

namespace tavo {
namespace {

// The viewing point behind a row of the choice, which lists only the named ones.
std::int32_t standortDerZeile(const std::vector<TStandort>& standorte, int zeile) {
    // Rows count only the named viewing points. With names "A", "", "B", row 1 is "B" and returns
    // index 2. A row past the named ones, or a row of -1, yields -1.
    int benannt = -1;
    for (std::size_t i = 0; i < standorte.size(); ++i)
        if (!standorte[i].Name.empty() && ++benannt == zeile)
            return static_cast<std::int32_t>(i);
    return -1;
}

} // namespace

TAnsichtsmenue::TAnsichtsmenue(Anschluesse anschluesse) : an_(anschluesse) {
    const Aktionen& a = an_.aktionen;
    connect(&a.BetrachterstandortFuehrerstand1, &QAction::triggered, this,
            &TAnsichtsmenue::BetrachterstandortmeinZugClick);
    connect(&a.BetrachterstandortAussenansicht1, &QAction::triggered, this,
            [this] { BetrachterstandortmeinZugAussenansichtClick(false); });
    connect(&a.BetrachterstandortZugende1, &QAction::triggered, this,
            [this] { BetrachterstandortmeinZugAussenansichtClick(true); });
    connect(&a.BetrachterstandortStreckenpunkt1, &QAction::triggered, this,
            &TAnsichtsmenue::BetrachterstandortStreckenpunktClick);
    connect(&a.AndererZug1, &QAction::triggered, this, &TAnsichtsmenue::BetrachterstandortAndererZugClick);
    connect(&a.ReinerStreckenblick1, &QAction::triggered, this, &TAnsichtsmenue::ReinerStreckenblick1Click);
}

void TAnsichtsmenue::ReinerStreckenblick1Click() {
    an_.fahrt.setReinerStreckenblick(!an_.fahrt.reinerStreckenblick());
    streckenblickAnordnen();
}

void TAnsichtsmenue::streckenblickAnordnen() {
    if (an_.fahrt.reinerStreckenblick())
        an_.fuehrerstand.StreckenblickAnordnen();
    else
        an_.fuehrerstand.FuehrerstandEinblenden();
}

// A choice not carried out leaves the viewpoint as it was.
void TAnsichtsmenue::standortwechselAnwenden(const Standortwechsel& wechsel) {
    if (!wechsel.gewaehlt)
        return;
    // The frames leave the sounds alone from there, so they fall silent now.
    if (wechsel.soundsStoppen)
        an_.betrieb.SoundsStoppen();
    // When the change gives up the driven train, it is cleared before the track view and the menu
    // items are set.
    if (wechsel.meinZugAufgeben)
        an_.betrieb.setMeinZug(nullptr);
    if (wechsel.streckenblick) {
        an_.fahrt.setReinerStreckenblick(*wechsel.streckenblick);
        streckenblickAnordnen();
    }
    if (wechsel.streckenblickMenuAktiv)
        an_.fenster.PunktFreigeben(&an_.aktionen.ReinerStreckenblick1, *wechsel.streckenblickMenuAktiv);
    // The autopilot item is set on every applied change. The track-view item is touched only when
    // the change carries a value for it.
    an_.fenster.PunktFreigeben(&an_.aktionen.Autopilot1, wechsel.autopilotMenuAktiv);
}

void TAnsichtsmenue::standortZurueckZumFuehrerstand() {
    BetrachterstandortmeinZugClick();
}

void TAnsichtsmenue::BetrachterstandortmeinZugClick() {
    standortwechselAnwenden(
        an_.betrieb.Kamera().fuehrerstandWaehlen(an_.betrieb.MeinZug(), an_.fahrt.autopilot()));
}

void TAnsichtsmenue::BetrachterstandortmeinZugAussenansichtClick(bool zugende) {
    standortwechselAnwenden(
        an_.betrieb.Kamera().aussenansichtWaehlen(zugende, an_.betrieb.MeinZug(), an_.fahrt.autopilot()));
}

void TAnsichtsmenue::BetrachterstandortStreckenpunktClick() {
    TFormAuswahlMeinZug& auswahl = an_.auswahl;
    const std::vector<TStandort>& standorte = an_.betrieb.Strecke().Standorte;
    auswahl.StandortlisteFuellen(standorte);
    // The view-only and delete buttons have no use for track points. They are hidden for this exec
    // and shown again afterwards, whatever the result.
    auswahl.BitBtnAnsicht->hide();
    auswahl.BitBtnLoeschen->hide();
    auswahl.Label1->setText(QStringLiteral("Wählen Sie den Standort aus, von dem Sie schauen möchten:"));
    const int ergebnis = auswahl.exec();
    auswahl.BitBtnAnsicht->show();
    auswahl.BitBtnLoeschen->show();
    // The row is mapped before the result is checked. A cancelled dialog or a row that maps to -1
    // returns with the viewpoint unchanged.
    const std::int32_t standort = standortDerZeile(standorte, auswahl.GewaehlteZeile);
    if (ergebnis != TFormAuswahlMeinZug::Uebernehmen || standort < 0)
        return;
    standortwechselAnwenden(an_.betrieb.Kamera().streckenpunktUebernehmen(standort, an_.betrieb.MeinZug()));
}

void TAnsichtsmenue::BetrachterstandortAndererZugClick() {
    TZuege* zuege = an_.betrieb.Zuege();
    if (!zuege)
        return;
    TFormAuswahlMeinZug& auswahl = an_.auswahl;
    auswahl.ZuglisteFuellen(*zuege);
    auswahl.Label1->setText(QStringLiteral("Wählen Sie den Zug aus:"));
    const int ergebnis = auswahl.exec();
    const int zeile = auswahl.GewaehlteZeile;
    // The list may have changed while the window was open: frames run under it.
    TZug* gewaehlt = zeile >= 0 && std::size_t(zeile) < zuege->Liste.size()
                         ? zuege->Liste[std::size_t(zeile)].get()
                         : nullptr;
    switch (ergebnis) {
    case TFormAuswahlMeinZug::NurAnsicht:
        // View-only passes the row as chosen to the camera.
        standortwechselAnwenden(an_.betrieb.Kamera().andererZugNurAnsicht(zeile, an_.betrieb.MeinZug()));
        return;
    case TFormAuswahlMeinZug::Loeschen:
        if (gewaehlt) {
            // Deleting the driven train first clears it as the driven train, then removes it.
            if (gewaehlt == an_.betrieb.MeinZug())
                an_.betrieb.setMeinZug(nullptr);
            gewaehlt->Entfernen();
        }
        break;
    case TFormAuswahlMeinZug::Uebernehmen:
        if (gewaehlt) {
            // Taking over hands the chosen train to the ride sequence; a row outside the list does
            // nothing.
            an_.fahrtablauf.ZugUebernehmen(*gewaehlt);
            return;
        }
        break;
    default:
        break;
    }
}

} // namespace tavo
