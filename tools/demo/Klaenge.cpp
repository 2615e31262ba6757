#include "Klaenge.h"

#include "Modelle.h"

#include "platform/WaveFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <tuple>
#include <utility>
#include <vector>

namespace tavo::demo {
namespace {

// 22050 Hz, 16-bit mono: plain enough for cab sounds and a small installation.
constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Signal = std::vector<double>;

std::size_t frames(double sekunden) {
    return static_cast<std::size_t>(std::lround(sekunden * kRate));
}

int bytes(double sekunden) {
    return static_cast<int>(frames(sekunden)) * 2;
}

double zeit(std::size_t i) {
    return double(i) / kRate;
}

// The same noise on every build.
class Rauschen {
public:
    explicit Rauschen(std::uint32_t saat) : zustand_(saat) {}
    double naechstes() {
        zustand_ = zustand_ * 1664525u + 1013904223u;
        return double(zustand_ >> 8) / double(1u << 23) - 1.0;
    }

private:
    std::uint32_t zustand_;
};

Signal rauschen(double sekunden, std::uint32_t saat) {
    Rauschen r(saat);
    Signal s(frames(sekunden));
    for (double& x : s)
        x = r.naechstes();
    return s;
}

Signal tiefpass(const Signal& s, double grenze) {
    const double a = 1 - std::exp(-2 * kPi * grenze / kRate);
    Signal aus(s.size());
    double y = 0;
    for (std::size_t i = 0; i < s.size(); ++i)
        aus[i] = y += a * (s[i] - y);
    return aus;
}

Signal hochpass(const Signal& s, double grenze) {
    Signal aus = tiefpass(s, grenze);
    for (std::size_t i = 0; i < s.size(); ++i)
        aus[i] = s[i] - aus[i];
    return aus;
}

Signal band(const Signal& s, double unten, double oben) {
    return tiefpass(hochpass(s, unten), oben);
}

// Partials whose frequency follows `frequenz(t)`: (multiple of it, amplitude). The phases run on, so a
// frequency that is a whole number of cycles over a stretch repeats seamlessly there.
Signal gleitton(double sekunden, const std::function<double(double)>& frequenz,
                std::initializer_list<std::pair<double, double>> teile) {
    Signal s(frames(sekunden));
    std::vector<double> phasen(teile.size(), 0.0);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double f = frequenz(zeit(i));
        std::size_t k = 0;
        for (const auto& [vielfaches, amplitude] : teile) {
            s[i] += amplitude * std::sin(phasen[k]);
            phasen[k] += 2 * kPi * vielfaches * f / kRate;
            ++k;
        }
    }
    return s;
}

Signal toene(double sekunden, std::initializer_list<std::pair<double, double>> teile) {
    Signal s(frames(sekunden));
    for (std::size_t i = 0; i < s.size(); ++i)
        for (const auto& [frequenz, amplitude] : teile)
            s[i] += amplitude * std::sin(2 * kPi * frequenz * zeit(i));
    return s;
}

// Odd harmonics: a buzzer's or hooter's hard tone.
Signal rechteckton(double sekunden, double frequenz) {
    return toene(sekunden,
                 {{frequenz, 1.0}, {3 * frequenz, 0.33}, {5 * frequenz, 0.2}, {7 * frequenz, 0.14}});
}

Signal saegeton(double sekunden, double frequenz, int teile) {
    Signal s(frames(sekunden));
    for (int k = 1; k <= teile; ++k) {
        const Signal t = toene(sekunden, {{k * frequenz, 1.0 / k}});
        for (std::size_t i = 0; i < s.size(); ++i)
            s[i] += t[i];
    }
    return s;
}

void skalieren(Signal& s, const std::function<double(double)>& faktor) {
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] *= faktor(zeit(i));
}

// Linear fades at both ends.
void blenden(Signal& s, double ein, double aus) {
    const double laenge = zeit(s.size());
    skalieren(s, [&](double t) {
        return std::min({1.0, ein > 0 ? t / ein : 1.0, aus > 0 ? (laenge - t) / aus : 1.0});
    });
}

void mischen(Signal& ziel, const Signal& quelle, double pegel, double ab = 0) {
    const std::size_t start = frames(ab);
    for (std::size_t i = 0; i < quelle.size() && start + i < ziel.size(); ++i)
        ziel[start + i] += pegel * quelle[i];
}

