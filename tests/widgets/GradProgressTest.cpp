/*
 * Tests MulDiv and TGradProgress, a progress bar filled with a colour gradient. The fixture sets a
 * blue-to-red fill on a green background with the percent text off, so grabbed pixels show only
 * fill and background. Checks cover the filled length, the direction of filling, clamping of
 * position and maximum, a refused bevel width and the rotated percent text.
 */
#include "widgets/GradProgress.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace tavo;

namespace {

TEST(MulDiv, RundetHalbeVonNullWegUndTeilerNullGibtMinusEins) {
    struct Fall {
        int a, b, c, ergebnis;
    };
    // Worked cases: 50*150/100 is 75; 1*3/2 is 1.5 and becomes 2, and -1.5 becomes -2; 5/4 gives 1
    // and 7/4 gives 2; 255*3/7 is 109.28, giving 109; 10000/-3 gives -3333; any divisor of 0 gives
    // -1.
    const Fall faelle[] = {{50, 150, 100, 75}, {1, 3, 2, 2},         {-1, 3, 2, -2}, {1, -3, 2, -2},
                           {5, 1, 4, 1},       {7, 1, 4, 2},         {0, 0, 0, -1},  {255, 0, 0, -1},
                           {255, 3, 7, 109},   {100, 100, -3, -3333}};
    for (const Fall& f : faelle)
        EXPECT_EQ(MulDiv(f.a, f.b, f.c), f.ergebnis) << f.a << "*" << f.b << "/" << f.c;
}

struct Anzeige : ::testing::Test {
    TGradProgress balken;
    Anzeige() {
        balken.setShowPercent(false);
        balken.setStartColor(Qt::blue);
        balken.setEndColor(Qt::red);
        balken.setBackColor(Qt::green);
        balken.show();
    }
    QImage bild() { return balken.grab().toImage(); }
};

TEST_F(Anzeige, WaagerechtFuelltVonLinksMitVerlauf) {
    balken.setPosition(50);
    const QImage b = bild();
    // The bar's default size, 150 by 16 pixels.
    ASSERT_EQ(b.size(), QSize(150, 16));
    // 50 of 100 on 150 pixels: 75 filled, running from the start colour to the end colour.
    EXPECT_EQ(QColor(b.pixel(1, 8)), QColor(3, 0, 252));
    EXPECT_EQ(QColor(b.pixel(74, 8)), QColor(252, 0, 3));
    // Column 75 is the first past the 75 filled pixels and shows the background.
    EXPECT_EQ(QColor(b.pixel(75, 8)), QColor(Qt::green));
    EXPECT_EQ(QColor(b.pixel(148, 8)), QColor(Qt::green));
}

TEST_F(Anzeige, SenkrechtFuelltVonUnten) {
    balken.resize(16, 100);
    balken.setStyle(TGradProgress::TStyle::gsVertical);
    balken.setPosition(25);
    const QImage b = bild();
    // Vertically, 25 of 100 fills the bottom quarter, so rows 10 and 74 are still background.
    EXPECT_EQ(QColor(b.pixel(8, 10)), QColor(Qt::green));
    EXPECT_EQ(QColor(b.pixel(8, 74)), QColor(Qt::green));
    // Within the fill, red and blue add up to 255 at any point of the gradient.
    EXPECT_EQ(QColor(b.pixel(8, 76)).red(), 255 - QColor(b.pixel(8, 76)).blue());
    EXPECT_NE(QColor(b.pixel(8, 97)), QColor(Qt::green));
}

TEST_F(Anzeige, LeererTankUndSkalaNullZeichnenOhneVerlauf) {
    balken.setShowPercent(true);
    // A position of 0, against a maximum of 100 or of 0, leaves the bar background only, even with
    // the percent text on.
    for (const int maximum : {100, 0}) {
        balken.setMaxValue(maximum);
        balken.setPosition(0);
        const QImage b = bild();
        EXPECT_EQ(QColor(b.pixel(2, 2)), QColor(Qt::green)) << maximum;
    }
}

TEST_F(Anzeige, PositionUndMaximumWerdenBegrenzt) {
    // The position is held within 0 and the maximum; lowering the maximum to 60 pulls a position
    // of 100 down to 60.
    balken.setPosition(-5);
    EXPECT_EQ(balken.Position(), 0);
    balken.setPosition(150);
    EXPECT_EQ(balken.Position(), 100);
    balken.setMaxValue(60);
    EXPECT_EQ(balken.Position(), 60);
    // Stepit adds the step, so 10 plus 7 gives 17.
    balken.setStep(7);
    balken.setPosition(10);
    balken.Stepit();
    EXPECT_EQ(balken.Position(), 17);
}

TEST_F(Anzeige, ZuBreiterRahmenWirdAbgelehntAberNeuGezeichnet) {
    bild();
    const int vorher = balken.Zeichnungen();
    // A width of 7 is refused and the earlier width of 1 stays, yet the counter shows the bar was
    // painted again.
    balken.setBevelWidth(7);
    EXPECT_EQ(balken.BevelWidth(), 1);
    bild();
    EXPECT_GT(balken.Zeichnungen(), vorher);
    balken.setBevelWidth(3);
    EXPECT_EQ(balken.BevelWidth(), 3);
}

TEST_F(Anzeige, ProzentAufSchmalemSenkrechtemBalkenGedreht) {
    // On a bar 14 pixels wide the text is turned, so its white pixels span more than 14 rows.
    balken.resize(14, 100);
    balken.setStyle(TGradProgress::TStyle::gsVertical);
    balken.setShowPercent(true);
    balken.setPosition(100);
    const QImage b = bild();
    // Written downwards: white pixels spread over more rows than a line of text is high.
    int oben = b.height(), unten = -1;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (QColor(b.pixel(x, y)) == QColor(Qt::white)) {
                oben = std::min(oben, y);
                unten = std::max(unten, y);
            }
    ASSERT_GE(unten, 0);
    EXPECT_GT(unten - oben, 14);
}

} // namespace
