#pragma once

#include "model/common/Programmordner.h"

#include <filesystem>
#include <string>

// The booklet pictures of a timetable's trains in Temp, where the booklet window and the printout find
// them during a ride.
namespace tavo {

class Buchfahrplanzeichner;
class TStrListe;
class TZuege;

// Where the booklets come from and go: the prepared pictures of the route's folder, the font the drawn ones
// take, and the program folder whose Temp they go to.
struct Buchfahrplanquelle {
    Programmordner Programmverzeichnis;
    std::filesystem::path Streckenverzeichnis;
    std::filesystem::path Fahrplandatei;
    std::string Schrift;
};

// For every train in list order: the prepared bitmap "<timetable name>_<class><number>.bmp" of the
// route folder copied, or else the booklet drawn from the train's start point by `zeichner`. A train
// whose start point the route lacks is reported and marked for removal; its booklet is drawn without
// rows. Files that cannot be written are skipped. Afterwards every switch lies for its first successor
// again, undoing the route searches of the drawing.
void BuchfahrplaeneSchreiben(TZuege& zuege, const TStrListe& strecke, const Buchfahrplanquelle& quelle,
                             Buchfahrplanzeichner& zeichner);

} // namespace tavo
