#pragma once

#include "model/documents/Buchfahrplan.h"

#include <QImage>
#include <QString>

#include <filesystem>

namespace tavo {

class TZug;

// The booklet font as the settings name it. The program ships no font of that name; the drawing then
// takes a sans-serif font of similar size.
inline const QString kBuchfahrplanSchrift = QStringLiteral("Tavo standard");

// The booklet as a picture: title and header lines, the table with its column heads, boxes, gradient
// marks and reversal lines, in black on white, 16 pixels a row.
QImage BuchfahrplanZeichnen(const TBuchfahrplan& bfp, const QString& schrift = kBuchfahrplanSchrift);

// Where the booklet picture of `zug` goes: Temp in the program folder, named after its class and
// number. Both come from the train file, so they are cleaned to one plain file name.
std::filesystem::path BuchfahrplanDatei(const TZug& zug);

// Writes the picture as a monochrome bitmap (BMP); false when it cannot be written.
bool BuchfahrplanBildSpeichern(const QImage& bild, const std::filesystem::path& datei);

} // namespace tavo
