// The graphic timetable window as its user meets it: the route folder's station lists, the diagram drawn
// over the loaded timetable, the range fields, the zoom band and the shift buttons.

#include "widgets/FormBildfahrplan.h"

#include "model/train/Simulation.h"
#include "model/train/Zug.h"
#include "support/QtWarten.h"
#include "support/RecordingDialogs.h"
#include "support/TemporaryFolder.h"
#include "support/ZugBauer.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace tavo {
namespace {

using testing::RecordingDialogs;
using testing::TemporaryFolder;

constexpr TDateTime kMinute = 1.0 / 1440;
constexpr TDateTime kTag = 45446;

TDateTime uhr(int h, int m) {
    return kTag + (h * 60 + m) * kMinute;
}

const QDateTime kNullzeit(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);

TDateTime zeitIn(const QDateTimeEdit* picker) {
    return kNullzeit.msecsTo(picker->dateTime()) / 86400000.0;
}

const QRgb kWeiss = qRgb(255, 255, 255);
const QRgb kSchwarz = qRgb(0, 0, 0);
const QRgb kBlau = qRgb(0, 0, 255);
const QRgb kSilber = qRgb(0xC0, 0xC0, 0xC0);

// Adorf at km 0, the halt "Hp|Mitte" at 5.5 (hatched from Adorf, its line dotted), Bdorf at 10.
const char* const kDreiStationen = "Bildfahrplan Demo-Strecke\r\n"
                                   "0\r\n0\r\n0\r\n0\r\nAdorf\r\n"
                                   "5,5\r\n1\r\n0\r\n1\r\nHp|Mitte\r\n"
                                   "10\r\n0\r\n0\r\n0\r\nBdorf\r\n";

using Zeile = testing::Fahrplanhalt;

class FormBildfahrplanTest : public ::testing::Test {
protected:
    FormBildfahrplanTest() {
        sim.Streckenverzeichnis = ordner.path() / "Strecken" / "Demo";
        std::filesystem::create_directories(sim.Streckenverzeichnis);
        sim.Zuege = std::make_unique<TZuege>();
        // A passenger train down the line and a goods train back up.
        zug("RB", "12", true,
            {{"Adorf", uhr(6, 0), uhr(6, 5)},
             {"Hp|Mitte", 0, uhr(6, 20)},
             {"Bdorf", uhr(6, 40), uhr(6, 42)}});
        zug("Gag", "7", false, {{"Bdorf", uhr(6, 10), uhr(6, 15)}, {"Adorf", uhr(7, 0), 0}});
        fenster.resize(700, 480);
    }

    void zug(const char* gattung, const char* nummer, bool reisezug, std::vector<Zeile> zeilen) {
        sim.Zuege->Liste.push_back(testing::Fahrplanzug(gattung, nummer, reisezug, zeilen));
    }

    void bif(const std::string& name, const std::string& inhalt) {
        ordner.write("Strecken/Demo/" + name, inhalt);
    }

    void zeigen() {
        fenster.show();
        ASSERT_TRUE(testing::warteBisSichtbar(fenster));
    }

    QImage bild() { return fenster.Diagramm->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QRgb farbe(const QImage& b, int x, int y) { return b.pixel(x, y) | 0xFF000000; }
    // Whether a line of that colour passes the point of a train at a station and time as the diagram places
    // it now, give or take the pixel a line's steps round to.
    bool linieBei(const QImage& b, const char* bahnhof, TDateTime zeit, QRgb gesucht) {
        const auto p = PunktBerechnen(fenster.Stationen(), fenster.Diagramm->Achsen(), bahnhof, zeit);
        EXPECT_TRUE(p) << bahnhof;
        return p && nahebei(b, p->x, p->y, gesucht);
    }
    bool nahebei(const QImage& b, int x, int y, QRgb gesucht) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (farbe(b, x + dx, y + dy) == gesucht)
                    return true;
        return false;
    }
    int zaehlen(const QImage& b, QRgb gesucht) {
        int n = 0;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x)
                n += farbe(b, x, y) == gesucht;
        return n;
    }

