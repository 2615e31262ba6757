#include "Szenerie.h"

#include "LsDatei.h"
#include "Modelle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>

namespace tavo::demo {

namespace {

constexpr std::int32_t Gras = Farbe(88, 132, 58);
constexpr std::int32_t Boeschung = Farbe(100, 142, 66);
constexpr std::int32_t Planum = Farbe(128, 118, 100);
constexpr std::int32_t Schotter = Farbe(132, 124, 114);
constexpr std::int32_t Schwellen = Farbe(82, 66, 52);
constexpr std::int32_t Schienenkopf = Farbe(175, 175, 180);
constexpr std::int32_t Schienensteg = Farbe(105, 88, 75);
constexpr std::int32_t Beton = Farbe(150, 146, 138);
constexpr std::int32_t Asphalt = Farbe(72, 72, 75);
// Inside the tunnel no daylight reaches: sooty walls, a darker vault, ballast and rails in the dark.
constexpr std::int32_t Tunnelwand = Farbe(44, 42, 39);
constexpr std::int32_t Tunneldecke = Farbe(30, 29, 28);
constexpr double Tunneldunkel = 0.4;

// The formation lies 0.65 m below the rails; ballast and sleepers fill the space between.
constexpr double Planumtiefe = 0.65;
// Slopes of embankments and cuttings: 1 in 1.5.
constexpr double Neigung = 1.5;
// The near ground is modelled along each line up to this far; beyond it a grid of squares takes over.
constexpr double Streifenbreite = 95;
constexpr double Raster = 50;
// How far a chord of the drawn line may turn in a curve, in radians: the track, seen from the cab, runs
// round (0.6 degrees), the ground beside it needs less (one degree).
constexpr double Gleiswinkel = 0.0105;
constexpr double Bodenwinkel = 0.0175;

// A colour made darker (f < 1) or lighter.
std::int32_t getoent(std::int32_t farbe, double f) {
    const auto kanal = [&](int verschiebung) {
        return std::clamp(static_cast<int>(std::lround(((farbe >> verschiebung) & 0xFF) * f)), 0, 255);
    };
    return Farbe(kanal(0), kanal(8), kanal(16));
}

// Meadows are not one green: patches some 80 m long, lighter and darker, differing from band to band.
std::int32_t fleckig(std::int32_t farbe, double s, std::size_t band) {
    static const double toene[] = {0.93, 1.0, 1.05, 0.97, 1.09, 0.9};
    const auto flecken = static_cast<std::uint32_t>(std::floor(s / 80) + 1000);
    const std::uint32_t h = (flecken * 2654435761u) ^ (static_cast<std::uint32_t>(band) * 40503u);
    return getoent(farbe, toene[(h >> 7) % 6]);
}

// A deterministic source of scatter, so that every build writes the same world.
class Streuung {
public:
    double operator()() {
        zustand_ = zustand_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(zustand_ >> 11) * 0x1.0p-53;
    }
    double zwischen(double a, double b) { return a + (b - a) * (*this)(); }

private:
    std::uint64_t zustand_ = 20240603;
};

struct Punkt2 {
    double seite, z;
    std::int32_t farbe; // of the band from this point to the next
};

struct Linie {
    const Trasse* trasse;
    const Verlauf* links;
    const Verlauf* rechts;
    double von, bis;
};

class Bauer {
public:
    Bauer(const DemoStrecke& strecke) : d_(strecke) {}

    double boden(const Trasse& t, double s, double seite) const {
        const Vec3 p = t.punkt(s, seite);
        return d_.gelaende.hoehe(p.x, p.y);
    }

    // The cross-section of the ground at chainage s: formation, slopes down or up to the ground, ground.
    std::vector<Punkt2> querschnitt(const Linie& l, double s, bool berg) const {
        const Trasse& t = *l.trasse;
        std::vector<Punkt2> p;
        if (berg) {
            for (double seite : {-Streifenbreite, -45.0, -15.0, -5.0, 5.0, 15.0, 45.0, Streifenbreite})
                p.push_back({seite, boden(t, s, seite), Gras});
            return p;
        }
        const double planum = t.hoehe(s) - Planumtiefe;
        const double links = (*l.links)(s), rechts = (*l.rechts)(s);
        const auto fuss = [&](double kante, double richtung) {
            const double w = Neigung * std::abs(boden(t, s, kante + richtung * 3) - planum) + 0.2;
            return kante + richtung * w;
        };
        const double fussL = fuss(links, -1), fussR = fuss(rechts, 1);
        p.push_back({-Streifenbreite, boden(t, s, -Streifenbreite), Gras});
        if (fussL > -44)
            p.push_back({-45, boden(t, s, -45), Gras});
        p.push_back({fussL, boden(t, s, fussL), Boeschung});
        p.push_back({links, planum, Planum});
        p.push_back({rechts, planum, Boeschung});
        p.push_back({fussR, boden(t, s, fussR), Gras});
        if (fussR < 44)
            p.push_back({45, boden(t, s, 45), Gras});
        p.push_back({Streifenbreite, boden(t, s, Streifenbreite), Gras});
        return p;
    }

