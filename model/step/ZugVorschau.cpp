// The look-ahead of a train: the list of targets ahead (places where the speed must be at most a given
// value), extended element by element as the train runs, counted down and dropped when passed, and the
// most restrictive target with the planned deceleration of the train's brake percentage. From it follow
// the target of cab signalling and ZUB122 and the target speed and acceleration of the autopilot.

#include "model/step/ZugVorschau.h"

#include "model/common/Schleifenwaechter.h"
#include "model/protection/ZugSicherungTypen.h"
#include "model/route/Ereigniscodes.h"
#include "model/route/StreckenNetz.h"
#include "platform/Conversions.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tavo {

namespace {

constexpr double g = 9.81;
// Every speed target is looked for this far ahead at least.
constexpr float kMindestVorschau = 400; // m
constexpr float kZUBVorschau = 2000;    // m
// A walk along the track that passes this many elements in one step runs on elements without length.
constexpr int kHoechsteElementeJeSchritt = 100000;
// Targets passed by more than this are dropped; a train standing this near a stop before continuing has
// made its stop.
constexpr double kVorbei = -50;      // m
constexpr double kHaltGemacht = 80;  // m
constexpr double kSignalNaehe = 400; // m in which a signal's aspect is followed
// The autopilot stops this far before a stop target.
constexpr double kHalteabstand = 45; // m
constexpr float kKeinAbstand = 100000;
// The cab-signalling margins: 20 and 30 km/h.
constexpr double kMarge20 = 5.5556; // m/s
constexpr double kMarge30 = 8.3333; // m/s

// Event codes are 16-bit codes without sign.
std::uint16_t code(std::int16_t ereignis) {
    return static_cast<std::uint16_t>(ereignis);
}

// The speed-dependent 2000 Hz magnets are the ones that can stop a train.
bool geschwindigkeitsabhaengig(std::uint16_t c) {
    return ereignis::Geschwindigkeitsmagnet2000Hz.enthaelt(c);
}

// The speed a speed-dependent magnet asks for, a little below the speed at which it acts.
std::int32_t magnetgeschwindigkeit(std::uint16_t c) {
    return ereignis::magnetgrenze(c) - 3;
}

bool zeigt500Hz(const TKombiSignal& k) {
    return code(k.Ereignis) == ereignis::Magnet500Hz || code(k.Ereignis2) == ereignis::Magnet500Hz;
}

bool zeigtHaltVorWeiterfahrt(const TKombiSignal& k) {
    return code(k.Ereignis) == ereignis::HaltVorWeiterfahrt ||
           code(k.Ereignis2) == ereignis::HaltVorWeiterfahrt;
}

// A target announced by a distant signal whose aspect carries a 500 Hz magnet.
bool vonVorsignalMit500Hz(const TZielEintrag& z) {
    return z.Ankuendigungselement && z.Ankuendigungselement->KombiSignal &&
           zeigt500Hz(*z.Ankuendigungselement->KombiSignal);
}

bool haltVorWeiterfahrt(const TZielEintrag& z) {
    return z.Zielelement && z.Ankuendigungselement == z.Zielelement;
}

bool hauptsignalziel(const TZielEintrag& z) {
    return z.Zielelement && !z.Ankuendigungselement;
}

// The main signal on this element shows another speed than the target expects.
bool zeigtAnders(const TStrElement* hauptsignal, std::int32_t Sollgeschwindigkeit) {
    return hauptsignal->KombiSignal && hauptsignal->KombiSignal->AktGeschw != Sollgeschwindigkeit;
}

// Braking from A to W km/h at the deceleration b (negative) takes this many metres.
double bremsweg(double W, double A, double b) {
    return (W * W - A * A) / (2 * b * 12.96);
}

// The speed a target asks for, in km/h: its own, but never above the train's top speed.
std::int32_t hoechstens(std::int32_t W, std::int32_t Vmax) {
    return std::min(W, Vmax);
}

} // namespace

