#pragma once

#include "platform/DateTime.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The graphic timetable: a route's station lists (".bif" files in the route folder) and the geometry of
// the time-distance diagram drawn over them, time to the right and route kilometres upwards. The window
// only paints what these functions place.
namespace tavo {

class TZuege;

// One station of a station list.
struct TGitterKO {
    float Km = 0;
    // The stretch from the previous station to this one is shown hatched.
    bool Schraffiert = false;
    // Kept as the file has it; the drawing does not use it.
    float Nummer = 0;
    // Timetable rows whose station name begins with this one belong to the station.
    std::string Name;
    bool Gepunktet = false;
};

// The station lists of a route folder: its files whose extension is ".bif" in any case of letters, by
// their names in the folder, sorted without regard to case. None when the folder cannot be read.
std::vector<std::string> BifDateienSuchen(const std::filesystem::path& Streckenverzeichnis);

// Reads the station list into Stationen (replacing what it held): a header line, then five lines per
// station to the end of the file. Blank lines after the last station end the list. A malformed number or
// a file ending inside a station raises DataError; the stations read before it stay in Stationen.
void BifDateiLesen(const std::filesystem::path& Datei, std::vector<TGitterKO>& Stationen);

// The ranges the diagram shows when both axes are automatic.
struct TBildfahrplanBereich {
    TDateTime tmin = 0;
    TDateTime tmax = 1;
    double kmmin = 0;
    double kmmax = 1;
};

// kmmin and kmmax over the stations, kmmin no more than 0; tmin the earliest arrival and tmax the latest
// departure of all trains' rows (times of 0 standing for none). Without any arrival the earliest
// departure, and without that the timetable's start, stand for tmin. An empty range becomes a day, or a
// kilometre.
TBildfahrplanBereich BereichErmitteln(const std::vector<TGitterKO>& Stationen, const TZuege& Zuege);

struct TBildpunkt {
    int x = 0;
    int y = 0;
    bool operator==(const TBildpunkt&) const = default;
};

// The plot area in pixels and the ranges shown in it.
struct TBildfahrplanAchsen {
    int x0 = 0;
    int x1 = 1;
    int y0 = 0;
    int y1 = 1;
    TDateTime tmin = 0;
    TDateTime tmax = 1;
    double kmmin = 0;
    double kmmax = 1;

    // Pixels, rounded; ranges typed empty count as half a day or a kilometre, and values far outside the
    // plot are held a little beyond it, so that no typed range can overflow the drawing.
    int X(TDateTime t) const;
    int Y(double km) const;
};

// The point of a train at station Bahnhof at time Zeit: at the first named station whose name Bahnhof
// begins with. None for a time of 0 or a station not in the list.
std::optional<TBildpunkt> PunktBerechnen(const std::vector<TGitterKO>& Stationen,
                                         const TBildfahrplanAchsen& A, const std::string& Bahnhof,
                                         TDateTime Zeit);

// A train's line: arrival and departure points of its rows in order.
struct TZuglinie {
    bool Reisezug = false;
    std::vector<TBildpunkt> Punkte;
    // Class and number, written from the departure point before the train's second arrival point along
    // the segment to it; none when the line has no second arrival.
    std::string Name;
    std::optional<TBildpunkt> NamensOrt;
    // Tenths of a degree, counter-clockwise from the horizontal.
    int NamensWinkel = 0;
};
std::vector<TZuglinie> ZuglinienBerechnen(const std::vector<TGitterKO>& Stationen, const TZuege& Zuege,
                                          const TBildfahrplanAchsen& A);

// The time grid of a range under 30 days: every 60 minutes, every 10 under 6 hours, every minute under 48
// minutes.
enum class TRasterArt { Stunde, Zehnminuten, Minute };
struct TRasterlinie {
    int x = 0;
    TRasterArt Art = TRasterArt::Minute;
    // "hh:nn" at whole tens of minutes and hours, "nn" otherwise.
    std::string Beschriftung;
};
std::vector<TRasterlinie> ZeitrasterBerechnen(const TBildfahrplanAchsen& A);

// Ranges from 30 days on show only the frame and the trains.
bool RasterZeichnen(const TBildfahrplanAchsen& A);

} // namespace tavo
