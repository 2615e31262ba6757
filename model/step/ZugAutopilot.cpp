// The application of the controls in every train step, before the brakes: the magnetic track brake, the
// notch the traction ramp steers towards, the dynamic-brake step in force, the air flow of the driver's
// brake valve and the set speed of the automatic speed control (AFB). The driver, the AFB and the
// autopilot operate the controls; the AFB and the autopilot share the routine that turns a required force
// into lever or set-notch moves, dynamic-brake steps and a brake-pipe target pressure.

#include "model/step/ZugAutopilot.h"

#include "platform/Conversions.h"

#include <algorithm>
#include <cmath>

namespace tavo {

namespace {

constexpr double g = 9.81;
// Below this pipe pressure traction is cut, and above this speed the magnetic track brake acts by itself.
constexpr float kHLLTraktionsgrenze = 3.2f;              // bar
constexpr double kMgSelbsttaetig = 55 / 3.6;             // m/s
constexpr double kAFBHoechstgeschwindigkeit = 160 / 3.6; // m/s
// The AFB plans its speed over this distance, and in brake position G never brakes harder than this.
constexpr float kAFBPlanweg = 50;          // m
constexpr double kAFBVerzoegerungG = -0.6; // m/s²
// The pipe pressure a standing AFB train holds its brakes with.
constexpr float kAFBHaltedruck = 4.2f; // bar
// Starting from below this speed a train needs a little force even where the line falls.
constexpr double kAnfahrgeschwindigkeit = 3; // m/s
constexpr float kAnfahrkraft = 100;          // N
// A standing train is held against the gradient with this share of its gradient force.
constexpr double kHaltekraftfaktor = 1.2;

std::int32_t Nearest(double x) {
    return static_cast<std::int32_t>(Round(x));
}

bool loesestellung(const TBremsventil& ventil) {
    return ventil.Hebelstellung == ventil.FuellStellung() || ventil.Hebelstellung == ventil.FahrtStellung();
}

// Operates the controls for the force F; below, with its stages.
void kraftBedienen(TGefahrenerZug& zug, bool hebel, float F);

// The application of the controls in one step of one train, in the order of its stages: the magnetic
// track brake; the path of an active AFB, of an idle AFB or of a locomotive without one; the venting of a
// forced braking; the traction cut of a low pipe; and what the autopilot does after them.
class Bedienungsschritt {
public:
    Bedienungsschritt(TGefahrenerZug& zug, float vZ, float aZ, float o)
        : zug_(zug), lok_(zug.Lok()), b_(lok_.Bedienung), ventil_(lok_.Fuehrerbremsventil),
          autopilot_(b_.Autopilot), lzb_(zug.Sicherung().LZBAktiv), v_(zug.Geschwindigkeit()),
          hll_(zug.Bremsen().HLLDruck), vZ_(vZ), aZ_(aZ), o_(o) {}

    void anwenden();

private:
    void magnetbremseSetzen();
    void afbFahren();
    void afbAutopilotHebel();
    float afbKraft(float soll);
    void afbRuhend();
    void ohneAFB();
    void traktionBeiLeererLeitungSperren();
    void autopilotNachfuehren();

    // The force for the acceleration a against the resistances of the last step.
    float zugkraftbedarf(double a) const {
        return static_cast<float>(zug_.Zugwerte().Masse * a + zug_.Luftwiderstand() + zug_.Rollwiderstand() +
                                  zug_.Steigungswiderstand());
    }
    // The autopilot's force for its target acceleration: a little to start even where the line falls, and a
    // standing train held against the gradient.
    float autopilotKraft() const {
        float F = zugkraftbedarf(aZ_);
        if (aZ_ > 0 && v_ < kAnfahrgeschwindigkeit && F < 0)
            F = kAnfahrkraft;
        if (vZ_ == 0 && v_ == 0)
            F = haltekraft();
        return F;
    }
    float haltekraft() const {
        return static_cast<float>(-kHaltekraftfaktor * std::abs(zug_.Steigungswiderstand()));
    }
    float afbSollAusStufe() const {
        return static_cast<float>(double(b_.AFBStufe) * lok_.Vmax / lok_.AFBStufen / 3.6);
    }
    void fahrstufeSollNachfuehren();
    void sperren() {
        if (!zug_.Anfaenger())
            b_.Traktionssperre = true;
    }