void TZugVorschau::ZielEintragen(bool Wegziel, std::int32_t Geschwindigkeit, double Wert,
                                 float Ankuendigungsabstand, TStrElement* Ankuendigungselement,
                                 TStrElement* Zielelement) {
    const std::int32_t Vmax = zug_.Zugwerte().Vmax;
    std::vector<TZielEintrag>& ziele = Ziele;
    // A main signal is entered once. So is a stop before continuing: the scan rests before a main signal
    // at stop and looks at its element again in every step until it clears.
    const bool doppelt = std::any_of(ziele.begin(), ziele.end(), [&](const TZielEintrag& z) {
        if (!Ankuendigungselement && Zielelement)
            return hauptsignalziel(z) && z.Zielelement == Zielelement;
        if (Zielelement && Ankuendigungselement == Zielelement)
            return haltVorWeiterfahrt(z) && z.Zielelement == Zielelement &&
                   z.Sollgeschwindigkeit == hoechstens(Geschwindigkeit, Vmax);
        return false;
    });
    if (doppelt)
        return;
    TZielEintrag& z = ziele.emplace_back();
    z.Wegziel = Wegziel;
    z.Zielwert = Wegziel ? Wert : zug_.Jetzt() + Wert;
    z.Ankuendigungsabstand = Ankuendigungsabstand;
    z.Ankuendigungselement = Ankuendigungselement;
    z.Zielelement = Zielelement;
    z.Sollgeschwindigkeit = Geschwindigkeit == -1 ? Vmax : hoechstens(Geschwindigkeit, Vmax);
}

std::int32_t TZugVorschau::ZUBZuschlagAusCode(const TStrElement& e) const {
    if (zug_.Lok().ZUBTyp == TZUBTyp::Ohne)
        return 0;
    const std::uint16_t c = code(e.Ereignis);
    if (c == ereignis::ZUBZuschlagAufheben || c == ereignis::ZUBEnde)
        return 0;
    if (ereignis::ZUBZuschlag.enthaelt(c))
        return ereignis::zubZuschlag(c);
    return -1;
}

void TZugVorschau::VorausschauNeuStarten() {
    TStrElement* ElementVorn = zug_.Kopfelement();
    TZugVorschau& v = *this;
    v.Ziele.clear();
    v.ScanElement = ElementVorn;
    v.Scanweg = ElementVorn ? Abstand(zug_.Kopfposition(), ElementVorn->Ende) : 0;
    v.ScanZuschlag = 0;
    // A train placed on the last element of a line has its end right ahead.
    if (ElementVorn && !ElementVorn->AktNachfolger)
        ZielEintragen(true, 0, v.Scanweg, v.Scanweg, ElementVorn, nullptr);
    StreckeVorausAbtasten();
}

float TZugVorschau::Hauptsignalabstand(const TStrElement& E) const {
    // Measured from the head afresh: the scan distance is counted down step by step and drifts.
    const TStrElement* ElementVorn = zug_.Kopfelement();
    Schleifenwaechter<TStrElement> waechter;
    double d = Abstand(zug_.Kopfposition(), ElementVorn->Ende);
    for (const TStrElement* e = ElementVorn; e != &E;) {
        e = e->AktNachfolger;
        if (!e || waechter.schonBesucht(e))
            return Scanweg; // the element no longer lies on the path ahead
        d += e->Laenge;
    }
    return static_cast<float>(d);
}

