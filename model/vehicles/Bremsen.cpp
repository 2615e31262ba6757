#include "model/vehicles/Bremsen.h"

#include <algorithm>
#include <cmath>

namespace tavo {

namespace {

// Below this difference air flows at least at the floor rate, so that a volume reaches its mixed
// pressure in finite time instead of creeping towards it.
constexpr double kMindestflussUnter = 3.0; // bar
constexpr double kMindestfluss = 0.05;     // bar/s

// One side of an equalisation: `eigener` is this side's pressure, `andererAnteil` the other side's share
// of the whole volume.
float ausgleichSeite(double eigener, double anderer, double andererAnteil, double mischdruck, double c,
                     double dt, double k) {
    // Nothing flows between equal pressures, into this side from an empty one, or in no time.
    if (eigener == anderer || andererAnteil == 0 || dt <= 0)
        return static_cast<float>(eigener);
    double aenderung = (anderer - eigener) * andererAnteil / c / k * dt;
    if (std::abs(eigener - anderer) < kMindestflussUnter && aenderung != 0)
        aenderung += std::copysign(kMindestfluss * dt, aenderung);
    // The rate factor does not enter the limit: it slows the flow near the target, not the flow at most.
    const double grenze = 1.5 * andererAnteil / c * dt;
    aenderung = std::clamp(aenderung, -grenze, grenze);
    double neu = std::max(eigener + aenderung, 0.0);
    if (eigener < mischdruck)
        neu = std::min(neu, mischdruck);
    else if (eigener > mischdruck)
        neu = std::max(neu, mischdruck);
    return static_cast<float>(neu);
}

} // namespace

void Druckausgleich(float& P1, float& P2, float p1, float p2, float V1, float V2, float c, float dt,
                    float k) {
    const double volumen = double(V1) + V2;
    // Two empty volumes hold no air that could move.
    if (volumen == 0) {
        P1 = p1;
        P2 = p2;
        return;
    }
    const double mischdruck = (double(p1) * V1 + double(p2) * V2) / volumen;
    const float neu1 = ausgleichSeite(p1, p2, V2 / volumen, mischdruck, c, dt, k);
    const float neu2 = ausgleichSeite(p2, p1, V1 / volumen, mischdruck, c, dt, k);
    P1 = neu1;
    P2 = neu2;
}

std::string TBremsventil::StellungsName() const {
    static constexpr const char* namen[] = {
        "Füllen",  "Fahrt",   "Mittel",  "4,7 bar", "4,4 bar", "4,2 bar", "4,0 bar",
        "3,8 bar", "3,5 bar", "Schnell", "Füllen",  "Fahrt",   "Mittel",  "Abschluß",
        "Bremsen", "Schnell", "Bremsen", "Mittel",  "Lösen",
    };
    return Hebelstellung < std::size(namen) ? namen[Hebelstellung] : "";
}

int TBremsventil::AnzeigeIndex() const {
    switch (Ventilbauart) {
    case TVentilbauart::Knorr:
        return Hebelstellung - kKnorrFuellen;
    case TVentilbauart::Zusatzbremse:
        return Hebelstellung - kZusatzbremseBremsen;
    case TVentilbauart::D5D2:
        break;
    }
    return Hebelstellung - kD5D2Fuellen;
}

void TBremsventil::SollDruckSetzen() {
    switch (Hebelstellung) {
    case kD5D2Fuellen:
    case kKnorrFuellen:
        Zieldruck = 10;
        break;
    case kD5D2Fahrt:
        Zieldruck = 5;
        break;
    case kD5D2Bremsen47:
        Zieldruck = 4.7f;
        break;
    case kD5D2Bremsen44:
        Zieldruck = 4.4f;
        break;
    case kD5D2Bremsen42:
        Zieldruck = 4.2f;
        break;
    case kD5D2Bremsen40:
        Zieldruck = 4.0f;
        break;
    case kD5D2Bremsen38:
        Zieldruck = 3.8f;
        break;
    case kD5D2Bremsen35:
        Zieldruck = 3.5f;
        break;
    case kD5D2Schnell:
    case kKnorrSchnell:
    case kZusatzbremseLoesen:
        Zieldruck = 0;
        break;
    case kZusatzbremseBremsen:
        Zieldruck = 5;
        break;
    default: // the "Mittel" positions, and Knorr "Fahrt", "Abschluß", "Bremsen", which move it step by step
        break;
    }
}

void TBremsventil::Zurueckfedern() {
    if (Hebelstellung == kD5D2Fuellen || Hebelstellung == kKnorrFuellen ||
        Hebelstellung == kZusatzbremseBremsen) {
        ++Hebelstellung;
        SollDruckSetzen();
    }
}

void TBremsventil::Nachfuehren(float Druck, double dt) {
    // The Knorr valve moves its target while the handle is held in "Bremsen" or "Fahrt".
    if (Hebelstellung == kKnorrBremsen)
        Zieldruck = static_cast<float>(std::max(0.0, Zieldruck - 0.2 * dt));
    else if (Hebelstellung == kKnorrFahrt)
        Zieldruck = static_cast<float>(std::min(5.0, Zieldruck + 0.2 * dt));

    if (Hebelstellung == kD5D2Mittel || Hebelstellung == kKnorrMittel || Hebelstellung == kZusatzbremseMittel)
        Luftstrom = kLuftstromZu;
    else
        Luftstrom = Druck >= Zieldruck ? kLuftstromEntlueften : kLuftstromSpeisen;
    if (Hebelstellung == kD5D2Fuellen || Hebelstellung == kKnorrFuellen)
        Luftstrom = kLuftstromFuellen;
}

void TFahrzeugBremse::SteuerventilSchalten(float HLLDruck) {
    const double x = HLLDruck;
    const double R = Vorratsdruck;
    const double V1 = Vorratsvolumen;
    const double V2 = Zylindervolumen;
    // d > 0: the reservoirs hold more than the pipe pressure allows, so the valve should apply.
    // e > 0: the cylinders hold more than the pipe pressure asks for.
    // A group without volume has nothing to apply or release.
    double d = 0;
    double e = 0;
    if (V1 + V2 != 0) {
        const double q = 5 * V1 / (V1 + V2); // cylinder pressure of a full application from 5 bar
        const double c = 5 - q;
        d = R - (5 - c * (5 - x) / 1.5);
        if (q != 0)
            e = Zylinderdruck / q - (5 - x) / 1.5;
    }
    const bool geladen = 4.9 < x && x < 5.1 && 4.9 < R && R < 5.1;

    // Every row is tested against the state the valve had; a later hit overrides an earlier one.
    std::uint8_t neu = Steuerventil;
    switch (Steuerventil) {
    case kSteuerventilBremsen:
        if (d < -0.03)
            neu = kSteuerventilHalten;
        break;
    case kSteuerventilHalten:
        if (d > 0.05)
            neu = kSteuerventilBremsen;
        if (d < -0.1)
            neu = kSteuerventilLoesen;
        if (geladen)
            neu = kSteuerventilLoesen;
        break;
    case kSteuerventilAuffuellen:
        if (d > 0.25)
            neu = kSteuerventilBremsen;
        if (d > 0.05 && !EinloesigWirkend)
            neu = kSteuerventilHalten;
        if (e > 0.01)
            neu = kSteuerventilLoesen;
        if (geladen)
            neu = kSteuerventilLoesen;
        break;
    case kSteuerventilLoesen:
        if (d > 0.25)
            neu = kSteuerventilBremsen;
        if (!EinloesigWirkend && d > 0.05 && x < 4.9)
            neu = kSteuerventilHalten;
        if (!EinloesigWirkend && e < -0.05)
            neu = kSteuerventilAuffuellen;
        break;
    default:
        break;
    }
    Steuerventil = neu;
}

} // namespace tavo
