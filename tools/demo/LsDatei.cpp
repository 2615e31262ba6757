/*
 * Collects a .ls file in memory and then writes it in one go. Each element method appends the text
 * lines of its polygon, light or placeholder to zeilen_ and counts it in elemente_. einbinden
 * keeps the includes in a separate list, so schreiben can put them between the header and the
 * elements whatever order the calls came in. flaeche, beidseitig, quader and quaderGedreht all end
 * in polygon, so every face passes its point check and its number formatting there. Zahl3 and
 * Zahl5 fix the decimals of every number written.
 */
#include "LsDatei.h"

#include "platform/Conversions.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tavo::demo {

namespace {

// Rounds to `stellen` decimals. grenze is half the last place: with 3 decimals, any magnitude
// under 0.0005, such as -0.0004, becomes 0 before formatting.
std::string festeZahl(double wert, int stellen) {
    // No "-0,000": a value that rounds to zero is written as zero.
    const double grenze = 0.5 * std::pow(10.0, -stellen);
    if (std::abs(wert) < grenze)
        wert = 0;
    return FloatToStrF(wert, FloatFormat::Fixed, 15, stellen);
}

} // namespace

std::string Zahl3(double wert) {
    return festeZahl(wert, 3);
}
std::string Zahl5(double wert) {
    return festeZahl(wert, 5);
}

void LsDatei::einbinden(const std::string& datei, Vec3 position, Vec3 drehung) {
    einbindungen_.push_back({datei, position, drehung});
}

void LsDatei::polygon(const std::vector<Vec3>& punkte, const Flaechenart& art) {
    // The check runs before anything is appended, so a rejected call leaves the file unchanged.
    if (punkte.size() < 2)
        throw std::invalid_argument("Ein Polygon braucht mindestens zwei Punkte");
    // Element layout: point count, "#", three coordinates per point, the two colours, the blink
    // period, a fixed 0, the type, then two "#".
    zeilen_.push_back(IntToStr(static_cast<std::int64_t>(punkte.size())));
    zeilen_.push_back("#");
    for (const Vec3& p : punkte) {
        zeilen_.push_back(Zahl3(p.x));
        zeilen_.push_back(Zahl3(p.y));
        zeilen_.push_back(Zahl3(p.z));
    }
    zeilen_.push_back(IntToStr(art.farbe));
    zeilen_.push_back(IntToStr(art.farbe2));
    zeilen_.push_back(Zahl3(art.blinkperiode));
    zeilen_.push_back("0");
    zeilen_.push_back(IntToStr(art.typ));
    zeilen_.push_back("#");
    zeilen_.push_back("#");
    ++elemente_;
}

void LsDatei::flaeche(std::vector<Vec3> punkte, Vec3 aussen, const Flaechenart& art) {
    // Only the first three points decide the turn. If the normal of their corner points away from
    // aussen, every point after the first is reversed. Example: (0,0,0),(1,0,0),(0,1,0) has normal
    // +z, so with aussen (0,0,-1) it becomes (0,0,0),(0,1,0),(1,0,0). With fewer than three points
    // the order stays.
    if (punkte.size() >= 3 && Skalar(Kreuz(punkte[1] - punkte[0], punkte[2] - punkte[0]), aussen) < 0)
        std::reverse(punkte.begin() + 1, punkte.end());
    polygon(punkte, art);
}

void LsDatei::beidseitig(const std::vector<Vec3>& punkte, const Flaechenart& art) {
    polygon(punkte, art);
    // The reversed copy faces the opposite way, so each call adds two elements.
    std::vector<Vec3> rueckseite(punkte.rbegin(), punkte.rend());
    polygon(rueckseite, art);
}