void TZugVorschau::StreckeVorausAbtasten() {
    TZugVorschau& v = *this;
    const TZugSicherung& z = zug_.Sicherung();
    const TLok& Lok = zug_.Lok();
    const std::int32_t Vmax = zug_.Zugwerte().Vmax;
    const float Laenge = zug_.Zugwerte().Laenge;
    const float lzbGrenze = z.LZBEndeAbstand > 0 ? z.LZBEndeAbstand : static_cast<float>(zug_.LZBVorschau());
    const TStrElement* ElementVorn = zug_.Kopfelement();
    const bool ohneMagnete = z.ZUBAktiv || z.LZBAktiv;
    for (int elemente = 0; elemente < kHoechsteElementeJeSchritt; ++elemente) {
        // Comparisons that a distance without value (NaN) fails end the scan.
        const bool weiter = v.Scanweg < kMindestVorschau || (z.LZBAktiv && v.Scanweg < lzbGrenze) ||
                            (z.ZUBAktiv && v.Scanweg < kZUBVorschau);
        if (!weiter || !v.ScanElement || !v.ScanElement->AktNachfolger || !ElementVorn)
            return;
        TStrElement& E = *v.ScanElement;
        TStrElement& S = *E.AktNachfolger;
        float d = v.Scanweg;
        const std::int32_t Z = v.ScanZuschlag;

        if (E.HatHauptsignal()) {
            const TKombiSignal& k = *E.KombiSignal;
            d = Hauptsignalabstand(E);
            v.Scanweg = d;
            ZielEintragen(true, k.AktGeschw, d, 0, nullptr, &E);
            if (zeigtHaltVorWeiterfahrt(k))
                ZielEintragen(true, 0, d, d, &E, &E);
            if (k.AktGeschw == 0)
                return; // the scan waits before a signal at stop
        }

        if (const TSignal* s = E.Signal.get()) {
            const std::uint16_t c = code(s->Ereignis);
            if (s->Wert2 > 0) {
                if (c == ereignis::Signalgeschwindigkeit)
                    ZielEintragen(true, s->Wert2, d, d, &E, nullptr);
                else if (!z.ZUBAktiv)
                    ZielEintragen(true, s->Wert2, double(d) + 1000, d, &E, nullptr);
            }
            if (c == ereignis::HaltVorWeiterfahrt)
                ZielEintragen(true, 0, d, d, &E, &E);
            if (!ohneMagnete && geschwindigkeitsabhaengig(c))
                ZielEintragen(true, magnetgeschwindigkeit(c), d, d, &E, nullptr);
        }

        if (E.HatVorsignal()) {
            const TKombiSignal& k = *E.KombiSignal;
            TStrElement* M = E.HatHauptsignal() ? NaechstesHauptsignal(S) : NaechstesHauptsignal(E);
            const double amHauptsignal = double(d) + k.AbstandHauptsignal;
            const bool mit500Hz = zeigt500Hz(k);
            if (k.VorsignalGeschw != -1 && k.VorsignalGeschw < Vmax && !mit500Hz)
                ZielEintragen(true, k.VorsignalGeschw, amHauptsignal, d, &E, M);
            if (mit500Hz && zugsicherung::istPZB(Lok.PZBTyp) && !(Lok.PZBTyp == TPZBTyp::LZB80 && z.LZBAktiv))
                ZielEintragen(true, z.PZB500HzGrenze - 4, amHauptsignal, d, &E, M);
            if (zeigtHaltVorWeiterfahrt(k))
                ZielEintragen(true, 0, d, d, &E, &E);
            if (!ohneMagnete) {
                for (const std::uint16_t c : {code(k.Ereignis), code(k.Ereignis2)})
                    if (geschwindigkeitsabhaengig(c))
                        ZielEintragen(true, magnetgeschwindigkeit(c), d, d, &E, &E);
            }
        }

        if (!ohneMagnete && geschwindigkeitsabhaengig(code(E.Ereignis)))
            ZielEintragen(true, magnetgeschwindigkeit(code(E.Ereignis)), d, d, &E, nullptr);

        // A lower line speed holds from the start of the next element, a higher one only once the whole
        // train has left the lower.
        if (S.Vmax < E.Vmax && S.Vmax < Vmax)
            ZielEintragen(true, S.Vmax + Z, d, d, &E, nullptr);
        if (E.Vmax < S.Vmax && E.Vmax < Vmax)
            ZielEintragen(true, S.Vmax + Z, double(d) + Laenge, d, &E, nullptr);
        if (code(E.Ereignis) == ereignis::StreckengeschwindigkeitHinten)
            ZielEintragen(true, E.Vmax + Z, double(d) + Laenge, d, &E, nullptr);
        if (code(E.Ereignis) == ereignis::HaltVorWeiterfahrt)
            ZielEintragen(true, 0, d, d, &E, &E);

        v.ScanElement = &S;
        v.Scanweg = d + S.Laenge;
        if (const std::int32_t zuschlag = ZUBZuschlagAusCode(S); zuschlag != -1)
            v.ScanZuschlag = zuschlag;
        if (E.Vmax + Z != S.Vmax + v.ScanZuschlag) {
            if (const TStrElement* T = S.AktNachfolger) {
                const std::int32_t neu = T->Vmax + v.ScanZuschlag;
                if (E.Vmax + Z < S.Vmax + v.ScanZuschlag)
                    ZielEintragen(true, neu, double(v.Scanweg) + Laenge, v.Scanweg, &S, nullptr);
                else
                    ZielEintragen(true, neu, v.Scanweg, v.Scanweg, &S, nullptr);
            }
        }
        // The line ends here: the train must stand before its end, as before a signal at stop.
        if (!S.AktNachfolger)
            ZielEintragen(true, 0, v.Scanweg, v.Scanweg, &S, nullptr);
    }
}

