#pragma once

#include "driving/common/FahrbetriebAnschluesse.h"

#include <QObject>

class QAction;

namespace tavo {

class Fahrbetrieb;
class FuehrerstandAnzeige;
class TFahrtablauf;
class TFormAuswahlMeinZug;
struct Standortwechsel;

// The viewpoint commands of "&Extras": the driven train's cab, its outside views, a viewing point of the
// route and another train, chosen in the choice window, which also takes another train over or deletes
// it; and the pure route view. The camera carries a choice out, the menu shows it.
class TAnsichtsmenue : public QObject, public FahrbetriebBeobachter {
    Q_OBJECT
public:
    // What the viewpoint commands need of the main window.
    class Fenster {
    public:
        virtual ~Fenster() = default;
        // The viewpoint items checked as the ride's viewpoint is: after a choice not carried out, the item
        // the click checked goes back.
        virtual void StandortZeigen() = 0;
        // An item's own permission, within its menu's.
        virtual void PunktFreigeben(QAction* aktion, bool frei) = 0;
    };
    struct Aktionen {
        QAction* BetrachterstandortFuehrerstand1;
        QAction* BetrachterstandortAussenansicht1;
        QAction* BetrachterstandortZugende1;
        QAction* BetrachterstandortStreckenpunkt1;
        QAction* AndererZug1;
        QAction* ReinerStreckenblick1;
        QAction* Autopilot1;
    };
    struct Anschluesse {
        Aktionen aktionen;
        Fenster& fenster;
        // The cab over the 3D view, or the pure route view.
        FuehrerstandAnzeige& fuehrerstand;
        Fahrbetrieb& betrieb;
        // Taking another train over is the ride's.
        TFahrtablauf& fahrtablauf;
        TFormAuswahlMeinZug& auswahl;
    };

    explicit TAnsichtsmenue(Anschluesse anschluesse);

    // The train watched from "&Anderer Zug..." is gone: the view goes back to the driven train's cab.
    void standortZurueckZumFuehrerstand() override;

private:
    void ReinerStreckenblick1Click();
    void BetrachterstandortmeinZugClick();
    void BetrachterstandortmeinZugAussenansichtClick(bool zugende);
    void BetrachterstandortStreckenpunktClick();
    void BetrachterstandortAndererZugClick();
    void standortwechselAnwenden(const Standortwechsel& wechsel);

    Anschluesse an_;
};

} // namespace tavo
