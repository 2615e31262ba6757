#include "driving/ride/FormDiagramm.h"

#include "model/train/Simulation.h"
#include "platform/Codepage1252.h"
#include "support/FahrzeugDateiTexte.h"
#include "support/RecordingDialogs.h"
#include "support/RecordingPaintDevice.h"
#include "support/TemporaererProgrammordner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace tavo {
namespace {

using testing::crlf;
using testing::Zeilen;
using testing::operator+;

// One entry of the driving record: distance km, time s, driven, signal speed, text, message, type.
Zeilen eintrag(const std::string& km, const std::string& zeit, const std::string& kmh,
               const std::string& signal, const std::string& text, const std::string& meldung, int art,
               const std::string& ereignis = "-1") {
    return {km, zeit, ereignis, kmh, "100,0", signal, "-1", "-1", text, meldung, "1,000", std::to_string(art),
            "0"};
}

class FormDiagrammTest : public ::testing::Test {
protected:
    FormDiagrammTest() { std::filesystem::create_directories(ordner.path() / "Temp"); }

    void aufzeichnen(const Zeilen& zeilen) {
        ordner.write("Temp/Fahrtenschreiber.txt", encodeCp1252(crlf(zeilen)));
    }

    // A run that departs under a signal for 40 km/h, passes a stop signal at 60 km/h and arrives a minute
    // late.
    void fahrt() {
        aufzeichnen(Zeilen{"2.3", "RB 31"} +
                    eintrag("0,000", "28800,0", "0,0", "40,0", "Altstadt", "", 0, "28800,000") +
                    eintrag("2,000", "28900,0", "60,0", "40,0", "", "Haltsignal überfahren", 2) +
                    eintrag("3,000", "29000,0", "70,0", "-1", "", "Zu schnell am Bahnübergang", 9) +
                    eintrag("5,000", "29100,0", "0,0", "-1", "Neudorf", "", 0, "29040,000") +
                    eintrag("5,000", "29100,0", "0,0", "-1", "", "1", 13) +
                    Zeilen{"#IF", "100", "130", "io", "0"});
    }

    std::string text(QLabel* label) const { return label->text().toStdString(); }

