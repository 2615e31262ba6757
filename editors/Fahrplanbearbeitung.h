#pragma once

#include "platform/DateTime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the train editor does to the timetable of the train it edits: stations taken from the route's
// station tree into their place, the times proposed from the running-time calculation, and the special
// actions of a row read from what the user typed.
namespace tavo {

class TStreckensuche;
class TStrElement;
class TStrListe;
class TZug;
struct TFahrplanEintrag;
struct TSpezialaktion;

// The index of the first row of this station, or -1.
std::int32_t FahrplanzeileSuchen(const std::vector<TFahrplanEintrag>& Fahrplan, const std::string& Bahnhof);
// Some row holds the station with this track; with an empty track, some row holds the station.
bool GleisImFahrplan(const std::vector<TFahrplanEintrag>& Fahrplan, const std::string& Bahnhof,
                     const std::string& Gleis);

// Takes the station or halt of element E into the timetable: its track into the rows of that station, or
// a new row where the walk from Einsatz meets it after the rows before it. The first row of an empty
// timetable is placed at Anfangszeit and leaves a minute later. False when the walk never meets it.
bool BahnhofUebernehmen(TZug& Zug, TStreckensuche& Suche, TStrElement* Einsatz, TStrElement& E,
                        TDateTime Anfangszeit);

// Written as decimal text and read back, as a time picker receives it.
TDateTime ZeitNormieren(TDateTime x);
// Whole minutes (halves to the even neighbour) when the standard stop lasts a minute or more.
TDateTime ZeitRunden(TDateTime x, TDateTime Standardhaltzeit);

struct TZeitvorschlag {
    TDateTime Ankunft = 0; // 0 when the train passes
    TDateTime Abfahrt = 0;
};
// The times at Nach for a train leaving Von at Abfahrt: the running time scaled by Faktor, and for a stop
// the stop time after the arrival (Haltzeit, or the standard stop when that is 0). The arrival is rounded
// first and the stop added to it, so that rounding never swallows a stop. None when no path leads from
// Von to Nach.
std::optional<TZeitvorschlag> ZeitVorschlagen(const TZug& Zug, const TStrListe& Strecke,
                                              const TStrElement* Von, const TStrElement* Nach,
                                              TDateTime Abfahrt, bool Halten, double Faktor,
                                              TDateTime Haltzeit, TDateTime Standardhaltzeit);

// Moves the whole timetable by Delta days; arrivals of 0 (passes) stay 0.
void FahrplanVerschieben(std::vector<TFahrplanEintrag>& Fahrplan, TDateTime Delta);

// The special actions of a row as the user typed them: the change of direction (0 none, 1 or 2), the
// vehicles to add (number, file) and the numbers to remove. A number that is no integer is named in
// Fehler and its action kept out; empty rows are skipped.
struct TAktionseingabe {
    std::int32_t Richtungswechsel = 0;
    std::vector<std::pair<std::string, std::string>> Einfuegen;
    std::vector<std::string> Entfernen;
};
std::vector<TSpezialaktion> AktionenLesen(const TAktionseingabe& Eingabe, std::vector<std::string>& Fehler);

} // namespace tavo