// What runs past the end comes in again at the start, so that the sound repeats without a gap.
void ringmischen(Signal& ziel, const Signal& quelle, double pegel, double ab) {
    const std::size_t start = frames(ab);
    for (std::size_t i = 0; i < quelle.size(); ++i)
        ziel[(start + i) % ziel.size()] += pegel * quelle[i];
}

// The end faded into the start over `ueberblendung` seconds and cut off there: the result repeats without
// a click.
Signal schleifbar(Signal s, double ueberblendung) {
    const std::size_t n = frames(ueberblendung);
    const std::size_t laenge = s.size() - n;
    for (std::size_t i = 0; i < n; ++i) {
        const double w = double(i) / double(n);
        s[i] = w * s[i] + (1 - w) * s[laenge + i];
    }
    s.resize(laenge);
    return s;
}

using Filter = std::function<Signal(const Signal&)>;

Filter tief(double grenze) {
    return [grenze](const Signal& s) { return tiefpass(s, grenze); };
}
Filter hoch(double grenze) {
    return [grenze](const Signal& s) { return hochpass(s, grenze); };
}
Filter bandfilter(double unten, double oben) {
    return [unten, oben](const Signal& s) { return band(s, unten, oben); };
}

// Noise through `filter`, `sekunden` long, that repeats seamlessly: filtered before it is made to loop,
// and only once the filter has settled.
Signal rauschschleife(double sekunden, std::uint32_t saat, const Filter& filter = {}) {
    Signal s = rauschen(sekunden + 0.3, saat);
    if (filter)
        s = filter(s);
    s.erase(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(frames(0.1)));
    return schleifbar(std::move(s), 0.2);
}

// A decaying stroke: a low tone and a burst of noise, for clicks, clacks and the strokes of an engine.
Signal stoss(double dauer, double ton, double rauschanteil, double abklingzeit, std::uint32_t saat) {
    Signal s = toene(dauer, {{ton, 1 - rauschanteil}});
    mischen(s, tiefpass(rauschen(dauer, saat), 4000), rauschanteil);
    skalieren(s, [&](double t) { return std::exp(-t / abklingzeit); });
    return s;
}

// Strokes at the rate `rate(t)` per second, the first at the start.
Signal takte(double sekunden, const std::function<double(double)>& rate, const Signal& schlag, bool ring) {
    Signal s(frames(sekunden));
    double phase = 1;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (phase >= 1) {
            phase -= 1;
            if (ring)
                ringmischen(s, schlag, 1, zeit(i));
            else
                mischen(s, schlag, 1, zeit(i));
        }
        phase += rate(zeit(i)) / kRate;
    }
    return s;
}

// From `von` to `bis` over [anfang, ende] of the time, constant outside.
double rampe(double t, double anfang, double ende, double von, double bis) {
    if (t <= anfang)
        return von;
    if (t >= ende)
        return bis;
    return von + (bis - von) * (t - anfang) / (ende - anfang);
}

Signal summe(std::initializer_list<std::pair<Signal, double>> teile) {
    std::size_t laenge = 0;
    for (const auto& [s, pegel] : teile)
        laenge = std::max(laenge, s.size());
    Signal aus(laenge);
    for (const auto& [s, pegel] : teile)
        mischen(aus, s, pegel);
    return aus;
}

// Attack, loop and tail of the sounds with a loop pair, in seconds.
struct Abschnitte {
    double ansatz, schleife, auslauf;
    double gesamt() const { return ansatz + schleife + auslauf; }
};
constexpr Abschnitte kHornAbschnitte{0.12, 0.5, 0.35};
constexpr Abschnitte kKompressorAbschnitte{0.4, 1.0, 0.8};
constexpr Abschnitte kFahrmotorAbschnitte{1.0, 1.0, 1.2};

// The loop pair of such a sound, in bytes.
std::pair<int, int> schleifenpaar(const Abschnitte& a) {
    return {bytes(a.ansatz), bytes(a.ansatz) + bytes(a.schleife)};
}

// The sound's level as the cab hears it: its peak scaled to `pegel`.
void pegeln(Signal& s, double pegel) {
    double spitze = 0;
    for (double x : s)
        spitze = std::max(spitze, std::abs(x));
    if (spitze > 0)
        for (double& x : s)
            x *= pegel / spitze;
}

