// Intermittent train protection of the types 1 to 9: the track magnets, the three buttons, the release of
// a protection forced braking and the per-step supervision with its braking curves. The same step runs
// the supervision of ZUB, Signum and cab signalling in between, in the order their rules need.

#include "model/train/Zug.h"

#include "model/common/Schleifenwaechter.h"
#include "model/protection/ZugSicherungTypen.h"
#include "model/route/StreckenNetz.h"
#include "platform/Conversions.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace tavo {

using namespace zugsicherung;

namespace {

// A magnet's acknowledgement is due this long after it.
constexpr double kWachsamZeit = 4; // s
// A protection braking is released only once the brake pipe is empty, for types 3 to 9 only this long
// after that, and for the types 4 to 9 only below this speed.
constexpr float kLeerDruck = 0.1f;              // bar
constexpr double kFreigabeWartezeit = 6;        // s
constexpr double kFreigabeGeschwindigkeit = 30; // km/h
// A train released while moving must stand by then; the autopilot aims at standing a second earlier.
constexpr double kHaltFrist = 15;             // s
constexpr double kHaltZiel = 14;              // s
constexpr float kBremsungErkanntDruck = 2.2f; // bar

// Monitoring distances after the magnets, m.
constexpr float kI60R1000HzWeg = 700;
constexpr float kPZB901000HzWeg = 1250;
constexpr float kPZ801000HzWeg = 1400;
constexpr float kI60R500HzWeg = 200;
constexpr float kPZB90500HzWeg = 250;
// The PZ80 500 Hz curve counts from 200 m before the end of its 250 m, so that the first 50 m after the
// magnet allow more than its start speed.
constexpr double kPZ80500HzKurvenweg = 200;
// "Frei" ends the 1000 Hz monitoring of PZB90 from 700 m after the magnet on, that of PZ80 from 500 m on;
// both count the remaining distance.
constexpr float kPZB90FreiBis = 550;
constexpr float kPZ80FreiBis = 900;
// The restrictive 500 Hz monitoring ends 200 m after the magnet.
constexpr float kRestriktiv500HzRest = 50;
// The time curve starts to fall this long after the magnet.
constexpr double kKurvenbeginn = 2.5; // s

constexpr float kPZB90Befehlsgrenze = 12.5f; // m/s, 45 km/h
constexpr double kPZ80Befehlsgrenze = 43;    // km/h
// PZ80: the command button held this long sounds the hooter.
constexpr double kPZ80Befehlsdauer = 15; // s
// PZ80 on autopilot: further magnets are looked for this far beyond the remaining 1000 Hz distance.
constexpr float kPZ80Vorausschau = 200; // m
// PZ80: the distance target of the 1000 Hz magnet.
constexpr std::int32_t kPZ80Zielgeschwindigkeit = 60; // km/h

// The floors of the curves, m/s.
constexpr double k45 = 12.5;
constexpr double k35 = 9.722222;
constexpr double k25 = 6.944444;
// The restrictive curve and the 500 Hz curve of classes that have none stand at this speed.
constexpr double kFest25 = 6.9444447;
constexpr double kPZ80Boden1000Hz = 16.666667;
constexpr double kPZ80Grenze1000Hz = 18.611111;
constexpr double kPZ80Boden500Hz = 11.944444;
// The restrictive curve starts at 45 km/h: u² in m²/s².
constexpr double kRestriktivU2 = 156.25;

// The braking curves of the PZ80 programmes: deceleration a (m/s²) and start speed u (m/s) of the 1000 Hz
// and the 500 Hz curve.
struct PZ80Kurven {
    std::int32_t programm;
    double a1000Hz, u1000Hz, a500Hz, u500Hz;
};

constexpr PZ80Kurven kPZ80Kurven[] = {
    {160, -1.18, 48.61111, -1.1, 31.11111},   {150, -1.04, 45.555557, -0.93, 28.61111},
    {140, -0.89, 42.22222, -0.81, 26.666666}, {130, -0.75, 38.88889, -0.69, 24.722221},
    {120, -0.63, 35.555557, -0.58, 22.5},     {110, -0.54, 32.77778, -0.49, 20.833334},
    {100, -0.45, 30, -0.43, 19.444445},       {90, -0.38, 27.5, -0.37, 18.055555},
    {80, -0.31, 25, -0.32, 16.666666},        {70, -0.26, 22.777779, -0.27, 15.277778},
    {60, -0.21, 20.555555, -0.22, 13.888889},
};

const PZ80Kurven& pz80Kurven(std::int32_t programm) {
    for (const PZ80Kurven& k : kPZ80Kurven)
        if (k.programm == programm)
            return k;
    return kPZ80Kurven[std::size(kPZ80Kurven) - 1];
}

// The root of a curve, or minus infinity where the curve has fallen below zero, so that the curve's floor
// holds there.
double wurzel(double quadrat) {
    return quadrat >= 0 ? std::sqrt(quadrat) : -std::numeric_limits<double>::infinity();
}

// The speed of a braking curve √(u² + 2·a·s) after s metres, not below the floor.
double bremskurve(double u, double a, double s, double boden) {
    return std::max(wurzel(u * u + 2 * a * s), boden);
}

std::string kmhText(std::int64_t kmh) {
    return IntToStr(kmh) + " " + "km/h";
}

// The driver is shown the limit less 4 km/h; a train above the limit is braked.
void kurvePruefen(TZug& zug, double grenze, const char* meldung) {
    const std::int64_t gerundet = Round(grenze * 3.6);
    zug.Sicherung.PZBAnzeigeGeschw = static_cast<std::int32_t>(gerundet - 4);
    if (zug.Bewegung.Geschwindigkeit > grenze)
        zug.Zwangsbremsung(meldung + kmhText(gerundet), kArtZugbeeinflussung);
}

void wachsamAnfordern(TZugSicherung& z, TDateTime jetzt) {
    z.PZBWachsamFrist = z.PZBWachsamGedrueckt ? 0 : jetzt + sekunden(kWachsamZeit);
}

void zwangsbremsungBeenden(TZug& zug) {
    zug.Betriebsende.ZwangsbremsungAktiv = false;
    zug.Betriebsende.ZwangsbremsungArt = 0;
}

void ueberwachungsbremsungSetzen(TZug& zug) {
    zug.Sicherung.Ueberwachungsbremsung = true;
    if (!Anfaenger)
        zug.Lok->Bedienung.Traktionssperre = true;
}

// The element's own event, or the aspect of its distant signal, is a 500 Hz or 1000 Hz magnet.
bool traegtMagnet(const TStrElement& e) {
    auto magnet = [](std::int32_t code) { return code == 500 || code == 1000; };
    if (magnet(e.Ereignis))
        return true;
    return e.HatVorsignal() && (magnet(e.KombiSignal->Ereignis) || magnet(e.KombiSignal->Ereignis2));
}

// No 500 Hz or 1000 Hz magnet lies within `weg` metres ahead of the head.
bool magnetfrei(const TZug& zug, float weg) {
    const TStrElement* e = zug.ElementVorn;
    if (!e)
        return true;
    double bisEnde = Abstand(zug.PositionVorn, e->Ende);
    Schleifenwaechter<TStrElement> waechter;
    for (;;) {
        if (traegtMagnet(*e))
            return false;
        if (bisEnde >= weg || !e->AktNachfolger || waechter.schonBesucht(e->AktNachfolger))
            return true;
        e = e->AktNachfolger;
        bisEnde += e->Laenge;
    }
}

} // namespace

