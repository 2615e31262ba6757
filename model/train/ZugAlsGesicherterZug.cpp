// The train as its protection and vigilance see it.

#include "model/train/Zug.h"

namespace tavo {

bool TZugAlsGesicherterZug::Anfaenger() const {
    // The qualified name reads the namespace-wide setting; unqualified, it would name this method
    // instead.
    return tavo::Anfaenger;
}

bool TZugAlsGesicherterZug::Fortgeschritten() const {
    return tavo::Fortgeschritten;
}

bool TZugAlsGesicherterZug::Zeitraffer() const {
    // Any factor other than exactly 1 counts as time lapse, so a factor of 0 does too.
    return Zeitrafferfaktor != 1;
}

TDateTime TZugAlsGesicherterZug::Jetzt() const {
    return SimulierteZeit();
}

// Dereferences the train's locomotive, so a train must have one before this is called.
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

std::uint8_t TZugAlsGesicherterZug::ZwangsbremsungArt() const {
    return zug_.Betriebsende.ZwangsbremsungArt;
}

void TZugAlsGesicherterZug::Zwangsbremsung(const std::string& Meldung, std::uint8_t Art) {
    zug_.Zwangsbremsung(Meldung, Art);
}

// Clears the kind along with the flag, so ZwangsbremsungArt reads 0 once the emergency brake is
// released.
void TZugAlsGesicherterZug::ZwangsbremsungBeenden() {
    zug_.Betriebsende.ZwangsbremsungAktiv = false;
    zug_.Betriebsende.ZwangsbremsungArt = 0;
}

// Only sets the lock; nothing in these methods lifts it again.
void TZugAlsGesicherterZug::TraktionSperren() {
    zug_.Lok->Bedienung.Traktionssperre = true;
}

void TZugAlsGesicherterZug::AFBNullstellungErzwingen() {
    zug_.Lok->Bedienung.AFBNullstellungszwang = true;
}

void TZugAlsGesicherterZug::ZielEintragen(bool Wegziel, std::int32_t Geschwindigkeit, double Wert) {
    // The target is entered from the train's current head element; the remaining arguments are
    // always 0 and no element.
    zug_.ZielEintragen(Wegziel, Geschwindigkeit, Wert, 0, zug_.ElementVorn, nullptr);
}

void TZugAlsGesicherterZug::LZBWarnungenBeenden() {
    TZugVorschau& v = zug_.Vorschau;
    v.LZBBremsWarnung = false;
    v.LZBVorWarnung = false;
    // The warning deadline goes back to 0 together with both warnings.
    v.LZBWarnFrist = 0;
}

} // namespace tavo