void TZugVorschau::ZieleAltern(float Strecke) {
    std::vector<TZielEintrag>& ziele = Ziele;
    const bool lzb = zug_.Sicherung().LZBAktiv;
    const double v = zug_.Geschwindigkeit();
    bool zeitGelesen = false;
    TDateTime jetzt = 0;
    for (std::size_t i = 0; i < ziele.size(); ++i) {
        TZielEintrag& z = ziele[i];
        if (z.Verworfen)
            continue;
        if (z.Wegziel) {
            z.Zielwert -= Strecke;
            z.Ankuendigungsabstand -= Strecke;
            if (z.Zielwert < kVorbei) {
                z.Verworfen = true;
                continue;
            }
        } else {
            if (!zeitGelesen) {
                jetzt = zug_.Jetzt();
                zeitGelesen = true;
            }
            if (jetzt > z.Zielwert) {
                z.Verworfen = true;
                continue;
            }
        }
        if (haltVorWeiterfahrt(z)) {
            if (v == 0 && z.Zielwert < kHaltGemacht)
                z.Verworfen = true;
        } else if (hauptsignalziel(z)) {
            if ((z.Zielwert < kSignalNaehe || lzb) && zeigtAnders(z.Zielelement, z.Sollgeschwindigkeit))
                ZielAktualisieren(*z.Zielelement);
        } else if (z.Zielelement && z.Ankuendigungselement) {
            // The distant signal's aspect first, then the main signal's once it is near.
            const TKombiSignal* vorsignal = z.Ankuendigungselement->KombiSignal.get();
            if (vorsignal && ((z.Ankuendigungsabstand > 0 && z.Ankuendigungsabstand < kSignalNaehe) || lzb) &&
                vorsignal->VorsignalGeschw != z.Sollgeschwindigkeit)
                ZielAktualisieren(*z.Zielelement);
            if (!z.Verworfen && (z.Zielwert < kSignalNaehe || lzb) &&
                zeigtAnders(z.Zielelement, z.Sollgeschwindigkeit))
                ZielAktualisieren(*z.Zielelement);
        }
    }
    std::erase_if(ziele, [](const TZielEintrag& z) { return z.Verworfen; });
}

void TZugVorschau::ZielAktualisieren(TStrElement& Hauptsignal) {
    const std::int32_t Vmax = zug_.Zugwerte().Vmax;
    const std::int32_t a = Hauptsignal.KombiSignal->AktGeschw;
    for (TZielEintrag& z : Ziele) {
        if (z.Verworfen || z.Zielelement != &Hauptsignal)
            continue;
        if (a == -1 || a >= Vmax)
            z.Verworfen = true;
        else if (!vonVorsignalMit500Hz(z))
            z.Sollgeschwindigkeit = a; // the 500 Hz targets keep the speed of their magnet
    }
}

float TZugVorschau::Bremsverzoegerung() const {
    const std::int32_t h = zug_.Bremshundertstel();
    if (h <= 60)
        return -0.14f;
    if (h <= 70)
        return -0.20f;
    if (h <= 80)
        return -0.26f;
    if (h <= 100)
        return -0.32f;
    if (h <= 140)
        return -0.38f;
    if (h <= 160)
        return -0.44f;
    return -0.50f;
}

