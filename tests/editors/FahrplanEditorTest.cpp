// The timetable editor on a copy of the demo timetable: what the list shows, saving it unchanged, and
// each operation on its trains with the files it leaves behind.

#include "editors/FahrplanEditor.h"

#include "editors/AnalysiereStrecke.h"
#include "editors/CBTreeView.h"
#include "editors/DXDrawQV.h"
#include "editors/EditQV.h"
#include "editors/EditorBedienung.h"
#include "editors/ZugEditor.h"
#include "editors/Zugzusammenstellung.h"
#include "model/route/StreckenNetz.h"
#include "model/scenery/Landschaft.h"
#include "model/train/Simulation.h"
#include "model/train/Zug.h"
#include "platform/TextFile.h"
#include "support/QtDateidialog.h"
#include "support/RecordingDialogs.h"
#include "support/TemporaryFolder.h"
#include "widgets/FormBildfahrplan.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

namespace tavo {
namespace {

using testing::ankreuzen;
using testing::fahrzeugWaehlen;
using testing::imDialog;
using testing::klick;
using testing::lesen;
using testing::plan;
using testing::RecordingDialogs;
using testing::seiteZeigen;
using testing::TemporaryFolder;
using testing::tippen;
using testing::zeileWaehlen;
namespace fs = std::filesystem;

const fs::path Demo = TAVO_DEMO_PROGRAMM;

TEST(ZeitBisAbfahrtTest, GanzeTageUndDerRest) {
    const TDateTime stunde = 1.0 / 24;
    const std::pair<TDateTime, const char*> faelle[] = {
        {0, "0 Tage, 0.00 h"},       {1, "1 Tage, 0.00 h"},
        {2, "2 Tage, 0.00 h"},       {3, "3 Tage, 0.00 h"},
        {1.5, "1 Tage, 12.00 h"},    {-stunde, "0 Tage, -1.00 h"},
        {-1.5, "-1 Tage, -12.00 h"}, {6.25 * stunde, "0 Tage, 6.15 h"},
    };
    for (const auto& [spanne, text] : faelle)
        EXPECT_EQ(ZeitBisAbfahrt(spanne), text) << spanne;
}

// A program folder seeing the demo vehicles, with a copy of the demo route's timetable and trains as its
// route folder, the timetable read and the route loaded for the train editor.
class FahrplanEditorTest : public ::testing::Test {
protected:
    FahrplanEditorTest() {
        for (const char* ordner : {"Loks", "Waggons"})
            fs::create_directory_symlink(Demo / ordner, programm.path() / ordner);
        simulation.Streckenverzeichnis = programm.path() / "Strecken" / "Test";
        fs::create_directories(simulation.Streckenverzeichnis);
        for (const auto& eintrag : fs::directory_iterator(Demo / "Strecken" / "Demo"))
            if (eintrag.path().extension() == ".zug" || eintrag.path().extension() == ".fpl")
                fs::copy_file(eintrag.path(), simulation.Streckenverzeichnis / eintrag.path().filename());
        zuege.FahrplanDateiLesen(simulation.Streckenverzeichnis / "Demo.fpl", nullptr);
        TextFileReader datei(Demo / "Strecken" / "Demo" / "Demo.str");
        strecke.Laden(datei, Leseart{.ModelleWeglassen = true, .Blocknamen = &bloecke});
        strecke.RegisterAnlegen(register_);
        strecke.Verknuepfen(register_);
        editor.Zuege = &zuege;
        editor.Strecke = &strecke;
        editor.Streckenverzeichnis = simulation.Streckenverzeichnis;
        editor.Anzeigen();
        editor.show();
    }

