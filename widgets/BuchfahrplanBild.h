#pragma once

#include "model/documents/Buchfahrplan.h"

#include <QImage>
#include <QString>

#include <filesystem>

namespace tavo {

// The booklet font as the settings name it. The program ships no font of that name; the drawing then
// takes a sans-serif font of similar size.
inline const QString kBuchfahrplanSchrift = QStringLiteral("Tavo standard");

// The booklet as a picture: title and header lines, the table with its column heads, boxes, gradient
// marks and reversal lines, in black on white, 16 pixels a row.
QImage BuchfahrplanZeichnen(const TBuchfahrplan& bfp, const QString& schrift = kBuchfahrplanSchrift);

// Writes the picture as a monochrome bitmap (BMP); false when it cannot be written.
bool BuchfahrplanBildSpeichern(const QImage& bild, const std::filesystem::path& datei);

} // namespace tavo
