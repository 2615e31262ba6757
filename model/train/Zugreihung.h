#pragma once

#include <string>
#include <vector>

// A formation file holds the composition of a train alone: its locomotive and its vehicles in order, each
// with its turned flag, by file names relative to the program folder. The current form starts with the
// version line "2.3" and pairs every file name with a flag line; the older form has no version line and
// one file name per line, nothing turned.
namespace tavo {

class TZug;
class TextFileReader;
class TextFileWriter;

struct TZugreihungEintrag {
    std::string Datei;
    bool Gedreht = false;
    bool operator==(const TZugreihungEintrag&) const = default;
};
// The locomotive first, then the vehicles in train order.
using TZugreihung = std::vector<TZugreihungEintrag>;

TZugreihung ZugreihungVonZug(const TZug& Zug);

// A file ending between a name and its flag gives that entry unturned.
TZugreihung ZugreihungLesen(TextFileReader& Datei);
void ZugreihungSchreiben(TextFileWriter& Datei, const TZugreihung& Reihung);

} // namespace tavo
