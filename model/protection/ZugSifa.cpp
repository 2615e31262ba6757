// The driver vigilance device (Sifa) of the types "Zeit-Zeit-Sifa" (1), "Zeit-Weg-Sifa" (2) and "Sifa86"
// (3): three stages after the last operation of the pedal, a lamp, a horn and a forced braking. The
// deadlines are simulated date-times; the Zeit-Weg-Sifa counts its second and third stage in metres,
// which the train step counts down.

#include "model/train/Zug.h"

#include "model/protection/ZugSicherungTypen.h"
#include "platform/Random.h"

#include <algorithm>

namespace tavo {

using namespace zugsicherung;

namespace {

constexpr std::uint8_t kZeitZeit = 1;
constexpr std::uint8_t kZeitWeg = 2;
constexpr std::uint8_t kSifa86 = 3;
// The distance stages of the Zeit-Weg-Sifa, whatever the locomotive's times say.
constexpr double kZeitWegStufe = 75; // m
// Sifa86 asks after a distance run, but at least every 40 to 49 seconds.
constexpr double kSifa86WegSchnell = 800;    // m, locomotives of at least 100 km/h
constexpr double kSifa86WegLangsam = 400;    // m
constexpr std::int32_t kSchnelleLok = 100;   // km/h
constexpr double kSifa86Grundzeit = 40;      // s
constexpr std::int32_t kSifa86Streuung = 10; // s

bool sifaBremst(const TZug& zug) {
    return zug.Betriebsende.ZwangsbremsungAktiv && zug.Betriebsende.ZwangsbremsungArt == kArtSifa;
}

void sifaBremsungBeenden(TZug& zug) {
    if (sifaBremst(zug)) {
        zug.Betriebsende.ZwangsbremsungAktiv = false;
        zug.Betriebsende.ZwangsbremsungArt = 0;
    }
}

double zufallsintervall() {
    return kSifa86Grundzeit + zufall().nextInt(kSifa86Streuung);
}

// Seconds until the first stage of the Sifa86.
double sifa86Intervall(const TZug& zug) {
    const double weg = zug.Lok->Vmax >= kSchnelleLok ? kSifa86WegSchnell : kSifa86WegLangsam;
    const double v = zug.Bewegung.Geschwindigkeit;
    if (v > 0 && weg / v < kSifa86Grundzeit)
        return weg / v;
    return zufallsintervall();
}

} // namespace

void TZug::SifaStarten() {
    sifaBremsungBeenden(*this);
    switch (Lok->SifaTyp) {
    case kZeitZeit:
    case kZeitWeg:
        SifaBedienen(false);
        break;
    case kSifa86: {
        TLokSifa& f = Lok->Sifa;
        const TSifaZeiten& T = Lok->SifaZeiten;
        f.SifaFrist1 = SimulierteZeit() + sekunden(sifa86Intervall(*this));
        f.SifaFrist2 = f.SifaFrist1 + T.Zweite;
        f.SifaFrist3 = f.SifaFrist2 + T.Dritte;
        Sicherung.SifaLicht = false;
        Sicherung.SifaHupe = false;
        break;
    }
    default:
        break;
    }
}

void TZug::SifaBedienen(bool NurVerschieben) {
    if (!NurVerschieben)
        sifaBremsungBeenden(*this);
    TLokSifa& f = Lok->Sifa;
    const TSifaZeiten& T = Lok->SifaZeiten;
    const TDateTime jetzt = SimulierteZeit();
    TZugSicherung& z = Sicherung;
    switch (Lok->SifaTyp) {
    case kZeitZeit:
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
    case kZeitWeg:
        if (NurVerschieben) {
            f.SifaFrist1 = std::max(jetzt, f.SifaFrist1);
            return;
        }
        f.SifaFrist1 = jetzt + T.Erste;
        f.SifaFrist2 = 0;
        f.SifaFrist3 = 0;
        break;
    case kSifa86:
        if (NurVerschieben) {
            f.SifaFrist2 = std::max(jetzt + T.Zweite, f.SifaFrist2);
            f.SifaFrist3 = std::max(jetzt + T.Zweite + T.Dritte, f.SifaFrist3);
            return;
        }
        // While moving, a press before the lamp lights does not move the first stage.
        if (Bewegung.Geschwindigkeit == 0)
            f.SifaFrist1 = jetzt + sekunden(zufallsintervall());
        else if (z.SifaLicht)
            f.SifaFrist1 = jetzt + sekunden(sifa86Intervall(*this));
        f.SifaFrist2 = f.SifaFrist1 + T.Zweite;
        f.SifaFrist3 = f.SifaFrist2 + T.Dritte;
        break;
    default:
        return;
    }
    z.SifaLicht = false;
    z.SifaHupe = false;
}

void TZug::SifaDruecken() {
    Sicherung.SifaGedrueckt = true;
    SifaBedienen(false);
}

void TZug::SifaLoslassen() {
    Sicherung.SifaGedrueckt = false;
    SifaBedienen(false);
}

void TZug::SifaSchritt() {
    // Time-lapse suspends the supervision: nobody could keep up with it.
    if (Lok->Bedienung.Autopilot || !(Bewegung.Geschwindigkeit > 0) || Zeitrafferfaktor != 1)
        return;
    TLokSifa& f = Lok->Sifa;
    TZugSicherung& z = Sicherung;
    const TZugBetriebsende& ende = Betriebsende;
    const bool zugbeeinflussung = ende.ZwangsbremsungArt == kArtZugbeeinflussung;
    const TDateTime jetzt = SimulierteZeit();
    switch (Lok->SifaTyp) {
    case kZeitZeit:
        if (jetzt > f.SifaFrist1)
            z.SifaLicht = true;
        if (jetzt > f.SifaFrist2)
            z.SifaHupe = true;
        if (jetzt > f.SifaFrist3 && !ende.ZwangsbremsungAktiv && !zugbeeinflussung)
            Zwangsbremsung("SIFA", kArtSifa);
        break;
    case kZeitWeg:
        if (jetzt > f.SifaFrist1 && !z.SifaLicht) {
            z.SifaLicht = true;
            f.SifaFrist2 = kZeitWegStufe;
        }
        if (f.SifaFrist2 < 0) {
            z.SifaHupe = true;
            f.SifaFrist3 = kZeitWegStufe;
            f.SifaFrist2 = 0;
        }
        if (f.SifaFrist3 < 0 && !sifaBremst(*this) && !zugbeeinflussung) {
            Zwangsbremsung("SIFA", kArtSifa);
            f.SifaFrist3 = 0;
        }
        break;
    case kSifa86:
        if (jetzt > f.SifaFrist1)
            z.SifaLicht = true;
        if (jetzt > f.SifaFrist2)
            z.SifaHupe = true;
        if (jetzt > f.SifaFrist3 && (sifaBremst(*this) || !ende.ZwangsbremsungAktiv) && !zugbeeinflussung)
            Zwangsbremsung("SIFA", kArtSifa);
        break;
    default:
        break;
    }
}

} // namespace tavo
