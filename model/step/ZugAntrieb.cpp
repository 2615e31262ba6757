// Traction: once per step, after the brakes, the tractive force of the train's locomotive from the notch
// in force, the speed and the traction type, with what the cab shows of it (engine or motor speed,
// torque, voltage, current), the energy used, and the faults of driving: wheel slip, an unfilled
// converter, engine overspeed, overcurrent, an exhausted supply. Every fault goes to the driving record
// as a traction fault.

#include "model/train/Zug.h"

#include "model/route/StreckenNetz.h"
#include "model/train/Simulation.h"
#include "platform/Conversions.h"

#include <algorithm>
#include <cmath>

namespace tavo {

namespace {

constexpr double g = 9.81;
// Where the slipping wheels still grip, against the rail's full adhesion.
constexpr double kGleitreibung = 0.07;
// Below this main-reservoir pressure the main switch cannot stay closed.
constexpr double kHBLMindestdruck = 5;

// Whole numbers with halves to the even neighbour, as the integer fields hold them. A value that is none
// (a division by a zero figure of a locomotive file) comes out as 0, as the original's integer fields
// took it.
std::int32_t Nearest(double x) {
    return static_cast<std::int32_t>(Round(x));
}

// Energy through an efficiency. A step that uses no energy adds none, and neither does a locomotive file
// without efficiency figures, which would otherwise count an infinite use.
double durchWirkungsgrad(double energie, double wirkungsgrad) {
    if (energie == 0 || !(wirkungsgrad > 0))
        return 0;
    return energie / wirkungsgrad;
}

// One traction step of one train: the values every type block shares.
class Antriebsschritt {
public:
    explicit Antriebsschritt(TZug& zug)
        : zug_(zug), lok_(*zug.Lok), a_(lok_.Antrieb), b_(lok_.Bedienung),
          dt_(Simulation().Schrittweite / 1000.0), v_(zug.Bewegung.Geschwindigkeit), N_(lok_.Fahrstufen),
          T_(lok_.Aufschaltzeit), P_(zug.Leistung), Fmax_(zug.Anfahrzugkraft), U_(lok_.Nennspannung),
          eta_(lok_.Wirkungsgrad), af_(lok_.Antriebsfaktor),
          elektrifiziert_(zug.ElementVorn && zug.ElementVorn->Oberleitung) {}

    void rechnen();

private:
    void schleuderpruefung();
    void fahrstufenrampe();
    void dieselelektrisch();
    void dieselmechanisch();
    void dieselelektrischKonventionell();
    void dieselhydraulisch();
    void elektrischReihenschluss();
    void elektrischDrehstrom();
    void elektrischGleichstrom();
    void akkumulator();

    void eintrag(const char* meldung) {
        zug_.FahrtenschreiberEintrag("", meldung, -1, TFahrtenschreiberArt::Traktionsfehler);
    }
    // While the wheels slip they carry no more than the adhesion of slipping wheels.
    void beimSchleudernBegrenzen() {
        if (a_.Schleudern)
            zugkraft_ = std::min(zugkraft_, double(zug_.Haftkraft()));
    }
    // The share of the notch in force, 0 for a locomotive file without notches.
    double stufenanteil(double stufe) const { return N_ > 0 ? stufe / N_ : 0; }

    // No force, torque, current or voltage; the engine turns at `motordrehzahl`.
    void ohneLeistung(float motordrehzahl) {
        zugkraft_ = 0;
        a_.Motordrehzahl = motordrehzahl;
        a_.Motormoment = 0;
        a_.Strom = 0;
        a_.Spannung = 0;
    }

    void motorstopp();
    void hauptschalterAusloesen();
    void strompruefung(const char* meldung);
    void luftpruefung();
    void richtungspruefung();
    void leerwarnung();
    double leerlaufenergie() const { return P_ / 1e6 * 30 * 4 / 60 / 60 * dt_; }
    double traktionsenergie() const { return zugkraft_ * v_ / 1e6 * dt_; }
    void energie(double mj) { a_.Energieverbrauch = static_cast<float>(a_.Energieverbrauch + mj); }

