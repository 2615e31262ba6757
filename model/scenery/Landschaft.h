#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "model/common/VektorRechnung.h"

// Landscape and 3D object files (.ls): the scenery of a route, the models of signals and the bodies of
// vehicles. A file lists the files it includes, each placed by a position and a rotation, then its
// elements: polygons with their colours, lights and placeholders. This module reads a file into memory
// for the previews; Tavo3DXOperationen builds the same format straight into the scene.
namespace tavo {

class Programmordner;
class TextFileReader;
struct TLandschaftsZustand;

struct TLicht {
    float Reichweite = 0; // metres
    TVektor Position;
    TVektor Drehung;             // radians about X, Y, Z; with none a spot shines along +x
    std::int32_t Punktlicht = 0; // nonzero: point light; 0: spot light
    float Kernschatten = 0;      // umbra of a spot, radians
    float Halbschatten = 0;      // penumbra of a spot, radians
};

// One element of a file: a polygon (two or more vertices), a light (none) or a placeholder (one, no data).
struct TLSElement {
    std::uint16_t Punktzahl = 0;
    // 23 to 26 mark the lamps of a vehicle's ends; other values carry no behaviour.
    std::uint8_t Typ = 0;
    std::vector<TVektor> Punkte;
    std::optional<TLicht> Licht;
    std::int32_t Farbe = 0;  // r + 256 g + 65536 b; a light's colour too
    std::int32_t Farbe2 = 0; // > 0: the face is emissive and specular in this colour
    float Blinkperiode = 0;  // seconds; 0 = steady
    TVektor Normale;

    // Reads the element starting at the current line, and a polygon's normal.
    void Lesen(TextFileReader& Datei);
    // The same without the normal, for readers that do not need it.
    void DatenLesen(TextFileReader& Datei);
    // The unit normal of the side the vertices run counter-clockwise around; zero for two vertices.
    void NormaleBerechnen();
    void PunkteFreigeben();
};

// An included file: its name relative to the program folder and where it is placed.
struct TVerknuepfteLS {
    std::string Datei;
    TVektor Position;
    TVektor Drehung;
};

class TLSListe {
public:
    std::string Version;
    std::vector<TLSElement> Elemente;
    std::vector<TVerknuepfteLS> Verknuepfungen;

    // Loads the file `Dateiname` (relative to `Programm`) into this empty list and returns the
    // name it was loaded under: the given one, or, after the missing-file handling, the one the user
    // adopted, or empty when the reference was removed. With `Einfuegen` the included files are read,
    // placed and appended before the file's own elements; without, they are only recorded. With `NurKopf`
    // the elements are not read. Resets Sichtweite and Lichtstaerke of `Landschaft`, the frame loop's
    // state; editors, which run no frame loop, pass none. A malformed or truncated file raises DataError;
    // what was read stays in the list.
    std::string Laden(const Programmordner& Programm, const std::string& Dateiname, bool Einfuegen = true,
                      bool NurKopf = false, TLandschaftsZustand* Landschaft = nullptr);

    void Leeren();
};

// Guards one load, with all its nested includes, against hostile files: a file that includes itself,
// directly or through others, is skipped instead of read again, and the nesting, the number of files
// read and the number of elements are bounded so that an include bomb ends in an error, not in a hang.
class IncludeGuard {
public:
    // False when `file` is being read further up the chain: the include closes a cycle.
    bool enter(const std::filesystem::path& file);
    void leave();
    // One element read from `Datei`; raises DataError beyond the bound.
    void countElement(const TextFileReader& Datei);

    // A route of half a million polygons in two thousand files stays far below these.
    static constexpr std::size_t kMaxDepth = 1000;
    static constexpr std::size_t kMaxFiles = 200'000;
    static constexpr std::size_t kMaxElements = 20'000'000;

private:
    std::vector<std::filesystem::path> open_;
    std::size_t files_ = 0;
    std::size_t elements_ = 0;
};

// The file a landscape reader opens for the name in a data file, after the missing-file handling.
struct LandschaftsDatei {
    std::optional<std::filesystem::path> Pfad; // nothing: skip the file
    std::string BenutzterName;                 // the name the reference keeps, adopts, or empty
};
LandschaftsDatei LandschaftsDateiFinden(const Programmordner& Programm, const std::string& Dateiname);

} // namespace tavo