void TZug::ZugbeeinflussungZuruecksetzen() {
    TZugSicherung& z = Sicherung;
    z.PZBWachsamGedrueckt = false;
    z.PZBFreiGedrueckt = false;
    z.PZBBefehlGedrueckt = false;
    z.PZBWachsamFrist = 0;
    z.PZB1000HzEnde = 0;
    z.PZB1000HzWeg = 0;
    z.PZB500HzWeg = 0;
    z.PZB1000HzMelder = false;
    z.PZB500HzMelder = false;
    z.PZBBefehlMelder = false;
    z.PZB1000HzBeeinflusst = false;
    z.PZBRestriktiv = false;
    z.PZBStartprogramm = true;
    z.PZBBefreit = false;
    z.PZB500HzRestriktiv = false;
    z.PZBBremsungErkannt = false;
    z.Ueberwachungswarnung = false;
    z.Ueberwachungsbremsung = false;
    z.PZBHupeWachsam = false;
    z.PZBHupeFrei = false;
    z.PZBHupeBefehl = false;
    z.PZBHupeBis = 0;
    z.PZBMelderBis = 0;
    z.PZBFreigabeAb = 0;
    z.PZBHaltFrist = 0;
    z.PZBAnzeigeGeschw = -1;

    z.LZBAktiv = false;
    z.LZBEndeAbstand = 0;
    z.LZBEndeAngekuendigt = false;
    z.LZBEndeQuittierFrist = 0;
    Vorschau.LZBWarnFrist = 0;
    Vorschau.LZBBremsWarnung = false;
    Vorschau.LZBVorWarnung = false;
    z.ZUBAktiv = false;
    z.ZUBZuschlag = 0;
    z.ZUBSperrweg = 0;
    z.SignumBefehlBis = 0;
}