// --- The sounds ---

Signal stand() {
    Signal s = toene(2, {{50, 0.3}, {100, 0.5}, {150, 0.15}, {200, 0.1}});
    mischen(s, rauschschleife(2, 1, tief(600)), 3);
    pegeln(s, 0.3);
    return s;
}

// Rumble and the bogies over two rail joints.
Signal fahrt() {
    Signal s = rauschschleife(2, 2, tief(250));
    pegeln(s, 1);
    mischen(s, rauschschleife(2, 3, hoch(2000)), 0.1);
    const Signal klack = stoss(0.08, 90, 0.7, 0.015, 4);
    for (double t : {0.25, 0.37, 1.25, 1.37})
        ringmischen(s, klack, 1.2, t);
    pegeln(s, 0.7);
    return s;
}

// The diesel engine at idle: firing strokes 30 times a second.
Signal leerlauf() {
    Signal s = takte(
        1, [](double) { return 30; }, stoss(0.03, 70, 0.3, 0.008, 5), true);
    mischen(s, toene(1, {{30, 0.3}, {60, 0.2}}), 1);
    mischen(s, rauschschleife(1, 6, tief(800)), 0.5);
    pegeln(s, 0.6);
    return s;
}

// The engine at top speed under load, its strokes blurred into a tone.
Signal dieselLast() {
    Signal s =
        toene(1, {{75, 0.5}, {150, 0.6}, {225, 0.4}, {300, 0.35}, {375, 0.2}, {450, 0.15}, {600, 0.1}});
    mischen(s,
            takte(
                1, [](double) { return 75; }, stoss(0.02, 120, 0.5, 0.005, 7), true),
            0.5);
    mischen(s, rauschschleife(1, 8, tief(1500)), 0.6);
    pegeln(s, 0.7);
    return s;
}

Signal turbolader() {
    Signal s = toene(1, {{1800, 0.3}, {3600, 0.08}});
    mischen(s, rauschschleife(1, 9, bandfilter(1000, 3000)), 1.5);
    pegeln(s, 0.4);
    return s;
}

Signal umrichter() {
    Signal s = toene(1, {{1100, 0.35}, {2200, 0.15}, {3300, 0.05}, {300, 0.2}});
    mischen(s, rauschschleife(1, 10, bandfilter(500, 2500)), 0.8);
    pegeln(s, 0.4);
    return s;
}

// Fans and traction motors running up, running, and running down; the fan noise repeats with the loop.
Signal fahrmotor() {
    const Abschnitte a = kFahrmotorAbschnitte;
    const double ende = a.ansatz + a.schleife;
    const auto lauf = [&](double t) {
        if (t < a.ansatz)
            return rampe(t, 0, a.ansatz, 0.25, 1);
        return rampe(t, ende, a.gesamt(), 1, 0.15);
    };
    Signal s =
        gleitton(a.gesamt(), [&](double t) { return 600 * lauf(t); }, {{1, 0.4}, {2, 0.25}, {3, 0.08}});
    const Signal luefter = rauschschleife(a.schleife, 11, bandfilter(200, 3000));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] += 1.5 * luefter[i % luefter.size()];
    skalieren(s, [&](double t) { return t < a.ansatz ? rampe(t, 0, a.ansatz, 0.1, 1) : lauf(t); });
    pegeln(s, 0.6);
    return s;
}

Signal bremsluft() {
    Signal s = rauschschleife(1, 12, hoch(1500));
    pegeln(s, 0.5);
    return s;
}

Signal bremsquietschen() {
    Signal s = toene(1, {{3100, 0.6}, {4650, 0.25}, {6200, 0.1}});
    skalieren(s, [](double t) { return 0.7 + 0.3 * std::sin(2 * kPi * 5 * t); });
    mischen(s, rauschschleife(1, 13, hoch(3000)), 0.1);
    pegeln(s, 0.4);
    return s;
}

Signal schaltwerk() {
    Signal s = stoss(0.25, 120, 0.5, 0.04, 14);
    mischen(s, stoss(0.02, 2000, 0.9, 0.003, 15), 0.8);
    pegeln(s, 0.6);
    return s;
}

Signal fahrschalter() {
    Signal s(frames(0.12));
    const Signal klick = stoss(0.05, 3000, 0.8, 0.004, 16);
    mischen(s, klick, 1, 0);
    mischen(s, klick, 0.7, 0.04);
    pegeln(s, 0.6);
    return s;
}

