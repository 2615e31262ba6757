// A train's tracked points on the track: moving a point along the path that trains follow, with what
// happens where it passes the end of an element (the events of the element, the signal passed, the
// route limit, the distance kept in the settings), and the derailment test.

#include "model/train/Zug.h"

#include "model/common/Schleifenwaechter.h"
#include "model/common/StrdOperationen.h"
#include "model/route/Ereigniscodes.h"
#include "model/route/StreckenNetz.h"
#include "model/train/Simulation.h"
#include "platform/Conversions.h"
#include "platform/SettingsStore.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tavo {

namespace {

// Signals and simple signals that give the speed for the train behind them.

// Moves one coordinate toward its target by the fraction Schritt / Rest of the way.
void Annaehern(float& x, float Ziel, double Rest, double Schritt) {
    x = static_cast<float>(x + (double(Ziel) - x) * Schritt / Rest);
}

// Track elements are chords of the curves they make up; on an element that turns into its successor, a
// point at distance d from the element's start is set sideways onto the circular arc through the
// element's ends, keeping its height. Elements of very different lengths and nearly straight joins stay
// as they are.
void KurveAusrunden(const TStrElement& E, TVektor& Punkt, double d) {
    const TStrElement* N = E.AktNachfolger;
    if (!N)
        return;
    const double stich = E.Bogenstich(*N);
    if (std::isnan(stich))
        return;
    const double lE = E.Laenge;
    const double seitlich = std::sin(d / lE * std::numbers::pi) * stich;
    float richtung = 0;
    const TVektor aufBogen = PunktNebenStrecke(E.Anfang, E.Ende, static_cast<float>(lE - d),
                                               static_cast<float>(seitlich), richtung);
    Punkt.x = aufBogen.x;
    Punkt.y = aufBogen.y;
}

bool hatNamen(const std::string& name) {
    return !name.empty() && name != "#";
}

// The UTC minute of the hour, 0 to 59.
int utcMinute() {
    const std::int64_t millisekunden = Round(NowUtc() * kMillisecondsPerDay);
    return static_cast<int>(millisekunden / 60000 % 60);
}

} // namespace

void TZug::PunktVerschieben(TStrElement*& Element, TVektor& Position, float Strecke, bool Kopfereignisse,
                            bool Schlussereignisse, bool Weichenzaehlung) {
    // A distance that is no number, is infinite or points backwards moves nothing: it would run the point
    // to the end of the line, or round a loop of the track for ever.
    if (!Element || !(Strecke > 0) || !std::isfinite(Strecke))
        return;
    double rest = Strecke;
    // Elements of no length bring the point no further; a loop of nothing but them must end.
    Schleifenwaechter<TStrElement> ohneFortschritt;
    for (;;) {
        TStrElement& e = *Element;
        const double d = Abstand(Position, e.Ende);
        if (d > rest) {
            Annaehern(Position.x, e.Ende.x, d, rest);
            Annaehern(Position.y, e.Ende.y, d, rest);
            Annaehern(Position.z, e.Ende.z, d, rest);
            if (Simulation().KurvenAusgerundet)
                KurveAusrunden(e, Position, Abstand(Position, e.Anfang));
            return;
        }

        // The distance is kept once per element the train's head passes, not for every point of the
        // train.
        if (Kopfereignisse && !Lok->Bedienung.Autopilot)
            GefahreneMeterSpeichern();
        Position = e.Ende;
        TStrElement* naechstes = e.AktNachfolger;
        if (!naechstes) {
            Unfall("Strecke zu Ende!");
            return;
        }
        if (Kopfereignisse)
            KopfereignisseAusloesen(e);
        if (Schlussereignisse)
            SchlussereignisseAusloesen(e);
        rest -= d;

        // The speed diagram gets a clean step where the train's head passes a change of the limit.
        const bool grenzwechsel = Kopfereignisse && e.Vmax != naechstes->Vmax;
        if (grenzwechsel)
            FahrtenschreiberEintrag("", "", -1, TFahrtenschreiberArt::Positionszeile);
        if (Weichenzaehlung && e.Weiche)
            ++Bewegung.Weichenueberfahrten;
        Element = naechstes;
        if (grenzwechsel)
            FahrtenschreiberEintrag("", "", -1, TFahrtenschreiberArt::Positionszeile);

        if (d > 0)
            ohneFortschritt = {};
        else if (ohneFortschritt.schonBesucht(Element))
            return;
    }
}