    void streifen(LsDatei& ls, const Linie& l) const {
        const Trasse& t = *l.trasse;
        const bool haupt = &t == &d_.haupt;
        std::vector<double> stellen = t.teilung(l.von, l.bis, 25, Bodenwinkel);
        if (haupt) {
            stellen.push_back(d_.tunnelAnfang);
            stellen.push_back(d_.tunnelEnde);
        }
        std::sort(stellen.begin(), stellen.end());
        stellen.erase(
            std::unique(stellen.begin(), stellen.end(), [](double a, double b) { return b - a < 1; }),
            stellen.end());
        // Over the tunnel the ground is the hill; at each portal the cutting ends and the hill begins, so
        // that chainage has a section of each kind and the portal wall closes the step between them.
        std::vector<std::pair<double, bool>> schnitte;
        for (double s : stellen) {
            if (haupt && std::abs(s - d_.tunnelAnfang) < 0.5) {
                schnitte.emplace_back(d_.tunnelAnfang, false);
                schnitte.emplace_back(d_.tunnelAnfang, true);
            } else if (haupt && std::abs(s - d_.tunnelEnde) < 0.5) {
                schnitte.emplace_back(d_.tunnelEnde, true);
                schnitte.emplace_back(d_.tunnelEnde, false);
            } else {
                schnitte.emplace_back(s, haupt && s > d_.tunnelAnfang && s < d_.tunnelEnde);
            }
        }
        for (std::size_t i = 0; i + 1 < schnitte.size(); ++i) {
            const auto [s0, berg0] = schnitte[i];
            const auto [s1, berg1] = schnitte[i + 1];
            if (s1 - s0 < 0.5 || berg0 != berg1)
                continue;
            const auto a = querschnitt(l, s0, berg0), b = querschnitt(l, s1, berg1);
            if (a.size() != b.size()) {
                verbinden(ls, t, s0, a, s1, b);
                continue;
            }
            for (std::size_t k = 0; k + 1 < a.size(); ++k)
                viereck(ls, t.punkt(s0, a[k].seite), a[k].z, t.punkt(s0, a[k + 1].seite), a[k + 1].z,
                        t.punkt(s1, b[k + 1].seite), b[k + 1].z, t.punkt(s1, b[k].seite), b[k].z,
                        a[k].farbe == Planum ? Planum : fleckig(a[k].farbe, s0, k));
        }
    }

    // Joins two sections of different point counts by the points both have (the outer edges and the
    // formation).
    void verbinden(LsDatei& ls, const Trasse& t, double s0, const std::vector<Punkt2>& a, double s1,
                   const std::vector<Punkt2>& b) const {
        std::vector<Punkt2> aa, bb;
        for (const Punkt2& p : a)
            if (std::abs(std::abs(p.seite) - 45) > 0.01)
                aa.push_back(p);
        for (const Punkt2& p : b)
            if (std::abs(std::abs(p.seite) - 45) > 0.01)
                bb.push_back(p);
        for (std::size_t k = 0; k + 1 < aa.size() && k + 1 < bb.size(); ++k)
            viereck(ls, t.punkt(s0, aa[k].seite), aa[k].z, t.punkt(s0, aa[k + 1].seite), aa[k + 1].z,
                    t.punkt(s1, bb[k + 1].seite), bb[k + 1].z, t.punkt(s1, bb[k].seite), bb[k].z,
                    aa[k].farbe);
    }

    // A ground quad, split into two triangles because its corners need not lie in one plane.
    static void viereck(LsDatei& ls, Vec3 a, double za, Vec3 b, double zb, Vec3 c, double zc, Vec3 d,
                        double zd, std::int32_t farbe) {
        a.z = za;
        b.z = zb;
        c.z = zc;
        d.z = zd;
        ls.flaeche({a, b, c}, {0, 0, 1}, farbe);
        ls.flaeche({a, c, d}, {0, 0, 1}, farbe);
    }