void TZug::PZBMagnet(std::int32_t Frequenz) {
    TZugSicherung& z = Sicherung;
    if (z.ZUBSperrweg > 0 || !beachtetMagnete(*this))
        return;
    const std::uint8_t typ = Lok->PZBTyp;
    const bool i60r = istI60R(*this);
    const TDateTime jetzt = SimulierteZeit();
    const double v = kmh(*this);

    // The 1000 Hz monitoring time as a look-ahead target of the class speed, for the autopilot.
    auto zeitziel1000Hz = [&] {
        z.PZB1000HzEnde = jetzt + z.PZB1000HzZeit;
        ZielEintragen(false, z.PZBZugart - 4, z.PZB1000HzZeit, 0, ElementVorn, nullptr);
    };
    auto pruefen500Hz = [&] {
        if (v > z.PZB500HzGrenze)
            Zwangsbremsung("PZB 500 Hz: " + kmhText(z.PZB500HzGrenze), kArtZugbeeinflussung);
    };

    switch (Frequenz) {
    case 2000: {
        if (Lok->Bedienung.Autopilot && v < kBefehlsgrenzeKmh)
            PZBBefehlDruecken();
        // These types allow the command button only up to 45 km/h.
        const bool befehlBis45 = i60r || istPZB90(typ);
        if (z.PZBBefehlGedrueckt && befehlBis45)
            z.PZBBefehlMelder = true;
        if (!z.PZBBefehlGedrueckt || (befehlBis45 && v > kBefehlsgrenzeKmh))
            Zwangsbremsung("PZB 2000 Hz", kArtZugbeeinflussung);
        break;
    }
    case 500:
        if (istIndusi(typ)) {
            pruefen500Hz();
        } else if (i60r) {
            z.PZBHupeBis = jetzt + sekunden(1);
            z.PZB500HzMelder = true;
            z.PZB500HzWeg = kI60R500HzWeg;
            pruefen500Hz();
        } else if (typ == kPZ80) {
            z.PZB500HzMelder = true;
            z.PZB500HzWeg = kPZB90500HzWeg;
            pruefen500Hz();
        } else if (istPZB90(typ)) {
            z.PZB500HzMelder = true;
            z.PZB500HzWeg = kPZB90500HzWeg;
            if (z.PZBRestriktiv)
                z.PZB500HzRestriktiv = true;
            if (z.PZBBefreit)
                Zwangsbremsung("500 Hz-Magnet nach Befreiung", kArtZugbeeinflussung);
        }
        break;
    case 1000:
        if (istIndusi(typ)) {
            if (z.PZB1000HzEnde == 0)
                zeitziel1000Hz();
            if (z.PZBWachsamGedrueckt) {
                z.PZBWachsamFrist = 0;
                z.PZB1000HzMelder = true;
            } else {
                z.PZBWachsamFrist = jetzt + sekunden(kWachsamZeit);
            }
        } else if (i60r) {
            // A second magnet within the running monitoring does not restart its time.
            if (z.PZB1000HzWeg == 0)
                zeitziel1000Hz();
            if (z.PZBWachsamGedrueckt) {
                z.PZBWachsamFrist = 0;
                z.PZBHupeWachsam = true;
                z.PZB1000HzMelder = true;
            } else {
                z.PZBWachsamFrist = jetzt + sekunden(kWachsamZeit);
            }
            z.PZB1000HzWeg = kI60R1000HzWeg;
        } else if (istPZB90(typ)) {
            if (z.PZB1000HzWeg == 0) {
                zeitziel1000Hz();
                z.PZB500HzRestriktiv = false;
                z.PZBRestriktiv = false;
            } else if (istPZB90Version16(typ)) {
                // The second magnet within the monitoring is shown briefly.
                z.PZBMelderBis = jetzt + sekunden(1);
            }
            wachsamAnfordern(z, jetzt);
            z.PZBBefreit = false;
            z.PZB1000HzWeg = kPZB901000HzWeg;
        } else if (typ == kPZ80) {
            wachsamAnfordern(z, jetzt);
            z.PZBBefreit = false;
            // The 1400 m are not restarted by a second magnet.
            if (z.PZB1000HzWeg == 0) {
                z.PZB1000HzWeg = kPZ801000HzWeg;
                ZielEintragen(true, kPZ80Zielgeschwindigkeit, z.PZB1000HzZeit, 0, ElementVorn, nullptr);
            }
        }
        break;
    default:
        break;
    }
}

