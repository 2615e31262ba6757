/*
 * Computes a train's running time between two elements by a recursive walk in which each element
 * is run at the speed and elapsed time the previous one left. The first arrival at the target
 * records speed and times and stops every further descent. FahrzeitBerechnen builds a fresh
 * calculation per call, so the visited set and the one-time warning never carry over between
 * calls. FahrzeitBremsweg supplies the time lost wherever a lower limit forces braking.
 */
#include "ZugFahrzeit.h"

#include "model/route/Ereigniscodes.h"
#include "model/route/StreckenNetz.h"
#include "model/route/Streckensuche.h"
#include "model/train/Zug.h"
#include "platform/UserDialogs.h"

#include <algorithm>
#include <unordered_set>

namespace tavo {

namespace {

constexpr float g = 9.81f;
// Below this the model's time over an element would grow without bound: a train starting or restarting
// after a reversal is counted at walking pace.
constexpr float kMindestgeschwindigkeit = 4; // m/s

class Fahrzeitrechnung {
public:
    Fahrzeitrechnung(const TZug& zug, const TStrListe& strecke, const TStrElement* bis)
        : zug_(zug), strecke_(strecke), bis_(bis) {}

    // Speed and time are passed by value, so each branch of the walk runs on from its own
    // predecessor's state.
    void fahren(const TStrElement& E, std::int32_t tiefe, float v, double zeit) {
        v = std::max(v, kMindestgeschwindigkeit);
        const double dt = E.Laenge / v;
        // Limits are in km/h and converted to m/s; on a derailment element the event code itself
        // serves as the limit.
        float grenze = std::min(zug_.Vmax, E.Vmax) / 3.6f;
        if (ereignis::Entgleisung.enthaelt(E.Ereignis))
            grenze = std::min(E.Ereignis / 3.6f, grenze);
        zeit += dt;
        // Entering faster than the limit costs the braking loss here; the speed is then cut to the
        // limit below.
        if (v > grenze)
            zeit += FahrzeitBremsweg(zug_, v, grenze);
        // Traction is capped by adhesion and, above 1 m/s, by power over speed; gradient, drag and
        // rolling resistance are subtracted, then one Euler step over dt.
        if (v < grenze && zug_.Masse > 0) {
            const float haftung = zug_.Reibungsmasse * g * 0.4f * zug_.Lok->Haftwert;
            float F = v > 1 ? std::min(haftung, zug_.Leistung / v) : haftung;
            if (E.Laenge != 0)
                F -= (E.Ende.z - E.Anfang.z) / E.Laenge * g * zug_.Masse;
            F -= v * v * zug_.Widerstandsflaeche * 0.625f;
            F -= zug_.Masse * g * 0.002f;
            v += static_cast<float>(F / zug_.Masse * dt);
            if (v < 0) {
                // One warning per calculation: a long climb would otherwise ask for a click per element.
                if (!zuSchwerGemeldet_)
                    meldung("Ihr Zug ist für die Steigungen der Strecke zu schwer.", MessageIcon::Warning);
                zuSchwerGemeldet_ = true;
                v = 0;
            }
        }
        v = std::min(v, grenze);
        if (&E == bis_) {
            gefunden = true;
            ergebnis.Endgeschwindigkeit = v;
            ergebnis.ZeitDurchfahrt = zeit;
            ergebnis.ZeitHalt = zeit + FahrzeitBremsweg(zug_, v, 0);
        }
        ++tiefe;
        // An element is extended only once per calculation, so loops end; the target test above
        // still runs for repeated visits.
        if (tiefe > kMaximaleTiefe || gefunden || !besucht_.insert(&E).second)
            return;
        for (const TStrElement* nachfolger : {E.Nachfolger1, E.Nachfolger2, E.Nachfolger3})
            if (nachfolger && !gefunden)
                fahren(*nachfolger, tiefe, v, zeit);
        // Only while nothing was found: a target just behind the reversal must not overwrite the first hit.
        if (!gefunden &&
            (E.Ereignis == ereignis::Wendepunkt || E.Ereignis == ereignis::WendepunktAndererBlock))
            if (const TStrElement* gegen = strecke_.GegenrichtungSuchen(E))
                fahren(*gegen, tiefe, 0, zeit);
    }

    bool gefunden = false;
    TFahrzeit ergebnis;

private:
    const TZug& zug_;
    const TStrListe& strecke_;
    const TStrElement* bis_;
    std::unordered_set<const TStrElement*> besucht_;
    bool zuSchwerGemeldet_ = false;
};

} // namespace

float FahrzeitBremsweg(const TZug& Zug, float v, float vZiel) {
    if (Zug.Masse <= 0)
        return 0;
    const float a =
        -0.8f * std::min((Zug.Bremse1.Bremsgewicht + Zug.Bremse2.Bremsgewicht) * g / 15 / Zug.Masse, 0.5f);
    if (a == 0)
        return 0;
    // Example: v 20, vZiel 0, a -0.4 gives t 50 s over 500 m; running on at 20 m/s takes 25 s, so
    // 25 s are lost.
    const float t = (vZiel - v) / a;
    return v != 0 ? t - (v * t + a / 2 * t * t) / v : t;
}

bool FahrzeitBerechnen(const TZug& Zug, const TStrListe& Strecke, const TStrElement* Von,
                       const TStrElement* Bis, float Anfangsgeschwindigkeit, TFahrzeit& Ergebnis) {
    if (!Von)
        return false;
    Fahrzeitrechnung rechnung(Zug, Strecke, Bis);
    rechnung.fahren(*Von, 0, Anfangsgeschwindigkeit, 0);
    if (rechnung.gefunden)
        Ergebnis = rechnung.ergebnis;
    return rechnung.gefunden;
}

} // namespace tavo
