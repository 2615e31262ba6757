#pragma once

#include <cstdint>
#include <utility>
#include <vector>

// Points, colours and the centre lines of the demo world. Coordinates are metres, x and y on the ground,
// z up; a heading is measured from +x toward +y. "Left" of a line is the side a traveller along rising
// chainage has on the left, +y when travelling along +x.
namespace tavo::demo {

inline constexpr double Pi = 3.14159265358979323846;

struct Vec3 {
    double x = 0;
    double y = 0;
    double z = 0;
};

inline Vec3 operator+(Vec3 a, Vec3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec3 operator-(Vec3 a, Vec3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec3 operator*(Vec3 a, double s) {
    return {a.x * s, a.y * s, a.z * s};
}
double Skalar(Vec3 a, Vec3 b);
Vec3 Kreuz(Vec3 a, Vec3 b);
double Laenge(Vec3 a);
double Abstand2D(Vec3 a, Vec3 b);
// Turns p about the vertical axis by `winkel`, +x toward +y.
Vec3 DrehenZ(Vec3 p, double winkel);

// A colour as the data files hold it: red in the low byte.
constexpr std::int32_t Farbe(int r, int g, int b) {
    return r + 256 * g + 65536 * b;
}

// A function of chainage given by points and linear between them; constant beyond the first and last.
class Verlauf {
public:
    Verlauf() = default;
    explicit Verlauf(std::vector<std::pair<double, double>> punkte);
    double operator()(double s) const;

private:
    std::vector<std::pair<double, double>> punkte_;
};

// The centre line of a railway: straights and circular curves one after another, with a height profile
// and the cant of each curve. Track pieces lie parallel to it at a lateral offset.
class Trasse {
public:
    Trasse(double x, double y, double richtung);

    Trasse& gerade(double laenge);
    // radius > 0 turns left; the cant is given in millimetres over a 1500 mm rail base and runs in and out
    // over the straights next to the curve.
    Trasse& bogen(double laenge, double radius, double ueberhoehungMm);
    void setzeHoehen(Verlauf hoehe) { hoehe_ = std::move(hoehe); }

    double laenge() const { return laenge_; }
    // The point at chainage s, `seite` metres to the left, at the height of the rails.
    Vec3 punkt(double s, double seite = 0) const;
    double richtung(double s) const;
    double hoehe(double s) const { return hoehe_(s); }
    // The cant as a roll angle about the direction of travel along rising chainage: positive lifts the
    // left rail, so a right-hand curve has positive cant. Travelling the other way negates it.
    double ueberhoehung(double s) const;
    // The radius of the curve at s, 0 on a straight.
    double radius(double s) const;
    // Chainages where a straight and a curve meet.
    std::vector<double> stueckGrenzen() const;
    // Chainages from `von` to `bis`, both included, that cut the line into chords of at most `hoechstens`
    // metres, turning by at most `winkel` radians in curves; a straight and a curve meet at a cut.
    std::vector<double> teilung(double von, double bis, double hoechstens, double winkel) const;

private:
    struct Stueck {
        double s0;
        double laenge;
        double k;
        double x0, y0, richtung0;
        double ueberhoehung; // radians, magnitude
    };
    const Stueck& stueckBei(double s) const;

    std::vector<Stueck> stuecke_;
    double laenge_ = 0;
    double xEnde_, yEnde_, richtungEnde_;
    Verlauf hoehe_;
};

// The ground of the whole demo world. Near a railway it follows the rails at a height the designer gives
// per chainage (below them on an embankment, above in a cutting or over a tunnel); far from it a gentle
// rolling country. Between two railways the heights blend, so that the ground has no steps.
class Gelaende {
public:
    void trasseHinzufuegen(const Trasse& trasse, Verlauf bodenUeberSchiene);
    double hoehe(double x, double y) const;
    // Distance from (x, y) to the nearest centre line.
    double abstand(double x, double y) const;

    struct Projektion {
        std::size_t trasse = 0;
        double s = 0;
        double seite = 0; // metres to the left
        double abstand = 0;
    };
    // The nearest point of each centre line within `reichweite`.
    std::vector<Projektion> projektionen(double x, double y, double reichweite) const;

private:
    struct Stuetzpunkt {
        double x, y, s;
    };
    struct Linie {
        const Trasse* trasse;
        Verlauf boden;
        std::vector<Stuetzpunkt> punkte;
    };
    double hoeheAn(const Linie& linie, double s, double seite) const;

    std::vector<Linie> linien_;
};

} // namespace tavo::demo