void TZug::PZBWachsamDruecken() {
    TZugSicherung& z = Sicherung;
    if (z.PZBWachsamGedrueckt)
        return;
    z.PZBWachsamGedrueckt = true;
    const std::uint8_t typ = Lok->PZBTyp;
    const bool bremst = Betriebsende.ZwangsbremsungAktiv;
    if (typ == kSignum) {
        SignumWachsamDruecken();
    } else if (istIndusi(typ)) {
        if (!bremst) {
            z.PZBHupeWachsam = true;
            z.PZBWachsamFrist = 0;
            if (z.PZB1000HzEnde != 0)
                z.PZB1000HzMelder = true;
        }
    } else if (istI60R(*this)) {
        if (!bremst) {
            if (z.PZBWachsamFrist != 0) {
                z.PZBHupeWachsam = true;
                z.PZB1000HzMelder = true;
            }
            z.PZBWachsamFrist = 0;
        }
    } else if (istPZB90(typ) || typ == kPZ80) {
        z.PZBWachsamFrist = 0;
    }
}

void TZug::PZBWachsamLoslassen() {
    TZugSicherung& z = Sicherung;
    z.PZBWachsamGedrueckt = false;
    if (Betriebsende.ZwangsbremsungAktiv)
        return;
    const std::uint8_t typ = Lok->PZBTyp;
    if (istIndusi(typ) || istI60R(*this)) {
        z.PZBHupeWachsam = false;
    } else if (istPZB90(typ)) {
        z.PZBHupeWachsam = false;
        // Letting go within the first 700 m after the magnet shows the influence.
        if (z.PZB1000HzWeg > kPZB90FreiBis) {
            z.PZB1000HzMelder = true;
            z.PZB1000HzBeeinflusst = true;
        }
    } else if (typ == kPZ80) {
        if (z.PZB1000HzWeg > 0 && !z.PZBBefreit) {
            z.PZB1000HzMelder = true;
            z.PZB1000HzBeeinflusst = true;
        }
    }
}

void TZug::PZBFreiDruecken() {
    Sicherung.PZBFreiGedrueckt = true;
    PZBFreiAuswerten();
}