    testing::TemporaererProgrammordner ordner;
    TSimulation simulation{ordner.programm};
    testing::RecordingDialogs dialoge;
    TFormDiagramm form{simulation};
};

TEST_F(FormDiagrammTest, ZeigtDieBewertungDerFahrt) {
    fahrt();
    ASSERT_TRUE(form.BewertungBerechnen());

    EXPECT_EQ(form.windowTitle().toStdString(), "Ergebnis: RB 31");
    EXPECT_EQ(form.StringGridErgebnis->item(1, 0)->text().toStdString(), "1");
    EXPECT_EQ(form.StringGridErgebnis->item(1, 1)->text().toStdString(), "Haltsignal überfahren");
    EXPECT_EQ(form.StringGridErgebnis->item(8, 0)->text().toStdString(), "1");
    EXPECT_EQ(form.StringGridErgebnis->item(0, 0)->text().toStdString(), "0");
    // (60 - 5 - 40)^2 = 225 over five records: 225 / 5 / 10 * 100 = 450.
    EXPECT_EQ(text(form.LabelGeschwUeberschr), "-450 %");
    EXPECT_EQ(text(form.LabelEnergie), "130 MJ");
    EXPECT_EQ(text(form.LabelkWh), "(36 kWh Strom)");
    EXPECT_EQ(text(form.LabelDiesel), "(4 Liter Diesel)");
    EXPECT_EQ(text(form.LabelKohle), "(4 kg Kohle)");
    EXPECT_EQ(text(form.LabelSollEnergie), "(Soll-Energieverbrauch: 100 MJ)");
    EXPECT_TRUE(form.LabelEnergieverbrauch->isEnabled());
    EXPECT_EQ(text(form.LabelEnergieverbrauch), "-30 %");
    EXPECT_EQ(text(form.LabelVerspaetungD), "1 min");
    EXPECT_EQ(text(form.LabelVerspaetungS), "1 min");
    EXPECT_EQ(text(form.LabelErgebnis), "0 %");
    EXPECT_TRUE(form.LabelAutopilot->isHidden());
    EXPECT_TRUE(form.LabelSchummel->isHidden());
    EXPECT_TRUE(form.LabelNichtZuEnde->isHidden());
}

TEST_F(FormDiagrammTest, HinweiseUndStufe) {
    aufzeichnen(Zeilen{"2.3", "RB 31"} + eintrag("0,000", "28800,0", "0,0", "-1", "", "", 12) +
                Zeilen{"#IF", "0", "50", "nio", "1"});
    ASSERT_TRUE(form.BewertungBerechnen());
    EXPECT_FALSE(form.LabelSchummel->isHidden());
    EXPECT_FALSE(form.LabelNichtZuEnde->isHidden());
    EXPECT_FALSE(form.LabelAnfaenger->isHidden());
    EXPECT_EQ(text(form.LabelAnfaenger), "Fortgeschritten-Modus    -20%");
    EXPECT_FALSE(form.LabelEnergieverbrauch->isEnabled());
    // (100 - 30) / 2 - 20.
    EXPECT_EQ(text(form.LabelErgebnis), "15 %");

    // A second evaluation starts from a clean grid and no notes.
    fahrt();
    ASSERT_TRUE(form.BewertungBerechnen());
    EXPECT_TRUE(form.LabelSchummel->isHidden());
    EXPECT_TRUE(form.LabelAnfaenger->isHidden());
}

TEST_F(FormDiagrammTest, EineLeereFahrtGibtHundertProzent) {
    aufzeichnen({"2.3", "RB 31", "#IF", "0", "0", "io", "0"});
    ASSERT_TRUE(form.BewertungBerechnen());
    EXPECT_EQ(text(form.LabelGeschwUeberschr), "-0 %");
    EXPECT_EQ(text(form.LabelVerspaetungD), "0 min");
    EXPECT_EQ(text(form.LabelErgebnis), "100 %");
}

TEST_F(FormDiagrammTest, EinAbgebrochenerFahrtenschreiberWirdGemeldetUndDasGeleseneBleibt) {
    aufzeichnen(Zeilen{"2.3", "RB 31"} + eintrag("0,000", "28800,0", "60,0", "-1", "", "", 2) +
                Zeilen{"1,0"});
    EXPECT_FALSE(form.BewertungBerechnen());
    ASSERT_EQ(dialoge.messages().size(), 1u);
    EXPECT_EQ(form.StringGridErgebnis->item(1, 0)->text().toStdString(), "1");
    EXPECT_EQ(text(form.LabelErgebnis), "");
}

TEST_F(FormDiagrammTest, ZeigtZuerstDenFahrtverlaufUndGibtDieEintraegeBeimSchliessenFrei) {
    fahrt();
    form.BewertungBerechnen();
    form.Seiten()->setCurrentIndex(1);
    form.show();
    EXPECT_EQ(form.Seiten()->currentIndex(), 0);
    EXPECT_FALSE(form.Geschlossen);
    form.accept();
    EXPECT_TRUE(form.Geschlossen);
}

TEST_F(FormDiagrammTest, AutoSkaliertAufDieGezeichnetenKurven) {
    fahrt();
    form.BewertungBerechnen();
    form.CheckBoxAutox->setChecked(true);
    form.CheckBoxAutoy->setChecked(true);
    EXPECT_EQ(form.Editxmin->text().toStdString(), "0");
    EXPECT_EQ(form.Editxmax->text().toStdString(), "5");
    EXPECT_EQ(form.Editymin->text().toStdString(), "0");
    // The highest allowed speed, with a tenth of room above it.
    EXPECT_EQ(form.Editymax->text().toStdString(), "110");

    // Typing into an x box ends the automatic x range only.
    form.show();
    QTest::keyClick(form.Editxmax, Qt::Key_1);
    EXPECT_FALSE(form.CheckBoxAutox->isChecked());
    EXPECT_TRUE(form.CheckBoxAutoy->isChecked());
}

// Each evaluation opens its diagrams on its own ride: speed over distance on the kilometres driven, and the
// diagrams over time on the times of day of the ride, also after the last evaluation was zoomed.
TEST_F(FormDiagrammTest, DieDiagrammeOeffnenAufDemBereichDerFahrt) {
    fahrt();
    form.BewertungBerechnen();
    form.show();
    EXPECT_TRUE(form.CheckBoxAutox->isChecked());
    EXPECT_TRUE(form.CheckBoxAutoy->isChecked());
    EXPECT_EQ(form.Editxmax->text().toStdString(), "5");
    for (const int typ : {1, 2}) {
        form.ComboBoxTyp->setCurrentIndex(typ);
        EXPECT_DOUBLE_EQ(form.LabelGrafik->bereich().xmin, 28800) << typ;
        EXPECT_DOUBLE_EQ(form.LabelGrafik->bereich().xmax, 29100) << typ;
    }
    EXPECT_DOUBLE_EQ(form.LabelGrafik->bereich().ymax, 5.5);
    form.SpeedButton2->click();
    ASSERT_FALSE(form.CheckBoxAutox->isChecked());
    form.accept();

    fahrt();
    form.BewertungBerechnen();
    EXPECT_TRUE(form.CheckBoxAutox->isChecked());
    EXPECT_DOUBLE_EQ(form.LabelGrafik->bereich().xmin, 28800);
}

TEST_F(FormDiagrammTest, TextOhneZahlBehaeltDenBereich) {
    fahrt();
    form.BewertungBerechnen();
    // The user's range 0..100 drawn first.
    form.Editxmin->setText("0");
    form.Editxmax->setText("100");
    form.CheckBoxAutox->setChecked(false);
    form.Editxmax->setText("viel");
    form.Editxmin->setText("7");
    form.Zeichnen();
    EXPECT_DOUBLE_EQ(form.LabelGrafik->bereich().xmin, 7);
    // 100 stays the maximum, which is above the new minimum.
    EXPECT_DOUBLE_EQ(form.LabelGrafik->bereich().xmax, 100);
    form.Editxmax->setText("7");
    form.Zeichnen();
    EXPECT_DOUBLE_EQ(form.LabelGrafik->bereich().xmax, 8);
}

TEST_F(FormDiagrammTest, ZoomUndVerschieben) {
    fahrt();
    form.BewertungBerechnen();
    form.CheckBoxAutox->setChecked(false);
    form.CheckBoxAutoy->setChecked(false);
    for (const auto& [feld, wert] : {std::pair{form.Editxmin, "0"}, std::pair{form.Editxmax, "100"},
                                     std::pair{form.Editymin, "0"}, std::pair{form.Editymax, "100"}})
        feld->setText(QString::fromLatin1(wert));
    form.show();
    // 300 px of plot area for 0..100 km, right of the labels of the speed axis: a band from 75 to 150 px
    // into it is 25..50.
    const int links = form.LabelGrafik->Zeichenflaeche(QSize(1000, 200)).left();
    EXPECT_GE(links, 20) << "the design's margin at least";
    const QFontMetrics fm = form.LabelGrafik->fontMetrics();
    EXPECT_GE(links - 1, fm.horizontalAdvance(QStringLiteral("100"))) << "the speed axis' widest label";
    EXPECT_GE(form.LabelGrafik->Zeichenflaeche(QSize(1000, 200)).top(), fm.height() / 2)
        << "the top line's label, centred on it";
    form.LabelGrafik->setFixedSize(links + 300 + 15, 200);
    QCoreApplication::processEvents();
    ASSERT_EQ(form.LabelGrafik->Zeichenflaeche(form.LabelGrafik->size()).left(), links);
    QTest::mousePress(form.LabelGrafik, Qt::LeftButton, {}, QPoint(links + 75, 50));
    QTest::mouseMove(form.LabelGrafik, QPoint(links + 150, 50));
    QTest::mouseRelease(form.LabelGrafik, Qt::LeftButton, {}, QPoint(links + 150, 50));
    EXPECT_DOUBLE_EQ(form.LabelGrafik->bereich().xmin, 25);
    EXPECT_DOUBLE_EQ(form.LabelGrafik->bereich().xmax, 50);

    // A band of two pixels is a click.
    QTest::mousePress(form.LabelGrafik, Qt::LeftButton, {}, QPoint(70, 50));
    QTest::mouseMove(form.LabelGrafik, QPoint(72, 50));
    QTest::mouseRelease(form.LabelGrafik, Qt::LeftButton, {}, QPoint(72, 50));
    EXPECT_DOUBLE_EQ(form.LabelGrafik->bereich().xmin, 25);

    form.SpeedButton2->click();
    EXPECT_DOUBLE_EQ(form.LabelGrafik->bereich().xmin, 47.5);
    EXPECT_DOUBLE_EQ(form.LabelGrafik->bereich().xmax, 72.5);
    form.SpeedButton1->click();
    EXPECT_DOUBLE_EQ(form.LabelGrafik->bereich().xmin, 25);
}

// Counts the pixels of one colour in the drawn diagram.
int pixel(const TFahrtDiagramm& diagramm, QColor farbe) {
    QImage bild(400, 300, QImage::Format_RGB32);
    QPainter p(&bild);
    diagramm.paint(p, bild.size());
    p.end();
    int anzahl = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            anzahl += bild.pixelColor(x, y) == farbe;
    return anzahl;
}

TEST_F(FormDiagrammTest, ZeichnetDieAngehaktenKurvenUndFehler) {
    fahrt();
    form.BewertungBerechnen();
    form.CheckBoxAutox->setChecked(true);
    form.CheckBoxAutoy->setChecked(true);
    const QColor signal(255, 0, 0);
    const QColor erlaubt(0, 0, 255);
    const QColor sonstige(0, 128, 0);
    EXPECT_GT(pixel(*form.LabelGrafik, erlaubt), 100);
    EXPECT_GT(pixel(*form.LabelGrafik, sonstige), 8);
    const int rot = pixel(*form.LabelGrafik, signal);
    EXPECT_GT(rot, 8);

    form.CheckListBox1->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(pixel(*form.LabelGrafik, erlaubt), 0);
    form.CheckBoxFehler2->setChecked(false);
    EXPECT_EQ(pixel(*form.LabelGrafik, sonstige), 0);
    // The red error mark goes, the red signal curve stays.
    form.CheckBoxFehler1->setChecked(false);
    const int ohneFehler = pixel(*form.LabelGrafik, signal);
    EXPECT_LT(ohneFehler, rot);
    form.CheckListBox1->item(2)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(pixel(*form.LabelGrafik, signal), 0);
    EXPECT_LT(0, ohneFehler);
}

// The name of the first station, at the area's left edge, is written inside the area, not over the speed
// axis' numbers left of it: beside the area the diagram looks the same with the name and without.
TEST_F(FormDiagrammTest, DerNameAmLinkenRandBleibtImDiagramm) {
    const auto links = [&](const std::string& name) {
        aufzeichnen(Zeilen{"2.3", "RB 31"} + eintrag("0,000", "28800,0", "0,0", "40,0", name, "", 0) +
                    eintrag("5,000", "29100,0", "0,0", "-1", "", "", 0) +
                    Zeilen{"#IF", "100", "130", "io", "0"});
        EXPECT_TRUE(form.BewertungBerechnen());
        QImage bild(400, 300, QImage::Format_RGB32);
        bild.fill(Qt::white);
        QPainter p(&bild);
        form.LabelGrafik->paint(p, bild.size());
        p.end();
        const QRect flaeche = form.LabelGrafik->Zeichenflaeche(bild.size());
        return bild.copy(0, 0, flaeche.left(), flaeche.bottom());
    };
    const QImage ohneNamen = links("");
    EXPECT_EQ(links("Altstadt"), ohneNamen);
}

TEST_F(FormDiagrammTest, WegUeberZeitZeichnetDieFahrplantrasse) {
    fahrt();
    form.BewertungBerechnen();
    form.CheckBoxAutox->setChecked(true);
    form.CheckBoxAutoy->setChecked(true);
    form.ComboBoxTyp->setCurrentIndex(2);
    EXPECT_EQ(form.Editxmin->text().toStdString(), "28800");
    const QColor trasse(0, 0, 255);
    EXPECT_GT(pixel(*form.LabelGrafik, trasse), 50);
    form.CheckListBox1->item(5)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(pixel(*form.LabelGrafik, trasse), 0);
}

// Rows of the drawn diagram that are silver across the whole plot area, and columns silver from its top to
// its bottom: the grid lines and the marks of the records, the frame left out.
struct Linien {
    int waagerecht = 0;
    int senkrecht = 0;
};
Linien silberneLinien(const TFahrtDiagramm& diagramm) {
    QImage bild(400, 300, QImage::Format_RGB32);
    QPainter p(&bild);
    diagramm.paint(p, bild.size());
    p.end();
    const QColor silber(192, 192, 192);
    const QRect flaeche = diagramm.Zeichenflaeche(bild.size());
    const int links = flaeche.left(), rechts = flaeche.right(), oben = flaeche.top(),
              unten = flaeche.bottom();
    Linien linien;
    for (int y = oben + 1; y < unten; ++y) {
        bool ganz = true;
        for (int x = links + 1; x < rechts && ganz; ++x)
            ganz = bild.pixelColor(x, y) == silber;
        linien.waagerecht += ganz;
    }
    for (int x = links + 1; x < rechts; ++x) {
        bool ganz = true;
        for (int y = oben + 1; y < unten && ganz; ++y)
            ganz = bild.pixelColor(x, y) == silber;
        linien.senkrecht += ganz;
    }
    return linien;
}

// The speed diagrams' grid runs at a round step: every 20 over a range of 100, every 50 over 300, every 100
// over 700, every 0.2 over 0.8. The distance over time has none.
TEST(FahrtDiagramm, DasGitterLaeuftInEinemRundenSchritt) {
    TFahrtDiagramm diagramm;
    const std::vector<TKurvenElement> keine;
    diagramm.setKurve(&keine);
    struct Fall {
        double ymax;
        int linienInnen;
    };
    for (const Fall fall : {Fall{100, 4}, Fall{300, 5}, Fall{700, 6}, Fall{0.8, 3}}) {
        diagramm.setBereich({0, 100, 0, fall.ymax});
        EXPECT_EQ(silberneLinien(diagramm).waagerecht, fall.linienInnen) << fall.ymax;
    }
    diagramm.setTyp(DiagrammTyp::WegUeberZeit);
    EXPECT_EQ(silberneLinien(diagramm).waagerecht, 0);
}

// The records' marks: a line at each named place over the distance, at each record with a text over the
// time, and on the distance over time a line at each time the timetable asks for and one across at each
// named place. A name with "@" is no place.
TEST(FahrtDiagramm, DieMarkenStehenAnDenBenanntenStellen) {
    TKurvenElement altstadt;
    altstadt.Weg = 2;
    altstadt.Uhrzeit = 28860;
    altstadt.Ereigniszeit = 28800;
    altstadt.Text = "Altstadt";
    TKurvenElement intern = altstadt;
    intern.Weg = 3;
    intern.Uhrzeit = 28920;
    intern.Ereigniszeit = -1;
    intern.Text = "@intern";
    TKurvenElement ohne = intern;
    ohne.Weg = 4;
    ohne.Uhrzeit = 28980;
    ohne.Text.clear();
    const std::vector<TKurvenElement> eintraege = {altstadt, intern, ohne};

    TFahrtDiagramm diagramm;
    diagramm.setKurve(&eintraege);
    diagramm.setKurvenSichtbar({false, false, false, false, false, false});
    diagramm.setBereich({0, 5, 0, 99});
    EXPECT_EQ(silberneLinien(diagramm).senkrecht, 1);
    diagramm.setTyp(DiagrammTyp::GeschwindigkeitUeberZeit);
    diagramm.setBereich({28700, 29100, 0, 99});
    EXPECT_EQ(silberneLinien(diagramm).senkrecht, 2);
    diagramm.setTyp(DiagrammTyp::WegUeberZeit);
    diagramm.setBereich({28700, 29100, 0, 5});
    const Linien linien = silberneLinien(diagramm);
    EXPECT_EQ(linien.senkrecht, 1);
    EXPECT_EQ(linien.waagerecht, 1);
}

// The name of the x axis has a place of its own: in every font it overlaps none of the numbers under the
// area, not those of marks at the axis' ends either, nor any other text; it and the numbers stay on the
// surface.
TEST(FahrtDiagramm, DerNameDerAchseStehtAufKeinerZahl) {
    std::vector<TKurvenElement> eintraege;
    for (const auto& [km, sekunden] : {std::pair{0.0f, 28800.0}, std::pair{7.3f, 29700.0},
                                       std::pair{14.3f, 30540.0}, std::pair{14.7f, 30600.0}}) {
        TKurvenElement e;
        e.Weg = km;
        e.Uhrzeit = sekunden;
        e.Geschwindigkeit = 80;
        e.Text = "Altstadt";
        eintraege.push_back(e);
    }
    struct Fall {
        DiagrammTyp typ;
        const char* achse;
        TDiagrammBereich bereich;
    };
    const Fall faelle[] = {{DiagrammTyp::GeschwindigkeitUeberWeg, "km", {0, 14.7, 0, 100}},
                           {DiagrammTyp::GeschwindigkeitUeberZeit, "Zeit", {28800, 30600, 0, 100}}};

    TFahrtDiagramm diagramm;
    diagramm.setKurve(&eintraege);
    const QFont grundschrift = diagramm.font();
    for (const int pixel : {7, 12, 20, 32}) {
        QFont schrift = grundschrift;
        schrift.setPixelSize(pixel);
        diagramm.setFont(schrift);
        for (const Fall& fall : faelle) {
            diagramm.setTyp(fall.typ);
            diagramm.setBereich(fall.bereich);
            testing::RecordingPaintDevice flaeche(QSize(500, 300));
            QPainter p(&flaeche);
            diagramm.paint(p, flaeche.size());
            p.end();

            const auto& texte = flaeche.texte();
            const auto achse = std::find_if(texte.begin(), texte.end(), [&](const auto& t) {
                return t.text == QLatin1String(fall.achse);
            });
            ASSERT_NE(achse, texte.end()) << fall.achse << " " << pixel << " px";
            int zahlen = 0;
            for (const auto& t : texte) {
                if (!t.gedreht) {
                    EXPECT_TRUE(QRectF(QPointF(0, 0), flaeche.size()).contains(t.rahmen))
                        << "\"" << t.text.toStdString() << "\" off the surface in " << pixel << " px";
                }
                if (&t == &*achse)
                    continue;
                zahlen += !t.gedreht;
                EXPECT_FALSE(achse->rahmen.intersects(t.rahmen))
                    << fall.achse << " over \"" << t.text.toStdString() << "\" in " << pixel << " px";
            }
            // The four marks' numbers and the grid's, which must be there to be missed.
            EXPECT_GE(zahlen, 4 + 6) << fall.achse << " " << pixel << " px";
        }
    }
}

TEST_F(FormDiagrammTest, StartetMitDenVorgabewerten) {
    EXPECT_EQ(form.Editxmin->text().toStdString(), "0");
    EXPECT_EQ(form.Editxmax->text().toStdString(), "100");
    // The ranges follow the ride's curves until the user sets one.
    EXPECT_TRUE(form.CheckBoxAutox->isChecked());
    EXPECT_TRUE(form.CheckBoxAutoy->isChecked());
    EXPECT_EQ(form.ComboBoxTyp->currentText().toStdString(), "Geschwindigkeit über Weg");
    ASSERT_EQ(form.CheckListBox1->count(), 6);
    EXPECT_EQ(form.CheckListBox1->item(5)->text().toStdString(), "Fahrplan Weg-Zeit-Trasse (nur Reisezug)");
    EXPECT_EQ(form.CheckBoxAutox->toolTip().toStdString(), "Automatische Skalierung");
    EXPECT_EQ(form.SpeedButton1->toolTip().toStdString(), "Diagrammskalierung verschieben");
}

} // namespace
} // namespace tavo
