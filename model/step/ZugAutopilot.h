#pragma once

#include "model/protection/Zugsicherung.h"
#include "model/step/ZugBremsmodell.h"
#include "model/vehicles/Bremsen.h"
#include "model/vehicles/Fahrzeug.h"

// The application of the controls in every train step, and the automatic speed control (AFB) and the
// autopilot that operate them. The train holds one, forwards its entry points to it and shows it only the
// view of itself it needs (TGefahrenerZug).
namespace tavo {

// What the application of the controls, the AFB and the autopilot see of the train they drive.
class TGefahrenerZug {
public:
    virtual ~TGefahrenerZug() = default;

    virtual bool Anfaenger() const = 0;
    // The length of the step, s; the rail friction setting, 0 to 1 (1 best).
    virtual double Schrittdauer() const = 0;
    virtual float Schienenreibwert() const = 0;

    // The leading vehicle with its controls, valves and traction state.
    virtual TLok& Lok() = 0;
    // The sums over the train's vehicles: mass, starting tractive effort, adhesive mass, current limit,
    // dynamic-brake force.
    virtual const TFahrzeugWerte& Zugwerte() const = 0;
    // The braked weights and air of the two brake groups, and the brake model's pressures and forces; the
    // magnetic track brake is switched here.
    virtual const TFahrzeugBremse& Bremse1() const = 0;
    virtual const TFahrzeugBremse& Bremse2() const = 0;
    virtual TZugBremsen& Bremsen() = 0;
    // Cab signalling and the supervision braking of train protection.
    virtual const TZugSicherung& Sicherung() const = 0;
    virtual bool ZwangsbremsungAktiv() const = 0;

    virtual float Geschwindigkeit() const = 0; // m/s
    // The resistances of the last step, N; the gradient force is positive when climbing.
    virtual float Luftwiderstand() const = 0;
    virtual float Rollwiderstand() const = 0;
    virtual float Steigungswiderstand() const = 0;
    // The tractive effort of the last step and the adhesion limit of this one, N.
    virtual float Zugkraft() const = 0;
    virtual float Haftkraft() const = 0;
    // The look-ahead's acceleration that reaches Zielgeschwindigkeit (m/s) over Abstand (m).
    virtual float NoetigeBeschleunigung(float Zielgeschwindigkeit, float Abstand) const = 0;

    // The driver's controls the autopilot and the AFB work as the driver would.
    virtual void GangWaehlen(bool AFBStufeSetzen) = 0;
    virtual void FahrstufeSollSetzen() = 0;
    virtual void DynBremseHoch() = 0;
    virtual void DynBremseRunter() = 0;
};

// The application of the controls and the autopilot of one train. Its state is the leading vehicle's
// controls, which it works; it keeps none of its own.
class TZugAutopilot {
public:
    explicit TZugAutopilot(TGefahrenerZug& zug) : zug_(zug) {}
    TZugAutopilot(const TZugAutopilot&) = delete;
    TZugAutopilot& operator=(const TZugAutopilot&) = delete;

    // Applies the controls before the brakes: vZ and aZ are the autopilot's target speed and
    // acceleration (0 without autopilot), o the cab-signalling set speed.
    void BedienungAnwenden(float vZ, float aZ, float o);
    // Operates the controls for the force F (N; negative brakes): in lever mode by moving the driver's
    // levers, else by setting the notch and the pipe target directly.
    void AutopilotBedienen(bool Hebel, float F);

private:
    TGefahrenerZug& zug_;
};

} // namespace tavo