void TZug::PZBFreiLoslassen() {
    Sicherung.PZBFreiGedrueckt = false;
    if (istPZB90Version16(Lok->PZBTyp))
        Sicherung.PZBHupeFrei = false;
}

void TZug::PZBBefehlDruecken() {
    TZugSicherung& z = Sicherung;
    if (unterLZB(*this))
        return;
    if (z.PZBBefehlGedrueckt) {
        PZBBefehlLoslassen();
        return;
    }
    const std::uint8_t typ = Lok->PZBTyp;
    if (typ == kPZ80) {
        // PZ80 sounds the hooter only once the button has been held for a while.
        z.PZB1000HzEnde = SimulierteZeit() + sekunden(kPZ80Befehlsdauer);
    } else if (typ == kSignum) {
        SignumBefehlDruecken();
    } else if (typ == kI60R || typ == kLZB) {
        if (kmh(*this) < kBefehlsgrenzeKmh)
            z.PZBHupeBefehl = true;
    } else {
        z.PZBHupeBefehl = true;
    }
    z.PZBBefehlGedrueckt = true;
}

void TZug::PZBBefehlLoslassen() {
    TZugSicherung& z = Sicherung;
    z.PZBBefehlGedrueckt = false;
    const std::uint8_t typ = Lok->PZBTyp;
    if (typ == kSignum) {
        SignumBefehlLoslassen();
    } else if (istPZB(typ) && !Betriebsende.ZwangsbremsungAktiv) {
        z.PZBHupeBefehl = false;
        z.PZBBefehlMelder = false;
        if (typ == kPZ80)
            z.PZB1000HzEnde = 0;
    }
}

void TZug::PZBFreiAuswerten() {
    TZugSicherung& z = Sicherung;
    const std::uint8_t typ = Lok->PZBTyp;
    if (typ == kPZ80 && kmh(*this) < z.PZBObereGeschwindigkeit)
        z.Ueberwachungsbremsung = false;
    if (typ == kLZB)
        z.LZBEndeQuittierFrist = 0;
    const bool ungebremst = !Betriebsende.ZwangsbremsungAktiv && !z.PZB500HzMelder;
    if (istPZB90(typ) && z.PZB1000HzWeg > 0 && z.PZB1000HzWeg < kPZB90FreiBis && ungebremst) {
        if (istPZB90Version16(typ) && (z.PZB1000HzBeeinflusst || z.PZBRestriktiv))
            z.PZBHupeFrei = true;
        z.PZBBefreit = true;
        z.PZB1000HzBeeinflusst = false;
        z.PZBRestriktiv = false;
    }
    if (typ == kPZ80 && z.PZB1000HzWeg > 0 && z.PZB1000HzWeg < kPZ80FreiBis && ungebremst) {
        z.PZBBefreit = true;
        z.PZB1000HzBeeinflusst = false;
        z.PZB1000HzMelder = false;
    }
}

void TZug::ZugbeeinflussungSchritt() {
    PZBSchritt();
    if (Sicherung.ZUBAktiv)
        LZBUeberwachen();
    if (Lok->PZBTyp == kSignum)
        SignumSchritt();
    PZBWachsamUeberwachen();
    if (unterLZB(*this)) {
        LZBUeberwachen();
        LZBEndeSchritt();
    }
}