    // The series-motor characteristic: conventional diesel-electric, series-wound and battery locomotives.
    double reihenschlussExponent() const { return double(Nearest(1 - lok_.Kennlinienexponent)); }
    double reihenschlusskraft() const;
    double reihenschlussWirkungsgrad() const;
    std::int32_t reihenschlussstrom(double wirkungsgrad) const;
    double ersteStufe() const { return lok_.Stufenliste.empty() ? 0 : lok_.Stufenliste.front(); }
    std::int32_t motordrehzahlAusGeschwindigkeit(double uebersetzung) const {
        return Nearest(v_ * uebersetzung / kUmdrehungGerundet);
    }
    // The engine speed of a diesel-electric locomotive while it brakes dynamically.
    std::int32_t bremsdrehzahl() const;

    TZug& zug_;
    TLok& lok_;
    TLokAntrieb& a_;
    TLokBedienung& b_;
    const double dt_;
    const double v_;
    const double N_;
    const double T_;
    const double P_;
    const double Fmax_;
    const double U_;
    const double eta_;
    const double af_;
    const bool elektrifiziert_;
    double zugkraft_ = 0;
};

void Antriebsschritt::rechnen() {
    zugkraft_ = zug_.Antrieb.Zugkraft;
    schleuderpruefung();
    if (lok_.Schleuderschutz == TSchleuderschutz::Motordrosselung && a_.Schleudern) {
        b_.FahrstufeSoll = 0;
        a_.FahrstufeWirksam = static_cast<float>(a_.FahrstufeWirksam - dt_ * N_ / T_ * 8);
    }
    fahrstufenrampe();
    if (lok_.Antriebsart == TAntriebsart::Dieselhydraulisch && b_.Fahrstufe > 2 * lok_.Fuellstufe &&
        lok_.Fuellstufe > a_.FahrstufeWirksam && b_.FahrstufeSoll > 0)
        eintrag("Bei nicht gefülltem Wandler aufgeschaltet");

    switch (lok_.Antriebsart) {
    case TAntriebsart::Unbekannt:
    case TAntriebsart::DieselelektrischDrehstrom:
        dieselelektrisch();
        break;
    case TAntriebsart::Dieselhydraulisch:
        dieselhydraulisch();
        break;
    case TAntriebsart::Dieselmechanisch:
        dieselmechanisch();
        break;
    case TAntriebsart::DieselelektrischKonventionell:
        dieselelektrischKonventionell();
        break;
    case TAntriebsart::ElektrischReihenschluss:
        elektrischReihenschluss();
        break;
    case TAntriebsart::ElektrischDrehstrom:
        elektrischDrehstrom();
        break;
    case TAntriebsart::Akkumulator:
        akkumulator();
        break;
    case TAntriebsart::ElektrischGleichstrom:
        elektrischGleichstrom();
        break;
    }
    // Odd figures of a locomotive file (a speed or a ratio of 0) must not stop the train's motion.
    if (!std::isfinite(zugkraft_))
        zugkraft_ = 0;
    zug_.Antrieb.Zugkraft = static_cast<float>(zugkraft_);
}

void Antriebsschritt::schleuderpruefung() {
    if (Simulation().Anfaenger)
        return;
    // Wheels that carry no force do not slip, even where nothing holds them (no adhesive mass, no
    // friction at all).
    const double kraft = double(zug_.Antrieb.Zugkraft) - zug_.Bremsen.Zusatzbremskraft;
    if (kraft > 0 && kraft >= zug_.Haftkraft()) {
        zugkraft_ = zug_.Reibungsmasse * g * kGleitreibung * Simulation().Schienenreibwert;
        if (!a_.Schleudern)
            eintrag("Schleudern");
        a_.Schleudern = true;
    } else {
        a_.Schleudern = false;
    }
}

void Antriebsschritt::fahrstufenrampe() {
    if (T_ > 0) {
        // The converter fills before it pulls.
        if (lok_.Antriebsart == TAntriebsart::Dieselhydraulisch && lok_.Fuellstufe > 1 &&
            b_.FahrstufeSoll > 0 && b_.FahrstufeSoll < lok_.Fuellstufe)
            b_.FahrstufeSoll = lok_.Fuellstufe;
        const double schritt = dt_ * N_ / T_;
        const double soll = b_.FahrstufeSoll;
        double wirksam = a_.FahrstufeWirksam;
        if (wirksam < soll)
            wirksam = std::min({wirksam + schritt, soll, N_});
        else if (wirksam > soll)
            wirksam = std::max(wirksam - schritt, soll);
        a_.FahrstufeWirksam = static_cast<float>(wirksam);
    } else {
        // A locomotive file with a negative notching time switches at once; the notch in force follows
        // the set notch with the whole notch, so that a power-limited locomotive pulls at all.
        a_.FahrstufeWirksam = static_cast<float>(b_.FahrstufeSoll);
    }
    const std::int32_t ganz = Nearest(a_.FahrstufeWirksam);
    if (ganz != a_.FahrstufeWirksamGanz)
        ++a_.SchaltstufenWechsel;
    a_.FahrstufeWirksamGanz = ganz;
    if (ganz == 0)
        a_.ZugkraftUnterbrochen = false;
}

void Antriebsschritt::motorstopp() {
    if (a_.Energieverbrauch > zug_.Vorrat && zug_.TreibstoffLeer && zug_.Vorrat > 0 && !b_.Autopilot)
        a_.DieselmotorAn = false;
}

// A trip only opens a closed switch; it never closes an open one.
void Antriebsschritt::hauptschalterAusloesen() {
    if (b_.Hauptschalter)
        lok_.HauptschalterUmschalten();
}

void Antriebsschritt::strompruefung(const char* meldung) {
    if (zug_.MaxStrom > 0 && zug_.MaxStrom < a_.Strom && !Simulation().Anfaenger) {
        hauptschalterAusloesen();
        eintrag(meldung);
    }
}

void Antriebsschritt::luftpruefung() {
    if (b_.Hauptschalter && zug_.Bremsen.HBLDruck < kHBLMindestdruck && !Simulation().Anfaenger)
        hauptschalterAusloesen();
}

void Antriebsschritt::richtungspruefung() {
    if (b_.Fahrtrichtung != 0)
        zugkraft_ = 0;
}

void Antriebsschritt::leerwarnung() {
    if (a_.Energieverbrauch < zug_.Vorrat && zug_.TreibstoffLeer &&
        a_.Energieverbrauch + traktionsenergie() >= zug_.Vorrat)
        eintrag("Kraftstoff erschöpft");
}

double Antriebsschritt::reihenschlussWirkungsgrad() const {
    return std::min(stufenanteil(a_.FahrstufeWirksamGanz) * 0.3 + 0.7, v_ * 3.6 / (lok_.Vmax * 0.4) + 0.1);
}

double Antriebsschritt::reihenschlusskraft() const {
    // At notch 0 a series motor gets no current, whatever the exponent of its characteristic makes of the
    // formula (1 for exponents 0.5 to 1.5, infinite above).
    if (a_.FahrstufeWirksamGanz == 0)
        return 0;
    const double vn = lok_.Nenngeschwindigkeit;
    const double B = (4.0 / 3 * vn) / (3.6 * v_ + vn / 3) * stufenanteil(a_.FahrstufeWirksamGanz);
    return std::pow(B, reihenschlussExponent()) * P_ / (vn / 3.6);
}

std::int32_t Antriebsschritt::reihenschlussstrom(double wirkungsgrad) const {
    const double nennkraft = P_ / (lok_.Nenngeschwindigkeit / 3.6);
    const double Fs = std::min(std::pow(4.0, reihenschlussExponent()) * nennkraft, 1.6 * nennkraft);
    const double c = std::pow(P_ / (U_ * wirkungsgrad), 2) / Fs;
    return Nearest(std::max(std::sqrt(c * zugkraft_), zugkraft_ * v_ / (0.8 * U_)));
}

std::int32_t Antriebsschritt::bremsdrehzahl() const {
    const double leerlauf = lok_.DrehzahlLeerlauf;
    const double anteil = lok_.EBremsStufen > 0 ? double(b_.EBremsStufeWirksam) / lok_.EBremsStufen : 0;
    std::int32_t drehzahl = Nearest(anteil * (lok_.DrehzahlMax - leerlauf) * 0.95 + leerlauf);
    if (v_ < 10)
        drehzahl = Nearest((drehzahl - leerlauf) * v_ / 10 + leerlauf);
    return drehzahl;
}

// Types 0 and 4: a diesel engine driving a generator, the force limited by the engine's power.
void Antriebsschritt::dieselelektrisch() {
    motorstopp();
    if (b_.Hauptschalter && a_.DieselmotorAn) {
        zugkraft_ = zug_.ZugkraftAusFahrstufe() * eta_;
        beimSchleudernBegrenzen();
        a_.Gesamtwirkungsgrad = static_cast<float>(af_ * eta_);
        const double drehzahl = std::max<double>(
            std::min<double>(Nearest(zugkraft_ * v_ * lok_.DrehzahlSchalten / (P_ * eta_)), lok_.DrehzahlMax),
            lok_.DrehzahlLeerlauf);
        a_.Motordrehzahl = static_cast<float>(drehzahl);
        a_.Motormoment =
            drehzahl != 0 ? static_cast<float>(zugkraft_ * v_ / (kUmdrehungGerundet * drehzahl)) : 0;
        a_.Strom = Nearest(P_ * zugkraft_ / (U_ * Fmax_));
        a_.Spannung = a_.Strom != 0 ? Nearest(zugkraft_ * v_ / (a_.Strom * eta_)) : 0;
    } else {
        ohneLeistung(static_cast<float>(lok_.DrehzahlLeerlauf));
    }
    if (!a_.DieselmotorAn) {
        ohneLeistung(0);
    } else {
        energie(durchWirkungsgrad(leerlaufenergie(), a_.Gesamtwirkungsgrad));
    }
    leerwarnung();
    energie(durchWirkungsgrad(traktionsenergie(), a_.Gesamtwirkungsgrad));
}

// Type 2: a diesel engine with a gearbox; the clutch opens while the gear changes.
void Antriebsschritt::dieselmechanisch() {
    motorstopp();
    const auto& gaenge = lok_.Stufenliste;
    const std::int32_t gewaehlt =
        std::clamp<std::int32_t>(lok_.AFBStufen > 0 ? b_.AFBStufe : Nearest(b_.AFBSollgeschwindigkeit), 0,
                                 std::max<std::int32_t>(static_cast<std::int32_t>(gaenge.size()) - 1, 0));
    const double uebersetzung = gaenge.empty() ? 0 : gaenge[static_cast<std::size_t>(gewaehlt)];
    a_.Gesamtwirkungsgrad = static_cast<float>(af_);
    const double leerlauf = lok_.DrehzahlLeerlauf;

    if (a_.GangEingelegt != gewaehlt) {
        a_.FahrstufeWirksam = static_cast<float>(
            std::max(a_.FahrstufeWirksam - dt_ * N_ / T_ * 3 * Simulation().Zeitrafferfaktor, 0.0));
        if (a_.FahrstufeWirksam == 0)
            a_.GangEingelegt = gewaehlt;
        a_.Motordrehzahl = static_cast<float>(
            Nearest((lok_.DrehzahlMax - leerlauf) * stufenanteil(a_.FahrstufeWirksam) + leerlauf));
    } else {
        a_.Motordrehzahl =
            static_cast<float>(std::max<double>(motordrehzahlAusGeschwindigkeit(uebersetzung), leerlauf));
    }

    zugkraft_ = P_ / (lok_.DrehzahlSchalten * kUmdrehungGerundet / uebersetzung) *
                stufenanteil(a_.FahrstufeWirksam) * a_.Gesamtwirkungsgrad;
    beimSchleudernBegrenzen();
    a_.Motormoment = uebersetzung != 0 && a_.Gesamtwirkungsgrad != 0
                         ? static_cast<float>(zugkraft_ / uebersetzung / a_.Gesamtwirkungsgrad)
                         : 0;

    if (a_.Motordrehzahl > lok_.DrehzahlMax && !zug_.Betriebsende.ZwangsbremsungAktiv) {
        zug_.Zwangsbremsung("Übertourungsschutz", TZwangsbremsungArt::Sonstige);
        eintrag("Übertourungsschutz");
    }

    a_.Strom = 0;
    a_.Spannung = 0;
    if (!a_.DieselmotorAn) {
        a_.Motordrehzahl = 0;
        a_.Motormoment = 0;
        zugkraft_ = 0;
    } else {
        energie(leerlaufenergie());
    }
    richtungspruefung();
    leerwarnung();
    energie(durchWirkungsgrad(traktionsenergie(), a_.Gesamtwirkungsgrad));
}

// Type 3: a diesel engine driving series motors.
void Antriebsschritt::dieselelektrischKonventionell() {
    motorstopp();
    const double leerlauf = lok_.DrehzahlLeerlauf;
    if (b_.Hauptschalter && a_.DieselmotorAn) {
        if (zug_.Bremsen.ElektrischeBremskraft == 0) {
            a_.Motordrehzahl = static_cast<float>(
                Nearest((lok_.DrehzahlMax - leerlauf) * stufenanteil(a_.FahrstufeWirksam) + leerlauf));
            a_.Gesamtwirkungsgrad = static_cast<float>(reihenschlussWirkungsgrad() * eta_);
            zugkraft_ = reihenschlusskraft() * eta_;
            if (zug_.MaxStrom == 0) {
                const double vn = lok_.Nenngeschwindigkeit;
                zugkraft_ = std::min(zugkraft_, Fmax_ - (1 - std::exp(-5 * 3.6 * v_ / vn)) * eta_ *
                                                            (Fmax_ - P_ * eta_ / (vn / 3.6)));
            }
            if (a_.ZugkraftUnterbrochen || !b_.Hauptschalter)
                zugkraft_ = 0;
            beimSchleudernBegrenzen();
            const double gw = a_.Gesamtwirkungsgrad;
            a_.Motormoment =
                static_cast<float>(v_ * zugkraft_ / (kUmdrehungGerundet * a_.Motordrehzahl) / gw);
            a_.Spannung = Nearest(zugkraft_ * v_ * U_ / (P_ * gw));
            a_.Strom = reihenschlussstrom(eta_);
        } else {
            a_.Motordrehzahl = static_cast<float>(bremsdrehzahl());
            // The motors work as generators; the cab shows no torque for them.
            a_.Motormoment = 0;
            zugkraft_ = 0;
        }
    } else {
        // Without power the motors draw no current: a current left from before the switch opened would
        // trip the open switch again in every step.
        ohneLeistung(0);
    }
    if (!a_.DieselmotorAn) {
        ohneLeistung(0);
    } else {
        energie(leerlaufenergie());
    }
    strompruefung("max. Strom überschritten");
    luftpruefung();
    richtungspruefung();
    leerwarnung();
    energie(durchWirkungsgrad(traktionsenergie(), af_ * a_.Gesamtwirkungsgrad));
}

// Type 1: a diesel engine with a hydraulic converter of several stages.
void Antriebsschritt::dieselhydraulisch() {
    motorstopp();
    const auto& stufen = lok_.Stufenliste;
    const double leerlauf = lok_.DrehzahlLeerlauf;
    const double dmax = lok_.DrehzahlMax;
    if (a_.DieselmotorAn) {
        // The stage in use: each one up to the harmonic mean of its speed and the next one's.
        auto grenze = [](double a, double b) { return a * b / (a + b) / 3.6; };
        std::size_t j = 0;
        while (j + 1 < stufen.size() && v_ > grenze(stufen[j], stufen[j + 1]))
            ++j;
        const double s = stufen.empty() ? 0 : stufen[j];
        const double s0 = stufen.empty() ? 0 : stufen.front();
        const double R = dmax * kUmdrehungGerundet / (s / 3.6);
        const bool dynamischeBremse = zug_.Bremsen.ElektrischeBremskraft != 0;

        if (!dynamischeBremse) {
            const auto stufe = static_cast<std::int32_t>(j);
            const double hochlauf = 0.385 * (dmax - leerlauf);
            if (stufe != a_.GangEingelegt && T_ > 0) {
                // The engine runs down before the next stage takes over.
                a_.Motordrehzahl =
                    static_cast<float>(Nearest(a_.Motordrehzahl - hochlauf * dt_ - 6 * N_ / T_ * dt_));
                if (a_.Motordrehzahl <= 0.85 * dmax)
                    a_.GangEingelegt = stufe;
            } else if (lok_.Fuellstufe > a_.FahrstufeWirksam) {
                a_.Motordrehzahl = static_cast<float>(leerlauf);
            } else {
                // A locomotive whose filling notch is its top notch runs at full speed there.
                const double ueberFuellung =
                    N_ > lok_.Fuellstufe ? (a_.FahrstufeWirksam - lok_.Fuellstufe) / (N_ - lok_.Fuellstufe)
                                         : 1;
                const double ziel = Nearest(ueberFuellung * (dmax - leerlauf) + leerlauf);
                if (ziel < a_.Motordrehzahl)
                    a_.Motordrehzahl = static_cast<float>(ziel);
                else if (ziel > a_.Motordrehzahl + 2)
                    a_.Motordrehzahl = static_cast<float>(std::min(a_.Motordrehzahl + hochlauf * dt_, ziel));
                else
                    a_.Motordrehzahl = static_cast<float>(ziel);
            }
        }

        const double drehzahl = a_.Motordrehzahl;
        const double Fk = 4 * P_ / (s / 3.6) * eta_;
        const double n = Nearest(v_ * R / kUmdrehungGerundet);
        const double x = n / drehzahl;
        a_.Gesamtwirkungsgrad = static_cast<float>(4 * x * (1 - x) * eta_);
        double Tc = Fk / R * (1 - x);
        if (a_.FahrstufeWirksamGanz == 0)
            Tc = 0;
        if (a_.FahrstufeWirksam <= 2)
            Tc *= std::pow(a_.FahrstufeWirksam / 2.0, 2);
        // Starting: the converter gives its torque only as the engine runs up.
        if (v_ < s0 / 2) {
            const double anteil = (drehzahl - leerlauf) / (dmax - leerlauf);
            Tc *= anteil + (1 - anteil) * v_ / (s0 / 2);
        }
        double moment = Tc / 2 * drehzahl / (drehzahl - n);
        if (moment != 0)
            moment = a_.Gesamtwirkungsgrad == 0 ? v_ * Fk / R / 4 : n * Tc / drehzahl / a_.Gesamtwirkungsgrad;
        a_.Motormoment = static_cast<float>(moment);
        zugkraft_ = std::min(std::max(Tc * R, 0.0), Fmax_);

        if (dynamischeBremse) {
            a_.Motordrehzahl = static_cast<float>(bremsdrehzahl());
            a_.Motormoment = static_cast<float>(zug_.Bremsen.ElektrischeBremskraft / R);
            zugkraft_ = 0;
        }
        beimSchleudernBegrenzen();
        energie(leerlaufenergie());
    }
    if (!a_.DieselmotorAn) {
        zugkraft_ = 0;
        a_.Motormoment = 0;
        a_.Motordrehzahl = 0;
    }
    a_.Strom = 0;
    a_.Spannung = 0;
    if (v_ > lok_.Vmax / 3.6 + 5 && !zug_.Betriebsende.ZwangsbremsungAktiv) {
        zug_.Zwangsbremsung("Übertourungsschutz", TZwangsbremsungArt::Sonstige);
        eintrag("Übertourungsschutz");
    }
    if (b_.Fahrtrichtung != 0) {
        zugkraft_ = 0;
        a_.Motormoment = 0;
    }
    energie(durchWirkungsgrad(traktionsenergie(), af_ * a_.Gesamtwirkungsgrad));
}

// Type 5: series motors under the overhead line.
void Antriebsschritt::elektrischReihenschluss() {
    const double uebersetzung = ersteStufe();
    if (elektrifiziert_) {
        a_.Gesamtwirkungsgrad = static_cast<float>(reihenschlussWirkungsgrad());
        zugkraft_ = reihenschlusskraft();
        beimSchleudernBegrenzen();
        if (zug_.MaxStrom == 0)
            zugkraft_ = std::min({zugkraft_, Fmax_, P_ / (v_ + 0.5)});
        a_.Motordrehzahl = static_cast<float>(motordrehzahlAusGeschwindigkeit(uebersetzung));
        a_.Motormoment = uebersetzung != 0 ? static_cast<float>(zugkraft_ / uebersetzung) : 0;
        a_.Spannung = lok_.Nennspannung;
        a_.Strom = reihenschlussstrom(af_);
        a_.DieselmotorAn = true;
    } else {
        zugkraft_ = 0;
        a_.Motordrehzahl = static_cast<float>(motordrehzahlAusGeschwindigkeit(uebersetzung));
        a_.Strom = 0;
        a_.Spannung = 0;
        a_.DieselmotorAn = false;
    }
    if (!b_.Hauptschalter || a_.ZugkraftUnterbrochen) {
        zugkraft_ = 0;
        a_.Strom = 0;
        a_.Motormoment = 0;
        a_.DieselmotorAn = false;
    }
    strompruefung("max. Oberstrom überschritten");
    richtungspruefung();
    luftpruefung();
    energie(durchWirkungsgrad(traktionsenergie(), af_ * a_.Gesamtwirkungsgrad));
}

// Type 6: three-phase motors under the overhead line, giving energy back while they brake.
void Antriebsschritt::elektrischDrehstrom() {
    const double uebersetzung = ersteStufe();
    if (elektrifiziert_) {
        zugkraft_ = zug_.ZugkraftAusFahrstufe();
        beimSchleudernBegrenzen();
        a_.Gesamtwirkungsgrad = static_cast<float>(af_);
        a_.Motordrehzahl = static_cast<float>(motordrehzahlAusGeschwindigkeit(uebersetzung));
        a_.Motormoment = uebersetzung != 0 ? static_cast<float>(zugkraft_ / uebersetzung) : 0;
        a_.Spannung = lok_.Nennspannung;
        a_.Strom = a_.Spannung != 0 && a_.Gesamtwirkungsgrad != 0
                       ? Nearest(zugkraft_ * v_ / (a_.Spannung * double(a_.Gesamtwirkungsgrad)))
                       : 0;
        a_.DieselmotorAn = true;
    } else {
        zugkraft_ = 0;
        a_.Motordrehzahl = static_cast<float>(motordrehzahlAusGeschwindigkeit(uebersetzung));
        a_.Strom = 0;
        a_.Spannung = 0;
        a_.DieselmotorAn = false;
    }
    if (!b_.Hauptschalter) {
        zugkraft_ = 0;
        a_.Strom = 0;
        a_.Motormoment = 0;
        a_.DieselmotorAn = false;
    }
    strompruefung("max. Oberstrom überschritten");
    luftpruefung();
    richtungspruefung();
    // Only a dynamic brake that acts gives energy back: none with the main switch open or the wheels
    // sliding.
    energie(-eta_ * v_ / 1e6 * dt_ * zug_.Bremsen.ElektrischeBremskraft);
    energie(durchWirkungsgrad(traktionsenergie(), a_.Gesamtwirkungsgrad));
}

// Type 8: direct-current motors under the overhead line, behind resistors.
void Antriebsschritt::elektrischGleichstrom() {
    if (elektrifiziert_) {
        zugkraft_ = zug_.ZugkraftAusFahrstufe();
        beimSchleudernBegrenzen();
        const double Rw = U_ * U_ / P_;
        const double stufe = stufenanteil(a_.FahrstufeWirksamGanz);
        a_.Strom = Nearest(std::sqrt(stufe * P_ / Rw));
        a_.Spannung = Nearest(std::sqrt(stufe * Rw * P_ / af_));
    } else {
        zugkraft_ = 0;
        a_.Strom = 0;
        a_.Spannung = 0;
    }
    if (!b_.Hauptschalter) {
        zugkraft_ = 0;
        a_.Strom = 0;
        a_.Motormoment = 0;
    }
    strompruefung("max. Oberstrom überschritten");
    luftpruefung();
    energie(traktionsenergie());
}

// Type 7: series motors fed from a battery.
void Antriebsschritt::akkumulator() {
    motorstopp();
    const double uebersetzung = ersteStufe();
    a_.Gesamtwirkungsgrad = static_cast<float>(reihenschlussWirkungsgrad());
    zugkraft_ = reihenschlusskraft();
    if (zug_.MaxStrom == 0) {
        const double vn = lok_.Nenngeschwindigkeit;
        zugkraft_ =
            std::min(zugkraft_, Fmax_ - (1 - std::exp(-5 * 3.6 * v_ / vn)) * (Fmax_ - P_ / (vn / 3.6)));
    }
    beimSchleudernBegrenzen();
    a_.Motordrehzahl = static_cast<float>(motordrehzahlAusGeschwindigkeit(uebersetzung));
    a_.Motormoment = uebersetzung != 0 ? static_cast<float>(zugkraft_ / uebersetzung) : 0;
    a_.Spannung = lok_.Nennspannung;
    a_.Strom = reihenschlussstrom(af_);
    if (!b_.Hauptschalter || a_.ZugkraftUnterbrochen || !a_.DieselmotorAn) {
        zugkraft_ = 0;
        a_.Strom = 0;
        a_.Motormoment = 0;
    }
    strompruefung("max. Strom überschritten");
    // An empty battery stops the locomotive again in the next step.
    a_.DieselmotorAn = true;
    luftpruefung();
    richtungspruefung();
    leerwarnung();
    energie(durchWirkungsgrad(traktionsenergie(), af_ * a_.Gesamtwirkungsgrad));
}

} // namespace

float TZug::Haftkraft() const {
    const TStrElement* e = ElementVorn;
    // Tunnels are always dry.
    const double reibwert = e && e->Tunnel ? 1.0 : Simulation().Schienenreibwert;
    const double ueberhoehung = e ? e->Ueberhoehung : 0;
    const double f = std::max(1 - std::abs(3 * ueberhoehung), 0.4) * reibwert;
    double H = Lok->Antrieb.Schleudern ? Reibungsmasse * g * kGleitreibung * f
                                       : Reibungsmasse * g * 0.4 * Lok->Haftwert * f;
    if (Lok->Bedienung.Sanden)
        H *= 3;
    return static_cast<float>(H);
}

float TZug::ZugkraftAusFahrstufe() const {
    const TLok& lok = *Lok;
    // A locomotive file without notches has no force.
    if (lok.Fahrstufen <= 0)
        return 0;
    const double v = Bewegung.Geschwindigkeit;
    const double P = Leistung;
    const double Fmax = Anfahrzugkraft;
    const double stufe = double(lok.Antrieb.FahrstufeWirksam) / lok.Fahrstufen;
    // Below the speed at which the power limit meets the greatest force, the force is that greatest one.
    double F = v > P / Fmax ? P / v * stufe : Fmax * stufe;
    if (lok.Antrieb.ZugkraftUnterbrochen || !lok.Bedienung.Hauptschalter)
        F = 0;
    if (lok.Schleuderschutz == TSchleuderschutz::Elektronisch)
        F = std::min(F, 0.98 * Haftkraft());
    return static_cast<float>(F);
}

void TZug::AntriebRechnen() {
    Antriebsschritt(*this).rechnen();
}

void TLok::ZugkraftAbschalten() {
    Antrieb.ZugkraftUnterbrochen = true;
    Bedienung.FahrstufeSoll = 0;
}

void TLok::HauptschalterUmschalten() {
    TLokBedienung& b = Bedienung;
    if (b.Hauptschalter) {
        b.Hauptschalter = false;
        if (!Simulation().Anfaenger)
            b.Traktionssperre = true;
        ++b.HauptschalterWechsel;
    } else if (b.Fahrstufe == 0 && Antrieb.FahrstufeWirksamGanz == 0 && b.EBremsStufe == 0) {
        b.Hauptschalter = true;
        ++b.HauptschalterWechsel;
    }
}

} // namespace tavo