    TSimulation sim;
    TemporaryFolder ordner;
    RecordingDialogs dialoge;
    TFormBildfahrplan fenster{[this] {
        return Bildfahrplanquelle{sim.Zuege.get(), sim.Streckenverzeichnis, sim.Dezimaltrenner};
    }};
};

TEST_F(FormBildfahrplanTest, ShowingListsTheStationListsAndDrawsTheTrainsOverTheFirst) {
    bif("b.BIF", "Kopf\r\n0\r\n0\r\n0\r\n0\r\nX\r\n");
    bif("A.bif", kDreiStationen);
    bif("Demo.fpl", "");
    zeigen();

    ASSERT_EQ(fenster.ListBoxBifs->count(), 2);
    EXPECT_EQ(fenster.ListBoxBifs->item(0)->text(), "A.bif");
    EXPECT_EQ(fenster.ListBoxBifs->item(1)->text(), "b.BIF");
    EXPECT_EQ(fenster.Stationen().size(), 3u);
    EXPECT_TRUE(dialoge.messages().empty());
    // Automatic ranges: from the first arrival to the last departure, from km 0 to a tenth above the last
    // station.
    EXPECT_TRUE(fenster.CheckBoxAutox->isChecked());
    EXPECT_NEAR(zeitIn(fenster.DateTimePickerZeitMin), uhr(6, 0), 1e-9);
    EXPECT_NEAR(zeitIn(fenster.DateTimePickerZeitMax), uhr(6, 42), 1e-9);
    EXPECT_TRUE(fenster.CheckBoxAutoy->isChecked());
    EXPECT_EQ(fenster.Editymin->text(), "0");
    EXPECT_EQ(fenster.Editymax->text(), "11");
    const QImage b = bild();
    const TBildfahrplanAchsen a = fenster.Diagramm->Achsen();
    // The passenger train black at its departures, the goods train blue at its arrival and departure.
    EXPECT_TRUE(linieBei(b, "Adorf", uhr(6, 5), kSchwarz));
    EXPECT_TRUE(linieBei(b, "Hp|Mitte", uhr(6, 20), kSchwarz));
    EXPECT_TRUE(linieBei(b, "Bdorf", uhr(6, 40), kSchwarz));
    EXPECT_TRUE(linieBei(b, "Bdorf", uhr(6, 15), kBlau));
    // Between the stations the line runs on: halfway from the halt to Bdorf in time and distance, give or
    // take the pixel the line's steps round to.
    EXPECT_TRUE(nahebei(b, a.X(uhr(6, 30)), a.Y(7.75), kSchwarz));
    // The station lines are silver, the halt's dotted; the band from Adorf to the halt hatched.
    EXPECT_EQ(farbe(b, a.X(uhr(6, 1)) + 1, a.Y(10)), kSilber);
    int punkte = 0;
    for (int x = a.x0 + 100; x < a.x0 + 120; ++x)
        punkte += farbe(b, x, a.Y(5.5)) == kSilber;
    EXPECT_GT(punkte, 3);
    EXPECT_LT(punkte, 17);
    int schraffur = 0;
    for (int x = a.x0 + 100; x < a.x0 + 120; ++x)
        schraffur += farbe(b, x, (a.Y(0) + a.Y(5.5)) / 2) != kWeiss;
    EXPECT_GT(schraffur, 0);
    EXPECT_EQ(farbe(b, a.x0 + 150, (a.Y(5.5) + a.Y(10)) / 2 + 1), kWeiss)
        << "no hatching where the flag is not set";

    // The train numbers are written only when asked for.
    EXPECT_EQ(bild(), b);
    fenster.CheckBoxZugNr->setChecked(true);
    const QImage mitNummern = bild();
    int geaendert = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            geaendert += mitNummern.pixel(x, y) != b.pixel(x, y);
    EXPECT_GT(geaendert, 40);
}

