// Forced brakings on behalf of the supervising functions (train protection, vigilance, track events,
// crashes), and the end of a train's run. While a forced braking runs, the application of the controls
// vents the brake pipe; the braking ends by the release rules of the function that started it.

#include "model/train/Zug.h"

namespace tavo {

namespace {

bool istUnfall(const std::string& Meldung) {
    return Meldung.compare(0, 5, "Crash") == 0;
}

bool unfallLaeuft(const TZugBetriebsende& ende) {
    return ende.ZwangsbremsungAktiv && ende.ZwangsbremsungArt == TZwangsbremsungArt::Sonstige &&
           istUnfall(ende.ZwangsbremsungText);
}

// The driving-record type of a forced braking: a crash weighs heaviest whatever started it.
TFahrtenschreiberArt eintragsart(const std::string& Meldung, TZwangsbremsungArt Art) {
    if (istUnfall(Meldung))
        return TFahrtenschreiberArt::Unfall;
    switch (Art) {
    case TZwangsbremsungArt::Zugbeeinflussung:
        return TFahrtenschreiberArt::ZwangsbremsungZugbeeinflussung;
    case TZwangsbremsungArt::Sifa:
        return TFahrtenschreiberArt::ZwangsbremsungSifa;
    case TZwangsbremsungArt::Keine:
    case TZwangsbremsungArt::Sonstige:
        break;
    }
    return TFahrtenschreiberArt::Positionszeile;
}

} // namespace

void TZug::Zwangsbremsung(const std::string& Meldung, TZwangsbremsungArt Art) {
    TZugBetriebsende& ende = Betriebsende;
    if (!(Bewegung.Geschwindigkeit > 0))
        return;
    const bool unfall = istUnfall(Meldung);
    const bool laufenderUnfall = unfallLaeuft(ende);
    // A protection braking replaces any other and only another one replaces it. A crash is the
    // exception both ways: it takes over from every other braking, so that it is always recorded, and
    // keeps the train until it stands, so that a protection braking that persists does not take turns
    // with it and record both again and again.
    const bool angenommen = Art == TZwangsbremsungArt::Zugbeeinflussung
                                ? !laufenderUnfall
                                : ende.ZwangsbremsungArt != TZwangsbremsungArt::Zugbeeinflussung || unfall;
    if (!angenommen)
        return;

    // A braking that repeats its kind is recorded once; a crash is recorded once as well, even where it
    // takes over from another braking of its kind.
    if (Art != ende.ZwangsbremsungArt || (unfall && !laufenderUnfall)) {
        const TFahrtenschreiberArt art = eintragsart(Meldung, Art);
        FahrtenschreiberEintrag("", art == TFahrtenschreiberArt::Positionszeile ? std::string() : Meldung, -1,
                                art);
    }
    ende.ZwangsbremsungText = Meldung;
    ende.ZwangsbremsungAktiv = true;
    ende.ZwangsbremsungArt = Art;
}

void TZug::Unfall(const std::string& Meldung) {
    if (!unfallLaeuft(Betriebsende))
        Zwangsbremsung("Crash " + Meldung, TZwangsbremsungArt::Sonstige);
}

void TZug::Entfernen() {
    Betriebsende.EntfernenMarkiert = true;
}

} // namespace tavo
