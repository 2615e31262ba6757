/*
 * Tests FuehrerstandAnzeige, the panel laid over the main window's 3D view, against real pixels.
 * The fixture writes a 1024x768 cab picture with a black windscreen over a grey desk and a cab
 * file with three lamps and an instrument, then shows an 800x600 window with a blue child standing
 * in for the 3D view. The display gives the 3D view's area through fenster3DGeaendert, which moves
 * that child. The tests check the view's geometry, what shows through the windscreen, lamp
 * colours, the redrawn region and fensterStand.
 */
#include "driving/cab/FuehrerstandAnzeige.h"

#include "FuehrerstandTestdaten.h"
#include "model/train/FuehrerstandsZug.h"
#include "support/RecordingDialogs.h"
#include "support/ZugBauer.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace tavo;
using namespace tavo::testing;

namespace {

// The main window's client area as the cab needs it: the 3D view, and the panel laid over it.
struct Hauptfenster : ::testing::Test {
    TemporaererProgrammordner ordner;
    RecordingDialogs dialoge;
    std::unique_ptr<TZug> zug = ZugBauer::reisezug().bauen();
    TZugAlsFuehrerstandsZug sicht{*zug};
    QWidget fenster;
    QWidget* ansicht = new QWidget(&fenster);
    // Declared after ordner, so the folder exists when the display takes its program path; both
    // widgets are children of fenster, which deletes them.
    FuehrerstandAnzeige* anzeige = new FuehrerstandAnzeige(ordner.programm, &fenster);

    Hauptfenster() {
        // The cab picture: a black windscreen over a grey desk.
        QImage pult(1024, 768, QImage::Format_RGB32);
        pult.fill(QColor(90, 90, 100));
        QPainter maler(&pult);
        maler.fillRect(QRect(40, 20, 944, 236), Qt::black);
        maler.end();
        pult.save(QString::fromStdString((ordner.path() / "Pult.bmp").string()), "BMP");
        // The main switch's lamp lies in the windscreen, over the 3D view.
        ordner.write("Test.fst",
                     zeilen({"2.3", "0", "Pult.bmp", "M"}) + melderSatz(17, "", "", "0|0|0,25|1") + "M\r\n" +
                         melderSatz(36, "Sifa", "", "0,5|0,5|0,0625|0,125") + "M\r\n" +
                         melderSatz(37, "HS", "", "0,05|0,75|0,0625|0,125") + "R\r\n" + instrumentSatz(1));
        zug->Lok->Fuehrerstandsdatei = "Test.fst";
        ansicht->setAutoFillBackground(true);
        QPalette blau = ansicht->palette();
        blau.setColor(QPalette::Window, Qt::blue);
        ansicht->setPalette(blau);
        // The display sets the 3D view's area only through this callback.
        anzeige->fenster3DGeaendert = [this](const QRect& r) { ansicht->setGeometry(r); };
        fenster.resize(800, 600);
        anzeige->resize(800, 600);
        // The panel was created after the view and is raised so that it is drawn over it.
        anzeige->raise();
        fenster.show();
    }

    // Grabs the whole window, panel and view together, as they appear on screen.
    QColor pixel(int x, int y) { return fenster.grab().toImage().pixelColor(x, y); }
};

TEST_F(Hauptfenster, DasPanelLiegtUeberDer3DAnsichtDieDurchDieScheibeSichtbarIst) {
    anzeige->ZugUebernehmen(sicht, true);
    // The windscreen's lower edge, row 256 of 768, times the width scale 800/1024 gives 200.
    EXPECT_EQ(ansicht->geometry(), QRect(0, 0, 800, 200));
    // Inside the windscreen the blue view shows through; at x 10 the picture is still desk, to the
    // left of the windscreen.
    EXPECT_EQ(pixel(400, 100), QColor(Qt::blue));
    EXPECT_EQ(pixel(10, 100), QColor(90, 90, 100));
    EXPECT_EQ(pixel(400, 500), QColor(90, 90, 100));
    // The vigilance lamp, off and then on.
    EXPECT_EQ(pixel(425, 412), QColor(128, 128, 128));
    zug->Sicherung.SifaLicht = true;
    anzeige->Bild({});
    EXPECT_EQ(pixel(425, 412), QColor(255, 255, 0));
}

// A frame tells where it redrew the picture, and a new version of the part over the 3D view only when it
// redrew there.
TEST_F(Hauptfenster, EinBildMeldetWasEsNeuZeichneteUndWasSichUeberDer3DAnsichtAenderte) {
    anzeige->ZugUebernehmen(sicht, true);
    const FuehrerstandBild& panel = anzeige->panel();
    anzeige->Bild({});
    const std::uint64_t stand = panel.fensterStand();
    anzeige->Bild({});
    EXPECT_TRUE(panel.geaendert().isEmpty());
    EXPECT_EQ(panel.fensterStand(), stand);

    zug->Sicherung.SifaLicht = true;
    anzeige->Bild({});
    // The lamp record 0,5|0,5|0,0625|0,125 times the 800-pixel width gives this region, which lies
    // below y 200, so fensterStand stays the same.
    EXPECT_EQ(panel.geaendert(), QRegion(400, 400, 100, 50));
    EXPECT_EQ(panel.fensterStand(), stand);
    EXPECT_EQ(pixel(425, 412), QColor(255, 255, 0));

    const QColor vorher = panel.bild().pixelColor(625, 52);
    zug->Lok->Bedienung.Hauptschalter = !zug->Lok->Bedienung.Hauptschalter;
    anzeige->Bild({});
    // The HS record's 0,75 across, 0,05 down, 0,125 wide and 0,0625 high, times 800, give this
    // region, which lies within the view's 200 rows, so the version changes.
    EXPECT_EQ(panel.geaendert(), QRegion(600, 40, 100, 50));
    EXPECT_NE(panel.fensterStand(), stand);
    EXPECT_NE(panel.bild().pixelColor(625, 52), vorher);
}

TEST_F(Hauptfenster, ReinerStreckenblickGibtDer3DAnsichtDieGanzeFlaeche) {
    // With false, only the route is shown, so the 3D view takes the whole area.
    anzeige->ZugUebernehmen(*zug, false);
    EXPECT_EQ(ansicht->geometry(), QRect(0, 0, 800, 600));
    EXPECT_EQ(pixel(400, 500), QColor(Qt::blue));
    anzeige->FuehrerstandEinblenden();
    EXPECT_EQ(ansicht->geometry(), QRect(0, 0, 800, 200));
    fenster.resize(1280, 720);
    anzeige->resize(1280, 720);
    // At 1280 wide, the windscreen edge scales to 256 × 1280/1024 = 320.
    EXPECT_EQ(ansicht->geometry(), QRect(0, 0, 1280, 320));
    anzeige->Freigeben();
    // Freigeben gives the whole area back to the 3D view.
    EXPECT_EQ(ansicht->geometry(), QRect(0, 0, 1280, 720));
    EXPECT_EQ(pixel(400, 500), QColor(Qt::blue));
    anzeige->Bild({});
}

} // namespace
