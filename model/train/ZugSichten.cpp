// The train as the parts it owns see it: its protection and vigilance, its brake model, its look-ahead
// and its autopilot.

#include "model/train/Zug.h"

#include "model/train/FuehrerstandsZug.h"
#include "model/train/Simulation.h"

namespace tavo {

namespace {

// Presents the train to the brake model as a TGebremsterZug: simulation settings come from
// Simulation(), everything else is read from or handed out of the wrapped train, so the brake
// model can change the train's brake groups and locomotive directly.
class TZugAlsGebremsterZug final : public TGebremsterZug {
public:
    explicit TZugAlsGebremsterZug(TZug& zug) : zug_(zug) {}

    bool Anfaenger() const override { return Simulation().Anfaenger; }
    // The step width is divided by 1000, so a Schrittweite of 40 gives a step of 0.04.
    double Schrittdauer() const override { return Simulation().Schrittweite / 1000.0; }
    float Schienenreibwert() const override { return Simulation().Schienenreibwert; }
    float Geschwindigkeit() const override { return zug_.Bewegung.Geschwindigkeit; }
    // The train itself serves as its vehicle values, so the brake model sees the same object and
    // not a copy.
    const TFahrzeugWerte& Zugwerte() const override { return zug_; }
    std::int32_t Leitungsvolumen() const override { return zug_.Leitungsvolumen; }
    std::int32_t LokBremsgewicht() const override { return zug_.LokBremsgewicht; }
    // Dereferenced without a check: the train must have a locomotive before its brakes are
    // computed.
    TLok& Lok() override { return *zug_.Lok; }
    TFahrzeugBremse& Bremse1() override { return zug_.Bremse1; }
    TFahrzeugBremse& Bremse2() override { return zug_.Bremse2; }

private:
    // Held by reference, so the view must not outlive the train it wraps.
    TZug& zug_;
};

} // namespace

// The view is built anew on the stack for each call and lives only while the brake model computes,
// so it never holds a train that has since been removed.
void TZug::BremsenRechnen() {
    TZugAlsGebremsterZug gebremst(*this);
    Bremsen.Rechnen(gebremst);
}

// The protection and vigilance view takes its difficulty settings and clock from the simulation
// and all train state from zug_.
bool TZugAlsGesicherterZug::Anfaenger() const {
    return Simulation().Anfaenger;
}

bool TZugAlsGesicherterZug::Fortgeschritten() const {
    return Simulation().Fortgeschritten;
}

bool TZugAlsGesicherterZug::Zeitraffer() const {
    // Any time-lapse factor other than 1 counts as time lapse, whether faster or slower.
    return Simulation().Zeitrafferfaktor != 1;
}

TDateTime TZugAlsGesicherterZug::Jetzt() const {
    return SimulierteZeit();
}

const TLok& TZugAlsGesicherterZug::Lok() const {
    return *zug_.Lok;
}

TLokSifa& TZugAlsGesicherterZug::Sifafristen() {
    return zug_.Lok->Sifa;
}

const std::string& TZugAlsGesicherterZug::PZBZeile() const {
    return zug_.PZBZeile;
}

float TZugAlsGesicherterZug::Geschwindigkeit() const {
    return zug_.Bewegung.Geschwindigkeit;
}

float TZugAlsGesicherterZug::HLLDruck() const {
    return zug_.Bremsen.HLLDruck;
}

const TStrElement* TZugAlsGesicherterZug::Kopfelement() const {
    return zug_.ElementVorn;
}

const TVektor& TZugAlsGesicherterZug::Kopfposition() const {
    return zug_.PositionVorn;
}

bool TZugAlsGesicherterZug::ZwangsbremsungAktiv() const {
    return zug_.Betriebsende.ZwangsbremsungAktiv;
}

TZwangsbremsungArt TZugAlsGesicherterZug::ZwangsbremsungArt() const {
    return zug_.Betriebsende.ZwangsbremsungArt;
}

// Goes through TZug::Zwangsbremsung, so a standing train is ignored and the precedence between
// protection, crash and other brakings still applies.
void TZugAlsGesicherterZug::Zwangsbremsung(const std::string& Meldung, TZwangsbremsungArt Art) {
    zug_.Zwangsbremsung(Meldung, Art);
}

// Clears flag and kind directly, without a driving-record entry; the braking text stays as it was,
// which does no harm because a running crash is only recognised while the flag is set.
void TZugAlsGesicherterZug::ZwangsbremsungBeenden() {
    zug_.Betriebsende.ZwangsbremsungAktiv = false;
    zug_.Betriebsende.ZwangsbremsungArt = TZwangsbremsungArt::Keine;
}

// Sets a locomotive flag that ZwangsbremsungBeenden does not reset.
void TZugAlsGesicherterZug::TraktionSperren() {
    zug_.Lok->Bedienung.Traktionssperre = true;
}

void TZugAlsGesicherterZug::AFBNullstellungErzwingen() {
    zug_.Lok->Bedienung.AFBNullstellungszwang = true;
}

// The target is anchored at the train's current head element.
void TZugAlsGesicherterZug::ZielEintragen(bool Wegziel, std::int32_t Geschwindigkeit, double Wert) {
    zug_.ZielEintragen(Wegziel, Geschwindigkeit, Wert, 0, zug_.ElementVorn, nullptr);
}

// Both LZB warnings and their deadline are cleared together, so no deadline runs on without a
// warning.
void TZugAlsGesicherterZug::LZBWarnungenBeenden() {
    TZugVorschau& v = zug_.Vorschau;
    v.LZBBremsWarnung = false;
    v.LZBVorWarnung = false;
    v.LZBWarnFrist = 0;
}

TDateTime TZugAlsVorausschauenderZug::Jetzt() const {
    return SimulierteZeit();
}

bool TZugAlsVorausschauenderZug::AbruptHalten() const {
    // Abrupt stopping applies only while the autopilot drives and the simulation option is on.
    return zug_.Lok->Bedienung.Autopilot && Simulation().AutopilotAbruptHalten;
}

const TFahrzeugWerte& TZugAlsVorausschauenderZug::Zugwerte() const {
    return zug_;
}

const TFahrzeugBremse& TZugAlsVorausschauenderZug::Bremse1() const {
    return zug_.Bremse1;
}

const TFahrzeugBremse& TZugAlsVorausschauenderZug::Bremse2() const {
    return zug_.Bremse2;
}

std::int32_t TZugAlsVorausschauenderZug::Bremshundertstel() const {
    return zug_.Bremshundertstel;
}

float TZugAlsVorausschauenderZug::MaxBeschleunigung() const {
    return zug_.MaxBeschleunigung;
}

std::int32_t TZugAlsVorausschauenderZug::LZBVorschau() const {
    return zug_.LZBVorschau;
}

const TLok& TZugAlsVorausschauenderZug::Lok() const {
    return *zug_.Lok;
}

TStrElement* TZugAlsVorausschauenderZug::Kopfelement() const {
    return zug_.ElementVorn;
}

const TVektor& TZugAlsVorausschauenderZug::Kopfposition() const {
    return zug_.PositionVorn;
}

const TVektor& TZugAlsVorausschauenderZug::Schlussposition() const {
    return zug_.PositionHinten;
}

float TZugAlsVorausschauenderZug::Geschwindigkeit() const {
    return zug_.Bewegung.Geschwindigkeit;
}

std::int32_t TZugAlsVorausschauenderZug::ErlaubteGeschwindigkeit() const {
    return zug_.Bewegung.ErlaubteGeschwindigkeit;
}

std::int32_t TZugAlsVorausschauenderZug::StreckenVmax() const {
    return zug_.Bewegung.StreckenVmax;
}

// A speed of 0.1 rather than zero is left, with the acceleration removed; a nonzero speed still
// lets the train list update the models and lets a forced braking be accepted, both of which skip
// a train standing at exactly zero.
void TZugAlsVorausschauenderZug::AbruptAnhalten() {
    zug_.Bewegung.Geschwindigkeit = 0.1f;
    zug_.Bewegung.Beschleunigung = 0;
}

TZugSicherung& TZugAlsVorausschauenderZug::Sicherung() {
    return zug_.Sicherung;
}

bool TZugAlsVorausschauenderZug::PlanhaltAktiv() const {
    return zug_.Halt.PlanhaltAktiv;
}

bool TZugAlsVorausschauenderZug::HaltepunktBekannt() const {
    return zug_.Halt.HaltepunktBekannt;
}

float TZugAlsVorausschauenderZug::HaltepunktAbstand() const {
    return zug_.Halt.HaltepunktAbstand;
}

bool TZugAlsVorausschauenderZug::ZwangsbremsungAktiv() const {
    return zug_.Betriebsende.ZwangsbremsungAktiv;
}

TZwangsbremsungArt TZugAlsVorausschauenderZug::ZwangsbremsungArt() const {
    return zug_.Betriebsende.ZwangsbremsungArt;
}

// The driving view used for traction and the autopilot combines simulation settings, the train's
// resistances and forces, and write access to its brakes, and forwards the gear and dynamic-brake
// commands to the train itself.
bool TZugAlsGefahrenerZug::Anfaenger() const {
    return Simulation().Anfaenger;
}

double TZugAlsGefahrenerZug::Schrittdauer() const {
    return Simulation().Schrittweite / 1000.0;
}

float TZugAlsGefahrenerZug::Schienenreibwert() const {
    return Simulation().Schienenreibwert;
}

TLok& TZugAlsGefahrenerZug::Lok() {
    return *zug_.Lok;
}

const TFahrzeugWerte& TZugAlsGefahrenerZug::Zugwerte() const {
    return zug_;
}

const TFahrzeugBremse& TZugAlsGefahrenerZug::Bremse1() const {
    return zug_.Bremse1;
}

const TFahrzeugBremse& TZugAlsGefahrenerZug::Bremse2() const {
    return zug_.Bremse2;
}

TZugBremsen& TZugAlsGefahrenerZug::Bremsen() {
    return zug_.Bremsen;
}

const TZugSicherung& TZugAlsGefahrenerZug::Sicherung() const {
    return zug_.Sicherung;
}

bool TZugAlsGefahrenerZug::ZwangsbremsungAktiv() const {
    return zug_.Betriebsende.ZwangsbremsungAktiv;
}

float TZugAlsGefahrenerZug::Geschwindigkeit() const {
    return zug_.Bewegung.Geschwindigkeit;
}

float TZugAlsGefahrenerZug::Luftwiderstand() const {
    return zug_.Bewegung.Luftwiderstand;
}

float TZugAlsGefahrenerZug::Rollwiderstand() const {
    return zug_.Bewegung.Rollwiderstand;
}

float TZugAlsGefahrenerZug::Steigungswiderstand() const {
    return zug_.Bewegung.Steigungswiderstand;
}

float TZugAlsGefahrenerZug::Zugkraft() const {
    return zug_.Antrieb.Zugkraft;
}

float TZugAlsGefahrenerZug::Haftkraft() const {
    return zug_.Haftkraft();
}

// Delegates to the train's look-ahead, so the driving logic and the look-ahead compute the needed
// deceleration in the same way.
float TZugAlsGefahrenerZug::NoetigeBeschleunigung(float Zielgeschwindigkeit, float Abstand) const {
    return zug_.Vorschau.NoetigeBeschleunigung(Zielgeschwindigkeit, Abstand);
}

void TZugAlsGefahrenerZug::GangWaehlen(bool AFBStufeSetzen) {
    zug_.GangWaehlen(AFBStufeSetzen);
}

void TZugAlsGefahrenerZug::FahrstufeSollSetzen() {
    zug_.FahrstufeSollSetzen();
}

void TZugAlsGefahrenerZug::DynBremseHoch() {
    zug_.DynBremseHoch();
}

void TZugAlsGefahrenerZug::DynBremseRunter() {
    zug_.DynBremseRunter();
}

} // namespace tavo

namespace tavo {

// Only a locomotive whose release type is Einloesig gets Bremse2; every other release type gets
// Bremse1.
const TFahrzeugBremse& TZugAlsFuehrerstandsZug::Lokbremsgruppe() const {
    // A multi-release locomotive brakes with the multi-release group.
    return zug_.Lok->Loesebauart != TLoesebauart::Einloesig ? zug_.Bremse1 : zug_.Bremse2;
}

} // namespace tavo
