#pragma once

#include "driving/cab/Canvas.h"
#include "driving/cab/Leuchte.h"
#include "driving/cab/Rundinstrument.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// The cab file (.fst): the panel's colour, the cab picture and one record per lamp and gauge, in the
// layout of its version: without a version line the oldest fixed layout, before "2.3" a fixed sequence
// of 8 gauges and 51 lamps, from "2.3" on marked records to the end of the file.
namespace tavo {

class Programmordner;
class TLok;

// A piece of a cab file as read, so that writing back gives what no edit touched back byte for byte:
// its number formats, line ends and the lines no reader takes stay as they were.
struct TFuehrerstandSatz {
    // The bytes as read, the record's marker line included; empty where the layout is not today's.
    std::string Gelesen;
    // What the writer made of it right after reading: while it still writes this, `Gelesen` is written.
    std::string WieGelesen;
    // The lines after it up to the next record, which the reader skips.
    std::string Folgezeilen;
};

struct TFuehrerstand {
    // The version line as read; written back unchanged from "2.3" on.
    std::string Version;
    TFarbe Farbe = 0;
    // The cab picture as the file names it, relative to the program folder.
    std::string HintergrundName;
    // The cab picture on disk; empty when the file names none or it is missing.
    std::string HintergrundDatei;
    std::vector<std::unique_ptr<TLeuchte>> Melder;
    std::vector<std::unique_ptr<TRundinstrument>> Instrumente;
    // Every element in the order of the file, which is the order they are painted in.
    std::vector<TFuehrerstandElement*> Reihenfolge;

    // The version, colour and picture lines; then every element's record.
    TFuehrerstandSatz Kopf;
    std::unordered_map<const TFuehrerstandElement*, TFuehrerstandSatz> Saetze;
    // A file of an older layout, whole: written back as it was while nothing in it changed.
    std::string AltesLayout;
};

// Reads the cab file `Datei` (a name relative to `Programm`, as are the pictures it names); the gauges that
// do not fix their scale get the ranges of the locomotive (none: the ranges without a train). A missing
// file, or one outside the program folder, is reported and gives an empty cab. A malformed file raises
// DataError with its file and line, and nothing of it is kept.
TFuehrerstand FuehrerstandLaden(const Programmordner& Programm, const std::string& Datei, const TLok* lok);

// Writes the cab to `Datei` (a name relative to `Programm`) in the layout with marked records,
// through a temporary file renamed into place, so that a failed write leaves the old file whole. Files
// of older layouts are written in today's. Raises DataError for a name outside the program folder or a
// failed write.
void FuehrerstandSpeichern(const Programmordner& Programm, const TFuehrerstand& stand,
                           const std::string& Datei);
// The bytes FuehrerstandSpeichern writes: a record no edit changed as it was read, the others anew.
std::string FuehrerstandText(const TFuehrerstand& stand);

// Today's name of an element named in the covering lists of files before "2.3".
std::string ElementNameKonvertieren(const std::string& alterName);

} // namespace tavo