double TZugVorschau::BremsverzoegerungZu(const TStrElement* Ziel) const {
    double b = Bremsverzoegerung();
    if (!Ziel)
        return b;
    const TVektor& PositionVorn = zug_.Kopfposition();
    // Over no distance there is no gradient to speak of.
    const double abstand = Abstand(Ziel->Ende, PositionVorn);
    if (!(abstand > 0))
        return b;
    const double gefaelle = (double(Ziel->Ende.z) - PositionVorn.z) * 1000 / abstand;
    // A falling line weakens the brakes.
    if (gefaelle < -12)
        b = b * -12 / gefaelle;
    return b;
}

float TZugVorschau::NoetigeBeschleunigung(float Zielgeschwindigkeit, float Abstand) const {
    if (!(Abstand > 0))
        return 0;
    const double v = zug_.Geschwindigkeit();
    const double a = (double(Zielgeschwindigkeit) * Zielgeschwindigkeit - v * v) / (2.0 * Abstand);
    return static_cast<float>(std::min(a, double(zug_.MaxBeschleunigung())));
}

float TZugVorschau::Bremsvermoegen(float Steigung) const {
    const TFahrzeugBremse& Bremse1 = zug_.Bremse1();
    const double F = (double(Bremse1.Bremsgewicht) + zug_.Bremse2().Bremsgewicht) * g / 15;
    const double m = zug_.Zugwerte().Masse;
    double a0 = -zug_.MaxBeschleunigung();
    if (m > 0)
        a0 = std::max(0.8 * (-F - std::sin(std::atan(Steigung / 1000.0)) * m * g) / m, a0);
    // The cylinders fill within T seconds: 30 in G, 10 otherwise; a part of the braking distance runs
    // before the brakes act in full.
    const double T = Bremse1.Bremsstellung == kBremsstellungG ? 30 : 10;
    return static_cast<float>(a0 * ((1 - T / 30) * 0.6 + 0.4));
}