TEST_F(FormBildfahrplanTest, WithoutStationListTheWindowSaysSoAndStaysEmpty) {
    bif("Demo.fpl", "");
    zeigen();
    ASSERT_EQ(dialoge.messages().size(), 1u);
    EXPECT_EQ(dialoge.messages()[0].text,
              "Es liegt keine bif-Datei im Streckenverzeichnis. Es kann kein Bildfahrplan angezeigt werden.");
    EXPECT_EQ(dialoge.messages()[0].title, "Tavo");
    EXPECT_EQ(dialoge.messages()[0].icon, MessageIcon::Information);
    EXPECT_EQ(fenster.ListBoxBifs->count(), 0);
    const QImage b = bild();
    EXPECT_EQ(zaehlen(b, kWeiss), b.width() * b.height());
}

TEST_F(FormBildfahrplanTest, AMalformedListIsReportedAndADoubleClickReadsAnother) {
    bif("a.bif",
        "Kopf\r\n0\r\n0\r\n0\r\n0\r\nAdorf\r\n10\r\n0\r\n0\r\n0\r\nBdorf\r\nkm\r\n0\r\n0\r\n0\r\nC\r\n");
    bif("b.bif", "Kopf\r\n0\r\n0\r\n0\r\n0\r\nAdorf\r\n");
    zeigen();
    ASSERT_EQ(dialoge.messages().size(), 1u);
    EXPECT_EQ(dialoge.messages()[0].icon, MessageIcon::Error);
    EXPECT_NE(dialoge.messages()[0].text.find("'km'"), std::string::npos) << dialoge.messages()[0].text;
    // The stations before the fault are drawn.
    ASSERT_EQ(fenster.Stationen().size(), 2u);
    EXPECT_TRUE(linieBei(bild(), "Bdorf", uhr(6, 40), kSchwarz));

    QListWidget* liste = fenster.ListBoxBifs;
    const QRect zeile = liste->visualItemRect(liste->item(1));
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, zeile.center());
    QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, zeile.center());
    EXPECT_EQ(fenster.Stationen().size(), 1u);
    EXPECT_EQ(dialoge.messages().size(), 1u);
    // One station draws nothing at all.
    const QImage b = bild();
    EXPECT_EQ(zaehlen(b, kWeiss), b.width() * b.height());
}

TEST_F(FormBildfahrplanTest, TheFieldsSetTheRangesAndTypingTakesTheAutomaticOff) {
    bif("a.bif", kDreiStationen);
    zeigen();

    // Kilometres typed and taken by Enter: Bdorf at the top of the plot.
    fenster.Editymax->setFocus();
    fenster.Editymax->selectAll();
    QTest::keyClicks(fenster.Editymax, "10");
    EXPECT_FALSE(fenster.CheckBoxAutoy->isChecked());
    QTest::keyClick(fenster.Editymax, Qt::Key_Return);
    EXPECT_EQ(fenster.Diagramm->Achsen().Y(10), fenster.Diagramm->Achsen().y0);
    EXPECT_TRUE(linieBei(bild(), "Bdorf", uhr(6, 40), kSchwarz));
    // Text that is no number leaves the range as it was.
    fenster.Editymax->setText("zehn");
    QTest::keyClick(fenster.Editymax, Qt::Key_Return);
    EXPECT_EQ(fenster.Diagramm->Achsen().kmmax, 10);

    // A key in a time picker takes the automatic time off; Enter draws the time typed.
    fenster.DateTimePickerZeitMin->setFocus();
    QTest::keyClick(fenster.DateTimePickerZeitMin, Qt::Key_Up);
    EXPECT_FALSE(fenster.CheckBoxAutox->isChecked());
    const TDateTime neu = zeitIn(fenster.DateTimePickerZeitMin);
    EXPECT_GT(neu, uhr(6, 0));
    QTest::keyClick(fenster.DateTimePickerZeitMin, Qt::Key_Return);
    EXPECT_NEAR(fenster.Diagramm->Achsen().tmin, neu, 1e-9);
    EXPECT_TRUE(fenster.isVisible()) << "Enter must not close the window";

    // Ticking "Auto" again brings the timetable's range back.
    fenster.CheckBoxAutox->setChecked(true);
    EXPECT_NEAR(fenster.Diagramm->Achsen().tmin, uhr(6, 0), 1e-9);
}