    TGefahrenerZug& zug_;
    TLok& lok_;
    TLokBedienung& b_;
    TBremsventil& ventil_;
    const bool autopilot_;
    const bool lzb_;
    const double v_;
    const float hll_;
    const float vZ_;
    const float aZ_;
    const float o_;
    float F_ = 0;
};

void Bedienungsschritt::anwenden() {
    magnetbremseSetzen();
    const bool hatAFB = lok_.AFBStufen > 0 && lok_.Antriebsart != TAntriebsart::Dieselmechanisch;
    if (hatAFB && loesestellung(ventil_) && b_.EBremsStufe == 0 && b_.AFBAn)
        afbFahren();
    else if (hatAFB)
        afbRuhend();
    else
        ohneAFB();

    if (zug_.ZwangsbremsungAktiv() || zug_.Sicherung().Ueberwachungsbremsung)
        ventil_.Luftstrom = kLuftstromSchnellentlueften;
    traktionBeiLeererLeitungSperren();
    if (autopilot_)
        autopilotNachfuehren();
}

void Bedienungsschritt::magnetbremseSetzen() {
    const std::uint8_t stellung = zug_.Bremse1().Bremsstellung;
    zug_.Bremsen().MgBremseAn = (stellung == kBremsstellungRMg || stellung == kBremsstellungPMg) &&
                                (b_.MgBremseManuell || (hll_ < kHLLTraktionsgrenze && v_ > kMgSelbsttaetig));
}

// The AFB drives: it plans the acceleration towards its set speed and works the notch, the dynamic brake
// and the valve's air for it.
void Bedienungsschritt::afbFahren() {
    if (autopilot_)
        afbAutopilotHebel();

    const double grenze =
        lzb_ && lok_.PZBTyp != TPZBTyp::Ohne ? zug_.Sicherung().LZBSollgeschw : kAFBHoechstgeschwindigkeit;
    b_.AFBSollgeschwindigkeit = static_cast<float>(std::min(grenze, double(afbSollAusStufe())));
    F_ = afbKraft(lzb_ ? o_ : b_.AFBSollgeschwindigkeit);

    if (!loesestellung(ventil_))
        sperren();
    if (b_.AFBNullstellungszwang) {
        F_ = std::min(F_, 0.0f);
        b_.AFBSollgeschwindigkeit = 0;
    }
    kraftBedienen(zug_, false, F_);
    if (v_ < 0.5 / 3.6 && b_.Fahrstufe == 0)
        ventil_.Zieldruck = kAFBHaltedruck;
    // The AFB works the valve's air directly; the handle stays where the driver left it.
    if (hll_ >= ventil_.Zieldruck)
        ventil_.Luftstrom = kLuftstromEntlueften;
    else
        ventil_.Luftstrom = ventil_.Zieldruck > 6 ? kLuftstromFuellen : kLuftstromSpeisen;
}

// Under the autopilot the AFB's levers follow the targets: the controller and the AFB step to the target
// speed, the valve to its first braking position when the train must slow down.
void Bedienungsschritt::afbAutopilotHebel() {
    ventil_.Hebelstellung = ventil_.FahrtStellung();
    b_.Fahrstufe = vZ_ != 0 ? lok_.Fahrstufen : 0;
    if (lok_.FahrschalterTyp == TFahrschalterTyp::AufAb)
        b_.Fahrstufe = kAufAbAuf;
    if (vZ_ != 0) {
        if (lzb_)
            b_.AFBStufe = lok_.AFBStufen;
        else if (lok_.Vmax > 0)
            b_.AFBStufe = std::clamp(Nearest(3.6 * vZ_ / lok_.Vmax * lok_.AFBStufen), 0, lok_.AFBStufen);
    }
    if ((aZ_ < -0.1f || vZ_ == 0) && v_ > 0) {
        b_.Fahrstufe = 0;
        ventil_.Hebelstellung = ventil_.Ventilbauart == TVentilbauart::Knorr ? kKnorrBremsen : kD5D2Bremsen47;
        sperren();
    }
    b_.SchleuderschutzbremseAktiv = false;
}

// The force the AFB asks for to reach `soll` (m/s), limited by the controller's position.
float Bedienungsschritt::afbKraft(float soll) {
    double a = std::clamp<double>(zug_.NoetigeBeschleunigung(soll, kAFBPlanweg), -lok_.AFBBeschleunigung,
                                  lok_.AFBBeschleunigung);
    if (zug_.Bremse1().Bremsstellung == kBremsstellungG)
        a = std::max(a, kAFBVerzoegerungG);
    float F = zugkraftbedarf(a);
    if (soll == 0 && a == 0)
        F = haltekraft();
    if (a > 0 && v_ < kAnfahrgeschwindigkeit && F < 0)
        F = kAnfahrkraft;

    // The lever is the AFB's upper limit: a tractive-effort controller by its share of the greatest force;
    // an up/down controller pulls only in its running-up position.
    if (lok_.FahrschalterTyp == TFahrschalterTyp::Zugkraft && lok_.Fahrstufen > 0)
        F = static_cast<float>(
            std::min<double>(F, double(b_.Fahrstufe) / lok_.Fahrstufen * zug_.Zugwerte().Anfahrzugkraft));
    else if (lok_.FahrschalterTyp == TFahrschalterTyp::AufAb && b_.Fahrstufe != kAufAbAuf)
        F = std::min(F, 0.0f);
    return F;
}

// A locomotive with an AFB that does not drive: the autopilot switches it on and works the levers; the
// driver's levers act as they stand.
void Bedienungsschritt::afbRuhend() {
    if (autopilot_) {
        b_.AFBAn = true;
        F_ = autopilotKraft();
        if (b_.AFBNullstellungszwang)
            F_ = std::min(F_, 0.0f);
        kraftBedienen(zug_, true, F_);
        b_.SchleuderschutzbremseAktiv = false;
    }
    fahrstufeSollNachfuehren();
    if (!loesestellung(ventil_))
        b_.FahrstufeSoll = 0;
    if (lzb_)
        b_.AFBSollgeschwindigkeit = zug_.Sicherung().LZBSollgeschw;
    else if (b_.AFBAn || lok_.PZBTyp == TPZBTyp::Ohne)
        b_.AFBSollgeschwindigkeit =
            static_cast<float>(std::min(kAFBHoechstgeschwindigkeit, double(afbSollAusStufe())));
    else
        b_.AFBSollgeschwindigkeit = 0;
    ventil_.Nachfuehren(hll_, zug_.Schrittdauer());
    b_.EBremsStufeWirksam = b_.EBremsStufe;
}

void Bedienungsschritt::ohneAFB() {
    // For a diesel-mechanical locomotive the field holds the chosen gear, which the traction engages:
    // overwriting it would put the train into gear 0 at speed. Under the autopilot the gear follows the
    // speed also while the train coasts or brakes, so that the engine never overspeeds when the clutch
    // closes again.
    if (lok_.Antriebsart != TAntriebsart::Dieselmechanisch)
        b_.AFBSollgeschwindigkeit = lzb_ ? zug_.Sicherung().LZBSollgeschw : 0;
    else if (autopilot_ || lok_.AFBStufen == 0)
        zug_.GangWaehlen(autopilot_);
    if (autopilot_) {
        F_ = autopilotKraft();
        kraftBedienen(zug_, true, F_);
    }
    ventil_.Nachfuehren(hll_, zug_.Schrittdauer());
    b_.EBremsStufeWirksam = b_.EBremsStufe;
    fahrstufeSollNachfuehren();
}

void Bedienungsschritt::traktionBeiLeererLeitungSperren() {
    if (zug_.Bremsen().HLLDruck < kHLLTraktionsgrenze) {
        lok_.ZugkraftAbschalten();
        b_.FahrstufeSoll = 0;
        sperren();
    }
}

// The autopilot keeps its locomotive ready: the main switch on, the engine running, no direction lever,
// and under a forced braking the valve in emergency and the full dynamic brake.
void Bedienungsschritt::autopilotNachfuehren() {
    // The locks clear in the train step once the controller and the notch in force are back at 0.
    if (b_.Traktionssperre && F_ > 0)
        b_.Fahrstufe = 0;
    if (b_.AFBNullstellungszwang)
        b_.AFBStufe = 0;
    if (!b_.Hauptschalter) {
        b_.Fahrstufe = 0;
        b_.EBremsStufe = 0;
        lok_.HauptschalterUmschalten();
    }
    b_.Fahrtrichtung = 0;
    lok_.Antrieb.DieselmotorAn = true;
    if (zug_.ZwangsbremsungAktiv()) {
        if (ventil_.Ventilbauart == TVentilbauart::D5D2)
            ventil_.Hebelstellung = kD5D2Schnell;
        else if (ventil_.Ventilbauart == TVentilbauart::Knorr)
            ventil_.Hebelstellung = kKnorrSchnell;
        if (zug_.Zugwerte().EBremskraftMax > 0)
            b_.EBremsStufe = lok_.EBremsStufen;
    } else {
        b_.MgBremseManuell = false;
    }
}

void Bedienungsschritt::fahrstufeSollNachfuehren() {
    // An interrupted traction closes again only at notch 0 in force: the notch runs down there whatever
    // the lever says, and then follows the lever. Following the lever at once, a notch taken up before
    // the notch in force reached 0 would keep the traction off for as long as the lever stays up.
    if (lok_.Antrieb.ZugkraftUnterbrochen) {
        b_.FahrstufeSoll = 0;
        return;
    }
    if (!b_.Traktionssperre) {
        zug_.FahrstufeSollSetzen();
        return;
    }
    // While traction is locked the notch in force may only fall: once the lever is at 0 the ramp runs
    // down, and the lock clears.
    const std::int32_t gesperrt = b_.FahrstufeSoll;
    zug_.FahrstufeSollSetzen();
    b_.FahrstufeSoll = std::min(gesperrt, b_.FahrstufeSoll);
}

// Operating the controls for a required force F (N; negative brakes): in lever mode by moving the driver's
// levers, else by setting the notch, the dynamic-brake step and the pipe target directly.
class Kraftbedienung {
public:
    Kraftbedienung(TGefahrenerZug& zug, bool hebel)
        : zug_(zug), lok_(zug.Lok()), b_(lok_.Bedienung), ventil_(lok_.Fuehrerbremsventil), hebel_(hebel),
          v_(zug.Geschwindigkeit()), hll_(zug.Bremsen().HLLDruck) {}