TStrElement* TZugVorschau::MassgebendesZiel() {
    TZugVorschau& vs = *this;
    const TZugSicherung& sich = zug_.Sicherung();
    const std::int32_t Vmax = zug_.Zugwerte().Vmax;
    const float Laenge = zug_.Zugwerte().Laenge;
    const std::int32_t LZBVorschau = zug_.LZBVorschau();
    const std::int32_t P = vs.LZBZielgeschwindigkeit;
    vs.Zielgeschwindigkeit = -1;
    vs.NebenzielGeschwindigkeit = -1;
    vs.LZBZielgeschwindigkeit = -1;
    vs.Zielabstand = kKeinAbstand;
    vs.NebenzielAbstand = kKeinAbstand;
    vs.Zielentfernung = kKeinAbstand;

    const std::int32_t A = zug_.ErlaubteGeschwindigkeit();
    const bool abruptHalten = zug_.AbruptHalten();
    constexpr double keiner = std::numeric_limits<double>::infinity();
    double kMass = keiner, kNeben = keiner, kLZB = keiner;
    TStrElement* ergebnis = nullptr;
    bool zeitGelesen = false;
    TDateTime jetzt = 0;

    for (const TZielEintrag& z : vs.Ziele) {
        const std::int32_t W = z.Sollgeschwindigkeit;
        if (W == A)
            continue;
        const double v = zug_.Geschwindigkeit();
        double k = 0, D = 0;
        bool nurMassgebend = false;
        if (z.Wegziel && haltVorWeiterfahrt(z)) {
            k = z.Zielwert - bremsweg(W, A, BremsverzoegerungZu(z.Zielelement));
            D = z.Zielwert;
            nurMassgebend = true;
        } else if (z.Wegziel && vonVorsignalMit500Hz(z)) {
            // Its distance counts to the magnet, which stands at the main signal's distance before it.
            D = z.Zielwert - z.Ankuendigungselement->KombiSignal->AbstandHauptsignal;
            if (!(D > 0))
                continue;
            k = W < A ? D - bremsweg(W, A, Bremsverzoegerung()) : D;
        } else if (z.Wegziel) {
            k = z.Zielwert;
            if (W < A)
                k -= bremsweg(W, A,
                              BremsverzoegerungZu(z.Zielelement ? z.Zielelement : z.Ankuendigungselement));
            D = z.Zielwert;
            if (z.Zielelement && W == 0 && z.Zielwert < 0)
                k = kKeinAbstand; // a stop signal already passed
        } else {
            if (!zeitGelesen) {
                jetzt = zug_.Jetzt();
                zeitGelesen = true;
            }
            const double t = (z.Zielwert - jetzt) * kSecondsPerDay;
            const double dv = W / 3.6 - v;
            const double a = t == 0 ? -10 : dv / t;
            D = (dv * dv / 2 + v * dv) / a;
            k = W < A ? D - bremsweg(W, A, Bremsverzoegerung()) : D;
            nurMassgebend = true;
        }
        // A time target the train already meets (no speed to change) has no distance at all.
        if (!std::isfinite(k) || !std::isfinite(D))
            continue;

        if (k < kMass) {
            kMass = k;
            vs.Zielabstand = static_cast<float>(std::max(0.0, D));
            vs.Zielgeschwindigkeit = hoechstens(W, Vmax);
            ergebnis = z.Zielelement ? z.Ankuendigungselement : nullptr;
        }
        if (!nurMassgebend && !z.Zielelement && k < kNeben) {
            kNeben = k;
            vs.NebenzielAbstand = static_cast<float>(D);
            vs.NebenzielGeschwindigkeit = hoechstens(W, Vmax);
        }
        if (!nurMassgebend && (sich.LZBEndeAbstand == 0 || sich.LZBEndeAbstand + 100 > z.Zielwert) &&
            LZBVorschau - 100 > D && k < kLZB) {
            kLZB = k;
            vs.LZBZielgeschwindigkeit = hoechstens(W, Vmax);
            double entfernung = W < A ? D : D - Laenge;
            if (entfernung < 0 && W > A)
                entfernung = double(Round(entfernung + 2000) % 100);
            vs.Zielentfernung = static_cast<float>(entfernung);
        }
        if (abruptHalten && z.Wegziel && W == 0 && z.Zielwert > 0 && z.Zielwert <= kHalteabstand &&
            zug_.Geschwindigkeit() > 0.1f)
            zug_.AbruptAnhalten();
    }

    if (vs.Zielgeschwindigkeit == 0 && vs.Zielabstand < 55 && zug_.Geschwindigkeit() == 0)
        vs.Zielabstand = 44;
    if (sich.LZBAktiv || sich.ZUBAktiv) {
        const TDateTime jetzt2 = zug_.Jetzt();
        const std::int32_t L = vs.LZBZielgeschwindigkeit;
        if (sich.LZBAktiv && L != -1 && L != P && L < A && (P == -1 || P > L))
            vs.LZBWarnFrist = jetzt2 + 1 / kSecondsPerDay;
        else if (jetzt2 > vs.LZBWarnFrist)
            vs.LZBWarnFrist = 0;
    }
    return ergebnis;
}