TEST_F(FormBildfahrplanTest, ADraggedBandZoomsIntoItsTimesAndTheButtonsShiftTheRange) {
    bif("a.bif", kDreiStationen);
    zeigen();
    const TBildfahrplanAchsen a = fenster.Diagramm->Achsen();
    const int von = a.x0 + (a.x1 - a.x0) / 4;
    const int bis = a.x0 + (a.x1 - a.x0) / 2;
    const auto ziehen = [&](int x1, int x2) {
        QTest::mousePress(fenster.Diagramm, Qt::LeftButton, {}, QPoint(x1, 50));
        QMouseEvent bewegung(QEvent::MouseMove, QPointF(x2, 60),
                             fenster.Diagramm->mapToGlobal(QPointF(x2, 60)), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
        QApplication::sendEvent(fenster.Diagramm, &bewegung);
        QTest::mouseRelease(fenster.Diagramm, Qt::LeftButton, {}, QPoint(x2, 60));
    };

    // A band of two pixels is a click, not a zoom.
    ziehen(von, von + 2);
    EXPECT_TRUE(fenster.CheckBoxAutox->isChecked());

    ziehen(bis, von);
    const double jePixel = (uhr(6, 42) - uhr(6, 0)) / (a.x1 - a.x0);
    EXPECT_FALSE(fenster.CheckBoxAutox->isChecked());
    EXPECT_NEAR(zeitIn(fenster.DateTimePickerZeitMin), uhr(6, 0) + jePixel * (von - a.x0), 1.0 / 86400);
    EXPECT_NEAR(zeitIn(fenster.DateTimePickerZeitMax), uhr(6, 0) + jePixel * (bis - a.x0), 1.0 / 86400);

    // The buttons move the range by nine tenths of its length, across midnight as well.
    struct Fall {
        QToolButton* knopf;
        TDateTime tmin;
        TDateTime tmax;
        TDateTime erwartetMin;
    };
    const Fall faelle[] = {
        {fenster.SpeedButton2, uhr(6, 0), uhr(7, 0), uhr(6, 54)},
        {fenster.SpeedButton1, uhr(6, 0), uhr(7, 0), uhr(5, 6)},
        {fenster.SpeedButton2, uhr(23, 0), uhr(23, 40), uhr(23, 36)},
        {fenster.SpeedButton1, uhr(0, 10), uhr(0, 50), uhr(0, 10) - 36 * kMinute},
    };
    for (const Fall& fall : faelle) {
        fenster.DateTimePickerZeitMin->setDateTime(
            kNullzeit.addMSecs(qint64(std::llround(fall.tmin * 86400000.0))));
        fenster.DateTimePickerZeitMax->setDateTime(
            kNullzeit.addMSecs(qint64(std::llround(fall.tmax * 86400000.0))));
        QTest::keyClick(fenster.DateTimePickerZeitMax, Qt::Key_Return);
        QTest::mouseClick(fall.knopf, Qt::LeftButton);
        EXPECT_NEAR(zeitIn(fenster.DateTimePickerZeitMin), fall.erwartetMin, 1.0 / 86400);
        EXPECT_NEAR(zeitIn(fenster.DateTimePickerZeitMax) - zeitIn(fenster.DateTimePickerZeitMin),
                    fall.tmax - fall.tmin, 1.0 / 86400);
        EXPECT_FALSE(fenster.CheckBoxAutox->isChecked());
    }
}

} // namespace
} // namespace tavo