    std::vector<std::string> zeilen() const {
        std::vector<std::string> z;
        const QTableWidget* g = editor.StringGridZuege;
        for (int i = 0; i < g->rowCount(); ++i) {
            std::string zeile;
            for (int s = 0; s < 4; ++s)
                zeile +=
                    (s ? "|" : "") + (g->item(i, s) ? g->item(i, s)->text().toStdString() : std::string());
            z.push_back(zeile);
        }
        return z;
    }
    std::string datei(const std::string& name) const { return lesen(simulation.Streckenverzeichnis / name); }
    std::string demodatei(const std::string& name) const { return lesen(Demo / "Strecken" / "Demo" / name); }
    // Answers the next file dialog with these files of the route folder.
    static void dateienWaehlen(QAbstractButton* knopf, QStringList namen) {
        imDialog<QFileDialog>([namen](QFileDialog& d) {
            testing::dateinamenEintragen(d, namen.size() == 1 ? namen[0] : "\"" + namen.join("\" \"") + "\"");
            QMetaObject::invokeMethod(&d, "accept");
        });
        klick(knopf);
    }

    TemporaryFolder programm;
    RecordingDialogs dialoge;
    TSimulation simulation{Programmordner(programm.path())};
    TZuege zuege;
    TStrListe& strecke = simulation.StreckenNetzListe;
    TBlocknamen bloecke;
    TRegisterliste register_;
    TFormFahrplanEditor editor{simulation.Programmverzeichnis};
};

TEST_F(FahrplanEditorTest, ListeZeigenUndUnveraendertByteGleichSpeichern) {
    const auto z = zeilen();
    ASSERT_EQ(z.size(), zuege.Liste.size());
    const TZug& erster = *zuege.Liste[0];
    const std::string von = erster.Fahrplan.front().Bahnhof + " (";
    EXPECT_EQ(z[0].rfind(erster.Gattung + " " + erster.Zugnummer + "|" + von, 0), 0u) << z[0];
    EXPECT_NE(z[0].find("|0 Tage, "), std::string::npos) << z[0];
    EXPECT_FALSE(editor.Kopierfeld->isVisible());

    // A start a day earlier: every train leaves a day later.
    const TDateTime anfang = zuege.Anfangszeit;
    editor.DateTimePickerDatum->setDate(editor.DateTimePickerDatum->date().addDays(-1));
    EXPECT_NEAR(zuege.Anfangszeit, anfang - 1, 1e-9);
    EXPECT_NE(zeilen()[0].find("|1 Tage, "), std::string::npos) << zeilen()[0];
    editor.DateTimePickerDatum->setDate(editor.DateTimePickerDatum->date().addDays(1));

    // Saved under its own name, every file is as it was.
    imDialog<QFileDialog>([](QFileDialog& d) {
        testing::dateinamenEintragen(d, "Demo.fpl");
        imDialog<QMessageBox>([](QMessageBox& frage) { frage.button(QMessageBox::Yes)->click(); });
        QMetaObject::invokeMethod(&d, "accept");
    });
    klick(editor.BitBtn5);
    EXPECT_EQ(editor.FahrplanDatei, simulation.Streckenverzeichnis / "Demo.fpl");
    EXPECT_EQ(datei("Demo.fpl"), demodatei("Demo.fpl"));
    for (const auto& zug : zuege.Liste)
        EXPECT_EQ(datei(zug->Dateiname), demodatei(zug->Dateiname)) << zug->Dateiname;
    EXPECT_TRUE(dialoge.messages().empty());
}

TEST_F(FahrplanEditorTest, LoeschenLaesstDieDateiUndLadenBringtDenZugZurueck) {
    const std::size_t anzahl = zuege.Liste.size();
    const TZug& zug = *zuege.Liste[1];
    const std::string name = zug.Dateiname;
    const std::string neu = "_" + zug.Gattung + zug.Zugnummer;
    editor.StringGridZuege->setCurrentCell(1, 0);
    klick(editor.BitBtnZugLoeschen);
    ASSERT_EQ(zuege.Liste.size(), anzahl - 1);
    EXPECT_EQ(datei(name), demodatei(name));

    // Loaded twice: under the name of a timetable never saved, and the second time beside the first.
    for (const std::string& erwartet : {neu + ".zug", neu + "_2.zug"}) {
        dateienWaehlen(editor.BitBtnLaden, {QString::fromStdString(name)});
        ASSERT_EQ(zuege.Liste.size(), anzahl + (erwartet == neu + ".zug" ? 0 : 1));
        EXPECT_EQ(zuege.Liste.back()->Dateiname, erwartet);
        EXPECT_FALSE(datei(erwartet).empty());
    }
    EXPECT_EQ(datei(name), demodatei(name));
    EXPECT_EQ(zeilen().size(), anzahl + 1);
}

TEST_F(FahrplanEditorTest, KopierenUndVerschiebenBehaeltDasOriginal) {
    const std::size_t anzahl = zuege.Liste.size();
    const std::string original = zuege.Liste[0]->Dateiname;
    const std::string gattung = zuege.Liste[0]->Gattung;
    const std::string nummer = zuege.Liste[0]->Zugnummer;
    const TDateTime ankunft = zuege.Liste[0]->Fahrplan.front().Ankunft;
    const std::size_t zeilenImPlan = zuege.Liste[0]->Fahrplan.size();

    editor.StringGridZuege->setCurrentCell(0, 0);
    klick(editor.BitBtnTaktZug);
    ASSERT_TRUE(editor.Kopierfeld->isVisible());
    EXPECT_EQ(editor.EditZugNr->text().toStdString(), nummer + "_NEU");
    for (QWidget* gesperrt : std::initializer_list<QWidget*>{editor.BitBtnSchliessen, editor.StringGridZuege,
                                                             editor.BitBtnNeu, editor.DateTimePickerZeit})
        EXPECT_FALSE(gesperrt->isEnabled());
    // Neither closing nor Escape ends the window halfway.
    editor.close();
    QTest::keyClick(editor.EditZugNr, Qt::Key_Escape);
    EXPECT_TRUE(editor.isVisible());
    editor.DateTimePickerNeueZeit->setDateTime(editor.DateTimePickerNeueZeit->dateTime().addSecs(3600));
    klick(editor.BitBtnKopieOK);
    EXPECT_FALSE(editor.Kopierfeld->isVisible());
    EXPECT_TRUE(editor.BitBtnSchliessen->isEnabled());

    ASSERT_EQ(zuege.Liste.size(), anzahl + 1);
    const TZug& kopie = *zuege.Liste[0];
    EXPECT_EQ(kopie.Zugnummer, nummer + "_NEU");
    EXPECT_EQ(kopie.Dateiname, gattung + nummer + "_NEU.zug");
    ASSERT_EQ(kopie.Fahrplan.size(), zeilenImPlan);
    EXPECT_NEAR(kopie.Fahrplan.front().Ankunft, ankunft + 1.0 / 24, 1e-6);
    EXPECT_EQ(zuege.Liste.back()->Dateiname, original);
    EXPECT_NEAR(zuege.Liste.back()->Fahrplan.front().Ankunft, ankunft, 1e-9);
    EXPECT_EQ(datei(original), demodatei(original));
    const std::string kopiedatei = datei(kopie.Dateiname);

    // The copy copied again under its own number must not overwrite the file it came from.
    klick(editor.BitBtnTaktZug);
    editor.EditZugNr->setText(QString::fromStdString(nummer + "_NEU"));
    klick(editor.BitBtnKopieOK);
    EXPECT_EQ(zuege.Liste[0]->Dateiname, gattung + nummer + "_NEU_2.zug");
    EXPECT_EQ(datei(gattung + nummer + "_NEU.zug"), kopiedatei);
    EXPECT_TRUE(dialoge.messages().empty());
}

TEST_F(FahrplanEditorTest, NeuerZugUndZugBearbeiten) {
    const std::size_t anzahl = zuege.Liste.size();
    imDialog<TFormZugEditor>([this](TFormZugEditor& e) {
        EXPECT_EQ(e.EditQVPrioritaet->text(), "1000");
        // A train is read back only with its locomotive.
        ASSERT_TRUE(
            LokSetzen(simulation.Programmverzeichnis, *e.BearbeiteterZug, "Loks\\Demo\\E99_001.lok", false));
        e.EditGattung->setText("IC");
        e.EditNummer->setText("2024");
        klick(e.BitBtn5);
    });
    klick(editor.BitBtnNeu);
    ASSERT_EQ(zuege.Liste.size(), anzahl + 1);
    EXPECT_EQ(zuege.Liste.back()->Dateiname, "_IC2024.zug");
    EXPECT_FALSE(datei("_IC2024.zug").empty());
    EXPECT_EQ(zeilen().back().substr(0, 8), "IC 2024|");

    // A double click edits the train; what was saved is what the list then holds.
    const std::string name = zuege.Liste[0]->Dateiname;
    imDialog<TFormZugEditor>([](TFormZugEditor& e) {
        e.EditNummer->setText("9999");
        klick(e.BitBtn5);
    });
    const QRect zelle = editor.StringGridZuege->visualItemRect(editor.StringGridZuege->item(0, 0));
    // A double click is a click and a second press, as a user's hand makes it.
    QTest::mouseClick(editor.StringGridZuege->viewport(), Qt::LeftButton, {}, zelle.center());
    QTest::mouseDClick(editor.StringGridZuege->viewport(), Qt::LeftButton, {}, zelle.center());
    EXPECT_EQ(zuege.Liste[0]->Zugnummer, "9999");
    EXPECT_EQ(zuege.Liste[0]->Dateiname, name);
    TZug gelesen;
    ASSERT_TRUE(gelesen.LadeZug(name, nullptr));
    EXPECT_EQ(gelesen.Zugnummer, "9999");
    EXPECT_TRUE(editor.BitBtn7->isEnabled());

    // A route without start points takes no new train.
    TStrListe ohnePunkte;
    editor.Strecke = &ohnePunkte;
    klick(editor.BitBtnNeu);
    ASSERT_EQ(dialoge.messages().size(), 1u);
    EXPECT_EQ(dialoge.messages()[0].text,
              "Die ausgewählte Strecke bietet keine Einsatzelemente für neue Züge. "
              "Legen Sie im Streckeneditor einige Anfangspunkte fest!");
    EXPECT_EQ(zuege.Liste.size(), anzahl + 1);
}

// What the train editor's preview draws: the faces hung into its scene.
std::size_t vorschauflaechen(const TFormZugEditor& e) {
    std::size_t flaechen = 0;
    for (const auto& kind : e.DXDrawQV1->Szene().root().children())
        for (const auto& visual : kind->visuals())
            flaechen += visual->faceCount();
    return flaechen;
}

// The preview shows only a vehicle of the train being edited: a new train begins with none, whatever the
// train opened before showed, and after each change of the composition the preview follows the selected
// row.
TEST_F(FahrplanEditorTest, DieVorschauZeigtNurFahrzeugeDesBearbeitetenZuges) {
    const fs::path loks = programm.path() / "Loks" / "Demo";
    const fs::path waggons = programm.path() / "Waggons" / "Demo";
    const auto modellflaechen = [this](const std::string& modell) {
        TLSListe liste;
        liste.Laden(simulation.Programmverzeichnis, modell);
        std::size_t flaechen = 0;
        for (const auto& block : ModellBloecke(liste.Elemente))
            flaechen += block->faceCount();
        return flaechen;
    };
    std::size_t lokDesZuges = 0;
    imDialog<TFormZugEditor>([&](TFormZugEditor& e) {
        zeileWaehlen(e.StringGridFahrzeuge, 0);
        lokDesZuges = vorschauflaechen(e);
        klick(e.BitBtn6);
    });
    editor.StringGridZuege->setCurrentCell(0, 0);
    klick(editor.BitBtn7);
    EXPECT_EQ(lokDesZuges, modellflaechen(zuege.Liste[0]->Lok->Modelldatei));
    ASSERT_GT(lokDesZuges, 0u);

    imDialog<TFormZugEditor>([&](TFormZugEditor& e) {
        EXPECT_EQ(vorschauflaechen(e), 0u);
        fahrzeugWaehlen(e.BitBtnLokWaehlen, loks, "V90_001.lok");
        EXPECT_EQ(vorschauflaechen(e), modellflaechen("Loks\\Demo\\V90.ls"));
        fahrzeugWaehlen(e.BitBtnWaggonHinzufuegen, waggons, "Bm.wag"); // selected as it comes
        EXPECT_EQ(vorschauflaechen(e), modellflaechen("Waggons\\Demo\\Bm.ls"));
        zeileWaehlen(e.StringGridFahrzeuge, 0);
        klick(e.BitBtnWaggonEntfernen); // the locomotive row stays, empty
        EXPECT_EQ(vorschauflaechen(e), 0u);
        klick(e.BitBtn6);
    });
    klick(editor.BitBtnNeu);
    EXPECT_TRUE(dialoge.messages().empty());
}

// Whether any node of the tree is ticked: a station of the timetable shown.
bool etwasAngekreuzt(TCBTreeView* baum) {
    for (QTreeWidgetItemIterator it(baum); *it; ++it)
        if (baum->IsNodeChecked(*it) == TKnotenPruefung::Markiert)
            return true;
    return false;
}

// A new train as its user builds it, after another train was open: a locomotive from the vehicle dialog,
// the start point chosen already, the stations ticked in the tree and taken over, stops proposed, and the
// file read back.
TEST_F(FahrplanEditorTest, EinNeuerZugBekommtSeinenFahrplanUeberDenBaum) {
    const fs::path loks = programm.path() / "Loks" / "Demo";
    imDialog<TFormZugEditor>([](TFormZugEditor& e) {
        seiteZeigen(e.TabSheet1);
        EXPECT_TRUE(etwasAngekreuzt(e.CBTreeViewFahrplan));
        klick(e.BitBtn6);
    });
    editor.StringGridZuege->setCurrentCell(0, 0);
    klick(editor.BitBtn7);

    imDialog<TFormZugEditor>([&](TFormZugEditor& e) {
        fahrzeugWaehlen(e.BitBtnLokWaehlen, loks, "ET25_001.lok");
        tippen(e.EditGattung, "RB");
        tippen(e.EditNummer, "4900");
        seiteZeigen(e.TabSheet1);
        ASSERT_EQ(e.PageControl1->currentWidget(), e.TabSheet1);
        // Nothing of the train before: no rows, an empty row panel, no station of its timetable ticked.
        EXPECT_EQ(e.StringGridFpl->rowCount(), 0);
        EXPECT_TRUE(e.LabelBetrStAkt->text().isEmpty());
        EXPECT_EQ(e.CheckListBoxGleise->count(), 0);
        EXPECT_FALSE(etwasAngekreuzt(e.CBTreeViewFahrplan));
        // The start point stands chosen, its targets are offered and the tree of the first stands.
        EXPECT_EQ(e.ComboBoxEinsatz->currentText(), "Altenau Gleis 1");
        EXPECT_EQ(e.ComboBoxZielBf->currentIndex(), 0);
        EXPECT_GT(e.CBTreeViewFahrplan->topLevelItemCount(), 0);

        e.ComboBoxZielBf->setFocus();
        QTest::keyClicks(e.ComboBoxZielBf, "Dornbach");
        ASSERT_EQ(e.ComboBoxZielBf->currentText(), "Dornbach");
        EXPECT_TRUE(ankreuzen(e.CBTreeViewFahrplan, "Altenau, Gleis 1"));
        EXPECT_TRUE(ankreuzen(e.CBTreeViewFahrplan, "Bergheim, Gleis 3"));
        klick(e.SpeedButton1);
        EXPECT_EQ(plan(e.StringGridFpl), (std::vector<std::string>{"Altenau|1", "Bergheim|3"}));
        // Beyond the tree's depth from the start, Dornbach is reached from the Bergheim row.
        zeileWaehlen(e.StringGridFpl, 1);
        klick(e.SpeedButton2);
        EXPECT_TRUE(ankreuzen(e.CBTreeViewFahrplan, "Dornbach, Gleis 1"));
        klick(e.SpeedButton1);
        EXPECT_EQ(plan(e.StringGridFpl), (std::vector<std::string>{"Altenau|1", "Bergheim|3", "Dornbach|1"}));
        // New rows are passes until the user makes them stops.
        for (int zeile : {1, 2}) {
            zeileWaehlen(e.StringGridFpl, zeile);
            EXPECT_EQ(e.StringGridFpl->item(zeile, 1)->text(), "00:00:00");
            klick(e.BitBtnPlanhalt);
            klick(e.BitBtn3);
        }
        klick(e.BitBtn5);
    });
    klick(editor.BitBtnNeu);
    EXPECT_TRUE(dialoge.messages().empty());
    EXPECT_EQ(zuege.Liste.back()->Dateiname, "_RB4900.zug");

    TZug zug;
    ASSERT_TRUE(zug.LadeZug("_RB4900.zug", nullptr));
    EXPECT_EQ(zug.Einsatz, strecke.Aufgleispunkte[0].Id);
    ASSERT_EQ(zug.Fahrplan.size(), 3u);
    const TDateTime minute = 1.0 / 1440;
    EXPECT_NEAR(zug.Fahrplan[0].Ankunft, zuege.Anfangszeit, 1e-6);
    EXPECT_NEAR(zug.Fahrplan[0].Abfahrt, zuege.Anfangszeit + minute, 1e-6);
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_GT(zug.Fahrplan[i].Ankunft, zug.Fahrplan[i - 1].Abfahrt) << i;
        EXPECT_NEAR(zug.Fahrplan[i].Abfahrt - zug.Fahrplan[i].Ankunft, minute, 1e-6) << i;
    }
    EXPECT_EQ(zug.Fahrplan[2].Gleise, std::vector<std::string>{"1"});
}

// The program's timetable editor is made at its first use, so that its OpenGL preview costs the program's
// start nothing, and lives as long as its main window: what the user set in the train editor is there the
// next time, but no timetable's name carries over to a use without it.
TEST_F(FahrplanEditorTest, DieEditorenBehaltenWasDerNutzerEinstellt) {
    QWidget hauptfenster;
    const auto fahrplaneditor = FahrplanEditorAnlegen(hauptfenster);
    EXPECT_TRUE(hauptfenster.findChildren<TFormFahrplanEditor*>().isEmpty());
    const fs::path loks = programm.path() / "Loks" / "Demo";
    const fs::path waggons = programm.path() / "Waggons" / "Demo";
    simulation.Zuege = std::make_unique<TZuege>();
    simulation.Zuege->FahrplanDateiLesen(simulation.Streckenverzeichnis / "Demo.fpl", nullptr);
    simulation.Fahrplandatei = simulation.Streckenverzeichnis / "Demo.fpl";

    // On the loaded timetable, a new train begun, the settings changed, and the train cancelled.
    bool erstesMal = false;
    imDialog<TFormFahrplanEditor>([&](TFormFahrplanEditor& f) {
        erstesMal = true;
        EXPECT_EQ(f.FahrplanDatei, simulation.Fahrplandatei);
        imDialog<TFormZugEditor>([&](TFormZugEditor& e) {
            fahrzeugWaehlen(e.BitBtnLokWaehlen, loks, "ET25_001.lok");
            fahrzeugWaehlen(e.BitBtnWaggonHinzufuegen, waggons, "Bm.wag");
            klick(e.CheckBoxVorschau);
            seiteZeigen(e.TabSheet1);
            e.DateTimePickerHaltzeit->setFocus();
            QTest::keyClick(e.DateTimePickerHaltzeit, Qt::Key_Up);
            e.TrackBarAbweichung->setFocus();
            QTest::keyClick(e.TrackBarAbweichung, Qt::Key_PageUp);
            klick(e.CheckBoxElokJN);
            klick(e.CheckBoxWendepunkte);
            klick(e.BitBtn6);
        });
        klick(f.BitBtnNeu);
        klick(f.BitBtnSchliessen);
    });
    fahrplaneditor(&hauptfenster, simulation, nullptr);
    ASSERT_TRUE(erstesMal);

    // Without a timetable: a new list, and the train editor as the user left it.
    simulation.Zuege.reset();
    bool zweitesMal = false;
    imDialog<TFormFahrplanEditor>([&](TFormFahrplanEditor& f) {
        zweitesMal = true;
        EXPECT_TRUE(f.FahrplanDatei.empty());
        imDialog<TFormZugEditor>([&](TFormZugEditor& e) {
            EXPECT_FALSE(e.CheckBoxVorschau->isChecked());
            EXPECT_EQ(e.Fahrzeugordner, waggons);
            EXPECT_EQ(e.DateTimePickerHaltzeit->time(), QTime(1, 1));
            EXPECT_EQ(e.TrackBarAbweichung->value(), 10);
            EXPECT_EQ(e.LabelAbweichung->text(), "10 %");
            EXPECT_FALSE(e.CheckBoxElokJN->isChecked());
            EXPECT_TRUE(e.CheckBoxWendepunkte->isChecked());
            klick(e.BitBtn6);
        });
        klick(f.BitBtnNeu);
        klick(f.BitBtnSchliessen);
    });
    fahrplaneditor(&hauptfenster, simulation, nullptr);
    ASSERT_TRUE(zweitesMal);
    EXPECT_EQ(hauptfenster.findChildren<TFormFahrplanEditor*>().size(), 1);
    ASSERT_NE(simulation.Zuege, nullptr);
    EXPECT_TRUE(simulation.Zuege->Liste.empty());
    EXPECT_TRUE(dialoge.messages().empty());
}

// What the wait window showed whenever a message came.
class WartefensterBeiMeldung : public RecordingDialogs {
public:
    explicit WartefensterBeiMeldung(const QWidget& fenster) : fenster_(fenster) {}
    void showMessage(const std::string& title, const std::string& text, MessageIcon icon) override {
        sichtbar.push_back(fenster_.isVisible());
        RecordingDialogs::showMessage(title, text, icon);
    }
    std::vector<bool> sichtbar;

private:
    const QWidget& fenster_;
};

TEST_F(FahrplanEditorTest, ZugBearbeitenLiestDenZugUnterDemWartefenster) {
    const QWidget& warten = *editor.ZugEditor->FormAnalysiereStrecke;
    // Before the train editor opens the wait window stands over a window closed to input; when it opens
    // the wait window is gone, and the timetable editor's controls stay locked until it closes.
    bool gelesenUnterWartefenster = false;
    QTimer::singleShot(0, [&] {
        gelesenUnterWartefenster = warten.isVisible() && QApplication::activeModalWidget() == &warten &&
                                   QApplication::overrideCursor() != nullptr;
    });
    bool offenOhneWartefenster = false;
    imDialog<TFormZugEditor>([&](TFormZugEditor&) {
        offenOhneWartefenster = !warten.isVisible() && QApplication::overrideCursor() == nullptr &&
                                !editor.BitBtnSchliessen->isEnabled() &&
                                !editor.BitBtnBildfahrplan->isEnabled();
    });
    editor.StringGridZuege->setCurrentCell(0, 0);
    klick(editor.BitBtn7);
    EXPECT_TRUE(gelesenUnterWartefenster);
    EXPECT_TRUE(offenOhneWartefenster);
    EXPECT_TRUE(editor.BitBtnSchliessen->isEnabled());

    // The train is read under the wait window: the reader's own message comes while it stands, a
    // malformed file's once it is gone, so that it cannot cover the message. Neither opens the editor.
    std::ofstream(simulation.Streckenverzeichnis / "Kaputt.zug", std::ios::binary) << "2.3\r\n";
    struct Fall {
        const char* datei;
        bool wartefensterBeiMeldung;
    };
    for (const Fall fall : {Fall{"Fehlt.zug", true}, Fall{"Kaputt.zug", false}}) {
        WartefensterBeiMeldung meldungen(warten);
        zuege.Liste[0]->Dateiname = fall.datei;
        klick(editor.BitBtn7);
        EXPECT_EQ(meldungen.sichtbar, std::vector<bool>{fall.wartefensterBeiMeldung}) << fall.datei;
        EXPECT_FALSE(warten.isVisible()) << fall.datei;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << fall.datei;
        EXPECT_TRUE(editor.BitBtn7->isEnabled()) << fall.datei;
        EXPECT_FALSE(editor.ZugEditor->isVisible()) << fall.datei;
    }
}

TEST_F(FahrplanEditorTest, BildfahrplanZeigtDieZuegeDerListeModal) {
    for (const char* name : {"Altenau-Cronsdorf.bif", "Altenau-Dornbach.bif"})
        fs::copy_file(Demo / "Strecken" / "Demo" / name, simulation.Streckenverzeichnis / name);
    // The graphic timetable draws the list the editor works on, which no ride has loaded.
    ASSERT_EQ(simulation.Zuege, nullptr);
    const TZug& erster = *zuege.Liste[0];
    bool gezeigt = false;
    imDialog<TFormBildfahrplan>([&](TFormBildfahrplan& b) {
        gezeigt = true;
        ASSERT_EQ(b.ListBoxBifs->count(), 2);
        ASSERT_EQ(b.Stationen().size(), 3u);
        const TFahrplanEintrag& zeile = erster.Fahrplan.front();
        const auto punkt = PunktBerechnen(b.Stationen(), b.Diagramm->Achsen(), zeile.Bahnhof, zeile.Abfahrt);
        ASSERT_TRUE(punkt);
        const QImage bild = b.Diagramm->grab().toImage();
        const QRgb farbe = erster.Reisezug ? qRgb(0, 0, 0) : qRgb(0, 0, 255);
        bool getroffen = false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                getroffen |= (bild.pixel(punkt->x + dx, punkt->y + dy) | 0xFF000000) == farbe;
        EXPECT_TRUE(getroffen);
    });
    klick(editor.BitBtnBildfahrplan);
    EXPECT_TRUE(gezeigt);
    EXPECT_TRUE(dialoge.messages().empty());

    // While a copy is set up, the button waits with the others.
    klick(editor.BitBtnTaktZug);
    EXPECT_FALSE(editor.BitBtnBildfahrplan->isEnabled());
    klick(editor.BitBtnKopieAbbrechen);
    EXPECT_TRUE(editor.BitBtnBildfahrplan->isEnabled());
}

// The start date reads in German whatever the desktop's language, in the field and in the calendar it
// drops down.
TEST(FahrplanEditorDatumTest, DeutschWelcheSpracheDerDesktopAuchSpricht) {
    const QLocale bisher;
    for (const QLocale& desktop : {QLocale(QLocale::English, QLocale::UnitedStates),
                                   QLocale(QLocale::French, QLocale::France), QLocale::c()}) {
        SCOPED_TRACE(desktop.name().toStdString());
        QLocale::setDefault(desktop);
        TZuege zuege;
        TFormFahrplanEditor editor{Programmordner()};
        editor.Zuege = &zuege;
        editor.DateTimePickerDatum->setDate(QDate(2024, 6, 3));
        EXPECT_EQ(editor.DateTimePickerDatum->text().toStdString(), "Montag, 3. Juni 2024");
        ASSERT_NE(editor.DateTimePickerDatum->calendarWidget(), nullptr);
        EXPECT_EQ(editor.DateTimePickerDatum->calendarWidget()->locale().monthName(6).toStdString(), "Juni");
    }
    QLocale::setDefault(bisher);
}

} // namespace
} // namespace tavo