Signal bremsventil() {
    Signal s = stoss(0.35, 2500, 0.9, 0.004, 17);
    Signal zischen = hochpass(rauschen(0.35, 18), 2000);
    skalieren(zischen, [](double t) { return std::exp(-t / 0.1); });
    mischen(s, zischen, 0.5);
    pegeln(s, 0.5);
    return s;
}

Signal weiche() {
    Signal klack = stoss(0.3, 150, 0.8, 0.03, 19);
    Signal klingen = toene(0.3, {{1350, 1}, {2700, 0.3}});
    skalieren(klingen, [](double t) { return std::exp(-t / 0.08); });
    mischen(klack, klingen, 0.3);
    Signal s(frames(0.5));
    mischen(s, klack, 1, 0);
    mischen(s, klack, 0.8, 0.14);
    pegeln(s, 0.7);
    return s;
}

Signal kurve() {
    Signal s =
        gleitton(1, [](double t) { return 2200 + 60 * std::sin(2 * kPi * 3 * t); }, {{1, 1}, {1.5, 0.3}});
    skalieren(s, [](double t) { return 0.6 + 0.4 * std::sin(2 * kPi * 2 * t); });
    mischen(s, rauschschleife(1, 20, bandfilter(1500, 4000)), 0.3);
    pegeln(s, 0.4);
    return s;
}

// The compressor's pistons, running up to 12 strokes a second, and the release of its valve at the end.
Signal kompressor(const Abschnitte& a, bool mitAnlaufUndAuslauf) {
    const double ende = a.ansatz + a.schleife;
    const auto rate = [&](double t) {
        if (!mitAnlaufUndAuslauf)
            return 12.0;
        return t < a.ansatz ? rampe(t, 0, a.ansatz, 3, 12) : rampe(t, ende, a.gesamt(), 12, 2);
    };
    const double dauer = mitAnlaufUndAuslauf ? a.gesamt() : a.schleife;
    Signal s = takte(dauer, rate, stoss(0.06, 90, 0.6, 0.015, 21), !mitAnlaufUndAuslauf);
    mischen(s, toene(dauer, {{50, 0.2}, {100, 0.1}}), 1);
    if (mitAnlaufUndAuslauf) {
        skalieren(s, [&](double t) { return t > ende ? rampe(t, ende, a.gesamt(), 1, 0.2) : 1.0; });
        Signal ablassen = hochpass(rauschen(0.5, 22), 2500);
        blenden(ablassen, 0.02, 0.4);
        mischen(s, ablassen, 0.4, a.gesamt() - 0.5);
    }
    pegeln(s, 0.5);
    return s;
}

// A two-tone horn: 220 and 277 Hz held, or 310 and 370 Hz with attack and tail around its loop.
Signal horn() {
    Signal s = summe({{saegeton(1, 220, 6), 1}, {saegeton(1, 277, 6), 0.8}});
    pegeln(s, 0.8);
    return s;
}

Signal hornMitSchleife() {
    const Abschnitte a = kHornAbschnitte;
    const double ende = a.ansatz + a.schleife;
    const auto tonhoehe = [&](double t) {
        return t < a.ansatz ? rampe(t, 0, a.ansatz, 0.92, 1) : rampe(t, ende, a.gesamt(), 1, 0.96);
    };
    const std::initializer_list<std::pair<double, double>> teile = {{1, 1},    {2, 0.5}, {3, 0.33},
                                                                    {4, 0.25}, {5, 0.2}, {6, 0.16}};
    Signal s = summe({{gleitton(
                           a.gesamt(), [&](double t) { return 310 * tonhoehe(t); }, teile),
                       1},
                      {gleitton(
                           a.gesamt(), [&](double t) { return 370 * tonhoehe(t); }, teile),
                       0.8}});
    skalieren(s, [&](double t) {
        return t < a.ansatz ? rampe(t, 0, a.ansatz, 0, 1) : (t > ende ? std::exp(-(t - ende) / 0.08) : 1.0);
    });
    pegeln(s, 0.8);
    return s;
}

Signal sifaWarnung() {
    Signal s = rechteckton(1, 800);
    pegeln(s, 0.5);
    return s;
}

// The train protection's hooter.
Signal pzbHupe() {
    Signal s = saegeton(1, 560, 10);
    pegeln(s, 0.6);
    return s;
}

