// The driver vigilance device (Sifa) of the types "Zeit-Zeit-Sifa" (1), "Zeit-Weg-Sifa" (2) and "Sifa86"
// (3): three stages after the last operation of the pedal, a lamp, a horn and a forced braking. The
// deadlines are simulated date-times; the Zeit-Weg-Sifa counts its second and third stage in metres,
// which the train step counts down.

#include "model/protection/Zugsicherung.h"

#include "model/protection/ZugSicherungTypen.h"
#include "platform/Random.h"

#include <algorithm>

namespace tavo {

using namespace zugsicherung;

namespace {

// The distance stages of the Zeit-Weg-Sifa, whatever the locomotive's times say.
constexpr double kZeitWegStufe = 75; // m
// Sifa86 asks after a distance run, but at least every 40 to 49 seconds.
constexpr double kSifa86WegSchnell = 800;    // m, locomotives of at least 100 km/h
constexpr double kSifa86WegLangsam = 400;    // m
constexpr std::int32_t kSchnelleLok = 100;   // km/h
constexpr double kSifa86Grundzeit = 40;      // s
constexpr std::int32_t kSifa86Streuung = 10; // s

double zufallsintervall() {
    return kSifa86Grundzeit + zufall().nextInt(kSifa86Streuung);
}

} // namespace

bool TZugSicherung::sifaBremst() const {
    return zug_.ZwangsbremsungAktiv() && zug_.ZwangsbremsungArt() == TZwangsbremsungArt::Sifa;
}

void TZugSicherung::sifaBremsungBeenden() {
    if (sifaBremst())
        zug_.ZwangsbremsungBeenden();
}

// Seconds until the first stage of the Sifa86.
double TZugSicherung::sifa86Intervall() const {
    const double weg = zug_.Lok().Vmax >= kSchnelleLok ? kSifa86WegSchnell : kSifa86WegLangsam;
    const double v = zug_.Geschwindigkeit();
    if (v > 0 && weg / v < kSifa86Grundzeit)
        return weg / v;
    return zufallsintervall();
}

void TZugSicherung::sifaWegAbzaehlen(float s) {
    if (zug_.Lok().SifaTyp != TSifaTyp::ZeitWeg)
        return;
    TLokSifa& sifa = zug_.Sifafristen();
    if (sifa.SifaFrist2 > 0)
        sifa.SifaFrist2 -= s;
    if (sifa.SifaFrist3 > 0)
        sifa.SifaFrist3 -= s;
}

void TZugSicherung::SifaStarten() {
    sifaBremsungBeenden();
    switch (zug_.Lok().SifaTyp) {
    case TSifaTyp::ZeitZeit:
    case TSifaTyp::ZeitWeg:
        SifaBedienen(false);
        break;
    case TSifaTyp::Sifa86: {
        TLokSifa& f = zug_.Sifafristen();
        const TSifaZeiten& T = zug_.Lok().SifaZeiten;
        f.SifaFrist1 = zug_.Jetzt() + sekunden(sifa86Intervall());
        f.SifaFrist2 = f.SifaFrist1 + T.Zweite;
        f.SifaFrist3 = f.SifaFrist2 + T.Dritte;
        SifaLicht = false;
        SifaHupe = false;
        break;
    }
    default:
        break;
    }
}

void TZugSicherung::SifaBedienen(bool NurVerschieben) {
    if (!NurVerschieben)
        sifaBremsungBeenden();
    TLokSifa& f = zug_.Sifafristen();
    const TSifaZeiten& T = zug_.Lok().SifaZeiten;
    const TDateTime jetzt = zug_.Jetzt();
    switch (zug_.Lok().SifaTyp) {
    case TSifaTyp::ZeitZeit:
        if (NurVerschieben) {
            f.SifaFrist1 = std::max(jetzt, f.SifaFrist1);
            f.SifaFrist2 = std::max(jetzt + T.Zweite, f.SifaFrist2);
            f.SifaFrist3 = std::max(jetzt + T.Zweite + T.Dritte, f.SifaFrist3);
            return;
        }
        f.SifaFrist1 = jetzt + T.Erste;
        f.SifaFrist2 = f.SifaFrist1 + T.Zweite;
        f.SifaFrist3 = f.SifaFrist2 + T.Dritte;
        break;
    case TSifaTyp::ZeitWeg:
        if (NurVerschieben) {
            f.SifaFrist1 = std::max(jetzt, f.SifaFrist1);
            return;
        }
        f.SifaFrist1 = jetzt + T.Erste;
        f.SifaFrist2 = 0;
        f.SifaFrist3 = 0;
        break;
    case TSifaTyp::Sifa86:
        if (NurVerschieben) {
            f.SifaFrist2 = std::max(jetzt + T.Zweite, f.SifaFrist2);
            f.SifaFrist3 = std::max(jetzt + T.Zweite + T.Dritte, f.SifaFrist3);
            return;
        }
        // While moving, a press before the lamp lights does not move the first stage.
        if (zug_.Geschwindigkeit() == 0)
            f.SifaFrist1 = jetzt + sekunden(zufallsintervall());
        else if (SifaLicht)
            f.SifaFrist1 = jetzt + sekunden(sifa86Intervall());
        f.SifaFrist2 = f.SifaFrist1 + T.Zweite;
        f.SifaFrist3 = f.SifaFrist2 + T.Dritte;
        break;
    default:
        return;
    }
    SifaLicht = false;
    SifaHupe = false;
}

void TZugSicherung::SifaDruecken() {
    SifaGedrueckt = true;
    SifaBedienen(false);
}

void TZugSicherung::SifaLoslassen() {
    SifaGedrueckt = false;
    SifaBedienen(false);
}

void TZugSicherung::SifaSchritt() {
    // Time-lapse suspends the supervision: nobody could keep up with it.
    if (zug_.Lok().Bedienung.Autopilot || !(zug_.Geschwindigkeit() > 0) || zug_.Zeitraffer())
        return;
    TLokSifa& f = zug_.Sifafristen();
    const bool bremst = zug_.ZwangsbremsungAktiv();
    const bool zugbeeinflussung = zug_.ZwangsbremsungArt() == TZwangsbremsungArt::Zugbeeinflussung;
    const TDateTime jetzt = zug_.Jetzt();
    switch (zug_.Lok().SifaTyp) {
    case TSifaTyp::ZeitZeit:
        if (jetzt > f.SifaFrist1)
            SifaLicht = true;
        if (jetzt > f.SifaFrist2)
            SifaHupe = true;
        if (jetzt > f.SifaFrist3 && !bremst && !zugbeeinflussung)
            zug_.Zwangsbremsung("SIFA", TZwangsbremsungArt::Sifa);
        break;
    case TSifaTyp::ZeitWeg:
        if (jetzt > f.SifaFrist1 && !SifaLicht) {
            SifaLicht = true;
            f.SifaFrist2 = kZeitWegStufe;
        }
        if (f.SifaFrist2 < 0) {
            SifaHupe = true;
            f.SifaFrist3 = kZeitWegStufe;
            f.SifaFrist2 = 0;
        }
        if (f.SifaFrist3 < 0 && !sifaBremst() && !zugbeeinflussung) {
            zug_.Zwangsbremsung("SIFA", TZwangsbremsungArt::Sifa);
            f.SifaFrist3 = 0;
        }
        break;
    case TSifaTyp::Sifa86:
        if (jetzt > f.SifaFrist1)
            SifaLicht = true;
        if (jetzt > f.SifaFrist2)
            SifaHupe = true;
        if (jetzt > f.SifaFrist3 && (sifaBremst() || !bremst) && !zugbeeinflussung)
            zug_.Zwangsbremsung("SIFA", TZwangsbremsungArt::Sifa);
        break;
    default:
        break;
    }
}

} // namespace tavo
