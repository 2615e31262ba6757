// The driven train's cab on the main window: a panel over the client area whose windscreen shows the 3D
// view beneath, bound when a train becomes the driven one, refreshed by the frame, shown only in the cab
// view and emptied when no train is driven.

#include "driving/mainwindow/Hauptfenster.h"

#include "driving/cab/FuehrerstandAnzeige.h"
#include "driving/frame/Fahrbetrieb.h"
#include "driving/ride/Fahrtfenster.h"
#include "driving/settings/Einstellungswerte.h"
#include "driving/view/Ansicht3D.h"
#include "driving/view/Kamera.h"

#include "model/train/Simulation.h"
#include "model/train/Zug.h"
#include "platform/DateTime.h"

namespace tavo {

void THauptform::fuehrerstandAnlegen() {
    Fuehrerstand = new FuehrerstandAnzeige(centralWidget());
    Fuehrerstand->setGeometry(centralWidget()->rect());
    Fuehrerstand->raise();
    Fuehrerstand->fenster3DGeaendert = [this](const QRect&) {
        const Fenster3DVerhaeltnis& verh = Fuehrerstand->panel().fuehrerstand().Fenster3DVerh();
        Fenster3DVerh = QRectF(verh.Left, verh.Top, verh.Width, verh.Height);
        StreckenblickAktiv = Fuehrerstand->panel().fuehrerstand().StreckenblickAktiv();
        Fenster3DAnordnen();
    };
}

void THauptform::ZugUebernehmen(TZug& zug) {
    if (!betrieb_)
        return;
    if (TZug* bisher = MeinZug())
        bisher->Lok->Bedienung.Autopilot = true;
    betrieb_->setMeinZug(&zug);
    fuehrerstandZug_ = &zug;
    // Not yet on the track: the route fills the window, with the item unticked, until the train is placed.
    ReinerStreckenblick1->setChecked(false);
    Fuehrerstand->ZugUebernehmen(zug, zug.Halt.AktFahrplanZeile >= 0);
    if (fahrtfenster_)
        fahrtfenster_->ZugUebernehmen(zug);
    zug.Lok->Bedienung.Autopilot = false;
    // The new driver starts with fresh vigilance deadlines.
    zug.SifaBedienen(false);
    betrieb_->Kamera().setBetrachterstandort(Betrachterstandort::MeinFuehrerstand);
    BetrachterstandortFuehrerstand1->setChecked(true);
    standortPunkt_ = BetrachterstandortFuehrerstand1;
    Autopilot1->setChecked(false);
    freigeben(ReinerStreckenblick1, true);
    freigeben(Autopilot1, true);
    freigabenAnwenden();
}

// Binding takes the train off the autopilot; a new composition keeps the driver's choice.
void THauptform::meinZugUmgebildet(TZug& zug) {
    const bool autopilot = zug.Lok->Bedienung.Autopilot;
    ZugUebernehmen(zug);
    if (!autopilot)
        return;
    zug.Lok->Bedienung.Autopilot = true;
    Autopilot1->setChecked(true);
}

void THauptform::fuehrerstandFreigeben() {
    if (!fuehrerstandZug_)
        return;
    fuehrerstandZug_ = nullptr;
    Fuehrerstand->Freigeben();
}

void THauptform::meinZugAufgegleist() {
    if (!BetrachterstandortFuehrerstand1->isChecked())
        return;
    Fuehrerstand->FuehrerstandEinblenden();
    ReinerStreckenblick1->setChecked(false);
}

void THauptform::fuehrerstandNachfuehren(const TZug* meinZug) {
    if (meinZug != fuehrerstandZug_)
        fuehrerstandFreigeben();
    if (!meinZug || !fuehrerstandZug_)
        return;
    const TSimulation& sim = Simulation();
    Fuehrerstand->Bild({sim.Blinktakt, sim.Schrittweite, einstellungen_.CheckBoxTraegeZeiger,
                        sim.Simulationszeit, TimeToStr(sim.Simulationszeit), sim.Dezimaltrenner});
}

} // namespace tavo