void TZug::PZBSchritt() {
    TZugSicherung& z = Sicherung;
    const std::uint8_t typ = Lok->PZBTyp;
    const TDateTime jetzt = SimulierteZeit();
    const double v = kmh(*this);

    z.PZBAnzeigeGeschw = -1;
    if (jetzt > z.PZBHupeBis)
        z.PZBHupeBis = 0;

    // The time from which a protection braking may be released runs from the moment the pipe is empty.
    if (istPZB(typ) && zugbeeinflussungBremst(*this) && Bremsen.HLLDruck < kLeerDruck && z.PZBFreigabeAb == 0)
        z.PZBFreigabeAb = jetzt + (typ >= 3 ? sekunden(kFreigabeWartezeit) : 0);

    // Beginners need not press "Frei".
    if (z.PZBFreiGedrueckt || Anfaenger)
        PZBFreigeben(jetzt);

    if (istIndusi(typ) && z.PZB1000HzEnde != 0 && jetzt > z.PZB1000HzEnde) {
        z.PZB1000HzEnde = 0;
        z.PZB1000HzMelder = false;
        if (v > z.PZBZugart)
            Zwangsbremsung("PZB angehängte Geschw.-Prüfung (" + kmhText(z.PZBZugart) + ")",
                           kArtZugbeeinflussung);
    }

    if (typ == kI60R || istPZB90(typ) || typ == kLZB) {
        z.PZBBremsungErkannt = Bremsen.HLLDruck < kBremsungErkanntDruck;
        if (jetzt > z.PZBMelderBis)
            z.PZBMelderBis = 0;
        if (!unterLZB(*this)) {
            z.PZBAnzeigeGeschw = z.PZBObereGeschwindigkeit - 5;
            z.Ueberwachungswarnung = v > z.PZBObereGeschwindigkeit;
            if (v > z.PZBZwangsbremsGeschwindigkeit)
                ueberwachungsbremsungSetzen(*this);
            else
                z.Ueberwachungsbremsung = false;
        }
        if (Bewegung.Geschwindigkeit == 0)
            z.PZBHaltFrist = 0;
        else if (z.PZBHaltFrist != 0 && jetzt > z.PZBHaltFrist)
            Zwangsbremsung("Zug hätte 15 sec nach Freidrücken anhalten müssen.", kArtZugbeeinflussung);

        if (istI60R(*this)) {
            if (z.PZB1000HzWeg > 0 || z.PZB1000HzEnde > jetzt) {
                PZBKurve1000Hz(jetzt);
            } else {
                z.PZB1000HzMelder = false;
                z.PZB1000HzWeg = 0;
                z.PZB1000HzEnde = 0;
            }
            if (z.PZB500HzMelder) {
                if (!(z.PZB500HzWeg < 0)) {
                    PZBKurve500Hz();
                } else {
                    z.PZB500HzWeg = 0;
                    z.PZB500HzMelder = false;
                }
            }
        }

        if (istPZB90(typ)) {
            if (z.PZB500HzMelder) {
                if (z.PZB500HzWeg < 0 || (z.PZB500HzRestriktiv && z.PZB500HzWeg < kRestriktiv500HzRest)) {
                    z.PZB500HzWeg = 0;
                    z.PZB500HzMelder = false;
                    z.PZB500HzRestriktiv = false;
                    if (z.PZBRestriktiv && istPZB90Version16(typ))
                        z.PZBHupeBis = jetzt + sekunden(1);
                    if (!(z.PZB1000HzWeg > 0))
                        z.PZBRestriktiv = false;
                } else if (z.PZBRestriktiv) {
                    PZB90Kurve500HzRestriktiv();
                } else {
                    PZB90Kurve500Hz();
                }
            }
            // The 1000 Hz monitoring ends with its distance; its indication and its release end with it,
            // so that a later magnet starts a new monitoring and a 500 Hz magnet far beyond the released
            // one does not brake.
            if (!(z.PZB1000HzWeg > 0)) {
                z.PZB1000HzWeg = 0;
                z.PZB1000HzMelder = false;
                z.PZB1000HzBeeinflusst = false;
                z.PZBBefreit = false;
            }
        }
    }

    if (istPZB90(typ) && z.PZBBefehlGedrueckt && Bewegung.Geschwindigkeit > kPZB90Befehlsgrenze)
        Zwangsbremsung("PZB Befehlstaste - max. 45 km/h", kArtZugbeeinflussung);

    if (typ == kPZ80) {
        const bool autopilot = Lok->Bedienung.Autopilot;
        z.PZBAnzeigeGeschw = z.PZBObereGeschwindigkeit - 5;
        if (z.PZB1000HzEnde != 0 && jetzt > z.PZB1000HzEnde)
            z.PZBHupeBefehl = true;
        if (z.PZBBefehlGedrueckt && v > kPZ80Befehlsgrenze)
            Zwangsbremsung("PZB Befehlstaste - max. 40 km/h", kArtZugbeeinflussung);
        z.Ueberwachungswarnung = v > z.PZBObereGeschwindigkeit;
        if (autopilot && z.Ueberwachungsbremsung && v < z.PZBZwangsbremsGeschwindigkeit)
            PZBFreiDruecken();
        // The overspeed braking holds until "Frei" is pressed below the upper speed.
        if (v > z.PZBZwangsbremsGeschwindigkeit)
            ueberwachungsbremsungSetzen(*this);
        if (z.PZB1000HzWeg > 0 && z.PZB1000HzWeg < kPZ80FreiBis) {
            z.PZBBefehlMelder = true;
            if (autopilot && !z.PZBBefreit && magnetfrei(*this, z.PZB1000HzWeg + kPZ80Vorausschau))
                PZBFreiDruecken();
        }
        if (!(z.PZB1000HzWeg > 0)) {
            z.PZB1000HzWeg = 0;
            z.PZB1000HzBeeinflusst = false;
            z.PZBBefehlMelder = false;
            z.PZB1000HzMelder = false;
            z.PZBBefreit = false;
        } else if (!z.PZBBefreit) {
            PZ80Kurve1000Hz();
        }
        if (z.PZB500HzMelder) {
            if (Bewegung.Geschwindigkeit == 0 || z.PZB500HzWeg < 0) {
                z.PZB500HzWeg = 0;
                z.PZB500HzMelder = false;
            } else {
                PZ80Kurve500Hz();
            }
        }
    }
}

