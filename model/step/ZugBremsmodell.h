#pragma once

#include "model/vehicles/Bremsen.h"
#include "model/vehicles/Fahrzeug.h"

#include <cstdint>

// The brake model of a train: its air and brake forces, computed once per step from the positions of the
// locomotive's brake valves. The train holds one and hands it the view of itself the model needs.
namespace tavo {

// What the brake model sees of the train it brakes.
class TGebremsterZug {
public:
    virtual ~TGebremsterZug() = default;

    virtual bool Anfaenger() const = 0;
    // The length of the step, s; the rail friction setting, 0 to 1 (1 best).
    virtual double Schrittdauer() const = 0;
    virtual float Schienenreibwert() const = 0;
    virtual float Geschwindigkeit() const = 0; // m/s
    // The sums over the train's vehicles: mass, length, magnetic-brake weight, dynamic-brake force.
    virtual const TFahrzeugWerte& Zugwerte() const = 0;
    virtual std::int32_t Leitungsvolumen() const = 0;
    virtual std::int32_t LokBremsgewicht() const = 0; // kg
    // The leading vehicle with its valves, compressor, cylinder and dynamic-brake controls.
    virtual TLok& Lok() = 0;
    // The multi-release and the single-release brake group.
    virtual TFahrzeugBremse& Bremse1() = 0;
    virtual TFahrzeugBremse& Bremse2() = 0;
};

// Brakes and air. Traction, the motion and the controls read the forces and pressures; only the brake
// model writes them, except MgBremseAn, which the application of the controls sets.
struct TZugBremsen {
    // One step of the brake model: valves, air system and brake forces.
    void Rechnen(TGebremsterZug& zug);

    float HLLDruck = 0;   // bar, brake pipe
    float HBLDruck = 0;   // bar, main reservoir
    bool Gleiten = false; // the wheels slide under braking
    // Forces in N, magnitudes against the motion.
    float Bremskraft = 0;            // the two brake groups
    float Zusatzbremskraft = 0;      // the locomotives' own brake
    float ElektrischeBremskraft = 0; // dynamic brake
    float Magnetbremskraft = 0;      // magnetic track brake
    float Druckaenderung = 0;        // bar/s, the faster of the pipe and the locomotive's cylinder
    // The magnetic track brake acts; set by the application of the controls.
    bool MgBremseAn = false;
};

} // namespace tavo
