/*
 * Checks the rendered booklet timetable by sampling pixels. The image has four 16-pixel rows of
 * title, locomotive line and column heads, then one 16-pixel row per entry. Full-width black lines
 * mark the rules and the reversal, and the count of black pixels in a gap row gives the number of
 * column lines. The last test saves the image as a 1-bit BMP under a file name built from the
 * train's class and number.
 */
#include "widgets/BuchfahrplanBild.h"

#include "model/train/Zug.h"
#include "support/TemporaererProgrammordner.h"

#include <QImage>
#include <gtest/gtest.h>

namespace tavo {
namespace {

// Fills the LZB and the plain columns with the same position and speed, so the sample reads alike
// whichever set the drawing uses. The copies into `Lage` and `Geschw` happen before the moves.
TBuchFplEintrag zeile(std::string Lage, std::string Geschw, std::string Name, std::string LageBst,
                      std::string Ankunft, std::string Abfahrt, int Stufe) {
    TBuchFplEintrag z;
    z.Lage = Lage;
    z.LageLZB = std::move(Lage);
    z.Geschw = Geschw;
    z.GeschwLZB = std::move(Geschw);
    z.Name = std::move(Name);
    z.LageBst = std::move(LageBst);
    z.AnkunftText = std::move(Ankunft);
    z.AbfahrtText = std::move(Abfahrt);
    z.NeigungsStufe = Stufe;
    return z;
}

// The booklet of a short run: Adorf, an LZB section, a kilometre jump, a reversal at Bdorf, Cdorf.
TBuchfahrplan beispiel() {
    TBuchfahrplan bfp;
    bfp.Titel = "RB 4711  Adorf - Cdorf";
    bfp.Triebfahrzeug = "Tfz 218" + std::string(16, ' ') + "120 t";
    bfp.Hoechstgeschwindigkeit = "160 km/h";
    bfp.Zeilen = {
        zeile("", "80", "", "", "", "", 0),
        zeile("10,2", "", "", "", "", "", 0),
        zeile("", "100", "Adorf", "10,6", "", "8.05", 0),
        zeile("11,0", "", "", "", "", "", 0),
        zeile("", "160", "@@LZB-Anfang", "11,2", "", "", 0),
        zeile("", "", "", "12,4", "", "", 2),
        zeile("", "", "", "13,0", "", "@@", 2),
        zeile("", "", "Bdorf##DREHUNG##", "13,3", "8.20", "8.25", 1),
        zeile("", "", "Cdorf", "13,6", "9.02", "", 0),
    };
    bfp.Stationsnamen = {"Adorf", "@@LZB-Anfang", "Bdorf", "Cdorf"};
    return bfp;
}

// A pixel counts as black when its grey value is below 128, so slight antialiasing around text
// does not count.
bool schwarz(const QImage& bild, int x, int y) {
    return qGray(bild.pixel(x, y)) < 128;
}

int schwarzeInZeile(const QImage& bild, int y, int von, int bis) {
    int n = 0;
    for (int x = von; x < bis; ++x)
        n += schwarz(bild, x, y);
    return n;
}

TEST(BuchfahrplanBild, DrawsTheTableSixteenPixelsARow) {
    const TBuchfahrplan bfp = beispiel();
    const QImage bild = BuchfahrplanZeichnen(bfp);
    // Kept beside the test for a look at the layout.
    bild.save(QStringLiteral("Buchfahrplan-Beispiel.png"));

    // Nine entries plus four head rows of 16 pixels: 208 pixels.
    ASSERT_EQ(bild.height(), (9 + 4) * 16);
    ASSERT_GT(bild.width(), 100);
    const int w = bild.width();
    EXPECT_EQ(schwarzeInZeile(bild, 48, 0, w), w) << "line under the header";
    EXPECT_EQ(schwarzeInZeile(bild, 64, 0, w), w) << "line under the column heads";
    EXPECT_GT(schwarzeInZeile(bild, 5, 0, w), 10) << "the title";
    EXPECT_GT(schwarzeInZeile(bild, 16 + 6, 0, w), 10) << "the Tfz line";

    // Inside the table: the column lines, and nothing else, in the gap between two rows of text.
    const int leer = 5 * 16 + 15;
    const int spaltenlinien = schwarzeInZeile(bild, leer, 0, w);
    EXPECT_GE(spaltenlinien, 7);
    EXPECT_LE(spaltenlinien, 9);

    // The reversal at Bdorf underlines its row across the whole width.
    bool unterstrichen = false;
    // Bdorf is entry 7, so its row starts at (7 + 4) × 16 = 176. The scan covers y 184 to 195: its
    // lower half plus 4 pixels into the next row.
    for (int y = (7 + 4) * 16 + 8; y < (8 + 4) * 16 + 4; ++y)
        unterstrichen = unterstrichen || schwarzeInZeile(bild, y, 0, w) == w;
    EXPECT_TRUE(unterstrichen);
    // No other row is underlined.
    for (int y = 65; y < (7 + 4) * 16 + 8; ++y)
        EXPECT_LT(schwarzeInZeile(bild, y, 0, w), w) << y;
}

TEST(BuchfahrplanBild, TheSecondSpeedColumnsWidenTheTable) {
    TBuchfahrplan bfp = beispiel();
    const int schmal = BuchfahrplanZeichnen(bfp).width();
    bfp.ZweiteSpalten = true;
    EXPECT_GT(BuchfahrplanZeichnen(bfp).width(), schmal);
}

// The class `..\..\RB` and the number `47/11:` lose their dots, backslashes, slash and colon and
// join to `RB4711`. The file goes under `Temp` in the program folder with `.bmp`.
TEST(BuchfahrplanBild, IsSavedAsAMonochromeBitmapUnderACleanedName) {
    testing::TemporaererProgrammordner ordner;
    TZug zug;
    zug.Gattung = "..\\..\\RB";
    zug.Zugnummer = "47/11:";
    const std::filesystem::path datei = BuchfahrplanDatei(ordner.programm, zug);
    EXPECT_EQ(datei, ordner.path() / "Temp" / "RB4711.bmp");

    const QImage bild = BuchfahrplanZeichnen(beispiel());
    ASSERT_TRUE(BuchfahrplanBildSpeichern(bild, datei));
    const QImage gelesen(QString::fromStdString(datei.string()), "BMP");
    EXPECT_EQ(gelesen.size(), bild.size());
    EXPECT_EQ(gelesen.depth(), 1);
    // The header rule at y 48 must stay black and the right edge at y 40 white after the reduction
    // to one bit per pixel.
    EXPECT_TRUE(schwarz(gelesen, 0, 48));
    EXPECT_FALSE(schwarz(gelesen, bild.width() - 1, 40));
}

} // namespace
} // namespace tavo