void TZug::KopfereignisseAusloesen(TStrElement& e) {
    EreignisseVersenden(true, e);
    TZugBewegung& b = Bewegung;
    if (hatNamen(e.Betriebsstelle))
        b.LetzterOrtsname = e.Betriebsstelle;
    if (e.HatHauptsignal()) {
        const std::int32_t gezeigt = e.KombiSignal->AktGeschw;
        b.SignalGeschwindigkeitGilt = gezeigt >= 0;
        if (gezeigt >= 0)
            b.SignalGeschwindigkeit = gezeigt;
        // A train being put on the track has not run past the signal.
        if (gezeigt == 0 && !Fahrweg.Aufgleisend)
            FahrtenschreiberEintrag("", "Haltsignal überfahren", -1,
                                    TFahrtenschreiberArt::HaltsignalUeberfahren);
        b.NaechstesSignalName.clear();
    }
    if (e.HatVorsignal()) {
        std::string gleis;
        std::string blockname;
        if (e.AktNachfolger)
            NaechstesHauptsignalName(*e.AktNachfolger, gleis, blockname);
        b.NaechstesSignalName = AnzeigeText(blockname);
        HaltepunktSuchen();
    }
    if (e.Signal && e.Signal->Ereignis == ereignis::Signalgeschwindigkeit && e.Signal->Wert2 > 0) {
        b.SignalGeschwindigkeitGilt = true;
        b.SignalGeschwindigkeit = e.Signal->Wert2;
    }
    StreckenVmaxSetzen();
}

void TZug::SchlussereignisseAusloesen(TStrElement& e) {
    EreignisseVersenden(false, e);
    // Routes before version "2" put their main signals back to stop behind the train and release the
    // route there.
    if (e.HatHauptsignal() && Simulation().Streckenversion < "2") {
        e.KombiSignal->Stellen(-1);
        FahrstrasseHintenAufloesen();
    }
    StreckenVmaxSetzen();
}

void TZug::EreignisseVersenden(bool Kopf, const TStrElement& e) {
    StreckenEreignis(Kopf, static_cast<std::uint16_t>(e.Ereignis));
    if (e.Signal)
        StreckenEreignis(Kopf, static_cast<std::uint16_t>(e.Signal->Ereignis));
    if (e.KombiSignal) {
        StreckenEreignis(Kopf, static_cast<std::uint16_t>(e.KombiSignal->Ereignis));
        StreckenEreignis(Kopf, static_cast<std::uint16_t>(e.KombiSignal->Ereignis2));
    }
}

void TZug::StreckenVmaxSetzen() {
    const TStrElement* vorn = ElementVorn;
    const TStrElement* hinten = ElementHinten;
    if (!vorn && !hinten)
        return;
    const std::int32_t grenze =
        vorn && hinten ? std::min(vorn->Vmax, hinten->Vmax) : (vorn ? vorn : hinten)->Vmax;
    Bewegung.StreckenVmax = grenze + Sicherung.ZUBZuschlag;
}

bool TZug::EntgleisungPruefen(float Grenze) const {
    const double kmh = Bewegung.Geschwindigkeit * 3.6;
    const double grundschwelle = (Grenze + 15.0) * 1.4;
    // Curvature lowers the threshold by at most 35 km/h below its value on straight track; slower trains
    // need not read the clock.
    if (!(kmh > grundschwelle - 20))
        return false;
    // How much it lowers it changes with the minute of the hour.
    const double kruemmung = std::abs(double(Lok->Bogenkruemmung));
    return kmh > std::max(15 - 150 * kruemmung * (utcMinute() + 25), -20.0) + grundschwelle;
}

void TZug::GefahreneMeterSpeichern() const {
    settingsStore().writeStringIfKeyExists(
        "Software\\Tavo\\Tavo", "gefahrene_m",
        FloatToStrF(Bewegung.GefahreneMeter, FloatFormat::Fixed, 7, 2, Simulation().Dezimaltrenner));
}

} // namespace tavo
