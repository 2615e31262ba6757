#pragma once

#include "driving/common/Anmeldung.h"
#include "driving/keys/Tastenbefehle.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <cstdint>

class QMouseEvent;
class QWheelEvent;
class QWidget;

// Driving with the mouse on the cab panel: the cab's switches and levers react to the buttons as their
// keys would, the wheel moves the power controller and the middle button is the vigilance pedal. A press
// that hits no control is handed to the widget beneath the panel, so that the 3D view keeps its camera
// look through the windscreen. It watches the panel's events, installed as its event filter.
namespace tavo {

class Fuehrerstand;
class TLeuchte;
class TZug;

// What the mouse needs of the main window: the driven train, whether a ride runs, and the key commands,
// whose operations, settings and held brake-valve press it shares.
class TFahrpult {
public:
    virtual ~TFahrpult() = default;
    // The driven train, or none.
    virtual TZug* FahrpultZug() const = 0;
    virtual bool FahrtLaeuftGerade() const = 0;
    virtual TTastenbefehle& Befehle() = 0;
    virtual TTastenEinstellungen TastenEinstellungen() const = 0;
};

class FuehrerstandMaus : public QObject {
public:
    enum class Taste : std::uint8_t { Links, Rechts, Mitte };

    FuehrerstandMaus(Fuehrerstand& fuehrerstand, QWidget& panel);

    // The controls act through `fahrpult` until the handle goes; without one they do nothing.
    [[nodiscard]] Anmeldung setFahrpult(TFahrpult& fahrpult) { return fahrpult_.setzen(&fahrpult); }

    // The control lamp on top at a point of the panel, or none.
    TLeuchte* BedienelementBei(int x, int y) const;

    // A press and a release on the control of a cab function, as the lamps of that function get them.
    void ElementGedrueckt(std::int32_t Funktion, Taste taste);
    void ElementLosgelassen(std::int32_t Funktion, Taste taste);

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    bool gedrueckt(QMouseEvent& ereignis);
    bool losgelassen(QMouseEvent& ereignis);
    bool bewegt(QMouseEvent& ereignis);
    bool rad(const QWheelEvent& ereignis);
    bool hinweisZeigen(const QEvent& ereignis);
    // Hands a mouse event on to the widget beneath the panel at its point; false when there is none.
    bool weitergeben(const QMouseEvent& ereignis, QWidget* ziel);
    QWidget* widgetDarunter(QPoint punkt) const;
    TZug* fahrenderZug() const;

    Fuehrerstand& fuehrerstand_;
    QWidget& panel_;
    Steckplatz<TFahrpult*> fahrpult_;
    // Per button the cab function whose control got the press, or -1, or the pedal: the release goes
    // where the press went, wherever the mouse was let go.
    std::array<std::int32_t, 3> gedrueckt_{-1, -1, -1};
    // Where the presses not taken by the cab went, until every button is up.
    QPointer<QWidget> weitergabe_;
    // Wheel turns below one step, kept until they make one: touchpads send small fractions.
    int radRest_ = 0;
};

} // namespace tavo