void LsDatei::licht(std::int32_t farbe, double reichweite, Vec3 position, Vec3 drehung, bool punktlicht,
                    double kernschatten, double halbschatten) {
    // A light starts with "0" where a polygon starts with its point count; its angles and shadow
    // values get five decimals.
    zeilen_.push_back("0");
    zeilen_.push_back(IntToStr(farbe));
    zeilen_.push_back(Zahl3(reichweite));
    for (double w : {position.x, position.y, position.z})
        zeilen_.push_back(Zahl3(w));
    for (double w : {drehung.x, drehung.y, drehung.z})
        zeilen_.push_back(Zahl5(w));
    zeilen_.push_back(punktlicht ? "1" : "0");
    zeilen_.push_back(Zahl5(kernschatten));
    zeilen_.push_back(Zahl5(halbschatten));
    ++elemente_;
}

void LsDatei::platzhalter() {
    zeilen_.push_back("1");
    zeilen_.push_back("#");
    ++elemente_;
}

void LsDatei::quader(Vec3 a, Vec3 b, std::int32_t farbe, bool ohneBoden) {
    // Corner names give, per axis, whether the coordinate comes from b (1) or a (0): p101 is (b.x,
    // a.y, b.z). flaeche turns each face toward its aussen, so the vertex order of these lists
    // does not matter.
    const Vec3 p000{a.x, a.y, a.z}, p100{b.x, a.y, a.z}, p110{b.x, b.y, a.z}, p010{a.x, b.y, a.z};
    const Vec3 p001{a.x, a.y, b.z}, p101{b.x, a.y, b.z}, p111{b.x, b.y, b.z}, p011{a.x, b.y, b.z};
    flaeche({p001, p101, p111, p011}, {0, 0, 1}, farbe);
    flaeche({p000, p100, p101, p001}, {0, -1, 0}, farbe);
    flaeche({p110, p010, p011, p111}, {0, 1, 0}, farbe);
    flaeche({p010, p000, p001, p011}, {-1, 0, 0}, farbe);
    flaeche({p100, p110, p111, p101}, {1, 0, 0}, farbe);
    if (!ohneBoden)
        flaeche({p000, p010, p110, p100}, {0, 0, -1}, farbe);
}

void LsDatei::quaderGedreht(Vec3 fuss, double laenge, double breite, double hoehe, double richtung,
                            std::int32_t farbe) {
    // The corners are laid out around the origin, turned by richtung and moved to fuss, so fuss
    // stays the middle of the bottom. No bottom face is written.
    const double l = laenge / 2, b = breite / 2;
    Vec3 ecken[4] = {{-l, -b, 0}, {l, -b, 0}, {l, b, 0}, {-l, b, 0}};
    for (Vec3& e : ecken)
        e = fuss + DrehenZ(e, richtung);
    const Vec3 oben{0, 0, hoehe};
    flaeche({ecken[0] + oben, ecken[1] + oben, ecken[2] + oben, ecken[3] + oben}, {0, 0, 1}, farbe);
    for (int i = 0; i < 4; ++i) {
        const Vec3 a = ecken[i], b2 = ecken[(i + 1) % 4];
        // Each side faces away from the box's vertical axis: its edge midpoint minus fuss,
        // flattened to the horizontal.
        const Vec3 mitte = (a + b2) * 0.5 - fuss;
        flaeche({a, b2, b2 + oben, a + oben}, {mitte.x, mitte.y, 0}, farbe);
    }
}

void LsDatei::schreiben(const std::filesystem::path& pfad) const {
    // The parent folder is created first, so a model can go into a new subfolder.
    std::filesystem::create_directories(pfad.parent_path());
    TextFileWriter datei(pfad);
    datei.writeLine("2.3");
    datei.writeInt(static_cast<std::int64_t>(elemente_));
    // Includes are not counted in elemente_ and have no count of their own; the "#" after them
    // ends the list. Each include takes seven lines: the path, three position values and three
    // rotation values.
    for (const Einbindung& e : einbindungen_) {
        datei.writeLine(e.datei);
        for (double w : {e.position.x, e.position.y, e.position.z})
            datei.writeLine(Zahl3(w));
        for (double w : {e.drehung.x, e.drehung.y, e.drehung.z})
            datei.writeLine(Zahl5(w));
    }
    datei.writeLine("#");
    for (const std::string& zeile : zeilen_)
        datei.writeLine(zeile);
    datei.commit();
}

} // namespace tavo::demo
