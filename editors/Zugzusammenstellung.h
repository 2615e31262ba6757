#pragma once

#include "model/train/Zugreihung.h"

#include <cstddef>
#include <cstdint>
#include <string>

// What the train editor does to the composition of the train it edits: the locomotive, the vehicles
// behind it, their order and their direction, and the brake percentages the composition reaches. The
// vehicle files are read by the model's readers, without a scene.
namespace tavo {

class Programmordner;
class TZug;

// Puts the vehicle file Datei (relative to `Programm`) behind vehicle Nach (1-based; 0 puts it
// first, behind the locomotive). A locomotive file (".lok" in any case) becomes a powered vehicle with the
// locomotive's vehicle values. False, after the reader's message, when the file cannot be found; a
// malformed file raises DataError. Either way the train stays as it was.
bool FahrzeugHinzufuegen(const Programmordner& Programm, TZug& Zug, std::size_t Nach,
                         const std::string& Datei, bool Gedreht);
// Reads the locomotive file Datei into the train's locomotive. False, after the reader's message, when
// the file cannot be found; a malformed file raises DataError; the locomotive then stays as it was.
bool LokSetzen(const Programmordner& Programm, TZug& Zug, const std::string& Datei, bool Gedreht);
// The train keeps an empty locomotive without a file.
void LokEntfernen(TZug& Zug);
// Vehicle Nummer (1-based) leaves the train.
void FahrzeugEntfernen(TZug& Zug, std::size_t Nummer);
// Swaps vehicles Nummer and Nummer + 1 (1-based); false when there is no such pair.
bool FahrzeugeTauschen(TZug& Zug, std::size_t Nummer);

// Adds a formation to the train: its first entry becomes the locomotive when the train has none, every
// other entry a vehicle behind vehicle Nach, in the formation's order. A vehicle whose file is missing is
// reported and put in by its name alone, without values; a locomotive whose file is missing is reported
// and the train keeps none. An empty name stands for no vehicle. The number of the last vehicle put in,
// Nach when none was.
std::size_t ZugreihungEinfuegen(const Programmordner& Programm, TZug& Zug, std::size_t Nach,
                                const TZugreihung& Reihung);

// The braked weight of the train in the brake positions, in percent of its mass.
struct TBremshundertstel {
    std::int64_t G = 0;
    std::int64_t P = 0;
    std::int64_t R = 0;
    // What the fallback from R to P adds to R.
    std::int64_t RKorrektur = 0;
    std::int64_t Mg = 0;
};
// Leaves both brake groups in the position R+Mg; the train's own position is set from the editor's
// choice when its data is taken over.
TBremshundertstel BremshundertstelBerechnen(TZug& Zug);

} // namespace tavo