void TZug::PZBFreigeben(TDateTime jetzt) {
    TZugSicherung& z = Sicherung;
    const std::uint8_t typ = Lok->PZBTyp;
    const bool leer = Bremsen.HLLDruck < kLeerDruck;
    if (istIndusi(typ) || typ == kPZ80) {
        // Only a protection braking is released here: a vigilance braking ends at the pedal, any other
        // braking at the stand, and a crash must not be undone by the release button.
        if (zugbeeinflussungBremst(*this) && jetzt > z.PZBFreigabeAb && leer) {
            zwangsbremsungBeenden(*this);
            z.PZBWachsamFrist = 0;
            z.PZBFreigabeAb = 0;
            z.PZB1000HzMelder = false;
            z.PZB500HzMelder = false;
        }
    } else if (typ == kI60R || typ == kLZB || istPZB90(typ)) {
        if (kmh(*this) < kFreigabeGeschwindigkeit && zugbeeinflussungBremst(*this) &&
            jetzt > z.PZBFreigabeAb && leer && (!istPZB90(typ) || z.PZBHaltFrist == 0)) {
            zwangsbremsungBeenden(*this);
            z.PZBFreigabeAb = 0;
            z.PZBWachsamFrist = 0;
            if (Bewegung.Geschwindigkeit > 0) {
                z.PZBHaltFrist = jetzt + sekunden(kHaltFrist);
                ZielEintragen(false, 0, sekunden(kHaltZiel), 0, ElementVorn, nullptr);
            }
            if (istPZB90Version16(typ))
                z.PZBHupeFrei = !Anfaenger;
        }
    } else if (typ == kSignum) {
        SignumFreigeben(jetzt);
    }
}

void TZug::PZBWachsamUeberwachen() {
    if (!beachtetMagnete(*this))
        return;
    TZugSicherung& z = Sicherung;
    if (Lok->Bedienung.Autopilot && z.PZBWachsamFrist != 0)
        PZBWachsamDruecken();
    if (z.PZBWachsamFrist != 0 && SimulierteZeit() > z.PZBWachsamFrist) {
        z.PZBWachsamFrist = 0;
        z.PZB1000HzMelder = true;
        Zwangsbremsung("PZB Wachsam", kArtZugbeeinflussung);
    }
}

