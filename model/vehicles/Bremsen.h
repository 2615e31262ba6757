#pragma once

#include "model/vehicles/ZugAusruestung.h"

#include <cstdint>
#include <string>

// The brake valves of a locomotive and the two brake groups of a train. The vehicle files and the
// composition fill them; the brake model works them every step.
namespace tavo {

// Handle positions. Each valve kind owns a range, through which its handle steps one position at a time:
// D5/D2 0-9, Knorr 10-15, additional brake 16-18. The ranges follow each other so that the position alone

// The key layouts as the settings number them (0 "Tavo-Auslegung" and 3 the laptop layout need no name
// here); the brake valve's keys and the whistle key act by layout.
inline constexpr std::uint8_t kAuslegungPultwerk = 1;
inline constexpr std::uint8_t kAuslegungEigenbau = 2;

// The desk layouts send the driver's valve straight to fixed positions; the others step it.
inline constexpr bool FesteVentilstellungen(std::uint8_t Tastaturauslegung) {
    return Tastaturauslegung == kAuslegungPultwerk || Tastaturauslegung == kAuslegungEigenbau;
}

// names the valve's state, as the cab shows it.
using THebelstellung = std::uint8_t;
inline constexpr THebelstellung kD5D2Fuellen = 0;
inline constexpr THebelstellung kD5D2Fahrt = 1;
inline constexpr THebelstellung kD5D2Mittel = 2;
// The braking positions, each named after the pipe pressure it steers to.
inline constexpr THebelstellung kD5D2Bremsen47 = 3;
inline constexpr THebelstellung kD5D2Bremsen44 = 4;
inline constexpr THebelstellung kD5D2Bremsen42 = 5;
inline constexpr THebelstellung kD5D2Bremsen40 = 6;
inline constexpr THebelstellung kD5D2Bremsen38 = 7;
inline constexpr THebelstellung kD5D2Bremsen35 = 8;
inline constexpr THebelstellung kD5D2Schnell = 9;
inline constexpr THebelstellung kKnorrFuellen = 10;
inline constexpr THebelstellung kKnorrFahrt = 11;
inline constexpr THebelstellung kKnorrMittel = 12;
inline constexpr THebelstellung kKnorrAbschluss = 13;
inline constexpr THebelstellung kKnorrBremsen = 14;
inline constexpr THebelstellung kKnorrSchnell = 15;
inline constexpr THebelstellung kZusatzbremseBremsen = 16;
inline constexpr THebelstellung kZusatzbremseMittel = 17;
inline constexpr THebelstellung kZusatzbremseLoesen = 18;

// Air flow through a valve.
enum : std::uint8_t {
    kLuftstromZu = 0,
    kLuftstromFuellen,          // the pipe is filled fast, and may be overcharged
    kLuftstromSpeisen,          // fed towards the target pressure
    kLuftstromEntlueften,       // vented towards the target pressure
    kLuftstromSchnellentlueften // emergency venting of a forced braking
};

class TBremsventil {
public:
    // The name of the handle position, as the cab shows it; empty outside the valve positions.
    std::string StellungsName() const;
    // The handle position counted within its kind's range, from 0.
    int AnzeigeIndex() const;
    // Sets Zieldruck for the handle position just entered; the "Mittel" positions and the Knorr
    // positions that adjust the pressure gradually keep it.
    void SollDruckSetzen();
    // The filling positions and the additional brake's "Bremsen" are held against a spring: let go, the
    // handle moves one position towards release.
    void Zurueckfedern();
    // One step, dt seconds long, of the valve steering the pressure it controls (`Druck`) towards
    // Zieldruck.
    void Nachfuehren(float Druck, double dt);
    // The handle one position towards braking ("vor") or releasing ("zurück"), or, in the key layouts
    // that move the driver's valve to fixed positions, to that position. A handle that moves takes the
    // target pressure of its new position and counts one change in BremsventilZaehler.
    void StufeVor();
    void StufeZurueck();
    // The valve kind's filling and running positions; the controls test against them whether the valve
    // releases.
    THebelstellung FuellStellung() const;
    THebelstellung FahrtStellung() const;

    std::uint8_t Luftstrom = kLuftstromZu;
    float Zieldruck = 0; // bar
    THebelstellung Hebelstellung = kD5D2Fuellen;
    TVentilbauart Ventilbauart = TVentilbauart::Knorr;
};

// Brake positions of a train: G, P, R, R with magnetic track brake, P with magnetic track brake.
enum : std::uint8_t {
    kBremsstellungG = 0,
    kBremsstellungP,
    kBremsstellungR,
    kBremsstellungRMg,
    kBremsstellungPMg
};

// States of a group's control valve. The numbers are not in the order of a braking cycle.
enum : std::uint8_t {
    kSteuerventilHalten = 0,
    kSteuerventilLoesen,     // cylinders vent, reservoirs refill from the pipe
    kSteuerventilAuffuellen, // reservoirs refill, cylinders hold
    kSteuerventilBremsen     // reservoirs feed the cylinders
};

// One brake group: the multi-release vehicles of a train, or its single-release vehicles.
struct TFahrzeugBremse {
    // Advances the control valve by the pipe pressure `HLLDruck`, against the reservoir and cylinder
    // pressures of the group.
    void SteuerventilSchalten(float HLLDruck);

    std::uint8_t Bremsstellung = kBremsstellungG;
    std::int32_t Bremsgewicht = 0; // kg
    float Vorratsdruck = 0;        // bar
    float Reibwertanteil = 0;      // share of the braked weight with block brakes
    float Zylinderdruck = 0;       // bar
    std::int32_t Vorratsvolumen = 0;
    std::int32_t Zylindervolumen = 0;
    std::uint8_t Steuerventil = kSteuerventilHalten;
    // A single-release group that has begun to release keeps releasing until the next application.
    bool EinloesigWirkend = false;
    bool HBLAnschluss = false;
};

// Lets air flow for one step of `dt` seconds between two volumes V1 and V2 at the pressures p1 and p2;
// P1 and P2 receive the new pressures. The flow factor c and the rate factor k slow the flow; at least
// 0.05 bar/s flows while the pressures lie within 3 bar of each other, and neither side passes the
// mixed pressure or falls below 0.
void Druckausgleich(float& P1, float& P2, float p1, float p2, float V1, float V2, float c, float dt, float k);

} // namespace tavo
