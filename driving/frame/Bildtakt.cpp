#include "driving/frame/Bildtakt.h"

#include "platform/Conversions.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tavo {
namespace {

constexpr double kKurzschrittLuecke = 400; // ms of frame gap that starts a short-step phase
constexpr double kKurzschrittDauer = 3000; // ms the phase lasts
constexpr int kHoechsterKurzschritt = 100; // ms
constexpr int kSchrittOhneMessung = 500;   // ms while the frame rate is not measured yet
constexpr double kZeitsprungZiel = 500;    // ms of simulated time per frame of a jump
constexpr int kHoechsterZeitsprungFaktor = 1000;
constexpr float kFreieStrecke = 200; // m to a stop target that no longer holds a jump

int ganzzahl(double wert, int sonst) {
    const auto gerundet = GanzzahlRunden(wert);
    if (!gerundet || *gerundet > std::numeric_limits<int>::max() ||
        *gerundet < std::numeric_limits<int>::min())
        return sonst;
    return static_cast<int>(*gerundet);
}

} // namespace

std::optional<std::int64_t> GanzzahlRunden(double wert) {
    // 2^62 keeps every conversion below exact and far from overflow.
    if (!std::isfinite(wert) || std::abs(wert) > 4.6e18)
        return std::nullopt;
    // nearbyint follows the rounding mode, which the program leaves at its default, to nearest even.
    return static_cast<std::int64_t>(std::nearbyint(wert));
}

Schrittwahl SchrittweiteWaehlen(double jetzt, double letztesBildende, double kurzschrittBeginn,
                                const Schrittvorgabe& vorgabe) {
    Schrittwahl wahl;
    const double luecke = jetzt - letztesBildende;
    wahl.kurzschrittBeginn = jetzt - kurzschrittBeginn > kKurzschrittDauer ? 0 : kurzschrittBeginn;
    if (luecke > kKurzschrittLuecke && wahl.kurzschrittBeginn == 0)
        wahl.kurzschrittBeginn = jetzt;

    if (vorgabe.hoechsteBildrate) {
        if (wahl.kurzschrittBeginn != 0)
            wahl.schrittweite = std::clamp(luecke, 0.0, double(kHoechsterKurzschritt));
        else if (vorgabe.gemesseneBildrate > 0)
            wahl.schrittweite = 1000.0 / vorgabe.gemesseneBildrate;
        else
            wahl.schrittweite = kSchrittOhneMessung;
        wahl.intervall = 0;
    } else {
        // The timer holds the frames to its whole milliseconds.
        wahl.intervall = ganzzahl(1000.0 / std::clamp(vorgabe.festeBildrate, 1, 35), 100);
        wahl.schrittweite = wahl.intervall;
    }
    return wahl;
}

Zeitfaktor ZeitfaktorAnwenden(double schrittweite, bool zeitsprung, bool zeitraffer, int zeitrafferRegler) {
    Zeitfaktor ergebnis;
    if (zeitsprung) {
        // A frame too short to measure gets the highest factor: nothing is drawn during a jump, so its
        // frames are at their shortest exactly when it runs.
        ergebnis.faktor =
            schrittweite > 0
                ? std::clamp(ganzzahl(kZeitsprungZiel / schrittweite, kHoechsterZeitsprungFaktor), 1,
                             kHoechsterZeitsprungFaktor)
                : kHoechsterZeitsprungFaktor;
    } else if (zeitraffer) {
        ergebnis.faktor = std::clamp(zeitrafferRegler, 1, 25);
    }
    // Rounded only once scaled: a frame of 0.3 ms under a factor of 1000 is a step of 300 ms, where the
    // step rounded first would be 0 ms and the factor would have nothing to scale.
    ergebnis.schrittweite = std::max(1, ganzzahl(schrittweite * ergebnis.faktor, 1));
    // The surplus of the step over the frame's real length: for a step that is exactly the factor times
    // the frame, (1 - 1 / factor) times the step.
    if (zeitsprung || zeitraffer)
        ergebnis.zeitversatzMinderung = ergebnis.schrittweite - schrittweite;
    return ergebnis;
}

bool ZeitsprungEndet(const ZeitsprungLage& lage) {
    if (lage.aktFahrplanZeile < 0)
        return false;
    if (lage.geschwindigkeit != 0)
        return true;
    const bool nichtGehalten =
        !lage.planhaltAktiv || (lage.tuerzustand >= TTuerzustand::SchliessenAngekuendigt &&
                                lage.tuerzustand <= TTuerzustand::Abfahrbereit);
    const bool zielLaesstFahren = lage.zielgeschwindigkeit > 0 || lage.zielgeschwindigkeit == -1 ||
                                  (lage.zielgeschwindigkeit == 0 && lage.zielabstand > kFreieStrecke);
    return nichtGehalten && zielLaesstFahren;
}

bool ZugFaellig(bool aufgegleist, TDateTime ersteAnkunft, TDateTime simulationszeit) {
    return !aufgegleist && ersteAnkunft < simulationszeit;
}

std::optional<std::int64_t> SimulierteMillisekunden(TDateTime simulationszeit) {
    return GanzzahlRunden(simulationszeit * kMillisecondsPerDay);
}

bool BlinktaktAn(std::int64_t simulierteMs) {
    // Simulated times lie after 1899, so the remainder is never negative.
    return simulierteMs % 1000 < 500;
}

bool BlinkflaecheSichtbar(std::int64_t simulierteMs, float periodeSekunden) {
    const auto periode = GanzzahlRunden(static_cast<double>(periodeSekunden) * 1000);
    const auto haelfte = GanzzahlRunden(static_cast<double>(periodeSekunden) * 500);
    if (!periode || !haelfte || *periode <= 0)
        return true;
    const std::int64_t rest = ((simulierteMs % *periode) + *periode) % *periode;
    return rest < *haelfte;
}

std::string BildratenText(int schrittweite, int faktor, bool zeitraffer, char dezimaltrenner) {
    const double rate = 1000.0 / std::max(1, schrittweite) * faktor;
    std::string text = FloatToStrF(rate, FloatFormat::Fixed, 15, 1, dezimaltrenner) + " Bilder/sec";
    if (zeitraffer)
        text = "(" + std::to_string(faktor) + "x) " + text;
    return text;
}

} // namespace tavo
