// The brake model of a train: once per step it turns the positions of the locomotive's brake valves
// into the pressures of the air system and into the brake forces that the motion of the train reads.
//
// The air system is a few lumped volumes: the locomotive's main reservoir, the brake pipe through the
// train, the two brake groups (multi-release and single-release vehicles) with their reservoirs and
// cylinders, and the locomotive's own cylinder of the additional brake. Every flow between them is one
// Druckausgleich; each flow of the step starts from the pressures at the start of the step and works on
// a copy, and the copies are summed afterwards, so that the order of the flows does not matter.

#include "model/train/Zug.h"

#include <algorithm>
#include <cmath>

namespace tavo {

namespace {

constexpr double g = 9.81;
// Block brakes grip harder at low speed; the braked weights hold from this speed up.
constexpr double kReibungsgrenze = 13.8889; // m/s, 50 km/h
// The cylinder pressure at which a brake gives its braked weight.
constexpr double kVollbremsdruck = 3.5; // bar
// The locomotive's own cylinder.
constexpr float kLokZylindervolumen = 20;
// The wheel-slip protection that brakes the locomotive's wheels lightly (the others throttle the motors).
constexpr std::uint8_t kSchleuderschutzbremse = 2;

// How slowly the control valves of a brake position fill and vent the cylinders: a goods train (G)
// brakes five times slower than a passenger train (P).
double flussfaktor(std::uint8_t bremsstellung) {
    switch (bremsstellung) {
    case kBremsstellungG:
        return 2.0;
    case kBremsstellungR:
    case kBremsstellungRMg:
        return 0.18;
    default:
        return 0.4;
    }
}

bool stellungR(std::uint8_t bremsstellung) {
    return bremsstellung == kBremsstellungR || bremsstellung == kBremsstellungRMg;
}

// The force of one group's cylinders; block brakes grip harder below 50 km/h.
double gruppenkraft(const TFahrzeugBremse& gruppe, double v) {
    double kraft = gruppe.Zylinderdruck / kVollbremsdruck * gruppe.Bremsgewicht * g / 15;
    if (v < kReibungsgrenze)
        kraft *= 1 + (kReibungsgrenze - v) * (kReibungsgrenze - v) * (gruppe.Reibwertanteil + 0.2) / 80;
    return kraft;
}

// Where the pipe stands relative to the valve's target; a pipe on the target counts as above it.
bool ueberZiel(double druck, double ziel) {
    return druck - ziel >= 0;
}

} // namespace

void TZug::BremsenRechnen() {
    TLok& lok = *Lok;
    TLokBedienung& bedienung = lok.Bedienung;
    const double dt = Schrittweite / 1000.0;
    const double v = Bewegung.Geschwindigkeit;
    const double L = Laenge;
    const bool autopilot = bedienung.Autopilot;
    const float hll0 = Bremsen.HLLDruck;
    const float hbl0 = Bremsen.HBLDruck;
    const auto hblVolumen = static_cast<float>(lok.HBLVolumen);
    const auto leitungsvolumen = static_cast<float>(Leitungsvolumen);

    // A single-release group under the autopilot releases step by step like a multi-release one.
    if (autopilot)
        Bremse2.EinloesigWirkend = false;
    Bremse1.SteuerventilSchalten(hll0);
    Bremse2.SteuerventilSchalten(hll0);

    // Working copies of the flows of this step; a copy that no flow touches keeps the start pressure.
    float hllA = hll0; // pipe after refilling the multi-release reservoirs
    float hllB = hll0; // pipe after refilling the single-release reservoirs
    float hllC = hll0; // pipe after the driver's valve
    float hblA = hbl0; // main reservoir after refilling the reservoirs through the main-reservoir pipe
    float hblC = hbl0; // main reservoir after feeding the pipe
    float hblZ = hbl0; // main reservoir after filling the locomotive's cylinder

    auto gruppeRechnen = [&](TFahrzeugBremse& gruppe, float& hllNachher, bool hblNachfuellen) {
        const double f = flussfaktor(gruppe.Bremsstellung);
        const auto vorratsvolumen = static_cast<float>(gruppe.Vorratsvolumen);
        const float R = gruppe.Vorratsdruck;
        if (gruppe.Steuerventil == kSteuerventilLoesen || gruppe.Steuerventil == kSteuerventilAuffuellen) {
            float rA = R;
            if (hblNachfuellen && gruppe.HBLAnschluss && R < 4.9 && R < hll0)
                Druckausgleich(hblA, rA, hbl0, R, hblVolumen, vorratsvolumen, static_cast<float>(0.2 * L / 4),
                               static_cast<float>(dt), 1);
            float rB = R;
            Druckausgleich(hllNachher, rB, hll0, R, leitungsvolumen, vorratsvolumen,
                           static_cast<float>(0.2 * L / 20), static_cast<float>(dt), 1);
            // Both refills count.
            double neu = double(rB) + (double(rA) - R);
            if (autopilot)
                neu = std::min(neu, 5.0);
            gruppe.Vorratsdruck = static_cast<float>(neu);
        }
        if (gruppe.Steuerventil == kSteuerventilLoesen) {
            float atmosphaere = 0;
            Druckausgleich(atmosphaere, gruppe.Zylinderdruck, 0, gruppe.Zylinderdruck, vorratsvolumen,
                           vorratsvolumen, static_cast<float>(4 * f), static_cast<float>(dt),
                           autopilot ? 1.0f : 4.0f);
        }
        if (gruppe.Steuerventil == kSteuerventilBremsen)
            Druckausgleich(gruppe.Vorratsdruck, gruppe.Zylinderdruck, gruppe.Vorratsdruck,
                           gruppe.Zylinderdruck, vorratsvolumen, static_cast<float>(gruppe.Zylindervolumen),
                           static_cast<float>(4 * f), static_cast<float>(dt), 1);
    };
    gruppeRechnen(Bremse1, hllA, true);
    gruppeRechnen(Bremse2, hllB, false);
    if (autopilot)
        Bremse2.Vorratsdruck = std::min(Bremse2.Vorratsdruck, 5.0f);

    // A compressor that runs keeps running after the main switch goes off, until the reservoir is full.
    if (hbl0 < 8 && bedienung.Hauptschalter)
        lok.Bremsen.KompressorLaeuft = true;
    if (hbl0 > 9.8)
        lok.Bremsen.KompressorLaeuft = false;

    // The locomotive's own cylinder: the additional brake, or the wheel-slip protection brake.
    float& zusatzbremsdruck = lok.Bremsen.Zusatzbremsdruck;
    const float zusatzbremsdruckVorher = zusatzbremsdruck;
    lok.Zusatzbremsventil.Nachfuehren(zusatzbremsdruck);
    auto lokZylinderFuellen = [&](float c) {
        float neu = zusatzbremsdruck;
        Druckausgleich(neu, hblZ, zusatzbremsdruck, hbl0, kLokZylindervolumen, hblVolumen, c,
                       static_cast<float>(dt), 1);
        // The valve aims at 5 bar, more than many cylinders are made for, and the force is reckoned from
        // the cylinder's maximum: filling stops there, and the main reservoir gives only the air that
        // went in.
        const float grenze = std::max(lok.ZusatzbremsdruckMax, zusatzbremsdruck);
        if (neu > grenze) {
            const double eingelassen = (double(grenze) - zusatzbremsdruck) / (double(neu) - zusatzbremsdruck);
            hblZ = static_cast<float>(hbl0 + (double(hblZ) - hbl0) * eingelassen);
            neu = grenze;
        }
        zusatzbremsdruck = neu;
    };
    if (lok.Schleuderschutz == kSchleuderschutzbremse && bedienung.SchleuderschutzbremseAktiv &&
        zusatzbremsdruck < 1.8) {
        lokZylinderFuellen(0.25f);
    } else if (lok.Zusatzbremsventil.Luftstrom == kLuftstromSpeisen) {
        lokZylinderFuellen(0.8f);
    } else if (lok.Zusatzbremsventil.Luftstrom == kLuftstromEntlueften) {
        float atmosphaere = 0;
        Druckausgleich(atmosphaere, zusatzbremsdruck, 0, zusatzbremsdruck, kLokZylindervolumen,
                       kLokZylindervolumen, 0.5f, static_cast<float>(dt), 1);
    }

    const double kompressor = lok.Bremsen.KompressorLaeuft && lok.HBLVolumen > 0
                                  ? lok.Kompressorleistung * 100.0 / 6 * dt / lok.HBLVolumen / 100 / 2
                                  : 0;

    // The driver's brake valve feeds the pipe from the main reservoir or vents it; the nearer the pipe is
    // to the target, the slower it moves.
    const TBremsventil& fbv = lok.Fuehrerbremsventil;
    const double ziel = fbv.Zieldruck;
    const double abstand = std::abs(ziel - hll0) + 0.0001;
    if (fbv.Luftstrom == kLuftstromFuellen || fbv.Luftstrom == kLuftstromSpeisen) {
        const double k = std::clamp(0.3 / abstand, 1.0, 150.0);
        const double fuellen = fbv.Luftstrom == kLuftstromFuellen ? 0.25 : 1;
        Druckausgleich(hblC, hllC, hbl0, hll0, hblVolumen, leitungsvolumen,
                       static_cast<float>(std::sqrt(L / 20) * 0.8 * fuellen), static_cast<float>(dt),
                       static_cast<float>(k));
    } else if (fbv.Luftstrom == kLuftstromEntlueften || fbv.Luftstrom == kLuftstromSchnellentlueften) {
        double k = std::clamp(0.5 / abstand, 1.0, 150.0);
        if (fbv.Luftstrom == kLuftstromSchnellentlueften)
            k /= 3;
        else if (hll0 > 5)
            k = std::max(15 * k, 15 * k * (k - 5)); // an overcharged pipe comes down slowly
        float atmosphaere = 0;
        Druckausgleich(atmosphaere, hllC, 0, hll0, leitungsvolumen, leitungsvolumen,
                       static_cast<float>(L / 20 * 0.03), static_cast<float>(dt), static_cast<float>(k));
    }

    // Each group draws on the pipe by its share of the reservoir volume; a train without reservoirs draws
    // nothing.
    const double va = Bremse1.Vorratsvolumen;
    const double vb = Bremse2.Vorratsvolumen;
    const double anteilA = va + vb != 0 ? va / (va + vb) : 0;
    const double anteilB = va + vb != 0 ? vb / (va + vb) : 0;
    double hll =
        hll0 - (double(hll0) - hllA) * anteilA - (double(hll0) - hllB) * anteilB - (double(hll0) - hllC);
    if (autopilot)
        hll = std::min(hll, 5.5);
    Bremsen.HBLDruck = static_cast<float>(double(hbl0) - (double(hbl0) - hblC) - (double(hbl0) - hblZ) -
                                          (double(hbl0) - hblA) + kompressor);
    if (ueberZiel(hll0, ziel) != ueberZiel(hll, ziel))
        hll = ziel;
    hll -= hll / 5 * dt * 0.0005 * L / 20; // leakage
    Bremsen.HLLDruck = static_cast<float>(hll);

    // In R a locomotive with block brakes brakes harder at speed, up to its cylinder's maximum.
    const double zusatzMax = lok.ZusatzbremsdruckMax;
    if (stellungR(Bremse1.Bremsstellung) && Bremsen.Bremskraft > 10 && lok.Klotzbremse &&
        v > kReibungsgrenze && zusatzMax > 5) {
        const double P = (lok.Loesebauart == 0 ? Bremse2 : Bremse1).Zylinderdruck;
        zusatzbremsdruck =
            static_cast<float>(std::min(zusatzMax / 3.5 * 2 * P * (v / kReibungsgrenze - 1) + P, zusatzMax));
    }

    Bremsen.Bremskraft = static_cast<float>(gruppenkraft(Bremse1, v) + gruppenkraft(Bremse2, v));

    // Dynamic brake. A locomotive file without brake steps or without a top speed has no dynamic brake.
    const double stufenanteil =
        lok.EBremsStufen > 0 ? double(bedienung.EBremsStufeWirksam) / lok.EBremsStufen : 0;
    auto traktionSperren = [&] {
        if (bedienung.EBremsStufe > 0) {
            lok.ZugkraftAbschalten();
            if (!Anfaenger)
                bedienung.Traktionssperre = true;
        }
    };
    const std::uint8_t antriebsart = lok.Antriebsart;
    double elektrisch = 0;
    if (antriebsart == 1 || antriebsart == 3 || antriebsart == 5 || antriebsart == 7) {
        // Converter and series-motor brakes: the force grows with the square root of the speed.
        if (lok.Vmax > 0)
            elektrisch = std::sqrt(v * 3.6 / lok.Vmax) * stufenanteil * EBremskraftMax;
        const double u = lok.Umschaltgeschwindigkeit;
        if (u == 0) {
            if (v < 10)
                elektrisch *= std::max(v / 10, 0.0);
        } else if (v < u) {
            // Below the change-over speed the air brake takes over.
            zusatzbremsdruck = static_cast<float>(
                std::max(std::min(8 * stufenanteil * (u - v) / u, 3.0), double(zusatzbremsdruck)));
            elektrisch *= std::max(v / u, 0.0);
        }
        const bool bereit = antriebsart == 1 ? lok.Antrieb.DieselmotorAn : bedienung.Hauptschalter;
        if (!bereit)
            elektrisch = 0;
        traktionSperren();
    } else if (antriebsart == 4 || antriebsart == 6) {
        // Three-phase motors brake with their full force down to 1 m/s.
        elektrisch = stufenanteil * EBremskraftMax;
        if (v < 1)
            elektrisch *= v;
        if (!bedienung.Hauptschalter)
            elektrisch = 0;
        traktionSperren();
    }
    Bremsen.Druckaenderung =
        dt > 0 ? static_cast<float>(std::max(std::abs(double(zusatzbremsdruckVorher) - zusatzbremsdruck) / dt,
                                             std::abs(double(Bremsen.HLLDruck) - hll0) / dt))
               : 0;
    Bremsen.ElektrischeBremskraft = static_cast<float>(elektrisch);

    // Without a maximum the cylinder gives no force of its own.
    Bremsen.Zusatzbremskraft =
        zusatzMax != 0 ? static_cast<float>(zusatzbremsdruck / zusatzMax * LokBremsgewicht * g / 15) : 0;

    // Wheels that slide grip less: once sliding, the demand must fall below the sliding grip to end it.
    const double reibwert = Bremsen.Gleiten ? 0.07 : 0.4;
    if (Masse * g * reibwert * Schienenreibwert <
            double(Bremsen.Bremskraft) + Bremsen.Zusatzbremskraft + Bremsen.ElektrischeBremskraft &&
        v > 0) {
        Bremsen.Bremskraft = static_cast<float>(Masse * g * 0.07 * Schienenreibwert);
        Bremsen.Zusatzbremskraft = 0;
        Bremsen.ElektrischeBremskraft = 0;
        Bremsen.Gleiten = true;
    } else {
        Bremsen.Gleiten = false;
    }

    // The magnetic track brake does not rely on the wheels' grip.
    Bremsen.Magnetbremskraft = Bremsen.MgBremseAn ? static_cast<float>(MgBremsgewicht * g / 15) : 0;

    Bremse2.EinloesigWirkend = true;
}

} // namespace tavo