    // The open country beyond the strips: squares of 50 m near the line, of 200 m farther out to the
    // horizon, coloured as meadows and fields in blocks of 200 m.
    void raster(LsDatei& ls) const {
        constexpr double fein = Raster, grob = 4 * Raster, nahe = 420, ferne = 2400;
        double xmin = 1e9, xmax = -1e9, ymin = 1e9, ymax = -1e9;
        for (const Trasse* t : {&d_.haupt, &d_.neben})
            for (double s = -200; s <= t->laenge() + 200; s += 50) {
                const Vec3 p = t->punkt(s);
                xmin = std::min(xmin, p.x);
                xmax = std::max(xmax, p.x);
                ymin = std::min(ymin, p.y);
                ymax = std::max(ymax, p.y);
            }
        const int i0 = static_cast<int>(std::floor((xmin - ferne) / grob));
        const int i1 = static_cast<int>(std::ceil((xmax + ferne) / grob));
        const int j0 = static_cast<int>(std::floor((ymin - ferne) / grob));
        const int j1 = static_cast<int>(std::ceil((ymax + ferne) / grob));
        std::map<std::pair<int, int>, double> hoehen;
        // Heights at the corners of the fine squares; a coarse corner is a fine corner too.
        const auto hoehe = [&](int i, int j) {
            const auto [it, neu] = hoehen.try_emplace({i, j}, 0.0);
            if (neu)
                it->second = d_.gelaende.hoehe(i * fein, j * fein);
            return it->second;
        };
        static const std::int32_t felder[] = {Farbe(96, 138, 60), Farbe(120, 150, 70), Farbe(170, 160, 90),
                                              Farbe(140, 110, 75), Farbe(80, 125, 55)};
        const auto feld = [&](int I, int J) {
            const std::uint32_t block = static_cast<std::uint32_t>(I * 7919 + J * 104729);
            return felder[(block ^ (block >> 5)) % 5];
        };
        const auto quadrat = [&](int i, int j, int n, double senken, std::int32_t farbe) {
            const Vec3 a{i * fein, j * fein, 0}, b{(i + n) * fein, j * fein, 0},
                c{(i + n) * fein, (j + n) * fein, 0}, e{i * fein, (j + n) * fein, 0};
            viereck(ls, a, hoehe(i, j) - senken, b, hoehe(i + n, j) - senken, c, hoehe(i + n, j + n) - senken,
                    e, hoehe(i, j + n) - senken, farbe);
        };
        for (int I = i0; I < i1; ++I)
            for (int J = j0; J < j1; ++J) {
                const double abstand = d_.gelaende.abstand((I + 0.5) * grob, (J + 0.5) * grob);
                if (abstand > ferne)
                    continue;
                if (abstand > nahe + 150) {
                    // Lies a little lower, so that where it meets the fine squares no gap opens.
                    quadrat(4 * I, 4 * J, 4, 0.3, feld(I, J));
                    continue;
                }
                for (int i = 4 * I; i < 4 * I + 4; ++i)
                    for (int j = 4 * J; j < 4 * J + 4; ++j) {
                        // A square whose centre is this far from every line lies wholly outside the near
                        // strips' railway part, and the strips reach past every square that is left out.
                        const double a = d_.gelaende.abstand((i + 0.5) * fein, (j + 0.5) * fein);
                        if (a >= 56)
                            quadrat(i, j, 1, 0.05, a > 110 ? feld(I, J) : fleckig(Gras, i * fein, j));
                    }
            }
    }

    // Ballast, sleepers and the two rails of one piece of track, element by element, each element in
    // chords short enough that the track runs round in curves. In the tunnel it lies in the dark.
    void gleis(LsDatei& ls, const Strang& st) const {
        const Trasse& t = *st.trasse;
        for (std::size_t k = 0; k + 1 < st.grenzen.size(); ++k) {
            const std::vector<double> stellen =
                t.teilung(st.grenzen[k], st.grenzen[k + 1], st.grenzen[k + 1] - st.grenzen[k], Gleiswinkel);
            for (std::size_t i = 0; i + 1 < stellen.size(); ++i)
                gleisstueck(ls, st, stellen[i], stellen[i + 1]);
        }
    }

    bool imTunnel(const Trasse& t, double s) const {
        return &t == &d_.haupt && s > d_.tunnelAnfang && s < d_.tunnelEnde;
    }

