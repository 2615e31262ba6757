#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The driver's timetable booklet ("Buchfahrplan") of a train: its path over the route from its start
// element through the stations of its timetable, turned into the rows of the booklet table with the
// kilometres and speeds along it, the operating points with their times, LZB and GNT marks, gradient
// marks and reversals. This is the table; drawing it is the booklet picture's job.
namespace tavo {

class Programmordner;
class TStrElement;
class TStrListe;
class TZug;

// One row; an empty text leaves its column empty.
struct TBuchFplEintrag {
    std::string Lage;               // column 1 (1a): kilometre of a speed change, "222,2"
    std::string Geschw;             // column 2 (2a): speed from here on, km/h
    std::string LageLZB;            // column 1b: kilometre of an LZB/GNT speed change
    std::string GeschwLZB;          // column 2b: LZB/GNT speed from here on
    std::string Name;               // column 3a: operating point or mark, display marks still in it
    std::string LageBst;            // column 3b: kilometre of the operating point
    std::string AnkunftText;        // column 4: "h.nn"
    std::string AbfahrtText;        // column 5: "h.nn"; "@@" draws a line in column 3 (kilometre jump)
    std::int32_t NeigungsStufe = 0; // gradient marks: 0 none, 1 one, 2 two

    bool operator==(const TBuchFplEintrag&) const = default;
};

struct TBuchfahrplan {
    std::vector<TBuchFplEintrag> Zeilen;
    // The second speed columns (1b, 2b) are shown: the path of a ZUB122 locomotive enters a GNT section.
    bool ZweiteSpalten = false;
    // The header: title, "Tfz ..." line and top speed line.
    std::string Titel;
    std::string Triebfahrzeug;
    std::string Hoechstgeschwindigkeit;
    // The names whose widths set the width of the station column, besides "Betr.St.".
    std::vector<std::string> Stationsnamen;
    // Stations of the timetable the path could not reach.
    std::vector<std::string> Fehler;
};

// The booklet of `zug` from its start element over `strecke`. Computes the train's mass and top speed
// first and leaves the path in the route's AktNachfolger/Vorgaenger links, as route setting does; the
// last element of the path gets its first successor back as AktNachfolger. A station and track that
// cannot be reached is warned about, and the booklet holds the rows found.
TBuchfahrplan BuchfahrplanErstellen(TZug& zug, TStrElement& Startelement, const TStrListe& strecke);

// The rows after the three compression passes (gradient spread, merging, empty rows).
void BuchfahrplanVerdichten(std::vector<TBuchFplEintrag>& zeilen, bool ZweiteSpalten);

// The train's class and number as one name for its booklet's files. Both come from the train file, so the
// separators of folders and drives are taken out: the name cannot reach outside the folder it is put in.
std::string BuchfahrplanName(const TZug& zug);

// Where the booklet picture of `zug` goes: Temp in the program folder, named after its class and number.
std::filesystem::path BuchfahrplanDatei(const Programmordner& Programm, const TZug& zug);

} // namespace tavo
