#pragma once

#include "Geometrie.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A landscape or 3D object file (.ls) being put together: the files it includes, each placed by a position
// and a rotation, then its polygons, lights and placeholders. Written in the format the landscape readers
// take: version "2.3", the element count, the includes up to "#", then the elements to the end of the file.
namespace tavo::demo {

class LsDatei {
public:
    struct Flaechenart {
        std::int32_t farbe = 0;
        std::int32_t farbe2 = 0; // > 0: emissive and specular in this colour
        double blinkperiode = 0; // seconds; 0 = steady
        int typ = 0;             // 23 to 26: lamps of a vehicle's ends
    };

    // `datei` relative to the program folder, with backslashes.
    void einbinden(const std::string& datei, Vec3 position, Vec3 drehung = {});
    // A polygon whose vertices run counter-clockwise seen from its visible side.
    void polygon(const std::vector<Vec3>& punkte, const Flaechenart& art);
    void polygon(const std::vector<Vec3>& punkte, std::int32_t farbe) { polygon(punkte, Flaechenart{farbe}); }
    // The same polygon, turned so that its visible side faces along `aussen`.
    void flaeche(std::vector<Vec3> punkte, Vec3 aussen, const Flaechenart& art);
    void flaeche(std::vector<Vec3> punkte, Vec3 aussen, std::int32_t farbe) {
        flaeche(std::move(punkte), aussen, Flaechenart{farbe});
    }
    // Both sides of a thin sheet (a sign, a wire) visible.
    void beidseitig(const std::vector<Vec3>& punkte, const Flaechenart& art);
    void licht(std::int32_t farbe, double reichweite, Vec3 position, Vec3 drehung, bool punktlicht,
               double kernschatten = 0, double halbschatten = 0);
    void platzhalter();

    // A box between two corners, every side visible from outside; `ohneBoden` leaves out the bottom.
    void quader(Vec3 min, Vec3 max, std::int32_t farbe, bool ohneBoden = true);
    // A box turned about the vertical axis through `fuss` (the middle of its bottom) by `richtung`.
    void quaderGedreht(Vec3 fuss, double laenge, double breite, double hoehe, double richtung,
                       std::int32_t farbe);

    // Writes the file; DataError when it cannot be written.
    void schreiben(const std::filesystem::path& pfad) const;

private:
    struct Einbindung {
        std::string datei;
        Vec3 position, drehung;
    };
    std::vector<Einbindung> einbindungen_;
    // The element lines as they go into the file, collected as they come.
    std::vector<std::string> zeilen_;
    std::size_t elemente_ = 0;
};

// A coordinate in the fixed notation the generator writes: three decimals and a decimal comma.
std::string Zahl3(double wert);
// An angle or a small number: five decimals.
std::string Zahl5(double wert);

} // namespace tavo::demo
