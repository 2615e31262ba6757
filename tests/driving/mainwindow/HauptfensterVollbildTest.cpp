// Full screen and the way back to the window, as a user's desktop does them: only a window manager gives a
// window the screen, so these tests run on a display of their own under one (tests/RunWithWindowManager.sh).

#include "driving/mainwindow/HauptfensterAnsichtTestbett.h"

namespace tavo {
namespace {

using namespace std::chrono_literals;

// Full screen fills the screen and draws at the chosen display mode's size; opening in a window brings
// the window's bounds and the view's own size back.
TEST_F(HauptfensterAnsichtTest, VollbildZeichnetInDerGroesseDesAnzeigemodusUndZurueckImFenster) {
    starten();
    THauptform& f = fenster();
    // The window's bounds are known once the window manager has framed it.
    ASSERT_TRUE(testing::warteMitEreignissen([&] { return f.frameGeometry() != f.geometry(); },
                                             "the window manager's frame around the main window"));
    const QRect fensterVorher(f.pos(), f.size());
    int modus720 = -1;
    for (const Bildschirmmodus& modus : BildschirmModiDerSchirme())
        if (modus.breite == 1280 && modus.hoehe == 720)
            modus720 = modus.nummer;
    ASSERT_GE(modus720, 0) << "the test's screen offers 1280x720";
    werte().CheckBoxDisplay = true;
    werte().ComboBoxDisplay = modus720;

    oeffnen(f.menue().ffnenimVollbildmodus1);
    EXPECT_TRUE(f.isFullScreen());
    EXPECT_FALSE(f.menue().StartmitFahrschulAssistent1->isEnabled());
    EXPECT_EQ(ansicht().bildgroesse(), QSize(1280, 720));
    fahrtBeginnen();
    ASSERT_TRUE(testing::warteMitEreignissen([&] { return f.geometry() == f.screen()->geometry(); },
                                             "the main window filling the screen"));
    // The height kept at 4:3 of the width in a window does not fight the screen's shape.
    EXPECT_TRUE(testing::bleibtWaehrend([&] { return f.geometry() == f.screen()->geometry(); },
                                        "the main window filling the screen", 300ms));
    EXPECT_EQ(ansicht().geometry(), f.centralWidget()->rect());
    waehlen(f.menue().BetrachterstandortStreckenpunkt1, 0, &TFormAuswahlMeinZug::BitBtnOK);
    uhrStellen(12);
    // Drawn at the display mode's size and scaled to the view, which is as wide as the screen and as high
    // as the menu leaves it.
    const QImage vollbild = bild("vollbild");
    EXPECT_EQ(vollbild.size(), ansicht().size() * ansicht().devicePixelRatio());
    EXPECT_EQ(ansicht().width(), f.screen()->size().width());
    EXPECT_TRUE(nahe(vollbild.pixelColor(vollbild.width() / 2, 2), hintergrund()));
    EXPECT_GT(bodenhelligkeit(vollbild), 60);
    EXPECT_TRUE(ansicht().zeichenbereit());

    // The ride broken off, the route opened in a window.
    programm->fahrt().setPhase(Fahrtphase::KeineStrecke);
    oeffnen(f.menue().ffnen2);
    EXPECT_FALSE(f.isFullScreen());
    ASSERT_TRUE(testing::warteMitEreignissen([&] { return QRect(f.pos(), f.size()) == fensterVorher; },
                                             "the main window back at its bounds"));
    EXPECT_EQ(ansicht().bildgroesse(), ansicht().size() * ansicht().devicePixelRatio());
    fahrtBeginnen();
    waehlen(f.menue().BetrachterstandortStreckenpunkt1, 0, &TFormAuswahlMeinZug::BitBtnOK);
    const QImage fenster = bild("zurueck_im_fenster");
    EXPECT_EQ(fenster.size(), ansicht().size() * ansicht().devicePixelRatio());
    EXPECT_LT(fenster.width(), f.screen()->size().width());
    EXPECT_TRUE(nahe(fenster.pixelColor(fenster.width() / 2, 2), hintergrund()));
    EXPECT_TRUE(dialoge.messages().empty());
}

// Without "Auflösung verstellen (Vollbild)" the view draws at the screen's own size.
TEST_F(HauptfensterAnsichtTest, VollbildOhneAnzeigemodusBleibtBeiDerGroesseDesBildschirms) {
    starten();
    werte().CheckBoxDisplay = false;
    werte().ComboBoxDisplay = 3;
    oeffnen(fenster().menue().ffnenimVollbildmodus1);
    EXPECT_TRUE(fenster().isFullScreen());
    fahrtBeginnen();
    ASSERT_TRUE(
        testing::warteMitEreignissen([&] { return fenster().geometry() == fenster().screen()->geometry(); },
                                     "the main window filling the screen"));
    EXPECT_EQ(ansicht().geometry(), fenster().centralWidget()->rect());
    EXPECT_EQ(ansicht().width(), fenster().screen()->size().width());
    EXPECT_EQ(ansicht().bildgroesse(), ansicht().size() * ansicht().devicePixelRatio());
}

} // namespace
} // namespace tavo