void TZugVorschau::LZBZiel(const TStrElement* Ankuendigung, float& AFBSoll) {
    TZugVorschau& vs = *this;
    TZugSicherung& sich = zug_.Sicherung();
    const std::int32_t Vmax = zug_.Zugwerte().Vmax;
    const bool lzb = sich.LZBAktiv;
    const bool zub = sich.ZUBAktiv;
    const double v = zug_.Geschwindigkeit();
    const double A = zug_.ErlaubteGeschwindigkeit();
    float& soll = sich.LZBSollgeschw;

    std::int32_t Vz = -1;
    double Dz = kKeinAbstand;
    if (zub) {
        Vz = vs.NebenzielGeschwindigkeit;
        Dz = vs.NebenzielAbstand;
    }
    if (lzb) {
        Vz = vs.LZBZielgeschwindigkeit;
        Dz = double(vs.Zielentfernung) - kHalteabstand;
    }
    if (Vz == 0 && Dz <= 0) {
        soll = 0;
        vs.LZBZielbeschleunigung = -5;
        return;
    }
    const double b = BremsverzoegerungZu(Ankuendigung);
    vs.LZBZielbeschleunigung = static_cast<float>(b);

    if (Vz == -1 || Vz >= A) {
        vs.LZBBremsWarnung = false;
        vs.LZBVorWarnung = false;
        const double V = std::min(A, double(Vmax));
        if (V == 0 && v > 0) {
            soll = 0;
            vs.LZBZielbeschleunigung = -10;
        } else {
            soll = static_cast<float>(V / 3.6);
            vs.LZBZielbeschleunigung = NoetigeBeschleunigung(soll, 100);
        }
        if (zub)
            soll = static_cast<float>(zug_.StreckenVmax() / 3.6);
        return;
    }

    // The deceleration needed from the allowed speed, without margin (a1) and with the warning margin (a2).
    const double W = std::min({A, double(Vmax), double(Vz)});
    const double u = (W - A) / 3.6;
    const double x = A / 3.6;
    auto noetig = [&](double du, double abstand) { return (du * du / 2 + du * x) / abstand; };
    const double a1 = Dz > kHalteabstand ? noetig(u, Dz - kHalteabstand) : -10;
    double a2 = -0.6;
    if (lzb) {
        if (Dz > kHalteabstand) {
            a2 = noetig(u - kMarge30, Dz - kHalteabstand);
            if (noetig(u - kMarge20, Dz - kHalteabstand) < b)
                AFBSoll = static_cast<float>(
                    std::min(double(AFBSoll), std::max(vs.LZBZielgeschwindigkeit / 3.6, soll - kMarge20)));
        }
    } else if (zub && Dz > 245) {
        a2 = noetig(u, Dz - 245);
    }

    const double ziel = Vz / 3.6;
    const auto warnfristSetzen = [&] { vs.LZBWarnFrist = zug_.Jetzt() + 1 / kSecondsPerDay; };
    if (a1 <= b || A - 1 > 3.6 * soll) {
        const double Dd = sich.LZBEndeAbstand > 0 ? std::min(double(sich.LZBEndeAbstand), Dz) : Dz;
        const double kurve = std::sqrt(std::max(ziel * ziel - 2 * b * Dd, 0.0));
        soll = static_cast<float>(std::min(std::max(ziel, kurve), A / 3.6));
        if (lzb) {
            vs.LZBVorWarnung = false;
            if (v > (Vz + 2) / 3.6 && a2 < b && v > soll - kMarge30 && !vs.LZBBremsWarnung) {
                warnfristSetzen();
                vs.LZBBremsWarnung = true;
            }
            if (v < ziel)
                vs.LZBBremsWarnung = false;
        } else if (zub) {
            if (3.6 * v > Vz + 2)
                vs.LZBBremsWarnung = true;
            if (v < ziel) {
                vs.LZBBremsWarnung = false;
                vs.LZBVorWarnung = false;
            }
        }
    } else {
        vs.LZBBremsWarnung = false;
        soll = static_cast<float>((zub ? zug_.StreckenVmax() : A) / 3.6);
        if (v > soll - kMarge30 || zub) {
            if (a2 >= b) {
                vs.LZBVorWarnung = false;
            } else if (!vs.LZBVorWarnung) {
                if (lzb && v > (vs.LZBZielgeschwindigkeit + 2) / 3.6 && v > soll - kMarge30) {
                    vs.LZBVorWarnung = true;
                    warnfristSetzen();
                } else if (zub && 3.6 * v > Vz + 2) {
                    vs.LZBVorWarnung = true;
                    warnfristSetzen();
                }
            }
        }
        if (v < ziel)
            vs.LZBVorWarnung = false;
    }
    vs.LZBZielbeschleunigung = NoetigeBeschleunigung(soll, 100);
}

