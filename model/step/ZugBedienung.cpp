// The driver's controls of a locomotive: power controller by controller type, dynamic brake, the speed
// setter and switch of the automatic speed control, main switch, direction switch, sanding, the two brake
// valves (step by step, or straight to fixed positions by key layout) and the search for the next signal
// that the signal zoom looks at. The keyboard, the mouse and the autopilot call them; none fails, a
// command its conditions do not allow does nothing and counts nothing. The effects on the forces follow
// in the next train step, when the controls are applied.

#include "model/train/Zug.h"

#include "model/common/Schleifenwaechter.h"
#include "model/route/StreckenNetz.h"
#include "model/train/Simulation.h"
#include "platform/Conversions.h"

#include <algorithm>

namespace tavo {

namespace {

// The driver's valve goes with the dynamic brake: its six braking positions with the brake's six steps.
constexpr std::int32_t kGekoppelteEBremsStufen = 6;
// The signal zoom looks this far ahead.
constexpr float kSignalsuchweite = 1000; // m

bool festeStellungen() {
    return FesteVentilstellungen(Simulation().Tastaturauslegung);
}

// A handle that moved takes the target pressure of its new position, and the cab sounds click once.
void stellungGeaendert(TBremsventil& ventil, THebelstellung vorher) {
    if (ventil.Hebelstellung == vorher)
        return;
    ventil.SollDruckSetzen();
    ++Simulation().BremsventilZaehler;
}

// The D5/D2 valve of a locomotive with six dynamic-brake steps moves the dynamic brake with it: its
// braking positions "4,7 bar" to "3,5 bar" go with steps 1 to 6, "Mittel" with step 0. The coupling
// follows the handle step by step; in layouts 1 and 2, where the handle goes to fixed positions, a
// release key would otherwise apply the dynamic brake.
bool bremsventilMitEBremse(const TLok& lok) {
    const TBremsventil& ventil = lok.Fuehrerbremsventil;
    return !festeStellungen() && ventil.Ventilbauart == TVentilbauart::D5D2 &&
           lok.EBremsStufen == kGekoppelteEBremsStufen &&
           std::int32_t(ventil.Hebelstellung) - kD5D2Mittel == lok.Bedienung.EBremsStufe;
}

} // namespace

THebelstellung TBremsventil::FuellStellung() const {
    switch (Ventilbauart) {
    case TVentilbauart::Knorr:
        return kKnorrFuellen;
    case TVentilbauart::D5D2:
        return kD5D2Fuellen;
    case TVentilbauart::Zusatzbremse:
        break;
    }
    return kZusatzbremseLoesen;
}

THebelstellung TBremsventil::FahrtStellung() const {
    switch (Ventilbauart) {
    case TVentilbauart::Knorr:
        return kKnorrFahrt;
    case TVentilbauart::D5D2:
        return kD5D2Fahrt;
    case TVentilbauart::Zusatzbremse:
        break;
    }
    return kZusatzbremseLoesen;
}

void TBremsventil::StufeVor() {
    const THebelstellung P = Hebelstellung;
    if (festeStellungen()) {
        if (Ventilbauart == TVentilbauart::Knorr)
            Hebelstellung = kKnorrFahrt;
        else if (Ventilbauart == TVentilbauart::D5D2)
            Hebelstellung = Simulation().Tastaturauslegung == kAuslegungEigenbau
                                ? kD5D2Bremsen47
                                : (P > kD5D2Fahrt ? P - 1 : P);
        else if (P < kZusatzbremseLoesen)
            ++Hebelstellung;
    } else if (P != kD5D2Schnell && P != kKnorrSchnell && P != kZusatzbremseLoesen) {
        ++Hebelstellung;
    }
    stellungGeaendert(*this, P);
}

void TBremsventil::StufeZurueck() {
    const THebelstellung P = Hebelstellung;
    if (festeStellungen()) {
        if (Ventilbauart == TVentilbauart::Knorr)
            Hebelstellung = kKnorrFuellen;
        else if (Ventilbauart == TVentilbauart::D5D2)
            Hebelstellung = Simulation().Tastaturauslegung == kAuslegungPultwerk ? kD5D2Fuellen : kD5D2Fahrt;
        else if (P > kZusatzbremseBremsen)
            --Hebelstellung;
    } else if (P != kD5D2Fuellen && P != kKnorrFuellen && P != kZusatzbremseBremsen) {
        --Hebelstellung;
    }
    stellungGeaendert(*this, P);
}

void TLok::FahrstufeHoch() {
    TLokBedienung& b = Bedienung;
    switch (FahrschalterTyp) {
    case TFahrschalterTyp::Kombihebel:
        // The lever first leaves the dynamic-brake side, one step per command, and only then notches up.
        if (b.Fahrstufe >= 0 && b.EBremsStufe == 0 && b.Fahrstufe < Fahrstufen) {
            ++b.Fahrstufe;
            ++b.FahrstufenWechsel;
        }
        if (b.Fahrstufe == 0 && b.EBremsStufe > 0) {
            --b.EBremsStufe;
            ++b.FahrstufenWechsel;
        }
        break;
    case TFahrschalterTyp::AufAb:
        if (b.Fahrstufe < kAufAbAuf) {
            ++b.Fahrstufe;
            ++b.FahrstufenWechsel;
        }
        break;
    case TFahrschalterTyp::Standard:
    case TFahrschalterTyp::Zugkraft:
        if (b.Fahrstufe < Fahrstufen) {
            ++b.Fahrstufe;
            ++b.FahrstufenWechsel;
        }
        break;
    }
}

void TLok::FahrstufeRunter() {
    TLokBedienung& b = Bedienung;
    switch (FahrschalterTyp) {
    case TFahrschalterTyp::Kombihebel:
        // Below notch 0 the lever applies the dynamic brake.
        if (b.Fahrstufe > 0 && b.EBremsStufe == 0) {
            --b.Fahrstufe;
            ++b.FahrstufenWechsel;
        } else if (b.Fahrstufe == 0 && b.EBremsStufe >= 0 && b.EBremsStufe < EBremsStufen) {
            ++b.EBremsStufe;
            ++b.FahrstufenWechsel;
        }
        break;
    case TFahrschalterTyp::AufAb:
        // Position 0 is reached only by the zero-notch command.
        if (b.Fahrstufe > 1) {
            --b.Fahrstufe;
            ++b.FahrstufenWechsel;
        }
        break;
    case TFahrschalterTyp::Standard:
    case TFahrschalterTyp::Zugkraft:
        if (b.Fahrstufe > 0) {
            --b.Fahrstufe;
            ++b.FahrstufenWechsel;
        }
        break;
    }
}

void TLok::AFBHochschalten() {
    if (Bedienung.AFBStufe < AFBStufen)
        ++Bedienung.AFBStufe;
}

void TLok::AFBRunterschalten() {
    if (Bedienung.AFBStufe > 0)
        --Bedienung.AFBStufe;
}

void TLok::AFBEin() {
    if (Bedienung.Fahrstufe != 0)
        return;
    Bedienung.AFBAn = true;
    ++Bedienung.AFBWechsel;
}

void TLok::AFBAus() {
    if (Bedienung.Fahrstufe != 0)
        return;
    Bedienung.AFBAn = false;
    ++Bedienung.AFBWechsel;
}

void TLok::FahrtrichtungVor() {
    if (Bedienung.Fahrtrichtung > 0)
        --Bedienung.Fahrtrichtung;
}

void TLok::FahrtrichtungZurueck() {
    if (Bedienung.Fahrtrichtung < 2)
        ++Bedienung.Fahrtrichtung;
}

void TZug::DynBremseHoch() {
    TLokBedienung& b = Lok->Bedienung;
    // With the combined lever the dynamic brake moves only through the power controller.
    if (Lok->FahrschalterTyp != TFahrschalterTyp::Kombihebel && b.EBremsStufe < Lok->EBremsStufen &&
        EBremskraftMax > 0)
        ++b.EBremsStufe;
}

void TZug::DynBremseRunter() {
    TLokBedienung& b = Lok->Bedienung;
    if (Lok->FahrschalterTyp != TFahrschalterTyp::Kombihebel && b.EBremsStufe > 0)
        --b.EBremsStufe;
}

void TZug::SandenUmschalten() {
    TLokBedienung& b = Lok->Bedienung;
    b.Sanden = !b.Sanden;
    if (b.Sanden && Lok->Antrieb.Schleudern)
        FahrtenschreiberEintrag("", "Ins schleudernde Rad gesandet", -1,
                                TFahrtenschreiberArt::Traktionsfehler);
}

void TZug::FuehrerbremsventilBremsen() {
    if (bremsventilMitEBremse(*Lok))
        DynBremseHoch();
    Lok->Fuehrerbremsventil.StufeVor();
}

void TZug::FuehrerbremsventilLoesen() {
    if (bremsventilMitEBremse(*Lok))
        DynBremseRunter();
    Lok->Fuehrerbremsventil.StufeZurueck();
}

void TZug::FuehrerbremsventilZurueck() {
    if (Simulation().Tastaturauslegung != kAuslegungEigenbau)
        Lok->Fuehrerbremsventil.Zurueckfedern();
}

void TZug::FuehrerbremsventilAbschluss() {
    if (!festeStellungen())
        return;
    TBremsventil& ventil = Lok->Fuehrerbremsventil;
    const THebelstellung P = ventil.Hebelstellung;
    if (ventil.Ventilbauart == TVentilbauart::Knorr)
        ventil.Hebelstellung = kKnorrAbschluss;
    else if (ventil.Ventilbauart == TVentilbauart::D5D2 &&
             Simulation().Tastaturauslegung == kAuslegungEigenbau)
        ventil.Hebelstellung = kD5D2Bremsen40;
    stellungGeaendert(ventil, P);
}

void TZug::FuehrerbremsventilBremsstellung() {
    if (!festeStellungen())
        return;
    TBremsventil& ventil = Lok->Fuehrerbremsventil;
    const THebelstellung P = ventil.Hebelstellung;
    if (ventil.Ventilbauart == TVentilbauart::Knorr)
        ventil.Hebelstellung = kKnorrBremsen;
    else if (ventil.Ventilbauart == TVentilbauart::D5D2 &&
             Simulation().Tastaturauslegung == kAuslegungEigenbau)
        ventil.Hebelstellung = kD5D2Bremsen35;
    else if (ventil.Ventilbauart == TVentilbauart::D5D2 && P < kD5D2Bremsen35)
        ++ventil.Hebelstellung; // only the emergency command reaches "Schnell"
    stellungGeaendert(ventil, P);
}

void TZug::FuehrerbremsventilSchnellbremsung() {
    if (!festeStellungen())
        return;
    TBremsventil& ventil = Lok->Fuehrerbremsventil;
    const THebelstellung P = ventil.Hebelstellung;
    if (ventil.Ventilbauart == TVentilbauart::Knorr)
        ventil.Hebelstellung = kKnorrSchnell;
    else if (ventil.Ventilbauart == TVentilbauart::D5D2)
        ventil.Hebelstellung = kD5D2Schnell;
    stellungGeaendert(ventil, P);
}

void TZug::ZusatzbremseLoslassen() {
    TBremsventil& ventil = Lok->Zusatzbremsventil;
    if (ventil.Hebelstellung == kZusatzbremseBremsen)
        ventil.Hebelstellung = kZusatzbremseMittel;
}

void TZug::FahrstufeSollSetzen() {
    TLok& lok = *Lok;
    TLokBedienung& b = lok.Bedienung;
    switch (lok.FahrschalterTyp) {
    case TFahrschalterTyp::Zugkraft: {
        // A position asks for its share of the greatest tractive effort; above the speed where the power
        // limits the force, that share needs a higher notch of the power-limited curve.
        const double v = Bewegung.Geschwindigkeit;
        const double grenze = v != 0 ? std::min(double(Anfahrzugkraft), Leistung / v) : 0;
        b.FahrstufeSoll =
            grenze > 0 ? static_cast<std::int32_t>(Round(Anfahrzugkraft * double(b.Fahrstufe) / grenze))
                       : b.Fahrstufe;
        break;
    }
    case TFahrschalterTyp::AufAb:
        if (b.Fahrstufe <= 1)
            b.FahrstufeSoll = 0;
        else if (b.Fahrstufe == kAufAbHalten)
            b.FahrstufeSoll = lok.Antrieb.FahrstufeWirksamGanz;
        else
            b.FahrstufeSoll = lok.Fahrstufen;
        break;
    case TFahrschalterTyp::Standard:
    case TFahrschalterTyp::Kombihebel:
        b.FahrstufeSoll = b.Fahrstufe;
        break;
    }
}

void TZug::GangWaehlen(bool AFBStufeSetzen) {
    TLok& lok = *Lok;
    const std::vector<float>& gaenge = lok.Stufenliste;
    const double v = Bewegung.Geschwindigkeit;
    // A leading ratio 0 is the neutral position, never chosen while another gear exists.
    std::size_t i = gaenge.size() > 1 && gaenge[0] == 0 ? 1 : 0;
    while (i + 1 < gaenge.size() && lok.DrehzahlMax < v * gaenge[i] / kUmdrehung)
        ++i;
    lok.Bedienung.AFBSollgeschwindigkeit = static_cast<float>(i);
    if (AFBStufeSetzen)
        lok.Bedienung.AFBStufe = static_cast<std::int32_t>(i);
}

bool TZug::NaechstesSignalSuchen(TVektor& Position, TVektor& Richtung) const {
    Position = {0, 0, 0};
    Richtung = {0, 0, 0};
    double s = 0;
    Schleifenwaechter<TStrElement> waechter;
    for (const TStrElement* e = ElementVorn; e && s < kSignalsuchweite && !waechter.schonBesucht(e);
         e = e->AktNachfolger) {
        s += e->Laenge;
        const bool vorsignal = e->HatVorsignal() && !e->KombiSignal->Hat500HzMagnet();
        if (vorsignal || e->HatHauptsignal()) {
            Position = {e->Ende.x, e->Ende.y, e->Ende.z + Lok->FuehrerstandOffset.z};
            Richtung = {e->Ueberhoehung, 0, static_cast<float>(e->Richtung())};
            return true;
        }
    }
    return false;
}

} // namespace tavo