    void gleisstueck(LsDatei& ls, const Strang& st, double a, double b) const {
        const Trasse& t = *st.trasse;
        const auto punkt = [&](double s, double quer, double dz) {
            Vec3 p = t.punkt(s, st.seite(s) + quer);
            p.z += dz;
            return p;
        };
        const double licht = imTunnel(t, (a + b) / 2) ? Tunneldunkel : 1;
        const auto band = [&](double q0, double z0, double q1, double z1, std::int32_t farbe) {
            ls.flaeche({punkt(a, q0, z0), punkt(b, q0, z0), punkt(b, q1, z1), punkt(a, q1, z1)}, {0, 0, 1},
                       getoent(farbe, licht));
        };
        // The bed's top runs on under the sleepers, one face instead of two shoulders beside them.
        band(-2.6, -Planumtiefe + 0.02, -1.8, -0.22, Schotter);
        band(-1.8, -0.22, 1.8, -0.22, Schotter);
        band(1.8, -0.22, 2.6, -Planumtiefe + 0.02, Schotter);
        const double ca = t.ueberhoehung(a), cb = t.ueberhoehung(b);
        // Sleepers and rails tilt with the cant: positive cant lifts the left rail.
        ls.flaeche({punkt(a, -1.3, -0.17 - 1.3 * std::sin(ca)), punkt(b, -1.3, -0.17 - 1.3 * std::sin(cb)),
                    punkt(b, 1.3, -0.17 + 1.3 * std::sin(cb)), punkt(a, 1.3, -0.17 + 1.3 * std::sin(ca))},
                   {0, 0, 1}, getoent(Schwellen, licht));
        // The rails: their heads, and the sides facing the inside of the track, which the driver sees; the
        // outer sides hardly show and are left out.
        for (double mitte : {-0.75, 0.75}) {
            const double ha = mitte * std::sin(ca), hb = mitte * std::sin(cb);
            const double i0 = mitte - 0.035, i1 = mitte + 0.035;
            ls.flaeche({punkt(a, i0, ha), punkt(b, i0, hb), punkt(b, i1, hb), punkt(a, i1, ha)}, {0, 0, 1},
                       getoent(Schienenkopf, licht));
            const double innen = mitte < 0 ? i1 : i0;
            const Vec3 n = Vec3{-std::sin(t.richtung(a)), std::cos(t.richtung(a)), 0} * (mitte < 0 ? 1 : -1);
            ls.flaeche({punkt(a, innen, ha), punkt(b, innen, hb), punkt(b, innen, hb - 0.15),
                        punkt(a, innen, ha - 0.15)},
                       n, getoent(Schienensteg, licht));
        }
    }

    // A platform 0.76 m above the rails, with its white safety line along every edge next to a track.
    void bahnsteig(LsDatei& ls, const Bahnsteig& b) const {
        const Trasse& t = *b.trasse;
        const auto gleisNahe = [&](double kante) {
            const std::vector<double> gleise =
                &t == &d_.haupt ? std::vector<double>{-2, 2, 12} : std::vector<double>{0};
            return std::any_of(gleise.begin(), gleise.end(),
                               [&](double g) { return std::abs(kante - g) < 1.8; });
        };
        const auto p = [&](double s, double seite, double dz) {
            Vec3 q = t.punkt(s, seite);
            q.z += dz;
            return q;
        };
        const double oben = 0.76, unten = -Planumtiefe;
        for (double s = b.s0; s < b.s1 - 0.01; s += 10) {
            const double s1 = std::min(s + 10, b.s1);
            const Vec3 n{-std::sin(t.richtung(s)), std::cos(t.richtung(s)), 0};
            ls.flaeche(
                {p(s, b.links, oben), p(s1, b.links, oben), p(s1, b.rechts, oben), p(s, b.rechts, oben)},
                {0, 0, 1}, Farbe(165, 163, 158));
            ls.flaeche(
                {p(s, b.links, unten), p(s1, b.links, unten), p(s1, b.links, oben), p(s, b.links, oben)},
                n * -1, Beton);
            ls.flaeche(
                {p(s, b.rechts, unten), p(s1, b.rechts, unten), p(s1, b.rechts, oben), p(s, b.rechts, oben)},
                n, Beton);
            for (auto [kante, innen] : {std::pair{b.links, 1.0}, std::pair{b.rechts, -1.0}})
                if (gleisNahe(kante)) {
                    const double q0 = kante + innen * 0.8, q1 = kante + innen * 0.95;
                    ls.flaeche({p(s, q0, oben + 0.005), p(s1, q0, oben + 0.005), p(s1, q1, oben + 0.005),
                                p(s, q1, oben + 0.005)},
                               {0, 0, 1}, Farbe(235, 235, 235));
                }
        }
        for (auto [s, aussen] : {std::pair{b.s0, -1.0}, std::pair{b.s1, 1.0}}) {
            const Vec3 tv{std::cos(t.richtung(s)), std::sin(t.richtung(s)), 0};
            ls.flaeche(
                {p(s, b.links, unten), p(s, b.rechts, unten), p(s, b.rechts, oben), p(s, b.links, oben)},
                tv * aussen, Beton);
        }
    }

