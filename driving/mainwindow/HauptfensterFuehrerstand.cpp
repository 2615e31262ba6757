// The driven train's cab on the main window: a panel over the client area whose windscreen shows the 3D
// view beneath, bound when a train becomes the driven one, refreshed by the frame, shown only in the cab
// view and emptied when no train is driven.

#include "driving/mainwindow/Hauptfenster.h"

#include "driving/cab/FuehrerstandAnzeige.h"
#include "driving/view/Ansicht3D.h"
#include "model/train/Zug.h"

#include <QAction>

namespace tavo {

void THauptform::fuehrerstandAnlegen(const Programmordner& programmverzeichnis) {
    Fuehrerstand = new FuehrerstandAnzeige(programmverzeichnis, centralWidget());
    Fuehrerstand->setGeometry(centralWidget()->rect());
    Fuehrerstand->raise();
    Fuehrerstand->fenster3DGeaendert = [this](const QRect&) {
        const Fenster3DVerhaeltnis& verh = Fuehrerstand->panel().fuehrerstand().Fenster3DVerh();
        fenster3DVerh_ = QRectF(verh.Left, verh.Top, verh.Width, verh.Height);
        streckenblickAktiv_ = Fuehrerstand->panel().fuehrerstand().StreckenblickAktiv();
        Fenster3DAnordnen();
    };
    // The view shows through the windscreen.
    ueberlagerung_ = DXDraw->ueberlagerung.setzen([this] {
        const FuehrerstandBild& panel = Fuehrerstand->panel();
        return Ansicht3D::Ueberlagerung{&panel.bild(), panel.fensterStand()};
    });
}

void THauptform::zugUebernommen(TZug& zug) {
    fuehrerstandZug_ = &zug;
    Hauptmenue& m = *menue_;
    // Not yet on the track: the route fills the window until the train is placed.
    Fuehrerstand->ZugUebernehmen(zug, zug.Halt.AktFahrplanZeile >= 0);
    m.freigeben(m.ReinerStreckenblick1, true);
    m.freigeben(m.Autopilot1, true);
    zugfensterFreigeben(true);
}

void THauptform::meinZugAbgegeben() {
    zugfensterFreigeben(false);
}

void THauptform::zugfensterFreigeben(bool frei) {
    Hauptmenue& m = *menue_;
    for (QAction* aktion : {m.HilfefensterBuchfahrplan1, m.BuchfahrplanDrucken1, m.Schummelfenster1})
        m.freigeben(aktion, frei);
}

void THauptform::fuehrerstandFreigeben() {
    if (!fuehrerstandZug_)
        return;
    fuehrerstandZug_ = nullptr;
    Fuehrerstand->Freigeben();
}

void THauptform::zuegeGeleert() {
    fuehrerstandFreigeben();
}

void THauptform::meinZugAufgegleist() {
    if (fahrt_.betrachterstandort() != Betrachterstandort::MeinFuehrerstand)
        return;
    Fuehrerstand->FuehrerstandEinblenden();
    fahrt_.setReinerStreckenblick(false);
}

void THauptform::fuehrerstandNachfuehren(const TZug* meinZug, const Fuehrerstandstakt& takt) {
    if (meinZug != fuehrerstandZug_)
        fuehrerstandFreigeben();
    if (!meinZug || !fuehrerstandZug_)
        return;
    Fuehrerstand->Bild(takt);
}

} // namespace tavo