// A guard's trilling whistle, one and a half seconds: the departure procedure waits for it.
Signal abfahrpfiff() {
    Signal s = gleitton(1.5, [](double t) { return 2900 + 200 * std::sin(2 * kPi * 28 * t); }, {{1, 1}});
    skalieren(s, [](double t) { return 0.6 + 0.4 * std::sin(2 * kPi * 28 * t); });
    mischen(s, hochpass(rauschen(1.5, 23), 4000), 0.1);
    blenden(s, 0.05, 0.15);
    pegeln(s, 0.6);
    return s;
}

Signal tunnel() {
    Signal s = rauschschleife(2, 24, tief(120));
    pegeln(s, 1);
    mischen(s, rauschschleife(2, 25, tief(400)), 0.3);
    pegeln(s, 0.7);
    return s;
}

// A steel bridge: a hollow boom swelling twice a second and the clank of its joints.
Signal bruecke() {
    Signal s = rauschschleife(2, 26, tief(300));
    pegeln(s, 0.6);
    Signal droehnen = toene(2, {{85, 1}, {170, 0.3}});
    skalieren(droehnen, [](double t) { return 0.5 + 0.5 * std::sin(2 * kPi * 2 * t); });
    mischen(s, droehnen, 0.5);
    const Signal klank = stoss(0.2, 400, 0.5, 0.04, 27);
    ringmischen(s, klank, 0.6, 0.5);
    ringmischen(s, klank, 0.6, 1.5);
    pegeln(s, 0.6);
    return s;
}

Signal kennungS() {
    Signal s = rauschschleife(2, 28, bandfilter(800, 5000));
    skalieren(s, [](double t) { return 0.6 + 0.4 * std::sin(2 * kPi * t); });
    pegeln(s, 0.4);
    return s;
}

Signal afb() {
    Signal blip = toene(0.03, {{2000, 1}});
    blenden(blip, 0.003, 0.01);
    Signal s(frames(0.15));
    mischen(s, blip, 1, 0);
    mischen(s, blip, 1, 0.07);
    pegeln(s, 0.4);
    return s;
}

// Two tones by turns, played once at a time: it alternates with the warning tone of what braked.
Signal zwangsbremsung() {
    Signal s(frames(1));
    for (int i = 0; i < 4; ++i) {
        Signal ton = rechteckton(0.25, i % 2 == 0 ? 660 : 440);
        blenden(ton, 0.005, 0.005);
        mischen(s, ton, 1, 0.25 * i);
    }
    pegeln(s, 0.6);
    return s;
}

// The starter's whine, then the engine catching and running up to its idle.
Signal motorstart() {
    Signal anlasser = summe({{saegeton(0.8, 220, 4), 1}, {band(rauschen(0.8, 29), 500, 3000), 0.5}});
    skalieren(anlasser, [](double t) { return rampe(t, 0, 0.1, 0, 1) * rampe(t, 0.6, 0.8, 1, 0); });
    Signal s(frames(2));
    mischen(s, anlasser, 0.5);
    Signal zuenden = takte(
        1.5, [](double t) { return rampe(t, 0, 1.2, 4, 30); }, stoss(0.05, 70, 0.4, 0.012, 30), false);
    skalieren(zuenden, [](double t) { return rampe(t, 0, 0.5, 0.3, 1); });
    mischen(s, zuenden, 1, 0.5);
    pegeln(s, 0.7);
    return s;
}

Signal motorstopp() {
    Signal s = takte(
        1.5, [](double t) { return rampe(t, 0, 1.2, 30, 3); }, stoss(0.05, 70, 0.4, 0.012, 31), false);
    skalieren(s, [](double t) { return rampe(t, 0, 1.5, 1, 0.2); });
    mischen(s, stoss(0.2, 50, 0.5, 0.05, 32), 0.8, 1.25);
    pegeln(s, 0.7);
    return s;
}

Signal hauptschalter() {
    Signal s = stoss(0.45, 60, 0.9, 0.03, 33);
    mischen(s, stoss(0.02, 2500, 0.9, 0.003, 34), 0.6);
    Signal brummen = toene(0.45, {{100, 1}, {200, 0.3}});
    skalieren(brummen, [](double t) { return rampe(t, 0.05, 0.3, 0, 0.3) * rampe(t, 0.3, 0.45, 1, 0); });
    mischen(s, brummen, 1);
    pegeln(s, 0.7);
    return s;
}

