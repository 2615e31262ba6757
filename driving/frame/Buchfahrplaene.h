#pragma once

#include <QImage>
#include <QString>

#include <filesystem>

// The booklet bitmaps of a timetable's trains in Temp, where the booklet window and the printout find
// them during a ride.
namespace tavo {

class TStrListe;
class TZuege;

// The picture with one bit per pixel: exactly white stays white, every other colour becomes black, so
// that grey lines and coloured marks of a drawn booklet stay visible instead of falling under a threshold.
QImage EinBitBild(const QImage& bild);

// For every train in list order: the prepared bitmap "<timetable name>_<class><number>.bmp" of the
// route folder copied, or else the booklet drawn from the train's start point with `schrift` and saved
// with one bit per pixel. A train whose start point the route lacks is reported and marked for removal;
// its booklet is drawn without rows. Files that cannot be written are skipped. Afterwards every switch
// lies for its first successor again, undoing the route searches of the drawing.
void BuchfahrplaeneSchreiben(TZuege& zuege, const TStrListe& strecke,
                             const std::filesystem::path& fahrplandatei, const QString& schrift);

} // namespace tavo
