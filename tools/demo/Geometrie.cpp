/*
 * Vector helpers and the geometry the demo world is built on. A Trasse is built by chained gerade
 * and bogen calls, each adding a piece that starts at the previous end pose; punkt, richtung,
 * radius and ueberhoehung then look up the piece that covers a chainage. Verlauf gives the height
 * profile of a Trasse and the ground offset of each line in Gelaende. Gelaende keeps a pointer to
 * each added Trasse and its points sampled every 10 m, projects query points onto these, and
 * blends the ground of all nearby lines.
 */
#include "Geometrie.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace tavo::demo {

double Skalar(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vec3 Kreuz(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double Laenge(Vec3 a) {
    return std::sqrt(Skalar(a, a));
}

double Abstand2D(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

Vec3 DrehenZ(Vec3 p, double winkel) {
    const double c = std::cos(winkel);
    const double s = std::sin(winkel);
    return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}

// std::is_sorted compares whole pairs, so chainages must not fall, and a repeated chainage passes
// only if its values do not fall.
Verlauf::Verlauf(std::vector<std::pair<double, double>> punkte) : punkte_(std::move(punkte)) {
    if (punkte_.empty() || !std::is_sorted(punkte_.begin(), punkte_.end()))
        throw std::invalid_argument("Verlauf braucht aufsteigende Stützpunkte");
}

double Verlauf::operator()(double s) const {
    // A default-constructed Verlauf, which a Trasse holds until setzeHoehen, gives 0 everywhere.
    if (punkte_.empty())
        return 0;
    if (s <= punkte_.front().first)
        return punkte_.front().second;
    if (s >= punkte_.back().first)
        return punkte_.back().second;
    // Pairing s with -1e300 makes a point lying exactly at s the upper neighbour. Since s lies
    // strictly between the first and last chainage, naechster is neither the first point nor end.
    // Example: points (0, 10) and (100, 20) at s = 25 give 10 + 10 * 25 / 100 = 12.5.
    const auto naechster = std::upper_bound(punkte_.begin(), punkte_.end(), std::make_pair(s, -1e300));
    const auto& [s1, w1] = *naechster;
    const auto& [s0, w0] = *(naechster - 1);
    return s1 == s0 ? w1 : w0 + (w1 - w0) * (s - s0) / (s1 - s0);
}

Trasse::Trasse(double x, double y, double richtung) : xEnde_(x), yEnde_(y), richtungEnde_(richtung) {
}

Trasse& Trasse::gerade(double laenge) {
    return bogen(laenge, 0, 0);
}

// The piece starts at the current end pose, and its curvature k = 1/radius keeps the sign of the
// radius. The cant is stored as the roll angle asin(mm / 1500), so 150 mm gives about 0.1002 rad.
Trasse& Trasse::bogen(double laenge, double radius, double ueberhoehungMm) {
    Stueck stueck{laenge_, laenge,        radius == 0 ? 0 : 1 / radius,      xEnde_,
                  yEnde_,  richtungEnde_, std::asin(ueberhoehungMm / 1500.0)};
    stuecke_.push_back(stueck);
    laenge_ += laenge;
    // The piece must already be in stuecke_: at s equal to the new total length no piece ends
    // beyond s, so stueckBei falls back to the last piece, the one just added.
    const Vec3 ende = punkt(laenge_);
    xEnde_ = ende.x;
    yEnde_ = ende.y;
    richtungEnde_ = stueck.richtung0 + stueck.k * laenge;
    return *this;
}

// Linear search. A chainage past the end uses the last piece and is extrapolated along it.
const Trasse::Stueck& Trasse::stueckBei(double s) const {
    for (const Stueck& stueck : stuecke_)
        if (s < stueck.s0 + stueck.laenge)
            return stueck;
    return stuecke_.back();
}

Vec3 Trasse::punkt(double s, double seite) const {
    const Stueck& st = stueckBei(s);
    const double ds = s - st.s0;
    double x, y;
    if (st.k == 0) {
        x = st.x0 + ds * std::cos(st.richtung0);
        y = st.y0 + ds * std::sin(st.richtung0);
    } else {
        // On an arc the position is the integral of (cos, sin) of the heading, a circle of radius
        // 1/k through the start pose.
        const double r = st.richtung0 + st.k * ds;
        x = st.x0 + (std::sin(r) - std::sin(st.richtung0)) / st.k;
        y = st.y0 + (std::cos(st.richtung0) - std::cos(r)) / st.k;
    }
    const double r = st.richtung0 + st.k * ds;
    // (-sin r, cos r) is the left normal, so a positive seite moves left. The height is that of
    // the centre line whatever the offset.
    return {x - seite * std::sin(r), y + seite * std::cos(r), hoehe_(s)};
}

double Trasse::richtung(double s) const {
    const Stueck& st = stueckBei(s);
    return st.richtung0 + st.k * (s - st.s0);
}

double Trasse::radius(double s) const {
    const double k = stueckBei(s).k;
    return k == 0 ? 0 : 1 / k;
}

double Trasse::ueberhoehung(double s) const {
    // The cant runs in over 80 m of the straight before a curve and out over 80 m after it.
    constexpr double rampe = 80;
    double beste = 0;
    for (const Stueck& st : stuecke_) {
        if (st.k == 0)
            continue;
        // abseits is how far s lies outside this curve, 0 inside it. Example: 40 m before a curve
        // with 0.1 rad cant gives anteil 0.5 and a magnitude of 0.05.
        const double abseits = std::max({st.s0 - s, s - (st.s0 + st.laenge), 0.0});
        const double anteil = std::max(0.0, 1 - abseits / rampe);
        // A left-hand curve (k > 0) gets negative cant. Where the ramps of two curves overlap, the
        // larger magnitude wins.
        const double wert = anteil * st.ueberhoehung * (st.k > 0 ? -1 : 1);
        if (std::abs(wert) > std::abs(beste))
            beste = wert;
    }
    return beste;
}

std::vector<double> Trasse::stueckGrenzen() const {
    std::vector<double> grenzen;
    for (std::size_t i = 1; i < stuecke_.size(); ++i)
        grenzen.push_back(stuecke_[i].s0);
    return grenzen;
}

std::vector<double> Trasse::teilung(double von, double bis, double hoechstens, double winkel) const {
    std::vector<double> schnitte = {von};
    for (double g : stueckGrenzen())
        if (g > von && g < bis)
            schnitte.push_back(g);
    schnitte.push_back(bis);
    std::vector<double> stellen;
    for (std::size_t i = 0; i + 1 < schnitte.size(); ++i) {
        const double a = schnitte[i], b = schnitte[i + 1];
        const double r = std::abs(radius((a + b) / 2));
        // The radius is read at the span's middle, since a span lies within one piece. The 1e-9
        // stops a span that is an exact multiple from getting an extra part. Example: 100 m at
        // radius 300 with hoechstens 25 and winkel 0.05 gives stueck 15 and 7 parts of 14.29 m.
        const double stueck = r == 0 ? hoechstens : std::min(hoechstens, r * winkel);
        const int teile = std::max(1, static_cast<int>(std::ceil((b - a) / stueck - 1e-9)));
        for (int t = 0; t < teile; ++t)
            stellen.push_back(a + (b - a) * t / teile);
    }
    stellen.push_back(bis);
    return stellen;
}

void Gelaende::trasseHinzufuegen(const Trasse& trasse, Verlauf bodenUeberSchiene) {
    // Only a pointer to the Trasse is kept, so it must outlive this Gelaende.
    Linie linie{&trasse, std::move(bodenUeberSchiene), {}};
    constexpr double schritt = 10;
    for (double s = 0; s <= trasse.laenge() + 1e-6; s += schritt) {
        const Vec3 p = trasse.punkt(std::min(s, trasse.laenge()));
        linie.punkte.push_back({p.x, p.y, std::min(s, trasse.laenge())});
    }
    linien_.push_back(std::move(linie));
}

std::vector<Gelaende::Projektion> Gelaende::projektionen(double x, double y, double reichweite) const {
    std::vector<Projektion> ergebnis;
    for (std::size_t l = 0; l < linien_.size(); ++l) {
        const auto& punkte = linien_[l].punkte;
        std::size_t naechster = 0;
        double besterAbstand = std::numeric_limits<double>::max();
        for (std::size_t i = 0; i < punkte.size(); ++i) {
            const double d = std::hypot(punkte[i].x - x, punkte[i].y - y);
            if (d < besterAbstand) {
                besterAbstand = d;
                naechster = i;
            }
        }
        // The nearest sample can lie farther off than the true foot on a chord, so lines get 20 m
        // of slack here and are filtered exactly below.
        if (besterAbstand > reichweite + 20)
            continue;
        // The exact foot lies on one of the two chords next to the nearest sample.
        Projektion beste{l, punkte[naechster].s, 0, besterAbstand};
        for (std::size_t i = naechster == 0 ? 0 : naechster - 1; i + 1 < punkte.size() && i <= naechster;
             ++i) {
            const double dx = punkte[i + 1].x - punkte[i].x, dy = punkte[i + 1].y - punkte[i].y;
            const double qx = x - punkte[i].x, qy = y - punkte[i].y;
            const double t = std::clamp((qx * dx + qy * dy) / (dx * dx + dy * dy), 0.0, 1.0);
            const double fx = punkte[i].x + t * dx, fy = punkte[i].y + t * dy;
            const double d = std::hypot(x - fx, y - fy);
            // With <=, a chord foot replaces the sample at equal distance. Each chord next to the
            // nearest sample reaches that sample at t = 0 or 1, so whenever the line has two
            // samples a foot is taken and seite is set.
            if (d <= beste.abstand + 1e-9) {
                beste.abstand = d;
                beste.s = punkte[i].s + t * (punkte[i + 1].s - punkte[i].s);
                // The cross product of the chord and the query vector is positive when the point
                // lies left of rising chainage.
                beste.seite = (dx * qy - dy * qx) >= 0 ? d : -d;
            }
        }
        if (beste.abstand <= reichweite)
            ergebnis.push_back(beste);
    }
    return ergebnis;
}

double Gelaende::hoeheAn(const Linie& linie, double s, double seite) const {
    const double boden = linie.trasse->hoehe(s) + linie.boden(s);
    // Away from the line the country rolls gently, differently on either side.
    const double weite = std::max(0.0, std::abs(seite) - 40);
    const double welle = std::sin(s / 650 + (seite > 0 ? 1.3 : 4.1)) + 0.5 * std::sin(s / 230 + seite / 170);
    return boden + 0.02 * weite * welle;
}

double Gelaende::hoehe(double x, double y) const {
    const auto nahe = projektionen(x, y, 5000);
    if (nahe.empty())
        return 0;
    double summeGewicht = 0, summe = 0;
    for (const Projektion& p : nahe) {
        // Inverse-square weights: on a line its own ground wins, midway the two blend.
        const double gewicht = 1 / (p.abstand * p.abstand + 1);
        summe += gewicht * hoeheAn(linien_[p.trasse], p.s, p.seite);
        summeGewicht += gewicht;
    }
    return summe / summeGewicht;
}

double Gelaende::abstand(double x, double y) const {
    double kleinster = std::numeric_limits<double>::max();
    // With unlimited range every line contributes. With no lines the result stays the largest
    // double.
    for (const Projektion& p : projektionen(x, y, 1e9))
        kleinster = std::min(kleinster, p.abstand);
    return kleinster;
}

} // namespace tavo::demo
