/*
 * Provides a test assertion that the booklet window shows the train's booklet file, pixel for
 * pixel and at its size, under a caption that begins with the train's rounded length and brake
 * hundredths.
 */
#pragma once

#include "driving/ride/HilfsfensterBuchfahrplan.h"
#include "model/train/Zug.h"
#include "widgets/BuchfahrplanBild.h"

#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>

#include <cmath>

namespace tavo::testing {

// The booklet window shows the booklet file of `zug` in `programm`, at its size, under the train's length
// and brake line.
inline ::testing::AssertionResult zeigtBuchfahrplanVon(const Programmordner& programm,
                                                       const TFormBuchfahrplan& fenster, const TZug& zug) {
    const QImage datei(QString::fromStdString(BuchfahrplanDatei(programm, zug).string()));
    const QImage gezeigt = fenster.ImageBuchfahrplan->pixmap().toImage();
    if (datei.isNull())
        return ::testing::AssertionFailure() << "kein Buchfahrplan für " << zug.Zugnummer;
    // Both images are converted to RGB32, so that a difference in pixel format alone is not a
    // failure.
    if (gezeigt.convertToFormat(QImage::Format_RGB32) != datei.convertToFormat(QImage::Format_RGB32) ||
        fenster.ImageBuchfahrplan->size() != datei.size())
        return ::testing::AssertionFailure()
               << "das Fenster zeigt nicht den Buchfahrplan von " << zug.Zugnummer;
    // Only the start is compared; e.g. a length of 149.6 gives "Länge 150 m".
    const QString zeile =
        QStringLiteral("Länge %1 m   BrH %2 (").arg(std::lround(zug.Laenge)).arg(zug.Bremshundertstel);
    if (!fenster.LabelBrHLaenge->text().startsWith(zeile))
        return ::testing::AssertionFailure() << fenster.LabelBrHLaenge->text().toStdString();
    return ::testing::AssertionSuccess();
}

} // namespace tavo::testing
