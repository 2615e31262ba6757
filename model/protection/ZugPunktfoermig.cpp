// Intermittent train protection of the types 1 to 9: the track magnets, the three buttons, the release of
// a protection forced braking and the per-step supervision with its braking curves. The same step runs
// the supervision of ZUB, Signum and cab signalling in between, in the order their rules need.

#include "model/protection/Zugsicherung.h"

#include "model/common/Schleifenwaechter.h"
#include "model/protection/ZugSicherungTypen.h"
#include "model/route/Ereigniscodes.h"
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

// The 1000 Hz monitoring distance of the start programme of the PZB90 types.
constexpr float kStartprogrammWeg = 549; // m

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

void abzaehlen(float& weg, double s) {
    weg = static_cast<float>(weg - s);
}

// The element's own event, or the aspect of its distant signal, is a 500 Hz or 1000 Hz magnet.
bool traegtMagnet(const TStrElement& e) {
    auto magnet = [](std::int32_t code) {
        return code == ereignis::Magnet500Hz || code == ereignis::Magnet1000Hz;
    };
    if (magnet(e.Ereignis))
        return true;
    return e.HatVorsignal() && (magnet(e.KombiSignal->Ereignis) || magnet(e.KombiSignal->Ereignis2));
}

// The intermittent systems from "Indusi I60" on let a protection braking be released only a while after
// the brake pipe is empty.
bool mitFreigabeWartezeit(TPZBTyp typ) {
    switch (typ) {
    case TPZBTyp::IndusiI60:
    case TPZBTyp::IndusiI60R:
    case TPZBTyp::PZB90Version15:
    case TPZBTyp::PZB90Version16:
    case TPZBTyp::PZ80:
    case TPZBTyp::PZ80R:
    case TPZBTyp::LZB80:
        return true;
    case TPZBTyp::Ohne:
    case TPZBTyp::IndusiH54:
    case TPZBTyp::IndusiI54:
    case TPZBTyp::Signum:
        break;
    }
    return false;
}

} // namespace

bool TZugSicherung::unterLZB() const {
    return zug_.Lok().PZBTyp == TPZBTyp::LZB80 && LZBAktiv;
}

bool TZugSicherung::istI60R() const {
    const TPZBTyp typ = zug_.Lok().PZBTyp;
    return typ == TPZBTyp::IndusiI60R || (typ == TPZBTyp::LZB80 && !LZBAktiv);
}

bool TZugSicherung::beachtetMagnete() const {
    return istPZB(zug_.Lok().PZBTyp) && !unterLZB();
}

bool TZugSicherung::zugbeeinflussungBremst() const {
    return zug_.ZwangsbremsungAktiv() && zug_.ZwangsbremsungArt() == TZwangsbremsungArt::Zugbeeinflussung;
}

void TZugSicherung::zwangsbremsung(const std::string& Meldung) {
    zug_.Zwangsbremsung(Meldung, TZwangsbremsungArt::Zugbeeinflussung);
}

void TZugSicherung::ueberwachungsbremsungSetzen() {
    Ueberwachungsbremsung = true;
    if (!zug_.Anfaenger())
        zug_.TraktionSperren();
}

void TZugSicherung::wachsamAnfordern(TDateTime jetzt) {
    PZBWachsamFrist = PZBWachsamGedrueckt ? 0 : jetzt + sekunden(kWachsamZeit);
}

// The 1000 Hz monitoring time as a look-ahead target of the class speed, for the autopilot.
void TZugSicherung::zeitziel1000Hz(TDateTime jetzt) {
    PZB1000HzEnde = jetzt + PZB1000HzZeit;
    zug_.ZielEintragen(false, PZBZugart - 4, PZB1000HzZeit);
}