Signal lzbWarnung() {
    Signal s = toene(1, {{1000, 0.5}, {2000, 0.1}});
    pegeln(s, 0.5);
    return s;
}

// A bell struck once a second, ringing on into the next stroke.
Signal glocke() {
    Signal s(frames(1));
    for (const auto& [frequenz, amplitude, abklingzeit] :
         {std::tuple{700.0, 1.0, 0.6}, std::tuple{1932.0, 0.6, 0.3}, std::tuple{3780.0, 0.35, 0.15},
          std::tuple{6251.0, 0.2, 0.08}}) {
        Signal teil = toene(2, {{frequenz, amplitude}});
        // Captured by value: C++20 compilers before clang 16 refuse capturing a structured binding.
        skalieren(teil, [abklingzeit = abklingzeit](double t) { return std::exp(-t / abklingzeit); });
        ringmischen(s, teil, 1, 0);
    }
    pegeln(s, 0.6);
    return s;
}

Signal schleudern() {
    Signal s = toene(1, {{1400, 0.5}, {2800, 0.2}});
    skalieren(s, [](double t) { return 0.7 + 0.3 * std::sin(2 * kPi * 7 * t); });
    mischen(s, rauschschleife(1, 35, bandfilter(300, 2000)), 0.6);
    pegeln(s, 0.5);
    return s;
}

Signal sifaZwangsbremsung() {
    Signal s(frames(1));
    for (int i = 0; i < 8; ++i)
        mischen(s, rechteckton(0.125, i % 2 == 0 ? 1200 : 900), 1, 0.125 * i);
    pegeln(s, 0.6);
    return s;
}

// Warning beeps, the doors sliding and their thump: its length is the time the doors take to close.
Signal tueren(double dauer, double piepton, int pieptoene) {
    Signal s(frames(dauer));
    for (int i = 0; i < pieptoene; ++i) {
        Signal piep = toene(0.25, {{piepton, 1}, {1.5 * piepton, 0.4}});
        blenden(piep, 0.01, 0.02);
        mischen(s, piep, 0.5, 0.4 * i);
    }
    Signal gleiten = band(rauschen(1.0, 36), 300, 3000);
    blenden(gleiten, 0.2, 0.3);
    mischen(s, gleiten, 0.3, dauer - 1.3);
    mischen(s, stoss(0.2, 80, 0.6, 0.03, 37), 1, dauer - 0.25);
    pegeln(s, 0.6);
    return s;
}

// --- The files ---

std::string datei(const char* name) {
    return std::string("Loks\\Demo\\Sounds\\") + name + ".wav";
}

struct Klang {
    std::string datei;
    std::function<Signal()> erzeugen;
};

std::vector<Klang> alleKlaenge() {
    return {
        {datei("Stand"), stand},
        {datei("Fahrt"), fahrt},
        {datei("Leerlauf"), leerlauf},
        {datei("DieselLast"), dieselLast},
        {datei("Turbolader"), turbolader},
        {datei("Umrichter"), umrichter},
        {datei("Fahrmotor"), fahrmotor},
        {datei("Bremsluft"), bremsluft},
        {datei("Bremsquietschen"), bremsquietschen},
        {datei("Schaltwerk"), schaltwerk},
        {datei("Fahrschalter"), fahrschalter},
        {datei("Bremsventil"), bremsventil},
        {datei("Weiche"), weiche},
        {datei("Kurve"), kurve},
        {datei("Kompressor"), [] { return kompressor(kKompressorAbschnitte, false); }},
        {datei("KompressorSchleife"), [] { return kompressor(kKompressorAbschnitte, true); }},
        {datei("Horn"), horn},
        {datei("HornSchleife"), hornMitSchleife},
        {datei("SifaWarnung"), sifaWarnung},
        {datei("PZBHupe"), pzbHupe},
        {datei("Abfahrpfiff"), abfahrpfiff},
        {datei("Tunnel"), tunnel},
        {datei("Bruecke"), bruecke},
        {datei("KennungS"), kennungS},
        {datei("AFB"), afb},
        {datei("Zwangsbremsung"), zwangsbremsung},
        {datei("Motorstart"), motorstart},
        {datei("Motorstopp"), motorstopp},
        {datei("Hauptschalter"), hauptschalter},
        {datei("LZBWarnung"), lzbWarnung},
        {datei("Glocke"), glocke},
        {datei("Schleudern"), schleudern},
        {datei("SifaZwangsbremsung"), sifaZwangsbremsung},
        {datei("Tueren"), [] { return tueren(2.5, 1000, 3); }},
        {Klangdateien::TB0, [] { return tueren(3.0, 1400, 4); }},
        {Klangdateien::PZB, lzbWarnung},
    };
}

