/*
 * Collects a track layout as declarations and turns it into numbered track elements, written as a
 * route file of version "2.3". A Strang is a track along a Trasse at a lateral offset; Abschnitte
 * are directed stretches of one Strang; signals, events, areas, tunnels, letters and start points
 * are attached by section and chainage. erzeugen must run after all declarations and before
 * elementBei or schreiben: it cuts each Strang at every declared chainage and into short chords,
 * builds each section's chain of elements, then resolves the declarations onto them. Only pointers
 * to Trasse objects are kept, so they must outlive the Gleisnetz.
 */
#include "Gleisnetz.h"

#include "LsDatei.h"

#include "platform/Conversions.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <stdexcept>

namespace tavo::demo {

namespace {

// Boundaries closer than this are one boundary.
constexpr double Toleranz = 0.01;

TVektor alsTVektor(Vec3 v) {
    return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}

// Union-find over element indices: elements joined here share one register.
class Gruppen {
public:
    explicit Gruppen(std::size_t n) : eltern_(n) { std::iota(eltern_.begin(), eltern_.end(), 0); }
    std::size_t wurzel(std::size_t i) {
        // Path halving: each step also points i at its grandparent, which shortens later searches.
        while (eltern_[i] != i)
            i = eltern_[i] = eltern_[eltern_[i]];
        return i;
    }
    // There is no ranking; the root of a is hung under the root of b.
    void vereinen(std::size_t a, std::size_t b) { eltern_[wurzel(a)] = wurzel(b); }

private:
    std::vector<std::size_t> eltern_;
};

} // namespace

double Strang::seite(double s) const {
    // A strang that is not verschwenkt keeps the constant offset seite0.
    if (!verschwenkt())
        return seite0;
    // A smooth S: the offset changes along a half cosine, so that both ends meet their tracks tangentially.
    const double t = std::clamp((s - s0) / (s1 - s0), 0.0, 1.0);
    // t is clamped, so the offset stays seite0 before s0 and seite1 after s1. Example: from 0 to 4
    // m, a quarter of the way gives 4 * (1 - cos(pi/4)) / 2, about 0.59 m.
    return seite0 + (seite1 - seite0) * (1 - std::cos(Pi * t)) / 2;
}

int Gleisnetz::strang(const Trasse& trasse, double s0, double s1, double seite0, double seite1, int vmax,
                      bool oberleitung) {
    // grenzen stays empty until grenzenBerechnen fills it. The returned index is the handle that
    // abschnitt takes.
    straenge_.push_back({&trasse, s0, s1, seite0, seite1, oberleitung, vmax, {}});
    return static_cast<int>(straenge_.size()) - 1;
}

int Gleisnetz::abschnitt(int strang, double von, double bis) {
    const Strang& st = straenge_.at(static_cast<std::size_t>(strang));
    // A section may pass its strang's ends by Toleranz in either order of von and bis; an empty
    // section is refused.
    if (std::min(von, bis) < st.s0 - Toleranz || std::max(von, bis) > st.s1 + Toleranz || von == bis)
        throw std::invalid_argument("Abschnitt liegt nicht auf seinem Strang");
    abschnitte_.push_back({strang, von, bis, {}});
    return static_cast<int>(abschnitte_.size()) - 1;
}

void Gleisnetz::verbinden(int von, int nach, int slot) {
    // slot is 1-based. erzeugen writes the first element of nach into nachfolger[slot - 1] of the
    // last element of von.
    verbindungen_.push_back({von, nach, slot});
}

void Gleisnetz::registerTeilen(int abschnittA, double sa, int abschnittB, double sb) {
    // The elements at sa on abschnittA and at sb on abschnittB are given one register in erzeugen.
    registerPaare_.push_back({abschnittA, sa, abschnittB, sb});
}

void Gleisnetz::weiche(int abschnitt, double von, double bis) {
    // The range is sorted because erzeugen tests element midpoints against it whatever the
    // section's direction.
    bereiche_.push_back({abschnitt, std::min(von, bis), std::max(von, bis), {}, 0, true});
}

void Gleisnetz::tunnel(double von, double bis, const Trasse& trasse) {
    // A tunnel belongs to the Trasse, so it cuts and marks every strang laid along that Trasse.
    tunnel_.push_back({&trasse, von, bis});
}

void Gleisnetz::kennung(double von, double bis, const Trasse& trasse, char buchstabe) {
    kennungen_.push_back({&trasse, von, bis, buchstabe});
}

void Gleisnetz::ereignis(int abschnitt, double s, int code) {
    // erzeugen attaches the event to the element of this section that ends at s.
    Merkmal m(abschnitt, s);
    m.ereignis = code;
    merkmale_.push_back(std::move(m));
}

Vec3 Gleisnetz::signalOrt(int abschnitt, double s, double seitenabstand) const {
    const Abschnitt& a = abschnitte_.at(static_cast<std::size_t>(abschnitt));
    const Strang& st = straenge_[static_cast<std::size_t>(a.strang)];
    // Signals stand on the right of the track, which is the lower side for rising chainage.
    return st.trasse->punkt(s, st.seite(s) - a.richtung() * seitenabstand);
}

double Gleisnetz::fahrtrichtung(int abschnitt, double s) const {
    const Abschnitt& a = abschnitte_.at(static_cast<std::size_t>(abschnitt));
    const Strang& st = straenge_[static_cast<std::size_t>(a.strang)];
    // Sections with negative richtung() face the other way, so the heading turns by pi.
    return st.trasse->richtung(s) + (a.richtung() < 0 ? Pi : 0);
}

void Gleisnetz::signal(int abschnitt, double s, std::unique_ptr<TSignal> signal, double seitenabstand) {
    signal->Position1 = alsTVektor(signalOrt(abschnitt, s, seitenabstand));
    signal->Drehung1 = {0, 0, static_cast<float>(fahrtrichtung(abschnitt, s))};
    // A plain signal has one place, so both sets of fields get the same values.
    signal->Position2 = signal->Position1;
    signal->Drehung2 = signal->Drehung1;
    Merkmal m(abschnitt, s);
    m.signal = std::move(signal);
    merkmale_.push_back(std::move(m));
}

void Gleisnetz::kombiSignal(int abschnitt, double s, std::unique_ptr<TKombiSignal> signal, Vec3 versatz2,
                            double seitenabstand) {
    const Vec3 ort = signalOrt(abschnitt, s, seitenabstand);
    signal->Position1 = alsTVektor(ort);
    signal->Drehung1 = {0, 0, static_cast<float>(fahrtrichtung(abschnitt, s))};
    // versatz2 is added in world coordinates, not turned by the heading.
    signal->Position2 = alsTVektor(ort + versatz2);
    signal->Drehung2 = signal->Drehung1;
    Merkmal m(abschnitt, s);
    m.kombi = std::move(signal);
    merkmale_.push_back(std::move(m));
}

void Gleisnetz::betriebsstelle(int abschnitt, double von, double bis, const std::string& name) {
    bereiche_.push_back({abschnitt, std::min(von, bis), std::max(von, bis), name, 0, false});
}

void Gleisnetz::hoechstgeschwindigkeit(int abschnitt, double von, double bis, int vmax) {
    // erzeugen takes the minimum with the element's own limit, so this can only lower it.
    bereiche_.push_back({abschnitt, std::min(von, bis), std::max(von, bis), {}, vmax, false});
}

void Gleisnetz::startpunkt(int id, int abschnitt, double s, const std::string& name) {
    // The start point refers to the element that begins at s in the section's direction.
    startpunkte_.push_back({id, abschnitt, s, name});
}

void Gleisnetz::standort(Vec3 ort, Vec3 drehung, const std::string& name) {
    standorte_.push_back({ort, drehung, name});
}

void Gleisnetz::grenzenBerechnen() {
    // For each strang, pflicht collects every chainage where an element must begin or end: the
    // strang's ends, the joints of its Trasse, section ends, feature positions, area ends, start
    // points and tunnel ends.
    std::vector<std::vector<double>> pflicht(straenge_.size());
    for (std::size_t i = 0; i < straenge_.size(); ++i) {
        const Strang& st = straenge_[i];
        pflicht[i] = {st.s0, st.s1};
        for (double g : st.trasse->stueckGrenzen())
            if (g > st.s0 && g < st.s1)
                pflicht[i].push_back(g);
    }
    for (const Abschnitt& a : abschnitte_) {
        pflicht[static_cast<std::size_t>(a.strang)].push_back(a.von);
        pflicht[static_cast<std::size_t>(a.strang)].push_back(a.bis);
    }
    for (const Merkmal& m : merkmale_)
        pflicht[static_cast<std::size_t>(abschnitte_[static_cast<std::size_t>(m.abschnitt)].strang)]
            .push_back(m.s);
    for (const Bereich& b : bereiche_) {
        const auto strang =
            static_cast<std::size_t>(abschnitte_[static_cast<std::size_t>(b.abschnitt)].strang);
        pflicht[strang].push_back(b.von);
        pflicht[strang].push_back(b.bis);
    }
    for (const Startpunkt& p : startpunkte_)
        pflicht[static_cast<std::size_t>(abschnitte_[static_cast<std::size_t>(p.abschnitt)].strang)]
            .push_back(p.s);
    for (const Tunnel& t : tunnel_)
        for (std::size_t i = 0; i < straenge_.size(); ++i)
            if (straenge_[i].trasse == t.trasse)
                for (double g : {t.von, t.bis})
                    if (g > straenge_[i].s0 && g < straenge_[i].s1)
                        pflicht[i].push_back(g);

    for (std::size_t i = 0; i < straenge_.size(); ++i) {
        Strang& st = straenge_[i];
        auto& p = pflicht[i];
        std::sort(p.begin(), p.end());
        // After sorting, chainages outside the strang are dropped, and so is any chainage within
        // Toleranz of the last one kept.
        std::vector<double> einmal;
        for (double g : p)
            if (g >= st.s0 && g <= st.s1 && (einmal.empty() || g - einmal.back() > Toleranz))
                einmal.push_back(g);
        // Elements are chords of the curves: short enough in curves and switch legs that the track looks
        // round and trains follow it smoothly, longer on straights.
        st.grenzen.clear();
        for (std::size_t k = 0; k + 1 < einmal.size(); ++k) {
            const double a = einmal[k], b = einmal[k + 1];
            const double mitte = (a + b) / 2;
            const double radius = std::abs(st.trasse->radius(mitte));
            // The chord length comes from the Trasse's radius at the span's middle. Example: 130 m
            // at radius 800 gives ceil(6.5) = 7 elements of 18.57 m, and a 130 m straight gives 3.
            const double hoechstens = st.verschwenkt() ? 12.0
                                      : radius == 0    ? 50.0
                                      : radius < 1000  ? 20.0
                                                       : 25.0;
            const int teile = std::max(1, static_cast<int>(std::ceil((b - a) / hoechstens - 1e-9)));
            for (int t = 0; t < teile; ++t)
                st.grenzen.push_back(a + (b - a) * t / teile);
        }
        // Each span pushed only its start, so the last boundary is added here. All sections of a
        // strang share these boundaries, so opposite sections over one stretch are cut alike.
        st.grenzen.push_back(einmal.back());
    }
}

int Gleisnetz::vmaxAus(const Strang& strang, double mitte) const {
    int vmax = strang.vmax;
    const double radius = std::abs(strang.trasse->radius(mitte));
    if (radius > 0) {
        // The usual rule of thumb for a fully canted curve, rounded down to tens.
        const int bogen = static_cast<int>(4.1 * std::sqrt(radius) / 10) * 10;
        vmax = std::min(vmax, bogen);
    }
    return vmax;
}

// Returns the index into elemente_, which is nummer - 1. Only the section's own elements are
// searched, so s must be a boundary inside it.
int Gleisnetz::elementIndex(int abschnitt, double s, bool endetBei) const {
    const Abschnitt& a = abschnitte_.at(static_cast<std::size_t>(abschnitt));
    for (int index : a.elemente) {
        const Gleiselement& e = *elemente_[static_cast<std::size_t>(index)];
        const double ziel = endetBei ? e.bis : e.von;
        if (std::abs(ziel - s) < Toleranz)
            return index;
    }
    throw std::logic_error("Kein Element endet oder beginnt bei " + std::to_string(s));
}

int Gleisnetz::elementBei(int abschnitt, double s) const {
    return elemente_[static_cast<std::size_t>(elementIndex(abschnitt, s, true))]->nummer;
}

void Gleisnetz::erzeugen() {
    grenzenBerechnen();
    elemente_.clear();

    for (std::size_t ai = 0; ai < abschnitte_.size(); ++ai) {
        Abschnitt& a = abschnitte_[ai];
        const Strang& st = straenge_[static_cast<std::size_t>(a.strang)];
        const double lo = std::min(a.von, a.bis), hi = std::max(a.von, a.bis);
        std::vector<double> g;
        // The tolerance also keeps boundaries merged slightly outside von and bis.
        for (double x : st.grenzen)
            if (x >= lo - Toleranz && x <= hi + Toleranz)
                g.push_back(x);
        // After the reversal, a section with negative richtung() has elements running toward
        // falling chainage, each with von above bis.
        if (a.richtung() < 0)
            std::reverse(g.begin(), g.end());
        for (std::size_t k = 0; k + 1 < g.size(); ++k) {
            auto e = std::make_unique<Gleiselement>();
            // Numbers start at 1 and follow creation order, so nummer is always the index plus 1.
            e->nummer = static_cast<int>(elemente_.size()) + 1;
            e->strang = a.strang;
            e->von = g[k];
            e->bis = g[k + 1];
            e->km = g[k];
            e->kmSteigend = a.richtung() > 0;
            e->anfang = st.punkt(g[k]);
            e->ende = st.punkt(g[k + 1]);
            const double mitte = (g[k] + g[k + 1]) / 2;
            // The cant is given for rising chainage; multiplying by richtung() turns it for the
            // section's direction.
            e->ueberhoehung = st.trasse->ueberhoehung(mitte) * a.richtung();
            e->vmax = vmaxAus(st, mitte);
            e->oberleitung = st.oberleitung;
            // Tunnel and letter ranges are tested on the midpoint with open bounds. Each match
            // appends, so one element can carry several letters.
            for (const Tunnel& t : tunnel_)
                if (t.trasse == st.trasse && mitte > t.von && mitte < t.bis)
                    e->buchstaben += "T";
            for (const Kennung& k : kennungen_)
                if (k.trasse == st.trasse && mitte > k.von && mitte < k.bis)
                    e->buchstaben += k.buchstabe;
            a.elemente.push_back(static_cast<int>(elemente_.size()));
            elemente_.push_back(std::move(e));
        }
        // Inside a section each element continues into the next through nachfolger[0]. The last
        // element's successors are left to verbinden.
        for (std::size_t k = 0; k + 1 < a.elemente.size(); ++k)
            elemente_[static_cast<std::size_t>(a.elemente[k])]->nachfolger[0] =
                elemente_[static_cast<std::size_t>(a.elemente[k + 1])]->nummer;
    }

    for (const Verbindung& v : verbindungen_) {
        const Abschnitt& von = abschnitte_.at(static_cast<std::size_t>(v.von));
        const Abschnitt& nach = abschnitte_.at(static_cast<std::size_t>(v.nach));
        Gleiselement& letztes = *elemente_[static_cast<std::size_t>(von.elemente.back())];
        const Gleiselement& erstes = *elemente_[static_cast<std::size_t>(nach.elemente.front())];
        // Connected sections must meet within 5 cm, otherwise erzeugen throws a logic_error.
        if (Laenge(letztes.ende - erstes.anfang) > 0.05)
            throw std::logic_error("Verbundene Abschnitte treffen sich nicht");
        letztes.nachfolger[v.slot - 1] = erstes.nummer;
    }

    for (Merkmal& m : merkmale_) {
        // A feature's signals move into the element ending at s, so merkmale_ no longer hold them.
        // A feature at the start of its section finds no such element and throws.
        Gleiselement& e = *elemente_[static_cast<std::size_t>(elementIndex(m.abschnitt, m.s, true))];
        if (m.ereignis != 0) {
            // An element holds at most one event, one signal and one combined signal; a second of
            // any kind throws.
            if (e.ereignis != 0)
                throw std::logic_error("Zwei Ereignisse auf Element " + std::to_string(e.nummer));
            e.ereignis = m.ereignis;
        }
        if (m.signal) {
            if (e.signal)
                throw std::logic_error("Zwei Signale auf Element " + std::to_string(e.nummer));
            e.signal = std::move(m.signal);
        }
        if (m.kombi) {
            if (e.kombiSignal)
                throw std::logic_error("Zwei Kombisignale auf Element " + std::to_string(e.nummer));
            e.kombiSignal = std::move(m.kombi);
        }
    }

    for (const Bereich& b : bereiche_) {
        for (int index : abschnitte_[static_cast<std::size_t>(b.abschnitt)].elemente) {
            Gleiselement& e = *elemente_[static_cast<std::size_t>(index)];
            const double mitte = (e.von + e.bis) / 2;
            // An area acts on its section's elements whose midpoint lies in the range, bounds
            // included. A later name replaces an earlier one, a vmax only lowers, and W is added
            // once.
            if (mitte < b.von || mitte > b.bis)
                continue;
            if (!b.name.empty())
                e.betriebsstelle = b.name;
            if (b.vmax > 0)
                e.vmax = std::min(e.vmax, b.vmax);
            if (b.weiche && e.buchstaben.find('W') == std::string::npos)
                e.buchstaben += "W";
        }
    }

    // Every element has a register of its own, except where one piece of track is several elements.
    Gruppen gruppen(elemente_.size());
    std::map<std::pair<int, long long>, std::size_t> proStueck;
    for (std::size_t i = 0; i < elemente_.size(); ++i) {
        const Gleiselement& e = *elemente_[i];
        // The two directions of one piece of track are one register.
        const auto schluessel = std::make_pair(e.strang, std::llround(std::min(e.von, e.bis) * 100));
        const auto [it, neu] = proStueck.emplace(schluessel, i);
        if (!neu)
            gruppen.vereinen(i, it->second);
    }
    for (const RegisterPaar& p : registerPaare_) {
        // Takes the first element of the section whose range holds s; at a boundary the earlier
        // element in section order wins.
        const auto bei = [&](int abschnitt, double s) {
            for (int index : abschnitte_.at(static_cast<std::size_t>(abschnitt)).elemente) {
                const Gleiselement& e = *elemente_[static_cast<std::size_t>(index)];
                if (s >= std::min(e.von, e.bis) - Toleranz && s <= std::max(e.von, e.bis) + Toleranz)
                    return static_cast<std::size_t>(index);
            }
            throw std::logic_error("Kein Element bei " + std::to_string(s));
        };
        gruppen.vereinen(bei(p.a, p.sa), bei(p.b, p.sb));
    }
    std::map<std::size_t, int> nummern;
    for (std::size_t i = 0; i < elemente_.size(); ++i) {
        // Registers are numbered 1, 2, … by the first element of each group in creation order, so
        // the numbers have no gaps.
        const auto [it, neu] = nummern.emplace(gruppen.wurzel(i), static_cast<int>(nummern.size()) + 1);
        elemente_[i]->registerNr = it->second;
    }

    startElemente_.clear();
    // Pairs of start id and element number, which schreiben reads in step with startpunkte_.
    for (const Startpunkt& p : startpunkte_)
        startElemente_.emplace_back(
            p.id, elemente_[static_cast<std::size_t>(elementIndex(p.abschnitt, p.s, false))]->nummer);
}

void Gleisnetz::schreiben(const std::filesystem::path& pfad, const Kopf& kopf) const {
    // Writes what erzeugen built. startElemente_ is indexed like startpunkte_, so erzeugen must
    // have run after the last startpunkt.
    std::filesystem::create_directories(pfad.parent_path());
    TextFileWriter datei(pfad);
    datei.writeLine("2.3");
    datei.writeLine(kopf.autor);
    datei.writeInt(kopf.breitengrad);
    datei.writeInt(kopf.fahrwegsuchtiefe);
    datei.writeLine("0");
    datei.writeLine("#");
    datei.writeLine("#");
    datei.writeLine("0");
    datei.writeLine(kopf.landschaftsdatei);

    for (std::size_t i = 0; i < startpunkte_.size(); ++i) {
        datei.writeInt(startElemente_[i].first);
        datei.writeInt(startElemente_[i].second);
        datei.writeLine(startpunkte_[i].name);
    }
    datei.writeLine("#");
    for (const Standort& s : standorte_) {
        for (double w : {s.ort.x, s.ort.y, s.ort.z})
            datei.writeLine(Zahl3(w));
        for (double w : {s.drehung.x, s.drehung.y, s.drehung.z})
            datei.writeLine(Zahl5(w));
        datei.writeLine(s.name);
    }
    datei.writeLine("#");

    // Each element record holds, in order: number, km, the direction sign, an empty line, the
    // event, start and end points, cant, successors, vmax twice, station name, letters, the
    // catenary flag, signal and combined signal (each or "#"), and the register.
    for (const auto& element : elemente_) {
        const Gleiselement& e = *element;
        datei.writeInt(e.nummer);
        datei.writeLine(Zahl3(e.km));
        datei.writeLine(e.kmSteigend ? "+" : "-");
        datei.writeLine("");
        datei.writeInt(e.ereignis);
        for (double w : {e.anfang.x, e.anfang.y, e.anfang.z, e.ende.x, e.ende.y, e.ende.z})
            datei.writeLine(Zahl3(w));
        datei.writeLine(Zahl5(e.ueberhoehung));
        for (int n : e.nachfolger)
            datei.writeInt(n);
        datei.writeInt(e.vmax);
        datei.writeInt(e.vmax);
        datei.writeLine(e.betriebsstelle);
        datei.writeLine(e.buchstaben);
        datei.writeLine(e.oberleitung ? "15" : "0");
        if (e.signal)
            e.signal->Schreiben(datei);
        else
            datei.writeLine("#");
        if (e.kombiSignal)
            e.kombiSignal->Schreiben(datei);
        else
            datei.writeLine("#");
        datei.writeInt(e.registerNr);
    }
    datei.commit();
}

} // namespace tavo::demo
