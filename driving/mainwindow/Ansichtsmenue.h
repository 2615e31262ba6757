#pragma once

#include "driving/common/FahrbetriebAnschluesse.h"

#include <QObject>

class QAction;

namespace tavo {

class Fahrbetrieb;
class Fahrt;
class FuehrerstandAnzeige;
class TFahrtablauf;
class TFormAuswahlMeinZug;
struct Standortwechsel;

// The viewpoint commands of "&Extras": the driven train's cab, its outside views, a viewing point of the
// route and another train, chosen in the choice window, which also takes another train over or deletes
// it; and the pure route view. The camera carries a choice out into the ride, which the menu shows.
class TAnsichtsmenue : public QObject, public FahrbetriebBeobachter {
    Q_OBJECT
public:
    // What the viewpoint commands need of the main window.
    class Fenster {
    public:
        virtual ~Fenster() = default;
        // An item's own permission, within its menu's.
        virtual void PunktFreigeben(QAction* aktion, bool frei) = 0;
    };
    struct Aktionen {
        QAction& BetrachterstandortFuehrerstand1;
        QAction& BetrachterstandortAussenansicht1;
        QAction& BetrachterstandortZugende1;
        QAction& BetrachterstandortStreckenpunkt1;
        QAction& AndererZug1;
        QAction& ReinerStreckenblick1;
        // Enabled in the driven train's own views only.
        QAction& Autopilot1;
    };
    struct Anschluesse {
        Aktionen aktionen;
        Fenster& fenster;
        // The pure route view, and the autopilot the driven train's own views hand it.
        Fahrt& fahrt;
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
    // The route alone, or the cab over it, as the ride's switch says.
    void streckenblickAnordnen();
    void BetrachterstandortmeinZugClick();
    void BetrachterstandortmeinZugAussenansichtClick(bool zugende);
    void BetrachterstandortStreckenpunktClick();
    void BetrachterstandortAndererZugClick();
    void standortwechselAnwenden(const Standortwechsel& wechsel);

    Anschluesse an_;
};

} // namespace tavo