void TZugVorschau::AutopilotZiel(float& vZ, float& aZ) {
    const TZugVorschau& vs = *this;
    TZugSicherung& sich = zug_.Sicherung();
    const std::int32_t Vmax = zug_.Zugwerte().Vmax;
    const double v = zug_.Geschwindigkeit();
    const std::int32_t A = zug_.ErlaubteGeschwindigkeit();
    const std::int32_t anzeige = sich.PZBAnzeigeGeschw;
    // The speed to run at when nothing ahead asks for less: the allowed one, and not above what the train
    // protection shows.
    const auto freieFahrt = [&] {
        double e = std::min(A, Vmax);
        if (anzeige != -1)
            e = std::min(e, double(anzeige));
        return e;
    };

    if (vs.Zielgeschwindigkeit == 0 && vs.Zielabstand <= kHalteabstand) {
        vZ = 0;
        aZ = -5;
        return;
    }
    if (zug_.PlanhaltAktiv())
        return;
    if (!zug_.ZwangsbremsungAktiv() && !sich.Ueberwachungsbremsung) {
        if (vs.Zielgeschwindigkeit == -1 && !zug_.HaltepunktBekannt()) {
            if (sich.LZBAktiv) {
                vZ = sich.LZBSollgeschw;
                aZ = vs.LZBZielbeschleunigung;
            } else if (const double V = freieFahrt(); V == 0 && v > 0) {
                aZ = -10;
                vZ = 0;
            } else {
                aZ = NoetigeBeschleunigung(static_cast<float>(V / 3.6), 100);
                vZ = static_cast<float>(V / 3.6);
            }
        } else {
            double s = 10;
            if (zug_.HaltepunktBekannt()) {
                const float abstand = zug_.HaltepunktAbstand();
                s = abstand < 0 ? -10 : NoetigeBeschleunigung(0, abstand);
            }
            double c = 10, e = A;
            if (sich.LZBAktiv) {
                c = vs.LZBZielbeschleunigung;
                e = 3.6 * sich.LZBSollgeschw;
            } else if (const std::int32_t Z = vs.Zielgeschwindigkeit; Z != -1) {
                e = std::min({A, Vmax, Z});
                if (anzeige != -1)
                    e = std::min(e, double(anzeige));
                if (vs.Zielabstand < kHalteabstand && Z == 0)
                    c = -10;
                else if (Z < 3.6 * v)
                    c = NoetigeBeschleunigung(static_cast<float>(e / 3.6),
                                              static_cast<float>(vs.Zielabstand - kHalteabstand));
                else
                    c = NoetigeBeschleunigung(static_cast<float>(e / 3.6), 100);
            }
            if (!sich.LZBAktiv)
                c = std::min(c, double(NoetigeBeschleunigung(static_cast<float>(A / 3.6), 100)));
            if (c < s) {
                aZ = static_cast<float>(c);
                vZ = static_cast<float>(e / 3.6);
            } else {
                aZ = static_cast<float>(s);
                vZ = 0;
            }

            // Brake only once the deceleration needed reaches what the brakes can give; until then run on.
            double steigung = 0;
            if (const TStrElement* scan = vs.ScanElement) {
                const double abstand = Abstand(zug_.Kopfposition(), scan->Ende);
                if (abstand > 0)
                    steigung = (double(scan->Ende.z) - zug_.Schlussposition().z) * 1000 / abstand;
            }
            if (Bremsvermoegen(static_cast<float>(steigung)) < aZ) {
                const double e2 = freieFahrt();
                aZ = NoetigeBeschleunigung(static_cast<float>(e2 / 3.6), 100);
                vZ = static_cast<float>(e2 / 3.6);
            }
        }
    }

    // The autopilot presses the release of a protection braking once the train is slow enough.
    if (zug_.ZwangsbremsungAktiv() && zug_.ZwangsbremsungArt() == TZwangsbremsungArt::Zugbeeinflussung) {
        switch (zug_.Lok().PZBTyp) {
        case TPZBTyp::IndusiH54:
        case TPZBTyp::IndusiI54:
        case TPZBTyp::IndusiI60:
        case TPZBTyp::PZ80:
            if (v == 0)
                sich.PZBFreiDruecken();
            break;
        case TPZBTyp::IndusiI60R:
        case TPZBTyp::PZB90Version15:
        case TPZBTyp::PZB90Version16:
        case TPZBTyp::PZ80R:
        case TPZBTyp::LZB80:
            if (v * 3.6 < 10)
                sich.PZBFreiDruecken();
            break;
        case TPZBTyp::Signum:
            sich.PZBWachsamDruecken();
            sich.PZBFreiDruecken();
            break;
        case TPZBTyp::Ohne:
            break;
        }
    }
}

} // namespace tavo