// The slots both sets share.
Klangsatz gemeinsam() {
    Klangsatz k;
    const auto setzen = [&](int slot, const char* name) { k.dateien[std::size_t(slot - 1)] = datei(name); };
    setzen(1, "Stand");
    setzen(2, "Fahrt");
    setzen(6, "Bremsluft");
    setzen(7, "Bremsquietschen");
    setzen(8, "Schaltwerk");
    setzen(9, "Fahrschalter");
    setzen(10, "Bremsventil");
    setzen(11, "Weiche");
    setzen(12, "Kurve");
    setzen(15, "SifaWarnung");
    setzen(16, "PZBHupe");
    setzen(17, "Abfahrpfiff");
    setzen(18, "Tunnel");
    setzen(19, "Bruecke");
    setzen(20, "KennungS");
    setzen(21, "AFB");
    setzen(25, "Hauptschalter");
    setzen(26, "LZBWarnung");
    setzen(27, "Glocke");
    setzen(28, "Schleudern");
    setzen(30, "Tueren");
    return k;
}

} // namespace

// The diesel's engine sounds, a held horn, the compressor with its loop pair, and the forced-braking tone
// that alternates with the warning tones; no vigilance braking tone of its own.
Klangsatz DieselKlaenge() {
    Klangsatz k = gemeinsam();
    k.dateien[3 - 1] = datei("Leerlauf");
    k.dateien[4 - 1] = datei("DieselLast");
    k.dateien[5 - 1] = datei("Turbolader");
    k.dateien[13 - 1] = datei("KompressorSchleife");
    k.dateien[14 - 1] = datei("Horn");
    k.dateien[22 - 1] = datei("Zwangsbremsung");
    k.dateien[23 - 1] = datei("Motorstart");
    k.dateien[24 - 1] = datei("Motorstopp");
    const auto [anfang, ende] = schleifenpaar(kKompressorAbschnitte);
    k.schleifen[2] = anfang;
    k.schleifen[3] = ende;
    return k;
}

// The electric's fans and traction motors and its horn with loop pairs, a plain compressor and the
// vigilance device's own braking tone; no engine to start.
Klangsatz ElektroKlaenge() {
    Klangsatz k = gemeinsam();
    k.dateien[4 - 1] = datei("Fahrmotor");
    k.dateien[5 - 1] = datei("Umrichter");
    k.dateien[13 - 1] = datei("Kompressor");
    k.dateien[14 - 1] = datei("HornSchleife");
    k.dateien[29 - 1] = datei("SifaZwangsbremsung");
    const auto [hornAnfang, hornEnde] = schleifenpaar(kHornAbschnitte);
    const auto [motorAnfang, motorEnde] = schleifenpaar(kFahrmotorAbschnitte);
    k.schleifen[0] = hornAnfang;
    k.schleifen[1] = hornEnde;
    k.schleifen[4] = motorAnfang;
    k.schleifen[5] = motorEnde;
    return k;
}

void KlaengeSchreiben(const std::filesystem::path& programm) {
    for (const Klang& klang : alleKlaenge()) {
        const Signal signal = klang.erzeugen();
        WaveSound wave;
        wave.format = {kRate, 1, 16};
        wave.samples.reserve(signal.size() * 2);
        for (double x : signal) {
            const auto wert = static_cast<std::int16_t>(std::lround(std::clamp(x, -1.0, 1.0) * 32767));
            wave.samples.push_back(static_cast<std::uint8_t>(wert & 0xFF));
            wave.samples.push_back(static_cast<std::uint8_t>((wert >> 8) & 0xFF));
        }
        const std::filesystem::path pfad = Pfad(programm, klang.datei);
        std::filesystem::create_directories(pfad.parent_path());
        writeWaveFile(pfad, wave);
    }
}

} // namespace tavo::demo