    void bedienen(float F);

private:
    void sandenBeenden();
    void bremsen(float F);
    void dynamischeBremseStellen(float F);
    void leitungszielStellen(float F);
    void ziehen(float F);
    void bremsenLoesen();
    void fahrstufeStellen(float F);

    TGefahrenerZug& zug_;
    TLok& lok_;
    TLokBedienung& b_;
    TBremsventil& ventil_;
    const bool hebel_;
    const double v_;
    const double hll_;
};

void Kraftbedienung::bedienen(float F) {
    if (hebel_)
        sandenBeenden();
    if (F <= 0) {
        bremsen(F);
        return;
    }
    ziehen(F);
}

// Sanding ends once the wheels grip with plenty to spare.
void Kraftbedienung::sandenBeenden() {
    if (3.0 * zug_.Zugkraft() <
            zug_.Zugwerte().Reibungsmasse * g * zug_.Schienenreibwert() * 0.4 * lok_.Haftwert &&
        lok_.Antrieb.FahrstufeWirksamGanz > 0 && v_ > 8)
        b_.Sanden = false;
}

// Braking or coasting: no notch, the dynamic brake by steps, and the pipe lowered for the rest.
void Kraftbedienung::bremsen(float F) {
    if (hebel_)
        b_.Fahrstufe = 0;
    else
        b_.FahrstufeSoll = 0;
    dynamischeBremseStellen(F);
    leitungszielStellen(F);
}

void Kraftbedienung::dynamischeBremseStellen(float F) {
    // The force one dynamic-brake step less, one more, and the full brake would give.
    const std::int32_t s = b_.EBremsStufeWirksam;
    const double E = zug_.Bremsen().ElektrischeBremskraft;
    double Fm = 0, Fp = 1, Fx = -1;
    if (s > 0) {
        Fm = double(s - 1) / s * E;
        Fp = double(s + 1) / s * E;
        Fx = double(lok_.EBremsStufen) / s * E;
    }
    if (-F > Fx && Fx > 0) {
        if (!hebel_)
            b_.EBremsStufeWirksam = lok_.EBremsStufen;
        return;
    }
    if (1.05 * -F < Fm || v_ < 1) {
        if (hebel_)
            zug_.DynBremseRunter();
        else if (b_.EBremsStufeWirksam > 1)
            --b_.EBremsStufeWirksam;
    }
    if (0.95 * -F > Fp && v_ > 1) {
        if (hebel_)
            zug_.DynBremseHoch();
        else if (b_.EBremsStufeWirksam < lok_.EBremsStufen)
            ++b_.EBremsStufeWirksam;
    }
}

// The pipe falls 1.5 bar below 5 bar for each 9.81 × W / 15 N of air-brake force still needed beyond the
// dynamic brake (with 10 % to spare), in thirds of a bar; the less air the reservoirs and cylinders hold,
// the deeper it must go.
void Kraftbedienung::leitungszielStellen(float F) {
    const double E = zug_.Bremsen().ElektrischeBremskraft;
    const TFahrzeugBremse& bremse1 = zug_.Bremse1();
    const TFahrzeugBremse& bremse2 = zug_.Bremse2();
    const double W = double(bremse1.Bremsgewicht) + bremse2.Bremsgewicht;
    double p = 5; // a train without braked weight has no air brake to apply
    if (W > 0) {
        const double p0 = Nearest(3 * (5 + (1.1 * F + E) * 22.5 / (g * W)) - 0.4) / 3.0;
        const auto reserve = [](const TFahrzeugBremse& gruppe) {
            return (3.5 * gruppe.Vorratsdruck + 1.5 * gruppe.Zylinderdruck) / 5;
        };
        p = (bremse1.Bremsgewicht * reserve(bremse1) + bremse2.Bremsgewicht * reserve(bremse2)) * (p0 - 3.5) /
                (3.5 * W) +
            3.5;
    }
    ventil_.Zieldruck = static_cast<float>(p);
    if (ventil_.Ventilbauart == TVentilbauart::Knorr) {
        if (hebel_)
            ventil_.Hebelstellung = p > 4.9 ? kKnorrFahrt : (p < 0 ? kKnorrBremsen : kKnorrAbschluss);
    } else if (ventil_.Ventilbauart == TVentilbauart::D5D2) {
        if (hebel_) {
            // The lowest band that applies wins; at 5 bar and above the handle stays.
            static constexpr struct {
                double unter;
                THebelstellung stellung;
            } baender[] = {{5, kD5D2Bremsen47},   {4.7, kD5D2Bremsen44}, {4.4, kD5D2Bremsen42},
                           {4.2, kD5D2Bremsen40}, {4.0, kD5D2Bremsen38}, {3.8, kD5D2Bremsen35},
                           {3.5, kD5D2Schnell}};
            for (const auto& band : baender)
                if (p < band.unter)
                    ventil_.Hebelstellung = band.stellung;
            ventil_.SollDruckSetzen();
        } else {
            ventil_.Zieldruck = static_cast<float>(std::max(p, 0.0));
        }
    }
}

// Traction: the brakes released, then the notch moved towards the force asked for.
void Kraftbedienung::ziehen(float F) {
    if (lok_.Antrieb.Schleudern) {
        F = 0;
        if (hebel_ || b_.Autopilot)
            b_.Sanden = true;
    }
    bremsenLoesen();
    fahrstufeStellen(F);
    if (lok_.FahrschalterTyp == TFahrschalterTyp::Standard ||
        lok_.FahrschalterTyp == TFahrschalterTyp::Kombihebel)
        b_.FahrstufeSoll = std::min(b_.FahrstufeSoll, b_.Fahrstufe);
}

void Kraftbedienung::bremsenLoesen() {
    if (zug_.Bremsen().Bremskraft > 0) {
        // Release the air brake, through the filling position while the pipe is low.
        if (hebel_) {
            if (hll_ < 4.9)
                ventil_.Hebelstellung = ventil_.FuellStellung();
            else if (hll_ > 5.1)
                ventil_.Hebelstellung = ventil_.FahrtStellung();
            ventil_.SollDruckSetzen();
        } else if (hll_ < 4.9) {
            ventil_.Zieldruck = 10;
        } else if (hll_ > 5.1) {
            ventil_.Zieldruck = 5;
        }
    }
    if (b_.EBremsStufeWirksam > 0 || zug_.Bremsen().ElektrischeBremskraft > 0) {
        if (hebel_)
            zug_.DynBremseRunter();
        else if (b_.EBremsStufeWirksam > 0)
            --b_.EBremsStufeWirksam;
    }
}

void Kraftbedienung::fahrstufeStellen(float F) {
    const TLokAntrieb& antrieb = lok_.Antrieb;
    if (antrieb.ZugkraftUnterbrochen || b_.Traktionssperre || hll_ <= 4.9 ||
        zug_.Bremsen().Bremskraft >= zug_.Zugwerte().Masse / 5.0) {
        b_.FahrstufeSoll = 0;
        return;
    }
    if (lok_.Antriebsart == TAntriebsart::Dieselmechanisch)
        zug_.GangWaehlen(hebel_);
    // The force one notch less and one more would give, against the force asked for and the grip.
    const std::int32_t n = antrieb.FahrstufeWirksamGanz;
    const double Z = zug_.Zugkraft();
    double Zm = 0, Zp = 1;
    if (n > 0) {
        Zm = double(n - 1) / n * Z;
        Zp = double(n + 1) / n * Z;
    }
    const double H = zug_.Haftkraft();
    const double maxStrom = zug_.Zugwerte().MaxStrom;
    const bool stromgrenze = maxStrom > 0 && n > 0 && double(antrieb.Strom) * (n + 1) / n > 0.9 * maxStrom;
    if (0.95 * F > Zp && 0.95 * H > Zp && !stromgrenze) {
        if (b_.FahrstufeSoll <= n) {
            if (hebel_)
                lok_.FahrstufeHoch();
            else
                ++b_.FahrstufeSoll;
        }
    } else if (lok_.FahrschalterTyp == TFahrschalterTyp::AufAb && b_.Fahrstufe > 1) {
        lok_.FahrstufeRunter(); // from running up to holding, or from holding to running down
    }
    if (1.05 * F < Zm || Zm > H) {
        if (hebel_) {
            if (b_.FahrstufeSoll >= n - 1)
                lok_.FahrstufeRunter();
        } else if (b_.FahrstufeSoll > 0) {
            --b_.FahrstufeSoll;
        }
    }
}

void kraftBedienen(TGefahrenerZug& zug, bool hebel, float F) {
    Kraftbedienung(zug, hebel).bedienen(F);
}

} // namespace

void TZugAutopilot::BedienungAnwenden(float vZ, float aZ, float o) {
    Bedienungsschritt(zug_, vZ, aZ, o).anwenden();
}

void TZugAutopilot::AutopilotBedienen(bool Hebel, float F) {
    kraftBedienen(zug_, Hebel, F);
}

} // namespace tavo