bool TZugSicherung::magnetfrei(float weg) const {
    const TStrElement* e = zug_.Kopfelement();
    if (!e)
        return true;
    double bisEnde = Abstand(zug_.Kopfposition(), e->Ende);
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

// The driver is shown the limit less 4 km/h; a train above the limit is braked.
void TZugSicherung::kurvePruefen(double grenze, const char* meldung) {
    const std::int64_t gerundet = Round(grenze * 3.6);
    PZBAnzeigeGeschw = static_cast<std::int32_t>(gerundet - 4);
    if (zug_.Geschwindigkeit() > grenze)
        zwangsbremsung(meldung + kmhText(gerundet));
}

void TZugSicherung::ZugbeeinflussungZuruecksetzen() {
    PZBWachsamGedrueckt = false;
    PZBFreiGedrueckt = false;
    PZBBefehlGedrueckt = false;
    PZBWachsamFrist = 0;
    PZB1000HzEnde = 0;
    PZB1000HzWeg = 0;
    PZB500HzWeg = 0;
    PZB1000HzMelder = false;
    PZB500HzMelder = false;
    PZBBefehlMelder = false;
    PZB1000HzBeeinflusst = false;
    PZBRestriktiv = false;
    PZBStartprogramm = true;
    PZBBefreit = false;
    PZB500HzRestriktiv = false;
    PZBBremsungErkannt = false;
    Ueberwachungswarnung = false;
    Ueberwachungsbremsung = false;
    PZBHupeWachsam = false;
    PZBHupeFrei = false;
    PZBHupeBefehl = false;
    PZBHupeBis = 0;
    PZBMelderBis = 0;
    PZBFreigabeAb = 0;
    PZBHaltFrist = 0;
    PZBAnzeigeGeschw = -1;

    LZBAktiv = false;
    LZBEndeAbstand = 0;
    LZBEndeAngekuendigt = false;
    LZBEndeQuittierFrist = 0;
    zug_.LZBWarnungenBeenden();
    ZUBAktiv = false;
    ZUBZuschlag = 0;
    ZUBSperrweg = 0;
    SignumBefehlBis = 0;
}

void TZugSicherung::AusDemStandAnfahren() {
    SifaBedienen(true);
    if (istPZB90(zug_.Lok().PZBTyp) && PZBStartprogramm) {
        PZB1000HzWeg = kStartprogrammWeg;
        PZB1000HzMelder = false;
        PZB500HzMelder = false;
        if (!zug_.Fortgeschritten())
            PZBRestriktiv = true;
        PZBStartprogramm = false;
    }
}

void TZugSicherung::WegAbzaehlen(float s) {
    abzaehlen(PZB500HzWeg, s);
    abzaehlen(PZB1000HzWeg, s);
    ZUBSperrweg = static_cast<float>(std::max(double(ZUBSperrweg) - s, 0.0));
    if (LZBEndeAbstand != 0)
        abzaehlen(LZBEndeAbstand, s);
    sifaWegAbzaehlen(s);
}

void TZugSicherung::PZBMagnet(std::int32_t Frequenz) {
    if (ZUBSperrweg > 0 || !beachtetMagnete())
        return;
    const TPZBTyp typ = zug_.Lok().PZBTyp;
    const bool i60r = istI60R();
    const TDateTime jetzt = zug_.Jetzt();
    const double v = kmh();

    auto pruefen500Hz = [&] {
        if (v > PZB500HzGrenze)
            zwangsbremsung("PZB 500 Hz: " + kmhText(PZB500HzGrenze));
    };

    switch (Frequenz) {
    case ereignis::Magnet2000Hz: {
        if (zug_.Lok().Bedienung.Autopilot && v < kBefehlsgrenzeKmh)
            PZBBefehlDruecken();
        // These types allow the command button only up to 45 km/h.
        const bool befehlBis45 = i60r || istPZB90(typ);
        if (PZBBefehlGedrueckt && befehlBis45)
            PZBBefehlMelder = true;
        if (!PZBBefehlGedrueckt || (befehlBis45 && v > kBefehlsgrenzeKmh))
            zwangsbremsung("PZB 2000 Hz");
        break;
    }
    case ereignis::Magnet500Hz:
        if (istIndusi(typ)) {
            pruefen500Hz();
        } else if (i60r) {
            PZBHupeBis = jetzt + sekunden(1);
            PZB500HzMelder = true;
            PZB500HzWeg = kI60R500HzWeg;
            pruefen500Hz();
        } else if (typ == TPZBTyp::PZ80) {
            PZB500HzMelder = true;
            PZB500HzWeg = kPZB90500HzWeg;
            pruefen500Hz();
        } else if (istPZB90(typ)) {
            PZB500HzMelder = true;
            PZB500HzWeg = kPZB90500HzWeg;
            if (PZBRestriktiv)
                PZB500HzRestriktiv = true;
            if (PZBBefreit)
                zwangsbremsung("500 Hz-Magnet nach Befreiung");
        }
        break;
    case ereignis::Magnet1000Hz:
        if (istIndusi(typ)) {
            if (PZB1000HzEnde == 0)
                zeitziel1000Hz(jetzt);
            if (PZBWachsamGedrueckt) {
                PZBWachsamFrist = 0;
                PZB1000HzMelder = true;
            } else {
                PZBWachsamFrist = jetzt + sekunden(kWachsamZeit);
            }
        } else if (i60r) {
            // A second magnet within the running monitoring does not restart its time.
            if (PZB1000HzWeg == 0)
                zeitziel1000Hz(jetzt);
            if (PZBWachsamGedrueckt) {
                PZBWachsamFrist = 0;
                PZBHupeWachsam = true;
                PZB1000HzMelder = true;
            } else {
                PZBWachsamFrist = jetzt + sekunden(kWachsamZeit);
            }
            PZB1000HzWeg = kI60R1000HzWeg;
        } else if (istPZB90(typ)) {
            if (PZB1000HzWeg == 0) {
                zeitziel1000Hz(jetzt);
                PZB500HzRestriktiv = false;
                PZBRestriktiv = false;
            } else if (istPZB90Version16(typ)) {
                // The second magnet within the monitoring is shown briefly.
                PZBMelderBis = jetzt + sekunden(1);
            }
            wachsamAnfordern(jetzt);
            PZBBefreit = false;
            PZB1000HzWeg = kPZB901000HzWeg;
        } else if (typ == TPZBTyp::PZ80) {
            wachsamAnfordern(jetzt);
            PZBBefreit = false;
            // The 1400 m are not restarted by a second magnet.
            if (PZB1000HzWeg == 0) {
                PZB1000HzWeg = kPZ801000HzWeg;
                zug_.ZielEintragen(true, kPZ80Zielgeschwindigkeit, PZB1000HzZeit);
            }
        }
        break;
    default:
        break;
    }
}

void TZugSicherung::PZBWachsamDruecken() {
    if (PZBWachsamGedrueckt)
        return;
    PZBWachsamGedrueckt = true;
    const TPZBTyp typ = zug_.Lok().PZBTyp;
    const bool bremst = zug_.ZwangsbremsungAktiv();
    if (typ == TPZBTyp::Signum) {
        SignumWachsamDruecken();
    } else if (istIndusi(typ)) {
        if (!bremst) {
            PZBHupeWachsam = true;
            PZBWachsamFrist = 0;
            if (PZB1000HzEnde != 0)
                PZB1000HzMelder = true;
        }
    } else if (istI60R()) {
        if (!bremst) {
            if (PZBWachsamFrist != 0) {
                PZBHupeWachsam = true;
                PZB1000HzMelder = true;
            }
            PZBWachsamFrist = 0;
        }
    } else if (istPZB90(typ) || typ == TPZBTyp::PZ80) {
        PZBWachsamFrist = 0;
    }
}

void TZugSicherung::PZBWachsamLoslassen() {
    PZBWachsamGedrueckt = false;
    if (zug_.ZwangsbremsungAktiv())
        return;
    const TPZBTyp typ = zug_.Lok().PZBTyp;
    if (istIndusi(typ) || istI60R()) {
        PZBHupeWachsam = false;
    } else if (istPZB90(typ)) {
        PZBHupeWachsam = false;
        // Letting go within the first 700 m after the magnet shows the influence.
        if (PZB1000HzWeg > kPZB90FreiBis) {
            PZB1000HzMelder = true;
            PZB1000HzBeeinflusst = true;
        }
    } else if (typ == TPZBTyp::PZ80) {
        if (PZB1000HzWeg > 0 && !PZBBefreit) {
            PZB1000HzMelder = true;
            PZB1000HzBeeinflusst = true;
        }
    }
}

void TZugSicherung::PZBFreiDruecken() {
    PZBFreiGedrueckt = true;
    PZBFreiAuswerten();
}

void TZugSicherung::PZBFreiLoslassen() {
    PZBFreiGedrueckt = false;
    if (istPZB90Version16(zug_.Lok().PZBTyp))
        PZBHupeFrei = false;
}

void TZugSicherung::PZBBefehlDruecken() {
    if (unterLZB())
        return;
    if (PZBBefehlGedrueckt) {
        PZBBefehlLoslassen();
        return;
    }
    const TPZBTyp typ = zug_.Lok().PZBTyp;
    if (typ == TPZBTyp::PZ80) {
        // PZ80 sounds the hooter only once the button has been held for a while.
        PZB1000HzEnde = zug_.Jetzt() + sekunden(kPZ80Befehlsdauer);
    } else if (typ == TPZBTyp::Signum) {
        SignumBefehlDruecken();
    } else if (typ == TPZBTyp::IndusiI60R || typ == TPZBTyp::LZB80) {
        if (kmh() < kBefehlsgrenzeKmh)
            PZBHupeBefehl = true;
    } else {
        PZBHupeBefehl = true;
    }
    PZBBefehlGedrueckt = true;
}

void TZugSicherung::PZBBefehlLoslassen() {
    PZBBefehlGedrueckt = false;
    const TPZBTyp typ = zug_.Lok().PZBTyp;
    if (typ == TPZBTyp::Signum) {
        SignumBefehlLoslassen();
    } else if (istPZB(typ) && !zug_.ZwangsbremsungAktiv()) {
        PZBHupeBefehl = false;
        PZBBefehlMelder = false;
        if (typ == TPZBTyp::PZ80)
            PZB1000HzEnde = 0;
    }
}

void TZugSicherung::PZBFreiAuswerten() {
    const TPZBTyp typ = zug_.Lok().PZBTyp;
    if (typ == TPZBTyp::PZ80 && kmh() < PZBObereGeschwindigkeit)
        Ueberwachungsbremsung = false;
    if (typ == TPZBTyp::LZB80)
        LZBEndeQuittierFrist = 0;
    const bool ungebremst = !zug_.ZwangsbremsungAktiv() && !PZB500HzMelder;
    if (istPZB90(typ) && PZB1000HzWeg > 0 && PZB1000HzWeg < kPZB90FreiBis && ungebremst) {
        if (istPZB90Version16(typ) && (PZB1000HzBeeinflusst || PZBRestriktiv))
            PZBHupeFrei = true;
        PZBBefreit = true;
        PZB1000HzBeeinflusst = false;
        PZBRestriktiv = false;
    }
    if (typ == TPZBTyp::PZ80 && PZB1000HzWeg > 0 && PZB1000HzWeg < kPZ80FreiBis && ungebremst) {
        PZBBefreit = true;
        PZB1000HzBeeinflusst = false;
        PZB1000HzMelder = false;
    }
}

void TZugSicherung::AutopilotTastenLoslassen() {
    if (PZBBefehlGedrueckt)
        PZBBefehlDruecken();
    if (PZBWachsamGedrueckt)
        PZBWachsamLoslassen();
    if (PZBFreiGedrueckt)
        PZBFreiLoslassen();
}

void TZugSicherung::ZugbeeinflussungSchritt() {
    PZBSchritt();
    if (ZUBAktiv)
        LZBUeberwachen();
    if (zug_.Lok().PZBTyp == TPZBTyp::Signum)
        SignumSchritt();
    PZBWachsamUeberwachen();
    if (unterLZB()) {
        LZBUeberwachen();
        LZBEndeSchritt();
    }
}

void TZugSicherung::PZBSchritt() {
    const TPZBTyp typ = zug_.Lok().PZBTyp;
    const TDateTime jetzt = zug_.Jetzt();

    PZBAnzeigeGeschw = -1;
    if (jetzt > PZBHupeBis)
        PZBHupeBis = 0;
    freigabezeitSetzen(jetzt);
    // Beginners need not press "Frei".
    if (PZBFreiGedrueckt || zug_.Anfaenger())
        PZBFreigeben(jetzt);
    if (istIndusi(typ))
        angehaengtePruefung(jetzt);
    if (typ == TPZBTyp::IndusiI60R || istPZB90(typ) || typ == TPZBTyp::LZB80)
        geschwindigkeitsueberwachung(jetzt);
    if (istPZB90(typ) && PZBBefehlGedrueckt && zug_.Geschwindigkeit() > kPZB90Befehlsgrenze)
        zwangsbremsung("PZB Befehlstaste - max. 45 km/h");
    if (typ == TPZBTyp::PZ80)
        PZ80Schritt(jetzt);
}

// The time from which a protection braking may be released runs from the moment the pipe is empty.
void TZugSicherung::freigabezeitSetzen(TDateTime jetzt) {
    const TPZBTyp typ = zug_.Lok().PZBTyp;
    if (istPZB(typ) && zugbeeinflussungBremst() && zug_.HLLDruck() < kLeerDruck && PZBFreigabeAb == 0)
        PZBFreigabeAb = jetzt + (mitFreigabeWartezeit(typ) ? sekunden(kFreigabeWartezeit) : 0);
}

void TZugSicherung::PZBFreigeben(TDateTime jetzt) {
    const TPZBTyp typ = zug_.Lok().PZBTyp;
    const bool leer = zug_.HLLDruck() < kLeerDruck;
    if (istIndusi(typ) || typ == TPZBTyp::PZ80) {
        // Only a protection braking is released here: a vigilance braking ends at the pedal, any other
        // braking at the stand, and a crash must not be undone by the release button.
        if (zugbeeinflussungBremst() && jetzt > PZBFreigabeAb && leer) {
            zug_.ZwangsbremsungBeenden();
            PZBWachsamFrist = 0;
            PZBFreigabeAb = 0;
            PZB1000HzMelder = false;
            PZB500HzMelder = false;
        }
    } else if (typ == TPZBTyp::IndusiI60R || typ == TPZBTyp::LZB80 || istPZB90(typ)) {
        if (kmh() < kFreigabeGeschwindigkeit && zugbeeinflussungBremst() && jetzt > PZBFreigabeAb && leer &&
            (!istPZB90(typ) || PZBHaltFrist == 0)) {
            zug_.ZwangsbremsungBeenden();
            PZBFreigabeAb = 0;
            PZBWachsamFrist = 0;
            if (zug_.Geschwindigkeit() > 0) {
                PZBHaltFrist = jetzt + sekunden(kHaltFrist);
                zug_.ZielEintragen(false, 0, sekunden(kHaltZiel));
            }
            if (istPZB90Version16(typ))
                PZBHupeFrei = !zug_.Anfaenger();
        }
    } else if (typ == TPZBTyp::Signum) {
        SignumFreigeben(jetzt);
    }
}

// The Indusi types check the class speed once the 1000 Hz monitoring time has run out.
void TZugSicherung::angehaengtePruefung(TDateTime jetzt) {
    if (PZB1000HzEnde == 0 || !(jetzt > PZB1000HzEnde))
        return;
    PZB1000HzEnde = 0;
    PZB1000HzMelder = false;
    if (kmh() > PZBZugart)
        zwangsbremsung("PZB angehängte Geschw.-Prüfung (" + kmhText(PZBZugart) + ")");
}

// I60R, the PZB90 types and type 9: the overspeed supervision, the stand after a release while moving,
// and the monitoring curves after the magnets.
void TZugSicherung::geschwindigkeitsueberwachung(TDateTime jetzt) {
    const double v = kmh();
    PZBBremsungErkannt = zug_.HLLDruck() < kBremsungErkanntDruck;
    if (jetzt > PZBMelderBis)
        PZBMelderBis = 0;
    if (!unterLZB()) {
        PZBAnzeigeGeschw = PZBObereGeschwindigkeit - 5;
        Ueberwachungswarnung = v > PZBObereGeschwindigkeit;
        if (v > PZBZwangsbremsGeschwindigkeit)
            ueberwachungsbremsungSetzen();
        else
            Ueberwachungsbremsung = false;
    }
    if (zug_.Geschwindigkeit() == 0)
        PZBHaltFrist = 0;
    else if (PZBHaltFrist != 0 && jetzt > PZBHaltFrist)
        zwangsbremsung("Zug hätte 15 sec nach Freidrücken anhalten müssen.");

    if (istI60R())
        I60RKurven(jetzt);
    if (istPZB90(zug_.Lok().PZBTyp))
        PZB90Kurven(jetzt);
}

void TZugSicherung::I60RKurven(TDateTime jetzt) {
    if (PZB1000HzWeg > 0 || PZB1000HzEnde > jetzt) {
        PZBKurve1000Hz(jetzt);
    } else {
        PZB1000HzMelder = false;
        PZB1000HzWeg = 0;
        PZB1000HzEnde = 0;
    }
    if (PZB500HzMelder) {
        if (!(PZB500HzWeg < 0)) {
            PZBKurve500Hz();
        } else {
            PZB500HzWeg = 0;
            PZB500HzMelder = false;
        }
    }
}

void TZugSicherung::PZB90Kurven(TDateTime jetzt) {
    const TPZBTyp typ = zug_.Lok().PZBTyp;
    if (PZB500HzMelder) {
        if (PZB500HzWeg < 0 || (PZB500HzRestriktiv && PZB500HzWeg < kRestriktiv500HzRest)) {
            PZB500HzWeg = 0;
            PZB500HzMelder = false;
            PZB500HzRestriktiv = false;
            if (PZBRestriktiv && istPZB90Version16(typ))
                PZBHupeBis = jetzt + sekunden(1);
            if (!(PZB1000HzWeg > 0))
                PZBRestriktiv = false;
        } else if (PZBRestriktiv) {
            PZB90Kurve500HzRestriktiv();
        } else {
            PZB90Kurve500Hz();
        }
    }
    // The 1000 Hz monitoring ends with its distance; its indication and its release end with it, so that a
    // later magnet starts a new monitoring and a 500 Hz magnet far beyond the released one does not brake.
    if (!(PZB1000HzWeg > 0)) {
        PZB1000HzWeg = 0;
        PZB1000HzMelder = false;
        PZB1000HzBeeinflusst = false;
        PZBBefreit = false;
    }
}

void TZugSicherung::PZ80Schritt(TDateTime jetzt) {
    const bool autopilot = zug_.Lok().Bedienung.Autopilot;
    const double v = kmh();
    PZBAnzeigeGeschw = PZBObereGeschwindigkeit - 5;
    if (PZB1000HzEnde != 0 && jetzt > PZB1000HzEnde)
        PZBHupeBefehl = true;
    if (PZBBefehlGedrueckt && v > kPZ80Befehlsgrenze)
        zwangsbremsung("PZB Befehlstaste - max. 40 km/h");
    Ueberwachungswarnung = v > PZBObereGeschwindigkeit;
    if (autopilot && Ueberwachungsbremsung && v < PZBZwangsbremsGeschwindigkeit)
        PZBFreiDruecken();
    // The overspeed braking holds until "Frei" is pressed below the upper speed.
    if (v > PZBZwangsbremsGeschwindigkeit)
        ueberwachungsbremsungSetzen();
    if (PZB1000HzWeg > 0 && PZB1000HzWeg < kPZ80FreiBis) {
        PZBBefehlMelder = true;
        if (autopilot && !PZBBefreit && magnetfrei(PZB1000HzWeg + kPZ80Vorausschau))
            PZBFreiDruecken();
    }
    if (!(PZB1000HzWeg > 0)) {
        PZB1000HzWeg = 0;
        PZB1000HzBeeinflusst = false;
        PZBBefehlMelder = false;
        PZB1000HzMelder = false;
        PZBBefreit = false;
    } else if (!PZBBefreit) {
        PZ80Kurve1000Hz();
    }
    if (PZB500HzMelder) {
        if (zug_.Geschwindigkeit() == 0 || PZB500HzWeg < 0) {
            PZB500HzWeg = 0;
            PZB500HzMelder = false;
        } else {
            PZ80Kurve500Hz();
        }
    }
}

void TZugSicherung::PZBWachsamUeberwachen() {
    if (!beachtetMagnete())
        return;
    if (zug_.Lok().Bedienung.Autopilot && PZBWachsamFrist != 0)
        PZBWachsamDruecken();
    if (PZBWachsamFrist != 0 && zug_.Jetzt() > PZBWachsamFrist) {
        PZBWachsamFrist = 0;
        PZB1000HzMelder = true;
        zwangsbremsung("PZB Wachsam");
    }
}

void TZugSicherung::PZBKurve1000Hz(TDateTime jetzt) {
    const double T = PZB1000HzZeit * kSecondsPerDay;
    const double t = (jetzt - (PZB1000HzEnde - PZB1000HzZeit)) * kSecondsPerDay;
    const double O = PZBObereGeschwindigkeit;
    const double Z = PZBZugart;
    double grenze = O; // km/h
    if (t > T)
        grenze = Z;
    else if (t >= kKurvenbeginn)
        grenze = O - (O - Z) * (t - kKurvenbeginn) / (T - kKurvenbeginn);
    const std::int64_t gerundet = Round(grenze);
    PZBAnzeigeGeschw = static_cast<std::int32_t>(std::max<std::int64_t>(gerundet - 4, -1));
    if (kmh() > grenze)
        zwangsbremsung("PZB 1000 Hz-Bremskurve: max. " + kmhText(gerundet));
}

void TZugSicherung::PZBKurve500Hz() {
    const double s = kI60R500HzWeg - PZB500HzWeg;
    const double u = PZB500HzGrenze / 3.6;
    const double a = PZBZugart == 95 ? -0.472 : PZBZugart == 75 ? -0.153 : 0;
    kurvePruefen(bremskurve(u, a, s, k45), "PZB 500 Hz-Bremskurve: max. ");
}

void TZugSicherung::PZB90Kurve500Hz() {
    const double s = kPZB90500HzWeg - PZB500HzWeg;
    const double u = PZB500HzGrenze / 3.6;
    const double u2 = u * u;
    double grenze = kFest25;
    switch (PZBZugart) {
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
    kurvePruefen(grenze, "PZB 500 Hz-Bremskurve: max. ");
}

void TZugSicherung::PZB90Kurve500HzRestriktiv() {
    const double s = kPZB90500HzWeg - PZB500HzWeg;
    const double grenze =
        PZBZugart == 95 || PZBZugart == 85 ? std::max(wurzel(kRestriktivU2 - 0.706 * s), k25) : kFest25;
    kurvePruefen(grenze, "PZB 500 Hz-Bremskurve (restriktiv): max. ");
    // The restrictive monitoring shows the speed it ends at, whatever the curve.
    PZBAnzeigeGeschw = 21;
}

void TZugSicherung::PZ80Kurve1000Hz() {
    const PZ80Kurven& k = pz80Kurven(PZBZugart);
    const double s = kPZ801000HzWeg - PZB1000HzWeg;
    double grenze = bremskurve(k.u1000Hz, k.a1000Hz, s, kPZ80Boden1000Hz);
    if (grenze < kPZ80Grenze1000Hz) {
        // The curve has run out: the influence is over, and 67 km/h hold for the rest of the distance.
        PZB1000HzBeeinflusst = false;
        grenze = kPZ80Grenze1000Hz;
    }
    kurvePruefen(grenze, "PZB 1000 Hz-Bremskurve: max. ");
}

void TZugSicherung::PZ80Kurve500Hz() {
    const PZ80Kurven& k = pz80Kurven(PZBZugart);
    const double s = kPZ80500HzKurvenweg - PZB500HzWeg;
    kurvePruefen(bremskurve(k.u500Hz, k.a500Hz, s, kPZ80Boden500Hz), "PZB 500 Hz-Bremskurve: max. ");
}

} // namespace tavo