    // The tunnel tube and the two portals closing the cuttings against the hill.
    void tunnel(LsDatei& ls) const {
        const Trasse& t = d_.haupt;
        constexpr double wand = 5.0, decke = 6.3;
        const auto p = [&](double s, double seite, double z) {
            Vec3 q = t.punkt(s, seite);
            q.z = z;
            return q;
        };
        for (double s = d_.tunnelAnfang; s < d_.tunnelEnde - 0.01; s += 25) {
            const double s1 = std::min(s + 25, d_.tunnelEnde);
            const double z0 = t.hoehe(s), z1 = t.hoehe(s1);
            const Vec3 n{-std::sin(t.richtung(s)), std::cos(t.richtung(s)), 0};
            ls.flaeche({p(s, -wand, z0 - Planumtiefe), p(s1, -wand, z1 - Planumtiefe),
                        p(s1, -wand, z1 + decke), p(s, -wand, z0 + decke)},
                       n, Tunnelwand);
            ls.flaeche({p(s, wand, z0 - Planumtiefe), p(s1, wand, z1 - Planumtiefe), p(s1, wand, z1 + decke),
                        p(s, wand, z0 + decke)},
                       n * -1, Tunnelwand);
            ls.flaeche({p(s, -wand, z0 + decke), p(s1, -wand, z1 + decke), p(s1, wand, z1 + decke),
                        p(s, wand, z0 + decke)},
                       {0, 0, -1}, Tunneldecke);
            ls.flaeche({p(s, -wand, z0 - Planumtiefe), p(s1, -wand, z1 - Planumtiefe),
                        p(s1, wand, z1 - Planumtiefe), p(s, wand, z0 - Planumtiefe)},
                       {0, 0, 1}, getoent(Planum, Tunneldunkel));
        }
        // Small lamps on both walls mark the way through the dark; they glow without lighting anything.
        const LsDatei::Flaechenart lampe{Farbe(255, 228, 170), Farbe(255, 228, 170)};
        for (double s = d_.tunnelAnfang + 15; s < d_.tunnelEnde - 10; s += 30)
            for (double seite : {-1.0, 1.0}) {
                const double z = t.hoehe(s) + 2.6, quer = seite * (wand - 0.03);
                const Vec3 n{seite * std::sin(t.richtung(s)), -seite * std::cos(t.richtung(s)), 0};
                ls.flaeche({p(s - 0.3, quer, z), p(s + 0.3, quer, z), p(s + 0.3, quer, z + 0.18),
                            p(s - 0.3, quer, z + 0.18)},
                           n, lampe);
            }
        for (auto [s, aussen] : {std::pair{d_.tunnelAnfang, -1.0}, std::pair{d_.tunnelEnde, 1.0}}) {
            const double z = t.hoehe(s), planum = z - Planumtiefe;
            const double oben = d_.gelaende.hoehe(t.punkt(s).x, t.punkt(s).y) + 0.6;
            const double breite = wand + Neigung * (oben - planum) + 1;
            const Vec3 tv{std::cos(t.richtung(s)) * aussen, std::sin(t.richtung(s)) * aussen, 0};
            ls.flaeche({p(s, -wand, planum), p(s, -wand, oben), p(s, -breite, oben)}, tv, Beton);
            ls.flaeche({p(s, wand, planum), p(s, wand, oben), p(s, breite, oben)}, tv, Beton);
            ls.flaeche({p(s, -wand, z + decke), p(s, wand, z + decke), p(s, wand, oben), p(s, -wand, oben)},
                       tv, Beton);
            // The ledge on top of the portal.
            const double s2 = s + aussen * 0.6;
            ls.flaeche({p(s, -breite, oben), p(s, breite, oben), p(s2, breite, oben), p(s2, -breite, oben)},
                       {0, 0, 1}, Beton);
            ls.flaeche({p(s2, -breite, oben - 0.8), p(s2, breite, oben - 0.8), p(s2, breite, oben),
                        p(s2, -breite, oben)},
                       tv, Beton);
        }
    }

    // The road over the level crossing: at rail height over the tracks, ramps down to the ground.
    double strassenhoehe(double seite) const {
        const Trasse& t = d_.haupt;
        const double s = d_.bahnuebergang, schiene = t.hoehe(s);
        const double a = std::abs(seite);
        if (a <= 6)
            return schiene - 0.02;
        const double grund = boden(t, s, seite) + 0.08;
        if (a >= 24)
            return grund;
        return schiene - 0.02 + (grund - schiene + 0.02) * (a - 6) / 18;
    }

    void strasse(LsDatei& ls) const {
        const Trasse& t = d_.haupt;
        const double s = d_.bahnuebergang;
        // Closer cuts where the street lamps stand: their light reaches the road at its corners.
        const std::vector<double> stellen = {-260, -160, -90, -50, -24, -15, -12, -9, -6, -4.2, -3.5, -0.5,
                                             0.5,  3.5,  4.2, 6,   9,   12,  15,  24, 50, 90,   160,  260};
        for (std::size_t k = 0; k + 1 < stellen.size(); ++k) {
            const double q0 = stellen[k], q1 = stellen[k + 1];
            const auto p = [&](double ds, double q) {
                Vec3 r = t.punkt(s + ds, q);
                r.z = strassenhoehe(q);
                return r;
            };
            // Between the rails of each track the crossing has dark rubber panels.
            const bool zwischenSchienen = std::abs(std::abs((q0 + q1) / 2) - 2) < 0.8;
            ls.flaeche({p(-3, q0), p(3, q0), p(3, q1), p(-3, q1)}, {0, 0, 1},
                       zwischenSchienen ? Farbe(45, 45, 45) : Asphalt);
        }
    }

private:
    const DemoStrecke& d_;
};

// Objects placed by includes: trees, houses, station furniture.
class Bestueckung {
public:
    Bestueckung(const DemoStrecke& d, LsDatei& ls) : d_(d), ls_(ls) {}