void TZug::PZBKurve1000Hz(TDateTime jetzt) {
    TZugSicherung& z = Sicherung;
    const double T = z.PZB1000HzZeit * kSecondsPerDay;
    const double t = (jetzt - (z.PZB1000HzEnde - z.PZB1000HzZeit)) * kSecondsPerDay;
    const double O = z.PZBObereGeschwindigkeit;
    const double Z = z.PZBZugart;
    double grenze = O; // km/h
    if (t > T)
        grenze = Z;
    else if (t >= kKurvenbeginn)
        grenze = O - (O - Z) * (t - kKurvenbeginn) / (T - kKurvenbeginn);
    const std::int64_t gerundet = Round(grenze);
    z.PZBAnzeigeGeschw = static_cast<std::int32_t>(std::max<std::int64_t>(gerundet - 4, -1));
    if (kmh(*this) > grenze)
        Zwangsbremsung("PZB 1000 Hz-Bremskurve: max. " + kmhText(gerundet), kArtZugbeeinflussung);
}

void TZug::PZBKurve500Hz() {
    const TZugSicherung& z = Sicherung;
    const double s = kI60R500HzWeg - z.PZB500HzWeg;
    const double u = z.PZB500HzGrenze / 3.6;
    const double a = z.PZBZugart == 95 ? -0.472 : z.PZBZugart == 75 ? -0.153 : 0;
    kurvePruefen(*this, bremskurve(u, a, s, k45), "PZB 500 Hz-Bremskurve: max. ");
}

void TZug::PZB90Kurve500Hz() {
    const TZugSicherung& z = Sicherung;
    const double s = kPZB90500HzWeg - z.PZB500HzWeg;
    const double u = z.PZB500HzGrenze / 3.6;
    const double u2 = u * u;
    double grenze = kFest25;
    switch (z.PZBZugart) {
    case 95:
    case 85:
        grenze = std::max(wurzel(u2 - 1.11 * s), k45);
        break;
    case 75:
    case 70:
        grenze = std::max(wurzel(u2 - 0.644 * s), k35);
        break;
    case 60:
    case 55:
        grenze = std::max(wurzel(u2 - 0.492 * s), k25);
        break;
    default:
        break;
    }
    kurvePruefen(*this, grenze, "PZB 500 Hz-Bremskurve: max. ");
}

void TZug::PZB90Kurve500HzRestriktiv() {
    TZugSicherung& z = Sicherung;
    const double s = kPZB90500HzWeg - z.PZB500HzWeg;
    const double grenze =
        z.PZBZugart == 95 || z.PZBZugart == 85 ? std::max(wurzel(kRestriktivU2 - 0.706 * s), k25) : kFest25;
    kurvePruefen(*this, grenze, "PZB 500 Hz-Bremskurve (restriktiv): max. ");
    // The restrictive monitoring shows the speed it ends at, whatever the curve.
    z.PZBAnzeigeGeschw = 21;
}

void TZug::PZ80Kurve1000Hz() {
    TZugSicherung& z = Sicherung;
    const PZ80Kurven& k = pz80Kurven(z.PZBZugart);
    const double s = kPZ801000HzWeg - z.PZB1000HzWeg;
    double grenze = bremskurve(k.u1000Hz, k.a1000Hz, s, kPZ80Boden1000Hz);
    if (grenze < kPZ80Grenze1000Hz) {
        // The curve has run out: the influence is over, and 67 km/h hold for the rest of the distance.
        z.PZB1000HzBeeinflusst = false;
        grenze = kPZ80Grenze1000Hz;
    }
    kurvePruefen(*this, grenze, "PZB 1000 Hz-Bremskurve: max. ");
}

void TZug::PZ80Kurve500Hz() {
    const TZugSicherung& z = Sicherung;
    const PZ80Kurven& k = pz80Kurven(z.PZBZugart);
    const double s = kPZ80500HzKurvenweg - z.PZB500HzWeg;
    kurvePruefen(*this, bremskurve(k.u500Hz, k.a500Hz, s, kPZ80Boden500Hz), "PZB 500 Hz-Bremskurve: max. ");
}

} // namespace tavo
