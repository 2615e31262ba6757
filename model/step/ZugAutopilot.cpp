// The application of the controls in every train step, before the brakes: the magnetic track brake, the
// notch the traction ramp steers towards, the dynamic-brake step in force, the air flow of the driver's
// brake valve and the set speed of the automatic speed control (AFB). The driver, the AFB and the
// autopilot operate the controls; the AFB and the autopilot share the routine that turns a required force
// into lever or set-notch moves, dynamic-brake steps and a brake-pipe target pressure.

#include "model/train/Zug.h"

#include "platform/Conversions.h"

#include <algorithm>
#include <cmath>

namespace tavo {

namespace {

constexpr double g = 9.81;
constexpr std::uint8_t kFahrschalterStandard = 0;
constexpr std::uint8_t kFahrschalterAufAb = 1;
constexpr std::uint8_t kFahrschalterKombihebel = 2;
constexpr std::uint8_t kFahrschalterZugkraft = 3;
constexpr std::int32_t kAufAbAuf = 3;
// D5/D2 "4,7 bar", the first braking position.
constexpr std::uint8_t kD5D2Bremsen47 = 3;
constexpr std::uint8_t kDieselmechanisch = 2;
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

} // namespace

float TZug::Zugkraftbedarf(double Beschleunigung) const {
    const TZugBewegung& b = Bewegung;
    return static_cast<float>(Masse * Beschleunigung + b.Luftwiderstand + b.Rollwiderstand +
                              b.Steigungswiderstand);
}

float TZug::AFBSollAusStufe() const {
    const TLok& lok = *Lok;
    return static_cast<float>(double(lok.Bedienung.AFBStufe) * lok.Vmax / lok.AFBStufen / 3.6);
}

void TZug::FahrstufeSollNachfuehren() {
    TLokBedienung& b = Lok->Bedienung;
    if (!b.Traktionssperre) {
        FahrstufeSollSetzen();
        return;
    }
    // While traction is locked the notch in force may only fall: once the lever is at 0 the ramp runs
    // down, and the lock clears.
    const std::int32_t gesperrt = b.FahrstufeSoll;
    FahrstufeSollSetzen();
    b.FahrstufeSoll = std::min(gesperrt, b.FahrstufeSoll);
}

void TZug::BedienungAnwenden(float vZ, float aZ, float o) {
    TLok& lok = *Lok;
    TLokBedienung& b = lok.Bedienung;
    TBremsventil& ventil = lok.Fuehrerbremsventil;
    const bool autopilot = b.Autopilot;
    const bool lzb = Sicherung.LZBAktiv;
    const double v = Bewegung.Geschwindigkeit;
    const float hll = Bremsen.HLLDruck;
    const auto sperren = [&] {
        if (!Anfaenger)
            b.Traktionssperre = true;
    };

    const std::uint8_t stellung = Bremse1.Bremsstellung;
    Bremsen.MgBremseAn = (stellung == kBremsstellungRMg || stellung == kBremsstellungPMg) &&
                         (b.MgBremseManuell || (hll < kHLLTraktionsgrenze && v > kMgSelbsttaetig));

    float F = 0;
    const bool hatAFB = lok.AFBStufen > 0 && lok.Antriebsart != kDieselmechanisch;
    if (hatAFB && loesestellung(ventil) && b.EBremsStufe == 0 && b.AFBAn) {
        if (autopilot) {
            ventil.Hebelstellung = ventil.FahrtStellung();
            b.Fahrstufe = vZ != 0 ? lok.Fahrstufen : 0;
            if (lok.FahrschalterTyp == kFahrschalterAufAb)
                b.Fahrstufe = kAufAbAuf;
            if (vZ != 0) {
                if (lzb)
                    b.AFBStufe = lok.AFBStufen;
                else if (lok.Vmax > 0)
                    b.AFBStufe = std::clamp(Nearest(3.6 * vZ / lok.Vmax * lok.AFBStufen), 0, lok.AFBStufen);
            }
            if ((aZ < -0.1f || vZ == 0) && v > 0) {
                b.Fahrstufe = 0;
                ventil.Hebelstellung = ventil.Ventilbauart == kVentilKnorr ? kKnorrBremsen : kD5D2Bremsen47;
                sperren();
            }
            b.SchleuderschutzbremseAktiv = false;
        }

        const double grenze = lzb && lok.PZBTyp != 0 ? Sicherung.LZBSollgeschw : kAFBHoechstgeschwindigkeit;
        b.AFBSollgeschwindigkeit = static_cast<float>(std::min(grenze, double(AFBSollAusStufe())));
        const float s = lzb ? o : b.AFBSollgeschwindigkeit;

        double a = std::clamp<double>(NoetigeBeschleunigung(s, kAFBPlanweg), -lok.AFBBeschleunigung,
                                      lok.AFBBeschleunigung);
        if (stellung == kBremsstellungG)
            a = std::max(a, kAFBVerzoegerungG);
        F = Zugkraftbedarf(a);
        if (s == 0 && a == 0)
            F = static_cast<float>(-kHaltekraftfaktor * std::abs(Bewegung.Steigungswiderstand));
        if (a > 0 && v < kAnfahrgeschwindigkeit && F < 0)
            F = kAnfahrkraft;

        // The lever is the AFB's upper limit: a tractive-effort controller by its share of the greatest
        // force; an up/down controller pulls only in its running-up position.
        if (lok.FahrschalterTyp == kFahrschalterZugkraft && lok.Fahrstufen > 0)
            F = static_cast<float>(
                std::min<double>(F, double(b.Fahrstufe) / lok.Fahrstufen * Anfahrzugkraft));
        else if (lok.FahrschalterTyp == kFahrschalterAufAb && b.Fahrstufe != kAufAbAuf)
            F = std::min(F, 0.0f);

        if (!loesestellung(ventil))
            sperren();
        if (b.AFBNullstellungszwang) {
            F = std::min(F, 0.0f);
            b.AFBSollgeschwindigkeit = 0;
        }
        AutopilotBedienen(false, F);
        if (v < 0.5 / 3.6 && b.Fahrstufe == 0)
            ventil.Zieldruck = kAFBHaltedruck;
        // The AFB works the valve's air directly; the handle stays where the driver left it.
        if (hll >= ventil.Zieldruck)
            ventil.Luftstrom = kLuftstromEntlueften;
        else
            ventil.Luftstrom = ventil.Zieldruck > 6 ? kLuftstromFuellen : kLuftstromSpeisen;
    } else if (hatAFB) {
        if (autopilot) {
            b.AFBAn = true;
            F = Zugkraftbedarf(aZ);
            if (aZ > 0 && v < kAnfahrgeschwindigkeit && F < 0)
                F = kAnfahrkraft;
            if (vZ == 0 && v == 0)
                F = static_cast<float>(-kHaltekraftfaktor * std::abs(Bewegung.Steigungswiderstand));
            if (b.AFBNullstellungszwang)
                F = std::min(F, 0.0f);
            AutopilotBedienen(true, F);
            b.SchleuderschutzbremseAktiv = false;
        }
        FahrstufeSollNachfuehren();
        if (!loesestellung(ventil))
            b.FahrstufeSoll = 0;
        if (lzb)
            b.AFBSollgeschwindigkeit = Sicherung.LZBSollgeschw;
        else if (b.AFBAn || lok.PZBTyp == 0)
            b.AFBSollgeschwindigkeit =
                static_cast<float>(std::min(kAFBHoechstgeschwindigkeit, double(AFBSollAusStufe())));
        else
            b.AFBSollgeschwindigkeit = 0;
        ventil.Nachfuehren(hll);
        b.EBremsStufeWirksam = b.EBremsStufe;
    } else {
        // For a diesel-mechanical locomotive the field holds the chosen gear, which the traction engages:
        // overwriting it would put the train into gear 0 at speed. Under the autopilot the gear follows
        // the speed also while the train coasts or brakes, so that the engine never overspeeds when the
        // clutch closes again.
        if (lok.Antriebsart != kDieselmechanisch)
            b.AFBSollgeschwindigkeit = lzb ? Sicherung.LZBSollgeschw : 0;
        else if (autopilot || lok.AFBStufen == 0)
            GangWaehlen(autopilot);
        if (autopilot) {
            F = Zugkraftbedarf(aZ);
            if (aZ > 0 && v < kAnfahrgeschwindigkeit && F < 0)
                F = kAnfahrkraft;
            if (vZ == 0 && v == 0)
                F = static_cast<float>(-kHaltekraftfaktor * std::abs(Bewegung.Steigungswiderstand));
            AutopilotBedienen(true, F);
        }
        ventil.Nachfuehren(hll);
        b.EBremsStufeWirksam = b.EBremsStufe;
        FahrstufeSollNachfuehren();
    }

    if (Betriebsende.ZwangsbremsungAktiv || Sicherung.Ueberwachungsbremsung)
        ventil.Luftstrom = kLuftstromSchnellentlueften;
    if (Bremsen.HLLDruck < kHLLTraktionsgrenze) {
        lok.ZugkraftAbschalten();
        b.FahrstufeSoll = 0;
        sperren();
    }

    if (!autopilot)
        return;
    // The locks clear in the train step once the controller and the notch in force are back at 0.
    if (b.Traktionssperre && F > 0)
        b.Fahrstufe = 0;
    if (b.AFBNullstellungszwang)
        b.AFBStufe = 0;
    if (!b.Hauptschalter) {
        b.Fahrstufe = 0;
        b.EBremsStufe = 0;
        lok.HauptschalterUmschalten();
    }
    b.Fahrtrichtung = 0;
    lok.Antrieb.DieselmotorAn = true;
    if (Betriebsende.ZwangsbremsungAktiv) {
        if (ventil.Ventilbauart == kVentilD5D2)
            ventil.Hebelstellung = kD5D2Schnell;
        else if (ventil.Ventilbauart == kVentilKnorr)
            ventil.Hebelstellung = kKnorrSchnell;
        if (EBremskraftMax > 0)
            b.EBremsStufe = lok.EBremsStufen;
    } else {
        b.MgBremseManuell = false;
    }
}

void TZug::AutopilotBedienen(bool Hebel, float F) {
    TLok& lok = *Lok;
    TLokBedienung& b = lok.Bedienung;
    TBremsventil& ventil = lok.Fuehrerbremsventil;
    const double v = Bewegung.Geschwindigkeit;
    const double hll = Bremsen.HLLDruck;

    if (Hebel && 3.0 * Antrieb.Zugkraft < Reibungsmasse * g * Schienenreibwert * 0.4 * lok.Haftwert &&
        lok.Antrieb.FahrstufeWirksamGanz > 0 && v > 8)
        b.Sanden = false;

    if (F <= 0) {
        if (Hebel)
            b.Fahrstufe = 0;
        else
            b.FahrstufeSoll = 0;

        // The force one dynamic-brake step less, one more, and the full brake would give.
        const std::int32_t s = b.EBremsStufeWirksam;
        const double E = Bremsen.ElektrischeBremskraft;
        double Fm = 0, Fp = 1, Fx = -1;
        if (s > 0) {
            Fm = double(s - 1) / s * E;
            Fp = double(s + 1) / s * E;
            Fx = double(lok.EBremsStufen) / s * E;
        }
        if (-F > Fx && Fx > 0) {
            if (!Hebel)
                b.EBremsStufeWirksam = lok.EBremsStufen;
        } else {
            if (1.05 * -F < Fm || v < 1) {
                if (Hebel)
                    DynBremseRunter();
                else if (b.EBremsStufeWirksam > 1)
                    --b.EBremsStufeWirksam;
            }
            if (0.95 * -F > Fp && v > 1) {
                if (Hebel)
                    DynBremseHoch();
                else if (b.EBremsStufeWirksam < lok.EBremsStufen)
                    ++b.EBremsStufeWirksam;
            }
        }

        // The pipe falls 1.5 bar below 5 bar for each 9.81 × W / 15 N of air-brake force still needed
        // beyond the dynamic brake (with 10 % to spare), in thirds of a bar; the less air the reservoirs
        // and cylinders hold, the deeper it must go.
        const double W = double(Bremse1.Bremsgewicht) + Bremse2.Bremsgewicht;
        double p = 5; // a train without braked weight has no air brake to apply
        if (W > 0) {
            const double p0 = Nearest(3 * (5 + (1.1 * F + E) * 22.5 / (g * W)) - 0.4) / 3.0;
            const auto reserve = [](const TFahrzeugBremse& gruppe) {
                return (3.5 * gruppe.Vorratsdruck + 1.5 * gruppe.Zylinderdruck) / 5;
            };
            p = (Bremse1.Bremsgewicht * reserve(Bremse1) + Bremse2.Bremsgewicht * reserve(Bremse2)) *
                    (p0 - 3.5) / (3.5 * W) +
                3.5;
        }
        ventil.Zieldruck = static_cast<float>(p);
        if (ventil.Ventilbauart == kVentilKnorr) {
            if (Hebel)
                ventil.Hebelstellung = p > 4.9 ? kKnorrFahrt : (p < 0 ? kKnorrBremsen : kKnorrAbschluss);
        } else if (ventil.Ventilbauart == kVentilD5D2) {
            if (Hebel) {
                // The lowest band that applies wins; at 5 bar and above the handle stays.
                static constexpr struct {
                    double unter;
                    std::uint8_t stellung;
                } baender[] = {{5, 3}, {4.7, 4}, {4.4, 5}, {4.2, 6}, {4.0, 7}, {3.8, 8}, {3.5, kD5D2Schnell}};
                for (const auto& band : baender)
                    if (p < band.unter)
                        ventil.Hebelstellung = band.stellung;
                ventil.SollDruckSetzen();
            } else {
                ventil.Zieldruck = static_cast<float>(std::max(p, 0.0));
            }
        }
        return;
    }

    if (lok.Antrieb.Schleudern) {
        F = 0;
        if (Hebel || b.Autopilot)
            b.Sanden = true;
    }
    if (Bremsen.Bremskraft > 0) {
        // Release the air brake, through the filling position while the pipe is low.
        if (Hebel) {
            if (hll < 4.9)
                ventil.Hebelstellung = ventil.FuellStellung();
            else if (hll > 5.1)
                ventil.Hebelstellung = ventil.FahrtStellung();
            ventil.SollDruckSetzen();
        } else if (hll < 4.9) {
            ventil.Zieldruck = 10;
        } else if (hll > 5.1) {
            ventil.Zieldruck = 5;
        }
    }
    if (b.EBremsStufeWirksam > 0 || Bremsen.ElektrischeBremskraft > 0) {
        if (Hebel)
            DynBremseRunter();
        else if (b.EBremsStufeWirksam > 0)
            --b.EBremsStufeWirksam;
    }

    const TLokAntrieb& antrieb = lok.Antrieb;
    if (antrieb.ZugkraftUnterbrochen || b.Traktionssperre || hll <= 4.9 ||
        Bremsen.Bremskraft >= Masse / 5.0) {
        b.FahrstufeSoll = 0;
    } else {
        if (lok.Antriebsart == kDieselmechanisch)
            GangWaehlen(Hebel);
        // The force one notch less and one more would give, against the force asked for and the grip.
        const std::int32_t n = antrieb.FahrstufeWirksamGanz;
        const double Z = Antrieb.Zugkraft;
        double Zm = 0, Zp = 1;
        if (n > 0) {
            Zm = double(n - 1) / n * Z;
            Zp = double(n + 1) / n * Z;
        }
        const double H = Haftkraft();
        const bool stromgrenze =
            MaxStrom > 0 && n > 0 && double(antrieb.Strom) * (n + 1) / n > 0.9 * MaxStrom;
        if (0.95 * F > Zp && 0.95 * H > Zp && !stromgrenze) {
            if (b.FahrstufeSoll <= n) {
                if (Hebel)
                    lok.FahrstufeHoch();
                else
                    ++b.FahrstufeSoll;
            }
        } else if (lok.FahrschalterTyp == kFahrschalterAufAb && b.Fahrstufe > 1) {
            lok.FahrstufeRunter(); // from running up to holding, or from holding to running down
        }
        if (1.05 * F < Zm || Zm > H) {
            if (Hebel) {
                if (b.FahrstufeSoll >= n - 1)
                    lok.FahrstufeRunter();
            } else if (b.FahrstufeSoll > 0) {
                --b.FahrstufeSoll;
            }
        }
    }
    if (lok.FahrschalterTyp == kFahrschalterStandard || lok.FahrschalterTyp == kFahrschalterKombihebel)
        b.FahrstufeSoll = std::min(b.FahrstufeSoll, b.Fahrstufe);
}

} // namespace tavo
