// The brake model of a train: once per step it turns the positions of the locomotive's brake valves
// into the pressures of the air system and into the brake forces that the motion of the train reads.
//
// The air system is a few lumped volumes: the locomotive's main reservoir, the brake pipe through the
// train, the two brake groups (multi-release and single-release vehicles) with their reservoirs and
// cylinders, and the locomotive's own cylinder of the additional brake. Every flow between them is one
// Druckausgleich; each flow of the step starts from the pressures at the start of the step and works on
// a copy, and the copies are summed afterwards, so that the order of the flows does not matter.

#include "model/step/ZugBremsmodell.h"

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

// How the dynamic brake of a traction type works.
enum class TEBremsart { Keine, Wurzelgesetz, Drehstrom };

TEBremsart ebremsart(TAntriebsart art) {
    switch (art) {
    case TAntriebsart::Dieselhydraulisch:
    case TAntriebsart::DieselelektrischKonventionell:
    case TAntriebsart::ElektrischReihenschluss:
    case TAntriebsart::Akkumulator:
        return TEBremsart::Wurzelgesetz;
    case TAntriebsart::DieselelektrischDrehstrom:
    case TAntriebsart::ElektrischDrehstrom:
        return TEBremsart::Drehstrom;
    case TAntriebsart::Unbekannt:
    case TAntriebsart::Dieselmechanisch:
    case TAntriebsart::ElektrischGleichstrom:
        break;
    }
    return TEBremsart::Keine;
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

// One step of the brake model of one train. Each flow of the step starts from the pressures at its start
// (hll0_, hbl0_) and works on a copy of its own; the copies are summed once every flow has run.
class Bremsschritt {
public:
    Bremsschritt(TZugBremsen& k, TGebremsterZug& zug)
        : zug_(zug), lok_(zug.Lok()), bedienung_(lok_.Bedienung), k_(k), werte_(zug.Zugwerte()),
          bremse1_(zug.Bremse1()), bremse2_(zug.Bremse2()), dt_(zug.Schrittdauer()),
          v_(zug.Geschwindigkeit()), L_(werte_.Laenge), autopilot_(bedienung_.Autopilot), hll0_(k_.HLLDruck),
          hbl0_(k_.HBLDruck), hblVolumen_(static_cast<float>(lok_.HBLVolumen)),
          leitungsvolumen_(static_cast<float>(zug.Leitungsvolumen())),
          zusatzbremsdruck_(lok_.Bremsen.Zusatzbremsdruck), zusatzbremsdruckVorher_(zusatzbremsdruck_) {}

    void rechnen();

private:
    void gruppeRechnen(TFahrzeugBremse& gruppe, float& hllNachher, bool hblNachfuellen);
    void kompressorSchalten();
    void lokZylinderRechnen();
    void lokZylinderFuellen(float c);
    void fuehrerbremsventilRechnen();
    void druckeSummieren();
    void lokbremseInR();
    void dynamischeBremseRechnen();
    void gleitenPruefen();
    // A dynamic brake step cuts traction.
    void traktionSperren();

    TGebremsterZug& zug_;
    TLok& lok_;
    TLokBedienung& bedienung_;
    TZugBremsen& k_;
    const TFahrzeugWerte& werte_;
    TFahrzeugBremse& bremse1_;
    TFahrzeugBremse& bremse2_;
    const double dt_;
    const double v_;
    const double L_;
    const bool autopilot_;
    const float hll0_;
    const float hbl0_;
    const float hblVolumen_;
    const float leitungsvolumen_;
    float& zusatzbremsdruck_;
    const float zusatzbremsdruckVorher_;

    // Working copies of the flows of this step; a copy that no flow touches keeps the start pressure.
    float hllA_ = hll0_; // pipe after refilling the multi-release reservoirs
    float hllB_ = hll0_; // pipe after refilling the single-release reservoirs
    float hllC_ = hll0_; // pipe after the driver's valve
    float hblA_ = hbl0_; // main reservoir after refilling the reservoirs through the main-reservoir pipe
    float hblC_ = hbl0_; // main reservoir after feeding the pipe
    float hblZ_ = hbl0_; // main reservoir after filling the locomotive's cylinder
};

void Bremsschritt::rechnen() {
    // A single-release group under the autopilot releases step by step like a multi-release one.
    if (autopilot_)
        bremse2_.EinloesigWirkend = false;
    bremse1_.SteuerventilSchalten(hll0_);
    bremse2_.SteuerventilSchalten(hll0_);
    gruppeRechnen(bremse1_, hllA_, true);
    gruppeRechnen(bremse2_, hllB_, false);
    if (autopilot_)
        bremse2_.Vorratsdruck = std::min(bremse2_.Vorratsdruck, 5.0f);

    kompressorSchalten();
    lokZylinderRechnen();
    fuehrerbremsventilRechnen();
    druckeSummieren();

    lokbremseInR();
    k_.Bremskraft = static_cast<float>(gruppenkraft(bremse1_, v_) + gruppenkraft(bremse2_, v_));
    dynamischeBremseRechnen();
    k_.Druckaenderung =
        dt_ > 0
            ? static_cast<float>(std::max(std::abs(double(zusatzbremsdruckVorher_) - zusatzbremsdruck_) / dt_,
                                          std::abs(double(k_.HLLDruck) - hll0_) / dt_))
            : 0;

    // Without a maximum the cylinder gives no force of its own.
    const double zusatzMax = lok_.ZusatzbremsdruckMax;
    k_.Zusatzbremskraft =
        zusatzMax != 0 ? static_cast<float>(zusatzbremsdruck_ / zusatzMax * zug_.LokBremsgewicht() * g / 15)
                       : 0;
    gleitenPruefen();

    // The magnetic track brake does not rely on the wheels' grip.
    k_.Magnetbremskraft = k_.MgBremseAn ? static_cast<float>(werte_.MgBremsgewicht * g / 15) : 0;

    bremse2_.EinloesigWirkend = true;
}

// A group's reservoirs refill from the pipe (and the multi-release group's also through the main-reservoir
// pipe); its control valve releases or applies the cylinders.
void Bremsschritt::gruppeRechnen(TFahrzeugBremse& gruppe, float& hllNachher, bool hblNachfuellen) {
    const double dt = dt_;
    const double L = L_;
    const double f = flussfaktor(gruppe.Bremsstellung);
    const auto vorratsvolumen = static_cast<float>(gruppe.Vorratsvolumen);
    const float R = gruppe.Vorratsdruck;
    if (gruppe.Steuerventil == kSteuerventilLoesen || gruppe.Steuerventil == kSteuerventilAuffuellen) {
        float rA = R;
        if (hblNachfuellen && gruppe.HBLAnschluss && R < 4.9 && R < hll0_)
            Druckausgleich(hblA_, rA, hbl0_, R, hblVolumen_, vorratsvolumen, static_cast<float>(0.2 * L / 4),
                           static_cast<float>(dt), 1);
        float rB = R;
        Druckausgleich(hllNachher, rB, hll0_, R, leitungsvolumen_, vorratsvolumen,
                       static_cast<float>(0.2 * L / 20), static_cast<float>(dt), 1);
        // Both refills count.
        double neu = double(rB) + (double(rA) - R);
        if (autopilot_)
            neu = std::min(neu, 5.0);
        gruppe.Vorratsdruck = static_cast<float>(neu);
    }
    if (gruppe.Steuerventil == kSteuerventilLoesen) {
        float atmosphaere = 0;
        Druckausgleich(atmosphaere, gruppe.Zylinderdruck, 0, gruppe.Zylinderdruck, vorratsvolumen,
                       vorratsvolumen, static_cast<float>(4 * f), static_cast<float>(dt),
                       autopilot_ ? 1.0f : 4.0f);
    }
    if (gruppe.Steuerventil == kSteuerventilBremsen)
        Druckausgleich(gruppe.Vorratsdruck, gruppe.Zylinderdruck, gruppe.Vorratsdruck, gruppe.Zylinderdruck,
                       vorratsvolumen, static_cast<float>(gruppe.Zylindervolumen), static_cast<float>(4 * f),
                       static_cast<float>(dt), 1);
}

// A compressor that runs keeps running after the main switch goes off, until the reservoir is full.
void Bremsschritt::kompressorSchalten() {
    if (hbl0_ < 8 && bedienung_.Hauptschalter)
        lok_.Bremsen.KompressorLaeuft = true;
    if (hbl0_ > 9.8)
        lok_.Bremsen.KompressorLaeuft = false;
}

// The locomotive's own cylinder: the additional brake, or the wheel-slip protection brake.
void Bremsschritt::lokZylinderRechnen() {
    lok_.Zusatzbremsventil.Nachfuehren(zusatzbremsdruck_, dt_);
    if (lok_.Schleuderschutz == TSchleuderschutz::Schleuderschutzbremse &&
        bedienung_.SchleuderschutzbremseAktiv && zusatzbremsdruck_ < 1.8) {
        lokZylinderFuellen(0.25f);
    } else if (lok_.Zusatzbremsventil.Luftstrom == kLuftstromSpeisen) {
        lokZylinderFuellen(0.8f);
    } else if (lok_.Zusatzbremsventil.Luftstrom == kLuftstromEntlueften) {
        float atmosphaere = 0;
        Druckausgleich(atmosphaere, zusatzbremsdruck_, 0, zusatzbremsdruck_, kLokZylindervolumen,
                       kLokZylindervolumen, 0.5f, static_cast<float>(dt_), 1);
    }
}

void Bremsschritt::lokZylinderFuellen(float c) {
    float neu = zusatzbremsdruck_;
    Druckausgleich(neu, hblZ_, zusatzbremsdruck_, hbl0_, kLokZylindervolumen, hblVolumen_, c,
                   static_cast<float>(dt_), 1);
    // The valve aims at 5 bar, more than many cylinders are made for, and the force is reckoned from the
    // cylinder's maximum: filling stops there, and the main reservoir gives only the air that went in.
    const float grenze = std::max(lok_.ZusatzbremsdruckMax, zusatzbremsdruck_);
    if (neu > grenze) {
        const double eingelassen = (double(grenze) - zusatzbremsdruck_) / (double(neu) - zusatzbremsdruck_);
        hblZ_ = static_cast<float>(hbl0_ + (double(hblZ_) - hbl0_) * eingelassen);
        neu = grenze;
    }
    zusatzbremsdruck_ = neu;
}

// The driver's brake valve feeds the pipe from the main reservoir or vents it; the nearer the pipe is to
// the target, the slower it moves.
void Bremsschritt::fuehrerbremsventilRechnen() {
    const double dt = dt_;
    const double L = L_;
    const TBremsventil& fbv = lok_.Fuehrerbremsventil;
    const double ziel = fbv.Zieldruck;
    const double abstand = std::abs(ziel - hll0_) + 0.0001;
    if (fbv.Luftstrom == kLuftstromFuellen || fbv.Luftstrom == kLuftstromSpeisen) {
        const double k = std::clamp(0.3 / abstand, 1.0, 150.0);
        const double fuellen = fbv.Luftstrom == kLuftstromFuellen ? 0.25 : 1;
        Druckausgleich(hblC_, hllC_, hbl0_, hll0_, hblVolumen_, leitungsvolumen_,
                       static_cast<float>(std::sqrt(L / 20) * 0.8 * fuellen), static_cast<float>(dt),
                       static_cast<float>(k));
    } else if (fbv.Luftstrom == kLuftstromEntlueften || fbv.Luftstrom == kLuftstromSchnellentlueften) {
        double k = std::clamp(0.5 / abstand, 1.0, 150.0);
        if (fbv.Luftstrom == kLuftstromSchnellentlueften)
            k /= 3;
        else if (hll0_ > 5)
            k = std::max(15 * k, 15 * k * (k - 5)); // an overcharged pipe comes down slowly
        float atmosphaere = 0;
        Druckausgleich(atmosphaere, hllC_, 0, hll0_, leitungsvolumen_, leitungsvolumen_,
                       static_cast<float>(L / 20 * 0.03), static_cast<float>(dt), static_cast<float>(k));
    }
}

// The pipe and the main reservoir from the flows of the step, the compressor's delivery, the valve's
// target and the pipe's leakage.
void Bremsschritt::druckeSummieren() {
    const double dt = dt_;
    const double hll0 = hll0_;
    const double hbl0 = hbl0_;
    const double kompressor = lok_.Bremsen.KompressorLaeuft && lok_.HBLVolumen > 0
                                  ? lok_.Kompressorleistung * 100.0 / 6 * dt / lok_.HBLVolumen / 100 / 2
                                  : 0;
    // Each group draws on the pipe by its share of the reservoir volume; a train without reservoirs draws
    // nothing.
    const double va = bremse1_.Vorratsvolumen;
    const double vb = bremse2_.Vorratsvolumen;
    const double anteilA = va + vb != 0 ? va / (va + vb) : 0;
    const double anteilB = va + vb != 0 ? vb / (va + vb) : 0;
    double hll = hll0 - (hll0 - hllA_) * anteilA - (hll0 - hllB_) * anteilB - (hll0 - hllC_);
    if (autopilot_)
        hll = std::min(hll, 5.5);
    k_.HBLDruck = static_cast<float>(hbl0 - (hbl0 - hblC_) - (hbl0 - hblZ_) - (hbl0 - hblA_) + kompressor);
    const double ziel = lok_.Fuehrerbremsventil.Zieldruck;
    if (ueberZiel(hll0, ziel) != ueberZiel(hll, ziel))
        hll = ziel;
    hll -= hll / 5 * dt * 0.0005 * L_ / 20; // leakage
    k_.HLLDruck = static_cast<float>(hll);
}

// In R a locomotive with block brakes brakes harder at speed, up to its cylinder's maximum.
void Bremsschritt::lokbremseInR() {
    const double v = v_;
    const double zusatzMax = lok_.ZusatzbremsdruckMax;
    if (stellungR(bremse1_.Bremsstellung) && k_.Bremskraft > 10 && lok_.Klotzbremse && v > kReibungsgrenze &&
        zusatzMax > 5) {
        const double P = (lok_.Loesebauart == TLoesebauart::Einloesig ? bremse2_ : bremse1_).Zylinderdruck;
        zusatzbremsdruck_ =
            static_cast<float>(std::min(zusatzMax / 3.5 * 2 * P * (v / kReibungsgrenze - 1) + P, zusatzMax));
    }
}

void Bremsschritt::traktionSperren() {
    if (bedienung_.EBremsStufe > 0) {
        lok_.ZugkraftAbschalten();
        if (!zug_.Anfaenger())
            bedienung_.Traktionssperre = true;
    }
}

// Dynamic brake. A locomotive file without brake steps or without a top speed has no dynamic brake.
void Bremsschritt::dynamischeBremseRechnen() {
    const double v = v_;
    const double EBremskraftMax = werte_.EBremskraftMax;
    const double stufenanteil =
        lok_.EBremsStufen > 0 ? double(bedienung_.EBremsStufeWirksam) / lok_.EBremsStufen : 0;
    const TEBremsart ebremse = ebremsart(lok_.Antriebsart);
    double elektrisch = 0;
    if (ebremse == TEBremsart::Wurzelgesetz) {
        // Converter and series-motor brakes: the force grows with the square root of the speed.
        if (lok_.Vmax > 0)
            elektrisch = std::sqrt(v * 3.6 / lok_.Vmax) * stufenanteil * EBremskraftMax;
        const double u = lok_.Umschaltgeschwindigkeit;
        if (u == 0) {
            if (v < 10)
                elektrisch *= std::max(v / 10, 0.0);
        } else if (v < u) {
            // Below the change-over speed the air brake takes over.
            zusatzbremsdruck_ = static_cast<float>(
                std::max(std::min(8 * stufenanteil * (u - v) / u, 3.0), double(zusatzbremsdruck_)));
            elektrisch *= std::max(v / u, 0.0);
        }
        const bool bereit = lok_.Antriebsart == TAntriebsart::Dieselhydraulisch ? lok_.Antrieb.DieselmotorAn
                                                                                : bedienung_.Hauptschalter;
        if (!bereit)
            elektrisch = 0;
        traktionSperren();
    } else if (ebremse == TEBremsart::Drehstrom) {
        // Three-phase motors brake with their full force down to 1 m/s.
        elektrisch = stufenanteil * EBremskraftMax;
        if (v < 1)
            elektrisch *= v;
        if (!bedienung_.Hauptschalter)
            elektrisch = 0;
        traktionSperren();
    }
    k_.ElektrischeBremskraft = static_cast<float>(elektrisch);
}

// Wheels that slide grip less: once sliding, the demand must fall below the sliding grip to end it.
void Bremsschritt::gleitenPruefen() {
    const double masse = werte_.Masse;
    const double reibwert = k_.Gleiten ? 0.07 : 0.4;
    if (masse * g * reibwert * zug_.Schienenreibwert() <
            double(k_.Bremskraft) + k_.Zusatzbremskraft + k_.ElektrischeBremskraft &&
        v_ > 0) {
        k_.Bremskraft = static_cast<float>(masse * g * 0.07 * zug_.Schienenreibwert());
        k_.Zusatzbremskraft = 0;
        k_.ElektrischeBremskraft = 0;
        k_.Gleiten = true;
    } else {
        k_.Gleiten = false;
    }
}

} // namespace

void TZugBremsen::Rechnen(TGebremsterZug& zug) {
    Bremsschritt(*this, zug).rechnen();
}

} // namespace tavo