    bool frei(Vec3 p, double radius) const {
        for (const auto& [q, r] : belegt_)
            if (Abstand2D(p, q) < radius + r)
                return false;
        return true;
    }
    void setzen(const std::string& datei, Vec3 p, double drehung, double radius) {
        ls_.einbinden(datei, p, {0, 0, drehung});
        belegt_.emplace_back(p, radius);
    }
    void belegen(Vec3 p, double radius) { belegt_.emplace_back(p, radius); }

    // Keeps trees and houses off the railway, its slopes and the road.
    bool anDerBahn(Vec3 p, double abstand) const {
        for (const auto& pr : d_.gelaende.projektionen(p.x, p.y, 40 + abstand)) {
            const Trasse& t = pr.trasse == 0 ? d_.haupt : d_.neben;
            const Verlauf& l = pr.trasse == 0 ? d_.hauptLinks : d_.nebenLinks;
            const Verlauf& r = pr.trasse == 0 ? d_.hauptRechts : d_.nebenRechts;
            if (&t == &d_.haupt && pr.s > d_.tunnelAnfang + 20 && pr.s < d_.tunnelEnde - 20)
                continue; // over the tunnel the hill is free
            if (pr.seite > l(pr.s) - 14 - abstand && pr.seite < r(pr.s) + 14 + abstand)
                return true;
            if (&t == &d_.haupt && std::abs(pr.s - d_.bahnuebergang) < 8 + abstand)
                return true;
        }
        return false;
    }

private:
    const DemoStrecke& d_;
    LsDatei& ls_;
    std::vector<std::pair<Vec3, double>> belegt_;
};

void objekte(const DemoStrecke& d, const Bauer& bauer, LsDatei& ls) {
    Bestueckung b(d, ls);
    Streuung zufall;
    for (const Vec3& standort : d.standorte)
        b.belegen(standort, 12);

    for (const Bahnsteig& bs : d.bahnsteige) {
        const Trasse& t = *bs.trasse;
        const double mitte = (bs.s0 + bs.s1) / 2, quer = (bs.links + bs.rechts) / 2;
        Vec3 p = t.punkt(mitte, quer);
        p.z += 0.76;
        b.setzen(Objekte::Bahnsteigdach, p, t.richtung(mitte), 1);
        for (double s = bs.s0 + 10; s < bs.s1 - 5; s += 35) {
            if (std::abs(s - mitte) < 12)
                continue;
            Vec3 q = t.punkt(s, quer);
            q.z += 0.76;
            b.setzen(Objekte::Bahnsteiglampe, q, t.richtung(s), 0.5);
        }
    }
    for (const Bahnhof& bh : d.bahnhoefe) {
        Vec3 p = bh.trasse->punkt(bh.s, bh.seite);
        p.z -= 0.3;
        b.setzen(Objekte::Bahnhofsgebaeude, p, bh.trasse->richtung(bh.s), 15);
    }
    for (const Prellbock& pb : d.prellboecke) {
        const Vec3 p = pb.trasse->punkt(pb.s, pb.seite);
        b.setzen(Objekte::Prellbock, p, pb.trasse->richtung(pb.s) + pb.richtung, 1);
    }
    {
        const Trasse& t = d.haupt;
        const double s = d.bahnuebergang, r = t.richtung(s);
        Vec3 a = t.punkt(s + 4.5, -8.5);
        a.z = bauer.strassenhoehe(-8.5);
        b.setzen(Objekte::Bahnuebergang, a, r + Pi / 2, 1);
        Vec3 c = t.punkt(s - 4.5, 8.5);
        c.z = bauer.strassenhoehe(8.5);
        b.setzen(Objekte::Bahnuebergang, c, r - Pi / 2, 1);
        // A street lamp on either side of the road, its arm over the road, lights the crossing at night.
        for (auto [ds, seite, drehung] : {std::tuple{5.2, -12.0, r + Pi}, std::tuple{-5.2, 12.0, r}}) {
            Vec3 l = t.punkt(s + ds, seite);
            l.z = bauer.strassenhoehe(seite);
            b.setzen(Objekte::Strassenleuchte, l, drehung, 1);
        }
    }

    // Villages around the stations, a few farms in the open country.
    struct Dorf {
        const Trasse* t;
        double s0, s1;
        int seite;
        int haeuser;
    };
    const std::vector<Dorf> doerfer = {{&d.haupt, 150, 950, -1, 14},   {&d.haupt, 200, 800, 1, 8},
                                       {&d.haupt, 7450, 8400, -1, 14}, {&d.haupt, 14750, 15500, -1, 12},
                                       {&d.haupt, 14700, 15400, 1, 8}, {&d.neben, 2250, 2850, -1, 8}};
    for (const Dorf& dorf : doerfer) {
        int gesetzt = 0;
        for (int versuch = 0; versuch < 400 && gesetzt < dorf.haeuser; ++versuch) {
            const double s = zufall.zwischen(dorf.s0, dorf.s1);
            const double quer = dorf.seite * zufall.zwischen(35, 150);
            Vec3 p = dorf.t->punkt(s, quer);
            if (!b.frei(p, 11) || b.anDerBahn(p, 8))
                continue;
            p.z = d.gelaende.hoehe(p.x, p.y);
            const double drehung =
                dorf.t->richtung(s) + (zufall() < 0.5 ? 0 : Pi / 2) + zufall.zwischen(-0.2, 0.2);
            b.setzen(Objekte::Haus, p, drehung, 9);
            ++gesetzt;
        }
    }
    for (double s : {2500.0, 4600.0, 9000.0, 11900.0, 13200.0}) {
        Vec3 p = d.haupt.punkt(s, (static_cast<int>(s) / 100 % 2 ? 1 : -1) * 120);
        if (!b.frei(p, 15))
            continue;
        p.z = d.gelaende.hoehe(p.x, p.y);
        b.setzen(Objekte::Scheune, p, d.haupt.richtung(s) + 0.3, 12);
        Vec3 h = p + DrehenZ({0, 20, 0}, d.haupt.richtung(s) + 0.3);
        h.z = d.gelaende.hoehe(h.x, h.y);
        if (b.frei(h, 9))
            b.setzen(Objekte::Haus, h, d.haupt.richtung(s) + 0.3, 9);
    }

    // Broadleaved kinds by how common they are.
    const auto laubbaum = [&]() -> const std::string& {
        const double u = zufall();
        return u < 0.45   ? Objekte::Laubbaum
               : u < 0.65 ? Objekte::Eiche
               : u < 0.87 ? Objekte::Birke
                          : Objekte::Pappel;
    };
    const auto baum = [&](Vec3 p, double nadelAnteil, double radius) {
        p.z = d.gelaende.hoehe(p.x, p.y) - 0.2;
        const std::string& art = zufall() < nadelAnteil ? Objekte::Nadelbaum : laubbaum();
        b.setzen(art, p, zufall.zwischen(0, 2 * Pi), radius);
    };

    // A wood on the ridge over the tunnel; trees along the line, thinning out with distance.
    for (int i = 0; i < 260; ++i) {
        const double s = zufall.zwischen(d.tunnelAnfang - 120, d.tunnelEnde + 120);
        const double quer = zufall.zwischen(-220, 220);
        const Vec3 p = d.haupt.punkt(s, quer);
        if (b.frei(p, 3) && !b.anDerBahn(p, 2))
            baum(p, 0.75, 3);
    }
    for (const Trasse* t : {&d.haupt, &d.neben}) {
        const int anzahl = t == &d.haupt ? 720 : 150;
        for (int i = 0; i < anzahl; ++i) {
            const double s = zufall.zwischen(-100, t->laenge() + 100);
            const double u = zufall();
            const double quer = (zufall() < 0.5 ? -1 : 1) * (20 + 330 * u * u);
            const Vec3 p = t->punkt(s, quer);
            if (b.frei(p, 3.5) && !b.anDerBahn(p, 2))
                baum(p, 0.3, 3.5);
        }
        // Copses in the fields, a few dozen trees each close together.
        const int gruppen = t == &d.haupt ? 28 : 6;
        for (int g = 0; g < gruppen; ++g) {
            const Vec3 mitte = t->punkt(zufall.zwischen(0, t->laenge()),
                                        (zufall() < 0.5 ? -1 : 1) * zufall.zwischen(55, 280));
            const int baeume = static_cast<int>(zufall.zwischen(6, 15));
            for (int i = 0; i < baeume; ++i) {
                const Vec3 p = mitte + DrehenZ({zufall.zwischen(0, 26), 0, 0}, zufall.zwischen(0, 2 * Pi));
                if (b.frei(p, 2.5) && !b.anDerBahn(p, 2))
                    baum(p, 0.3, 2.5);
            }
        }
        // Bushes along the foot of the embankments, in twos and threes with gaps between.
        for (double s = -100; s < t->laenge() + 100; s += zufall.zwischen(35, 90)) {
            const double seite = zufall() < 0.5 ? -1 : 1;
            const double quer = seite * zufall.zwischen(22, 40);
            const int anzahl = static_cast<int>(zufall.zwischen(1, 4));
            for (int i = 0; i < anzahl; ++i) {
                Vec3 p = t->punkt(s + i * zufall.zwischen(3, 5), quer + zufall.zwischen(-1.5, 1.5));
                if (!b.frei(p, 1.8) || b.anDerBahn(p, 0))
                    continue;
                p.z = d.gelaende.hoehe(p.x, p.y) - 0.1;
                b.setzen(Objekte::Busch, p, zufall.zwischen(0, 2 * Pi), 1.8);
            }
        }
    }
}

// Masts every 58 m on straights and 50 m in curves, with the contact wire and its catenary wire.
void oberleitung(const DemoStrecke& d, LsDatei& ls) {
    const std::int32_t mastfarbe = Farbe(96, 108, 98);
    const LsDatei::Flaechenart draht{Farbe(45, 40, 35)};
    for (const auto& fl : d.fahrleitungen) {
        const Strang& st = d.netz.straenge()[static_cast<std::size_t>(fl.strang)];
        const Trasse& t = *st.trasse;
        std::vector<double> orte;
        for (double s = st.s0 + 10; s < st.s1 - 5;) {
            if (std::abs(s - d.bahnuebergang) < 10 && &t == &d.haupt)
                s += 12;
            orte.push_back(s);
            s += t.radius(s) != 0 ? 50 : 58;
        }
        for (std::size_t i = 0; i < orte.size(); ++i) {
            const double s = orte[i];
            const double z = t.hoehe(s), r = t.richtung(s);
            const bool tunnel = &t == &d.haupt && s > d.tunnelAnfang - 2 && s < d.tunnelEnde + 2;
            if (!tunnel) {
                Vec3 fuss = t.punkt(s, st.seite(s) + fl.mastSeite * 3.3);
                fuss.z = z - Planumtiefe;
                ls.quaderGedreht(fuss, 0.3, 0.3, Planumtiefe + 7.4, r, mastfarbe);
                // The cantilever from the mast over the track.
                Vec3 arm = t.punkt(s, st.seite(s) + fl.mastSeite * 1.45);
                arm.z = z + 6.55;
                ls.quaderGedreht(arm, 0.12, 3.9, 0.12, r, mastfarbe);
                Vec3 stuetze = t.punkt(s, st.seite(s) + fl.mastSeite * 0.2);
                stuetze.z = z + 5.5;
                ls.quaderGedreht(stuetze, 0.06, 0.06, 1.1, r, mastfarbe);
            }
            if (i + 1 < orte.size()) {
                const double s1 = orte[i + 1];
                for (auto [hoehe, versatz] : {std::pair{5.5, 0.2}, std::pair{6.8, 0.0}}) {
                    // The contact wire is staggered from side to side so that it wears the pan evenly.
                    const double v0 = (i % 2 ? -versatz : versatz), v1 = -v0;
                    Vec3 a = t.punkt(s, st.seite(s) + v0), b = t.punkt(s1, st.seite(s1) + v1);
                    a.z = t.hoehe(s) + hoehe;
                    b.z = t.hoehe(s1) + hoehe;
                    ls.beidseitig({a, b, b + Vec3{0, 0, 0.04}, a + Vec3{0, 0, 0.04}}, draht);
                }
            }
        }
    }
}

} // namespace

void SzenerieSchreiben(const DemoStrecke& d, const std::filesystem::path& programm) {
    Bauer bauer(d);
    const std::string ordner = Dateien::Streckenordner + "\\";

    {
        LsDatei ls;
        bauer.streifen(ls, {&d.haupt, &d.hauptLinks, &d.hauptRechts, -150, d.haupt.laenge() + 150});
        bauer.streifen(ls, {&d.neben, &d.nebenLinks, &d.nebenRechts, 0, d.neben.laenge() + 150});
        bauer.raster(ls);
        ls.schreiben(Pfad(programm, ordner + "Gelaende.ls"));
    }
    {
        LsDatei ls;
        for (const Strang& st : d.netz.straenge())
            bauer.gleis(ls, st);
        for (const Bahnsteig& b : d.bahnsteige)
            bauer.bahnsteig(ls, b);
        bauer.tunnel(ls);
        bauer.strasse(ls);
        ls.schreiben(Pfad(programm, ordner + "Bahnanlagen.ls"));
    }
    {
        LsDatei ls;
        oberleitung(d, ls);
        ls.schreiben(Pfad(programm, ordner + "Oberleitung.ls"));
    }
    LsDatei haupt;
    haupt.einbinden(ordner + "Gelaende.ls", {});
    haupt.einbinden(ordner + "Bahnanlagen.ls", {});
    haupt.einbinden(ordner + "Oberleitung.ls", {});
    objekte(d, bauer, haupt);
    // An element that only holds a place: readers must pass over it without building anything.
    haupt.platzhalter();
    haupt.schreiben(Pfad(programm, Dateien::Landschaft));
}

} // namespace tavo::demo
