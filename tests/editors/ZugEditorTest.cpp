// The train editor as the user meets it: a train of the demo installation composed anew through the
// vehicle dialog, its data typed in, saved and read back; cancelled; and the faults that must leave the
// train's file as it was.

#include "editors/ZugEditor.h"

#include "editors/AnalysiereStrecke.h"
#include "editors/CBTreeView.h"
#include "editors/EditQV.h"
#include "editors/EditorBedienung.h"
#include "editors/OeffneDialogDX.h"
#include "editors/Zugzusammenstellung.h"
#include "model/route/StreckenNetz.h"
#include "model/route/Streckensuche.h"
#include "model/train/Simulation.h"
#include "model/train/Zug.h"
#include "model/vehicles/ZugAusruestung.h"
#include "platform/TextFile.h"
#include "support/LandschaftsDateiBauer.h"
#include "support/QtDateidialog.h"
#include "support/QtWarten.h"
#include "support/RecordingDialogs.h"
#include "support/TemporaryFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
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
using testing::imMenue;
using testing::klick;
using testing::knoten;
using testing::kontextmenue;
using testing::lesen;
using testing::naechsteSucheAbbrechen;
using testing::plan;
using testing::RecordingDialogs;
using testing::ScriptedMissingFilePolicy;
using testing::seiteZeigen;
using testing::TemporaryFolder;
using testing::tippen;
using testing::warteMitEreignissen;
using testing::zeileWaehlen;

const std::filesystem::path Demo = TAVO_DEMO_PROGRAMM;

// Number, file and turn mark of every row.
std::vector<std::string> gitter(const QTableWidget* g) {
    std::vector<std::string> zeilen;
    for (int z = 0; z < g->rowCount(); ++z) {
        std::string zeile;
        for (int s = 0; s < 3; ++s)
            zeile += (s ? "|" : "") + (g->item(z, s) ? g->item(z, s)->text().toStdString() : std::string());
        zeilen.push_back(zeile);
    }
    return zeilen;
}

// A program folder that sees the demo installation's vehicles through links, with a route folder of its
// own holding a train of the demo timetable.
class ZugEditorTest : public ::testing::Test {
protected:
    TemporaryFolder programm;
    TSimulation simulation{Programmordner(programm.path())};

    ZugEditorTest() {
        for (const char* ordner : {"Loks", "Waggons"})
            std::filesystem::create_directory_symlink(Demo / ordner, programm.path() / ordner);
        simulation.Streckenverzeichnis = programm.path() / "Strecken" / "Test";
        original = lesen(Demo / "Strecken" / "Demo" / "Demo_RB4801.zug");
        programm.write("Strecken/Test/RB.zug", original);
    }
    std::string streckendatei(const std::string& name) const {
        return lesen(simulation.Streckenverzeichnis / name);
    }

    std::string original;
    RecordingDialogs dialoge;
    ScriptedMissingFilePolicy fehlend;
    TFormZugEditor editor{simulation.Programmverzeichnis};
};

TEST_F(ZugEditorTest, ZugZusammenstellenSpeichernUndWiederLesen) {
    const std::filesystem::path loks = programm.path() / "Loks" / "Demo";
    const std::filesystem::path waggons = programm.path() / "Waggons" / "Demo";
    imDialog<TFormZugEditor>([&](TFormZugEditor& e) {
        EXPECT_EQ(e.EditGattung->text(), "RB");
        ASSERT_EQ(e.StringGridFahrzeuge->rowCount(), 3);
        fahrzeugWaehlen(e.BitBtnLokWaehlen, loks, "V90_001.lok");
        // The old vehicles go.
        for (int i = 0; i < 2; ++i) {
            zeileWaehlen(e.StringGridFahrzeuge, 1);
            klick(e.BitBtnWaggonEntfernen);
        }
        zeileWaehlen(e.StringGridFahrzeuge, 0);
        fahrzeugWaehlen(e.BitBtnWaggonHinzufuegen, waggons, "Bm.wag");
        fahrzeugWaehlen(e.BitBtnWaggonHinzufuegen, waggons, "Eaos.wag"); // behind the new one
        zeileWaehlen(e.StringGridFahrzeuge, 1);
        klick(e.BitBtnNochmaldazu);
        zeileWaehlen(e.StringGridFahrzeuge, 3);
        klick(e.BitBtnDrehung);
        klick(e.SpeedButton8);
        EXPECT_EQ(e.StringGridFahrzeuge->currentRow(), 2);
        klick(e.SpeedButton8);
        klick(e.SpeedButton8); // the locomotive never moves
        EXPECT_EQ(e.StringGridFahrzeuge->currentRow(), 1);
        klick(e.SpeedButton9);
        EXPECT_EQ(gitter(e.StringGridFahrzeuge),
                  (std::vector<std::string>{"0|Loks\\Demo\\V90_001.lok|", "1|Waggons\\Demo\\Bm.wag|",
                                            "2|Waggons\\Demo\\Eaos.wag|  x", "3|Waggons\\Demo\\Bm.wag|"}));

        tippen(e.EditGattung, "IC");
        tippen(e.EditNummer, "2024");
        tippen(e.EditQVPrioritaet, "7");
        tippen(e.EditQVVorrat, "3");
        klick(e.BitBtn2);
        EXPECT_EQ(e.LabelkWh->text(), "(1 kWh Strom)");
        EXPECT_EQ(e.LabelDiesel->text(), "(0 Liter Diesel)");
        EXPECT_EQ(e.LabelKohle->text(), "(0 kg Kohle)");
        e.ComboBoxBremsstellung->setCurrentIndex(kBremsstellungR);
        emit e.ComboBoxBremsstellung->activated(kBremsstellungR);
        EXPECT_TRUE(e.LabelRkorrektur->text().startsWith("(+ "));
        tippen(e.EditQVZugVmax, "90");
        klick(e.BitBtn5);
    });
    ASSERT_TRUE(ZugDateiBearbeiten(editor, "RB.zug", 0));
    EXPECT_TRUE(dialoge.messages().empty());

    TZug zug;
    ASSERT_TRUE(zug.LadeZug("RB.zug", nullptr));
    EXPECT_EQ(zug.Gattung, "IC");
    EXPECT_EQ(zug.Zugnummer, "2024");
    EXPECT_EQ(zug.Prioritaet, 7);
    EXPECT_EQ(zug.Vorrat, 3);
    EXPECT_EQ(zug.VmaxGrenze, 90);
    EXPECT_EQ(zug.Bremse1.Bremsstellung, kBremsstellungR);
    EXPECT_EQ(zug.Lok->Dateiname, "Loks\\Demo\\V90_001.lok");
    std::vector<std::string> fahrzeuge;
    for (const auto& w : zug.Waggons)
        fahrzeuge.push_back(w->Dateiname + (w->Gedreht ? " gedreht" : ""));
    EXPECT_EQ(fahrzeuge, (std::vector<std::string>{"Waggons\\Demo\\Bm.wag", "Waggons\\Demo\\Eaos.wag gedreht",
                                                   "Waggons\\Demo\\Bm.wag"}));
    // The timetable stays as it was.
    TZug vorher;
    const std::string kopie = "Vorher.zug";
    programm.write("Strecken/Test/" + kopie, original);
    ASSERT_TRUE(vorher.LadeZug(kopie, nullptr));
    ASSERT_EQ(zug.Fahrplan.size(), vorher.Fahrplan.size());
    for (std::size_t i = 0; i < zug.Fahrplan.size(); ++i) {
        EXPECT_EQ(zug.Fahrplan[i].Bahnhof, vorher.Fahrplan[i].Bahnhof);
        EXPECT_EQ(zug.Fahrplan[i].Abfahrt, vorher.Fahrplan[i].Abfahrt);
        EXPECT_EQ(zug.Fahrplan[i].Gleise, vorher.Fahrplan[i].Gleise);
    }
}

// Whatever was done, the file keeps its bytes when the user cancels or when it cannot be written.
TEST_F(ZugEditorTest, AbbrechenUndFehlgeschlagenesSchreibenLassenDieDateiStehen) {
    struct Fall {
        std::string name;
        std::function<void(TFormZugEditor&)> schliessen;
        std::string meldung; // the start of the message shown, if any
    };
    for (const Fall& fall : {
             Fall{"Abbrechen", [](TFormZugEditor& e) { klick(e.BitBtn6); }, ""},
             Fall{"Escape", [](TFormZugEditor& e) { QTest::keyClick(&e, Qt::Key_Escape); }, ""},
             Fall{"nicht schreibbar",
                  [](TFormZugEditor& e) {
                      tippen(e.EditAbweichenderZuglauf, "#");
                      klick(e.BitBtn5);
                  },
                  "Der Zug konnte nicht gespeichert werden"},
         }) {
        RecordingDialogs meldungen;
        imDialog<TFormZugEditor>([&](TFormZugEditor& e) {
            zeileWaehlen(e.StringGridFahrzeuge, 1);
            klick(e.BitBtnNochmaldazu);
            EXPECT_EQ(e.StringGridFahrzeuge->rowCount(), 4) << fall.name;
            fall.schliessen(e);
        });
        EXPECT_FALSE(ZugDateiBearbeiten(editor, "RB.zug", 0)) << fall.name;
        EXPECT_EQ(streckendatei("RB.zug"), original) << fall.name;
        ASSERT_EQ(meldungen.messages().size(), fall.meldung.empty() ? 0u : 1u) << fall.name;
        if (!fall.meldung.empty()) {
            EXPECT_EQ(meldungen.messages()[0].text.rfind(fall.meldung, 0), 0u)
                << meldungen.messages()[0].text;
        }
    }
}

TEST_F(ZugEditorTest, OhneLokKeinFahrplanUndLeereZeileNichtKopierbar) {
    imDialog<TFormZugEditor>([&](TFormZugEditor& e) {
        zeileWaehlen(e.StringGridFahrzeuge, 0);
        klick(e.BitBtnWaggonEntfernen);
        EXPECT_EQ(gitter(e.StringGridFahrzeuge)[0], "0||");
        EXPECT_FALSE(e.BitBtnWaggonEntfernen->isEnabled());
        EXPECT_FALSE(e.BitBtnNochmaldazu->isEnabled());
        e.PageControl1->setCurrentWidget(e.TabSheet1);
        EXPECT_EQ(e.PageControl1->currentWidget(), e.TabSheetZugdaten);
        klick(e.BitBtn6);
    });
    EXPECT_FALSE(ZugDateiBearbeiten(editor, "RB.zug", 0));
    ASSERT_EQ(dialoge.messages().size(), 1u);
    EXPECT_EQ(dialoge.messages()[0].text, "Wählen Sie erst eine Lok aus!");
    EXPECT_EQ(dialoge.messages()[0].icon, MessageIcon::Information);
}

TEST_F(ZugEditorTest, FahrzeugAusserhalbDesProgrammordnersWirdAbgewiesen) {
    TemporaryFolder anderswo;
    anderswo.write("Fremd.wag", lesen(Demo / "Waggons" / "Demo" / "Bm.wag"));
    imDialog<TFormZugEditor>([&](TFormZugEditor& e) {
        fahrzeugWaehlen(e.BitBtnWaggonHinzufuegen, anderswo.path(), "Fremd.wag");
        EXPECT_EQ(e.StringGridFahrzeuge->rowCount(), 3);
        klick(e.BitBtn6);
    });
    ZugDateiBearbeiten(editor, "RB.zug", 0);
    bool abgewiesen = false;
    for (const auto& m : dialoge.messages())
        abgewiesen |= m.text.find("liegt nicht im Programmordner") != std::string::npos;
    EXPECT_TRUE(abgewiesen);
}

// A copy written under the name its class and number give never replaces another train's file.
TEST_F(ZugEditorTest, KopieUeberschreibtKeineFremdeZugdatei) {
    programm.write("Strecken/Test/IC2024.ZUG", "anderer Zug");
    programm.write("Strecken/Test/ic2024_2.zug", "noch ein Zug");
    struct Fall {
        std::string wunsch, erwartet;
    };
    for (const Fall& fall :
         {Fall{"IC2024.zug", "IC2024_3.zug"}, Fall{"RE 7/1.zug", "RE 71.zug"}, Fall{"RB.zug", "RB_2.zug"}}) {
        EXPECT_EQ(
            FreierZugdateiname(simulation.Programmverzeichnis, simulation.Streckenverzeichnis, fall.wunsch),
            fall.erwartet)
            << fall.wunsch;
    }
    TZug kopie;
    ASSERT_TRUE(kopie.LadeZug("RB.zug", nullptr));
    kopie.Zugnummer = "2024";
    kopie.Gattung = "IC";
    kopie.SpeichereZug(FreierZugdateiname(simulation.Programmverzeichnis, simulation.Streckenverzeichnis,
                                          kopie.Gattung + kopie.Zugnummer + ".zug"));
    EXPECT_EQ(streckendatei("IC2024.ZUG"), "anderer Zug");
    EXPECT_EQ(streckendatei("ic2024_2.zug"), "noch ein Zug");
    TZug gelesen;
    ASSERT_TRUE(gelesen.LadeZug("IC2024_3.zug", nullptr));
    EXPECT_EQ(gelesen.Zugnummer, "2024");
}

TEST_F(ZugEditorTest, PZBKategorienNachDerMaskeDerLok) {
    struct Fall {
        std::int32_t maske;
        QStringList kategorien;
        std::int32_t zugart; // taken over
    };
    // The train runs in category 75 until its locomotive excludes it.
    for (const Fall& fall : {Fall{0, {"95", "75", "60"}, 75}, Fall{2, {"95", "60"}, 0}, Fall{7, {}, 0}}) {
        TZug zug;
        zug.Sicherung.PZBZugart = 75;
        zug.Lok->Dateiname = "Loks\\Demo\\E99_001.lok";
        zug.Lok->PZBTyp = TPZBTyp::IndusiI60R;
        zug.Lok->PZBGeschwMaske = fall.maske;
        editor.BearbeiteterZug = &zug;
        editor.ZugdatenAnzeigen();
        QStringList kategorien;
        for (int i = 0; i < editor.ComboBoxIndusiJ60Geschw->count(); ++i)
            kategorien << editor.ComboBoxIndusiJ60Geschw->itemText(i);
        EXPECT_EQ(kategorien, fall.kategorien) << fall.maske;
        // An empty choice is no category, and the sums are made all the same.
        editor.ZugdatenUebernehmen();
        EXPECT_EQ(zug.Sicherung.PZBZugart, fall.zugart) << fall.maske;
        editor.BearbeiteterZug = nullptr;
    }
}

TEST_F(ZugEditorTest, VorschlagenAusGattungUndZusammenstellung) {
    struct Fall {
        const char* gattung;
        std::int32_t maske; // categories the PZ80 locomotive excludes
        std::int32_t vmaxGrenze;
        QString prioritaet;
        bool reisezug;
        QString kategorie; // none when the mask leaves no choice
    };
    // The PZ80 categories run from 160 down to 60 in tens; the train's speed limit picks among them.
    const Fall faelle[] = {
        {"S", 0, 125, "1200", true, "120"},
        {"ICE", 0, 55, "5000", true, "60"},
        {"ic", 1 << 4, 125, "1500", false, "110"},
        {"Lr", 0x7ff, 125, "1500", false, ""},
    };
    for (const Fall& fall : faelle) {
        TZug zug;
        ASSERT_TRUE(LokSetzen(simulation.Programmverzeichnis, zug, "Loks\\Demo\\E99_001.lok", false));
        ASSERT_TRUE(
            FahrzeugHinzufuegen(simulation.Programmverzeichnis, zug, 0, "Waggons\\Demo\\Bm.wag", false));
        zug.Lok->PZBTyp = TPZBTyp::PZ80;
        zug.Lok->PZBGeschwMaske = fall.maske;
        zug.Lok->TuerSystem = TTuerSystem::ICE;
        zug.Waggons[0]->TuerSystem = TTuerSystem::TB0;
        for (TFahrzeug* f :
             {static_cast<TFahrzeug*>(zug.Lok.get()), static_cast<TFahrzeug*>(zug.Waggons[0].get())})
            f->Vmax = 160;
        editor.BearbeiteterZug = &zug;
        editor.ZugdatenAnzeigen();
        tippen(editor.EditGattung, fall.gattung);
        tippen(editor.EditQVZugVmax, QString::number(fall.vmaxGrenze));
        klick(editor.BitBtnVorschlagen);
        EXPECT_EQ(editor.EditQVPrioritaet->text(), fall.prioritaet) << fall.gattung;
        EXPECT_EQ(editor.CheckBoxReisezug->isChecked(), fall.reisezug) << fall.gattung;
        EXPECT_EQ(editor.ComboBoxIndusiJ60Geschw->currentText(), fall.kategorie) << fall.gattung;
        EXPECT_EQ(editor.ComboBoxTuerSystem->currentText().toStdString(), TuerSystemName(TTuerSystem::TB0));
        // A goods train starts its brake rules from P, and whatever they end in is a position of P or G.
        if (!fall.reisezug) {
            EXPECT_NE(editor.ComboBoxBremsstellung->currentText().at(0), 'R') << fall.gattung;
        }
        editor.ZugdatenUebernehmen();
        EXPECT_EQ(zug.Sicherung.PZBZugart, fall.kategorie.toInt()) << fall.gattung;
        EXPECT_EQ(zug.Reisezug, fall.reisezug);
        editor.BearbeiteterZug = nullptr;
    }
    // Without a locomotive nothing is proposed.
    TZug ohneLok;
    ohneLok.Prioritaet = 77;
    editor.BearbeiteterZug = &ohneLok;
    editor.ZugdatenAnzeigen();
    klick(editor.BitBtnVorschlagen);
    ASSERT_EQ(dialoge.messages().size(), 1u);
    EXPECT_EQ(dialoge.messages()[0].text, "Wählen Sie erst eine Lok aus!");
    EXPECT_EQ(editor.EditQVPrioritaet->text(), "77");
    editor.BearbeiteterZug = nullptr;
}

// Chooses `datei` in the formation file dialog that the click on `knopf` opens.
void zugreihungWaehlen(QAbstractButton* knopf, const std::filesystem::path& datei) {
    imDialog<QFileDialog>([datei](QFileDialog& dialog) {
        testing::dateinamenEintragen(dialog, QString::fromStdString(datei.string()));
        QMetaObject::invokeMethod(&dialog, "accept");
    });
    klick(knopf);
}

TEST_F(ZugEditorTest, ZugreihungSpeichernUndInAndereZuegeLaden) {
    const std::string lok = "Loks\\Demo\\V90_001.lok";
    const std::string bm = "Waggons\\Demo\\Bm.wag";
    const std::string eaos = "Waggons\\Demo\\Eaos.wag";
    std::filesystem::create_directory(programm.path() / "Zugreihungen");
    TZug quelle;
    ASSERT_TRUE(LokSetzen(simulation.Programmverzeichnis, quelle, lok, false));
    ASSERT_TRUE(FahrzeugHinzufuegen(simulation.Programmverzeichnis, quelle, 0, bm, false));
    ASSERT_TRUE(FahrzeugHinzufuegen(simulation.Programmverzeichnis, quelle, 1, eaos, true));
    editor.BearbeiteterZug = &quelle;
    editor.ZugdatenAnzeigen();
    editor.show();
    // The folder is the user's, the name is cleaned of what a file name cannot hold.
    zugreihungWaehlen(editor.BitBtn9, programm.path() / "Zugreihungen" / "Güter?zug.rhg");
    const std::filesystem::path datei = programm.path() / "Zugreihungen" / "Gueterzug.rhg";
    EXPECT_EQ(lesen(datei), "2.3\r\n" + lok + "\r\n0\r\n" + bm + "\r\n0\r\n" + eaos + "\r\n1\r\n");
    const auto quellgitter = gitter(editor.StringGridFahrzeuge);

    // Into a train without locomotive: the same train.
    TZug leer;
    editor.BearbeiteterZug = &leer;
    editor.ZugdatenAnzeigen();
    zugreihungWaehlen(editor.BitBtnrhgLaden, datei);
    EXPECT_EQ(gitter(editor.StringGridFahrzeuge), quellgitter);
    EXPECT_EQ(editor.EditIndusibauart->text().toStdString(), PZBName(leer.Lok->PZBTyp));
    EXPECT_EQ(editor.LabelG->text(), QString::number(BremshundertstelBerechnen(leer).G));

    // Into a train with one: all of it behind the selected vehicle, in its order, the locomotive powering.
    TZug zug;
    ASSERT_TRUE(LokSetzen(simulation.Programmverzeichnis, zug, "Loks\\Demo\\E99_001.lok", false));
    ASSERT_TRUE(FahrzeugHinzufuegen(simulation.Programmverzeichnis, zug, 0, bm, false));
    ASSERT_TRUE(FahrzeugHinzufuegen(simulation.Programmverzeichnis, zug, 1, bm, false));
    editor.BearbeiteterZug = &zug;
    editor.ZugdatenAnzeigen();
    zeileWaehlen(editor.StringGridFahrzeuge, 1);
    zugreihungWaehlen(editor.BitBtnrhgLaden, datei);
    EXPECT_EQ(gitter(editor.StringGridFahrzeuge),
              (std::vector<std::string>{"0|Loks\\Demo\\E99_001.lok|", "1|" + bm + "|", "2|" + lok + "|",
                                        "3|" + bm + "|", "4|" + eaos + "|  x", "5|" + bm + "|"}));
    EXPECT_EQ(editor.StringGridFahrzeuge->currentRow(), 4);
    EXPECT_GT(zug.Waggons[1]->Leistung, 0);
    EXPECT_TRUE(dialoge.messages().empty());
    editor.BearbeiteterZug = nullptr;
}

TEST_F(ZugEditorTest, UnvollstaendigeZugreihungen) {
    const std::string bm = "Waggons\\Demo\\Bm.wag";
    struct Fall {
        const char* name;
        std::string bytes;
        std::vector<std::string> gitter; // after loading into a train of one locomotive
        std::size_t meldungen;
    };
    const Fall faelle[] = {
        // The vehicle whose file cannot be found is reported and keeps its place by its name.
        {"fehlendes Fahrzeug",
         "2.3\r\n\r\n0\r\nWaggons\\Fehlt.wag\r\n1\r\n" + bm + "\r\n0\r\n",
         {"0|Loks\\Demo\\E99_001.lok|", "1|Waggons\\Fehlt.wag|  x", "2|" + bm + "|"},
         1},
        // A file ending before the last flag: that vehicle runs as it stands.
        {"letzte Drehangabe fehlt",
         "2.3\r\n" + bm + "\r\n1\r\n" + bm + "\r\n",
         {"0|Loks\\Demo\\E99_001.lok|", "1|" + bm + "|  x", "2|" + bm + "|"},
         0},
    };
    for (const Fall& fall : faelle) {
        programm.write("Kaputt.rhg", fall.bytes);
        RecordingDialogs meldungen;
        TZug zug;
        ASSERT_TRUE(LokSetzen(simulation.Programmverzeichnis, zug, "Loks\\Demo\\E99_001.lok", false));
        editor.BearbeiteterZug = &zug;
        editor.ZugdatenAnzeigen();
        EXPECT_TRUE(editor.ZugreihungLaden(programm.path() / "Kaputt.rhg")) << fall.name;
        EXPECT_EQ(gitter(editor.StringGridFahrzeuge), fall.gitter) << fall.name;
        EXPECT_EQ(meldungen.messages().size(), fall.meldungen) << fall.name;
        editor.BearbeiteterZug = nullptr;
    }
}

} // namespace
} // namespace tavo

namespace tavo {
namespace {

// The same with the demo route loaded, over which the timetable is built.
class ZugEditorFahrplanTest : public ZugEditorTest {
protected:
    ZugEditorFahrplanTest() {
        TextFileReader datei(Demo / "Strecken" / "Demo" / "Demo.str");
        strecke.Laden(datei, Leseart{.ModelleWeglassen = true, .Blocknamen = &bloecke});
        strecke.RegisterAnlegen(register_);
        strecke.Verknuepfen(register_);
        editor.Strecke = &strecke;
    }

    // Takes the catenary off the line behind Bergheim track 3, which leads to Dornbach; the elements it
    // was taken from.
    std::vector<TStrElement*> oberleitungHinterBergheimAbbauen() {
        TStreckensuche suche(strecke, {});
        TStrElement* bergheim3 =
            suche.ElementSuchen(strecke.Element(strecke.Aufgleispunkte[0].ElementNr), "Bergheim", "3");
        EXPECT_NE(bergheim3, nullptr);
        std::vector<TStrElement*> abgebaut;
        std::vector<TStrElement*> offen{bergheim3 ? bergheim3->Nachfolger1 : nullptr};
        while (!offen.empty()) {
            TStrElement* e = offen.back();
            offen.pop_back();
            if (!e || !e->Oberleitung)
                continue;
            e->Oberleitung = false;
            abgebaut.push_back(e);
            offen.insert(offen.end(), {e->Nachfolger1, e->Nachfolger2, e->Nachfolger3});
        }
        return abgebaut;
    }

    TStrListe strecke;
    TBlocknamen bloecke;
    TRegisterliste register_;
};

TEST_F(ZugEditorFahrplanTest, FahrplanUeberDieDemostreckeBauenUndSpeichern) {
    const TDateTime anfang = EncodeDate(2024, 6, 3) + EncodeTime(6, 12, 0);
    imDialog<TFormZugEditor>([&](TFormZugEditor& e) {
        // The train's start point is chosen and its stations are reachable from it.
        ASSERT_GE(e.ComboBoxEinsatz->currentIndex(), 0);
        EXPECT_GE(e.ComboBoxZielBf->findText("Dornbach"), 0);
        e.PageControl1->setCurrentWidget(e.TabSheet1);
        ASSERT_EQ(e.PageControl1->currentWidget(), e.TabSheet1);
        EXPECT_EQ(plan(e.StringGridFpl), (std::vector<std::string>{"Altenau|1", "Bergheim|3", "Dornbach|1"}));
        // Every row but the first goes, and comes back from the tree.
        e.StringGridFpl->setCurrentCell(1, 0);
        klick(e.BitBtnBetriebsstelleLoeschen);
        klick(e.BitBtnBetriebsstelleLoeschen);
        EXPECT_EQ(plan(e.StringGridFpl), std::vector<std::string>{"Altenau|1"});
        e.ComboBoxZielBf->setCurrentIndex(e.ComboBoxZielBf->findText("Dornbach"));
        // The tree from Altenau shows the route's search depth of stations, Bergheim among them; the tree
        // from the Bergheim row then reaches the tracks of Dornbach.
        const auto ankreuzen = [&](const QString& station) {
            QTreeWidgetItem* k = knoten(e.CBTreeViewFahrplan, station);
            ASSERT_NE(k, nullptr) << station.toStdString();
            e.CBTreeViewFahrplan->CheckNode(k, true);
            klick(e.SpeedButton1);
        };
        klick(e.SpeedButton2);
        ankreuzen("Bergheim, Gleis 3");
        EXPECT_EQ(plan(e.StringGridFpl), (std::vector<std::string>{"Altenau|1", "Bergheim|3"}));
        e.StringGridFpl->setCurrentCell(1, 0);
        klick(e.SpeedButton2);
        EXPECT_EQ(e.CBTreeViewFahrplan->topLevelItem(0)->text(0), "(Bergheim, Gleis 3)");
        ankreuzen("Dornbach, Gleis 1");
        EXPECT_EQ(plan(e.StringGridFpl), (std::vector<std::string>{"Altenau|1", "Bergheim|3", "Dornbach|1"}));
        EXPECT_FALSE(e.FormAnalysiereStrecke->isVisible());

        // Stops proposed and taken over, row by row.
        for (int zeile : {1, 2}) {
            e.StringGridFpl->setCurrentCell(zeile, 0);
            klick(e.BitBtnPlanhalt);
            klick(e.BitBtn3);
        }
        // Special actions at the last row; a number that is none is reported and nothing taken.
        e.StringGridFpl->setCurrentCell(2, 0);
        e.ComboBoxFahrtRichtung->setCurrentIndex(1);
        e.StringGridFzgEinfuegen->setItem(0, 0, new QTableWidgetItem("-2"));
        e.StringGridFzgEinfuegen->setItem(0, 1, new QTableWidgetItem("Waggons\\Demo\\Bm.wag"));
        e.StringGridFzgLoeschen->setItem(0, 0, new QTableWidgetItem("drei"));
        klick(e.BitBtn3);
        EXPECT_EQ(dialoge.messages().size(), 1u);
        e.StringGridFzgLoeschen->setItem(0, 0, new QTableWidgetItem("3"));
        klick(e.BitBtn3);
        EXPECT_EQ(e.StringGridFpl->item(2, 0)->text(), "Dornbach (->Spezial!)");
        klick(e.BitBtn5);
    });
    ASSERT_TRUE(ZugDateiBearbeiten(editor, "RB.zug", anfang));
    ASSERT_EQ(dialoge.messages().size(), 1u);
    EXPECT_NE(dialoge.messages()[0].text.find("drei"), std::string::npos);

    TZug zug;
    ASSERT_TRUE(zug.LadeZug("RB.zug", nullptr));
    ASSERT_EQ(zug.Fahrplan.size(), 3u);
    const TDateTime minute = 1.0 / 1440;
    for (std::size_t i = 1; i < 3; ++i) {
        const TFahrplanEintrag& vorher = zug.Fahrplan[i - 1];
        const TFahrplanEintrag& e = zug.Fahrplan[i];
        SCOPED_TRACE(e.Bahnhof);
        // Whole minutes, a minute's stop, and a running time the demo's timetable allows for.
        EXPECT_NEAR(std::remainder(e.Ankunft / minute, 1.0), 0, 1e-6);
        EXPECT_NEAR((e.Abfahrt - e.Ankunft) / minute, 1, 1e-6);
        EXPECT_GE((e.Ankunft - vorher.Abfahrt) / minute, 2);
        EXPECT_LE((e.Ankunft - vorher.Abfahrt) / minute, 7);
    }
    EXPECT_EQ(zug.Fahrplan[1].Gleise, std::vector<std::string>{"3"});
    ASSERT_TRUE(zug.Fahrplan[2].Aktionen.has_value());
    const auto& aktionen = *zug.Fahrplan[2].Aktionen;
    ASSERT_EQ(aktionen.size(), 3u);
    EXPECT_EQ(aktionen[0].Art, 1);
    EXPECT_EQ(aktionen[1].Art, 3);
    EXPECT_EQ(aktionen[1].Nummer, -2);
    EXPECT_EQ(aktionen[1].Datei, "Waggons\\Demo\\Bm.wag");
    EXPECT_EQ(aktionen[2].Art, 4);
    EXPECT_EQ(aktionen[2].Nummer, 3);
}

TEST_F(ZugEditorFahrplanTest, FahrplanPruefenMeldetJedenBefund) {
    const std::string hinweis =
        "  Hinweis: Für eine Elok werden (wenn Haken gesetzt) nur elektrifizierte Abschnitte betrachtet.";
    using Befunde = std::vector<std::pair<std::string, MessageIcon>>;
    struct Fall {
        const char* name;
        std::function<void(std::vector<TFahrplanEintrag>&, QComboBox*)> aendern;
        Befunde befunde;
    };
    const Fall faelle[] = {
        {"unveraendert",
         [](auto&, auto*) {},
         {{"Es wurden keine Probleme festgestellt.", MessageIcon::Information}}},
        {"leer", [](auto& plan, auto*) { plan.clear(); }, {{"Fahrplan ist leer", MessageIcon::Error}}},
        {"Ende ohne Gleis",
         [](auto& plan, auto*) { plan.back().Gleise.clear(); },
         {{"Erster und letzter Fahrplaneintrag dürfen keine Haltepunkte sein", MessageIcon::Error}}},
        {"ohne Anfangspunkt",
         [](auto&, QComboBox* einsatz) { einsatz->setCurrentIndex(-1); },
         {{"Anfangspunkt in der Strecke nicht definiert!", MessageIcon::Error},
          {"Fahrweg vom Aufgleispunkt zum ersten Fahrplaneintrag konnte nicht gefunden werden." + hinweis,
           MessageIcon::Error}}},
        // The route names an element for the start point that it does not have.
        {"Anfangspunkt ohne Element",
         [this](auto&, QComboBox* einsatz) {
             strecke.Aufgleispunkte[static_cast<std::size_t>(einsatz->currentIndex())].ElementNr = 999999;
         },
         {{"Anfangspunkt in der Strecke nicht korrekt definiert!", MessageIcon::Error},
          {"Fahrweg vom Aufgleispunkt zum ersten Fahrplaneintrag konnte nicht gefunden werden." + hinweis,
           MessageIcon::Error}}},
        {"erstes Gleis fehlt",
         [](auto& plan, auto*) { plan[1].Gleise = {"99"}; },
         {{"Buchfahrplan kann nicht erstellt werden, da der Fahrweg von Altenau, Gleis 1 nach Bergheim, "
           "Gleis 99 "
           "nicht gefunden wurde (Für Buchfahrplan ist immer der erste Gleiseintrag maßgebend)",
           MessageIcon::Warning},
          {"Von Altenau, Gleis 1 konnte kein einziger Fahrweg nach Bergheim gefunden werden." + hinweis,
           MessageIcon::Error}}},
        // A second track of the start that the walk from the start point never meets.
        {"zweites Gleis vorn unbekannt",
         [](auto& plan, auto*) {
             plan[0].Gleise = {"1", "99"};
         },
         {{"Fahrweg von Altenau, Gleis 99 nach Bergheim, Gleis 3 konnte nicht gefunden." + hinweis,
           MessageIcon::Error},
          {"Von Altenau, Gleis 99 konnte kein einziger Fahrweg nach Bergheim gefunden werden." + hinweis,
           MessageIcon::Error}}},
        // Reaching the first track of Bergheim must not hide that the second cannot be reached.
        {"zweites Gleis hinten unerreichbar",
         [](auto& plan, auto*) {
             plan[1].Gleise = {"3", "99"};
         },
         {{"Fahrweg von Altenau, Gleis 1 nach Bergheim, Gleis 99 konnte nicht gefunden." + hinweis,
           MessageIcon::Error}}},
    };
    imDialog<TFormZugEditor>([&](TFormZugEditor& e) {
        e.PageControl1->setCurrentWidget(e.TabSheet1);
        const std::vector<TFahrplanEintrag> vorher = e.BearbeiteterZug->Fahrplan;
        const int einsatz = e.ComboBoxEinsatz->currentIndex();
        const std::vector<TAnfangsPkt> punkte = strecke.Aufgleispunkte;
        for (const Fall& fall : faelle) {
            e.BearbeiteterZug->Fahrplan = vorher;
            e.ComboBoxEinsatz->setCurrentIndex(einsatz);
            strecke.Aufgleispunkte = punkte;
            fall.aendern(e.BearbeiteterZug->Fahrplan, e.ComboBoxEinsatz);
            RecordingDialogs meldungen;
            klick(e.BitBtn7);
            Befunde befunde;
            for (const auto& m : meldungen.messages())
                befunde.emplace_back(m.text, m.icon);
            EXPECT_EQ(befunde, fall.befunde) << fall.name;
            EXPECT_FALSE(e.FormAnalysiereStrecke->isVisible()) << fall.name;
        }
        e.BearbeiteterZug->Fahrplan = vorher;
        klick(e.BitBtn6);
    });
    EXPECT_FALSE(ZugDateiBearbeiten(editor, "RB.zug", 0));
    EXPECT_EQ(streckendatei("RB.zug"), original);
}

TEST_F(ZugEditorFahrplanTest, FahrplanLageUndReihenfolgeVerschieben) {
    const auto zeiten = [](const QTableWidget* g) {
        std::vector<std::string> z;
        for (int i = 0; i < g->rowCount(); ++i)
            z.push_back(g->item(i, 0)->text().toStdString() + " " + g->item(i, 1)->text().toStdString() +
                        " " + g->item(i, 2)->text().toStdString());
        return z;
    };
    imDialog<TFormZugEditor>([&](TFormZugEditor& e) {
        e.PageControl1->setCurrentWidget(e.TabSheet1);
        const std::vector<std::string> vorher = zeiten(e.StringGridFpl);
        EXPECT_EQ(vorher, (std::vector<std::string>{"Altenau 06:12:00 06:15:00", "Bergheim 06:22:00 06:23:00",
                                                    "Dornbach 06:27:00 06:29:00"}));
        // Cancelled, nothing moves; confirmed, every time moves by the hour and a half given.
        imDialog<QDialog>([](QDialog& d) { klick(d.findChildren<QPushButton*>()[1]); },
                          "Fahrplan-Lage verschieben");
        klick(e.BitBtn8);
        EXPECT_EQ(zeiten(e.StringGridFpl), vorher);
        imDialog<QDialog>(
            [](QDialog& d) {
                QDateTimeEdit* neu = d.findChildren<QDateTimeEdit*>()[1];
                neu->setDateTime(neu->dateTime().addSecs(90 * 60));
                klick(d.findChildren<QPushButton*>()[0]);
            },
            "Fahrplan-Lage verschieben");
        klick(e.BitBtn8);
        EXPECT_EQ(zeiten(e.StringGridFpl),
                  (std::vector<std::string>{"Altenau 07:42:00 07:45:00", "Bergheim 07:52:00 07:53:00",
                                            "Dornbach 07:57:00 07:59:00"}));
        // Moving rows asks for care first.
        EXPECT_FALSE(e.SpeedButtonHaltHoch->isVisible());
        klick(e.CheckBox1);
        EXPECT_TRUE(e.SpeedButtonHaltHoch->isVisible());
        e.StringGridFpl->setCurrentCell(2, 0);
        klick(e.SpeedButtonHaltHoch);
        EXPECT_EQ(e.StringGridFpl->currentRow(), 1);
        EXPECT_EQ(e.StringGridFpl->item(1, 0)->text(), "Dornbach");
        klick(e.BitBtn6);
    });
    EXPECT_FALSE(ZugDateiBearbeiten(editor, "RB.zug", 0));
    EXPECT_EQ(streckendatei("RB.zug"), original);
    ASSERT_EQ(dialoge.messages().size(), 1u);
    EXPECT_EQ(dialoge.messages()[0].icon, MessageIcon::Warning);
    EXPECT_EQ(dialoge.messages()[0].text.rfind("Achtung!", 0), 0u);
}

std::vector<std::string> baumtexte(TCBTreeView* baum) {
    std::vector<std::string> texte;
    for (QTreeWidgetItemIterator it(baum); *it; ++it)
        texte.push_back((*it)->text(0).toStdString());
    return texte;
}

QStringList eintraege(const QComboBox* wahl) {
    QStringList texte;
    for (int i = 0; i < wahl->count(); ++i)
        texte << wahl->itemText(i);
    return texte;
}

// Every track offered, ticked ones marked "+".
QStringList gleise(const QListWidget* liste) {
    QStringList texte;
    for (int i = 0; i < liste->count(); ++i)
        texte << liste->item(i)->text() + (liste->item(i)->checkState() == Qt::Checked ? "+" : "");
    return texte;
}

// Clicks the text of an entry of a list, which selects it, and presses the space bar, which ticks or
// unticks it.
void umschalten(QListWidget* liste, const QString& text) {
    const auto treffer = liste->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(treffer.size(), 1) << text.toStdString();
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(treffer[0]).center());
    QTest::keyClick(liste, Qt::Key_Space);
}

// Types into the cell of an editable grid and confirms with the return key.
void eintragen(QTableWidget* gitter, int zeile, int spalte, const QString& text) {
    gitter->setCurrentCell(zeile, spalte);
    // The first key opens the cell's field with itself; the rest go to that field.
    QTest::keyClicks(gitter, text.left(1));
    auto* feld = gitter->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(feld, nullptr);
    QTest::keyClicks(feld, text.mid(1));
    QTest::keyClick(feld, Qt::Key_Return);
    // The grid closes the field from its event loop, as it would before the user's next key.
    ASSERT_TRUE(warteMitEreignissen([gitter] { return !gitter->viewport()->findChild<QLineEdit*>(); },
                                    "the cell's field closed"));
    EXPECT_EQ(gitter->item(zeile, spalte)->text(), text);
}

// A train the route does not know the start point of: the warning names it, nothing of the train opened
// before it stays on the page, and saving leaves the train where it was until the user chooses.
TEST_F(ZugEditorFahrplanTest, EinFremderAnfangspunktBleibtBisDerNutzerWaehlt) {
    TZug fremd;
    ASSERT_TRUE(fremd.LadeZug("RB.zug", nullptr));
    fremd.Einsatz = 99;
    fremd.SpeichereZug("Fremd.zug");
    imDialog<TFormZugEditor>([&](TFormZugEditor& e) {
        seiteZeigen(e.TabSheet1);
        EXPECT_GE(e.ComboBoxZielBf->findText("Dornbach"), 0);
        EXPECT_NE(knoten(e.CBTreeViewFahrplan, "Bergheim, Gleis 3"), nullptr);
        klick(e.BitBtn6);
    });
    EXPECT_FALSE(ZugDateiBearbeiten(editor, "RB.zug", 0));

    imDialog<TFormZugEditor>([&](TFormZugEditor& e) {
        EXPECT_EQ(e.ComboBoxEinsatz->currentText(), "Ref.-Nr. 99");
        EXPECT_EQ(e.ComboBoxZielBf->count(), 0);
        EXPECT_EQ(e.CBTreeViewFahrplan->topLevelItemCount(), 0);
        seiteZeigen(e.TabSheet1);
        klick(e.SpeedButton2); // nothing to build a tree from
        EXPECT_EQ(e.CBTreeViewFahrplan->topLevelItemCount(), 0);
        // Taking over a row's times keeps its tracks, which no search can offer without a start element.
        zeileWaehlen(e.StringGridFpl, 1);
        EXPECT_EQ(e.LabelBetrStAkt->text(), "Bergheim");
        klick(e.BitBtn3);
        EXPECT_EQ(plan(e.StringGridFpl), (std::vector<std::string>{"Altenau|1", "Bergheim|3", "Dornbach|1"}));
        klick(e.BitBtn5);
    });
    ASSERT_TRUE(ZugDateiBearbeiten(editor, "Fremd.zug", 0));
    ASSERT_EQ(dialoge.messages().size(), 1u);
    EXPECT_EQ(dialoge.messages()[0].text,
              "Der Anfangspunkt des Zuges ist in der Strecke nicht vorhanden. Sie "
              "müssen einen anderen Punkt auswählen.");
    EXPECT_EQ(dialoge.messages()[0].icon, MessageIcon::Warning);
    TZug gelesen;
    ASSERT_TRUE(gelesen.LadeZug("Fremd.zug", nullptr));
    EXPECT_EQ(gelesen.Einsatz, 99);

    // Chosen by the user, a start point of the route fills the page and moves the train.
    imDialog<TFormZugEditor>([&](TFormZugEditor& e) {
        e.ComboBoxEinsatz->setFocus();
        QTest::keyClick(e.ComboBoxEinsatz, Qt::Key_Home);
        EXPECT_EQ(e.ComboBoxEinsatz->currentText(), "Altenau Gleis 1");
        EXPECT_GE(e.ComboBoxZielBf->findText("Dornbach"), 0);
        EXPECT_GT(e.CBTreeViewFahrplan->topLevelItemCount(), 0);
        klick(e.BitBtn5);
    });
    ASSERT_TRUE(ZugDateiBearbeiten(editor, "Fremd.zug", 0));
    ASSERT_TRUE(gelesen.LadeZug("Fremd.zug", nullptr));
    EXPECT_EQ(gelesen.Einsatz, strecke.Aufgleispunkte[0].Id);
}

// The user stops a search with the wait window's button: the row, the panels and the page's choices stay
// as they were.
TEST_F(ZugEditorFahrplanTest, EineAbgebrocheneSucheLaesstZeileUndAuswahlWieSieWaren) {
    const TDateTime anfang = EncodeDate(2024, 6, 3);
    imDialog<TFormZugEditor>([&](TFormZugEditor& e) {
        TFormAnalysiereStrecke& warten = *e.FormAnalysiereStrecke;
        seiteZeigen(e.TabSheet1);
        // An hour later at Bergheim, typed and not yet taken over.
        zeileWaehlen(e.StringGridFpl, 1);
        e.DateTimePickerAnkZeit->setFocus();
        QTest::keyClick(e.DateTimePickerAnkZeit, Qt::Key_Up);
        ASSERT_EQ(e.DateTimePickerAnkZeit->time(), QTime(7, 22));

        // Stopped while Dornbach's tracks are looked for: Bergheim stays shown, and taking over writes it.
        naechsteSucheAbbrechen(warten);
        zeileWaehlen(e.StringGridFpl, 2);
        EXPECT_EQ(e.StringGridFpl->currentRow(), 1);
        EXPECT_EQ(e.LabelBetrStAkt->text(), "Bergheim");
        EXPECT_EQ(e.DateTimePickerAnkZeit->time(), QTime(7, 22));
        klick(e.BitBtn3);
        EXPECT_EQ(plan(e.StringGridFpl), (std::vector<std::string>{"Altenau|1", "Bergheim|3", "Dornbach|1"}));
        EXPECT_EQ(e.StringGridFpl->item(1, 1)->text(), "07:22:00");

        // Stopped while the rows are shown again after taking over: the panels hold no row, so nothing can
        // be taken over or proposed until a click on the row shows it.
        naechsteSucheAbbrechen(warten);
        klick(e.BitBtn3);
        EXPECT_FALSE(e.BitBtn3->isEnabled());
        EXPECT_FALSE(e.BitBtnPlanhalt->isEnabled());
        zeileWaehlen(e.StringGridFpl, 1);
        EXPECT_TRUE(e.BitBtn3->isEnabled());
        EXPECT_TRUE(e.BitBtnPlanhalt->isEnabled());

        // Stopped while another start point's targets are looked for: the page keeps its start point.
        const int einsatz = e.ComboBoxEinsatz->currentIndex();
        const QStringList ziele = eintraege(e.ComboBoxZielBf);
        const std::vector<std::string> baum = baumtexte(e.CBTreeViewFahrplan);
        naechsteSucheAbbrechen(warten);
        e.ComboBoxEinsatz->setFocus();
        QTest::keyClick(e.ComboBoxEinsatz, Qt::Key_Down);
        EXPECT_EQ(e.ComboBoxEinsatz->currentIndex(), einsatz);
        EXPECT_EQ(eintraege(e.ComboBoxZielBf), ziele);
        EXPECT_EQ(baumtexte(e.CBTreeViewFahrplan), baum);
        klick(e.BitBtn5);
    });
    ASSERT_TRUE(ZugDateiBearbeiten(editor, "RB.zug", anfang));
    TZug zug;
    ASSERT_TRUE(zug.LadeZug("RB.zug", nullptr));
    EXPECT_EQ(zug.Einsatz, strecke.Aufgleispunkte[0].Id);
    ASSERT_EQ(zug.Fahrplan.size(), 3u);
    EXPECT_NEAR(zug.Fahrplan[1].Ankunft, anfang + EncodeTime(7, 22, 0), 1e-9);
    EXPECT_EQ(zug.Fahrplan[1].Gleise, std::vector<std::string>{"3"});
    EXPECT_EQ(zug.Fahrplan[2].Gleise, std::vector<std::string>{"1"});
}

// The row panel: a pass, a click that shows the selected row again, the tracks' order and tick, the next
// station, and the special actions with their buttons.
TEST_F(ZugEditorFahrplanTest, DasZeilenfeldMitGleisenUndSpezialeffekten) {
    const std::filesystem::path waggons = programm.path() / "Waggons" / "Demo";
    imDialog<TFormZugEditor>([&](TFormZugEditor& e) {
        seiteZeigen(e.TabSheet1);
        zeileWaehlen(e.StringGridFpl, 0);
        EXPECT_FALSE(e.BitBtnDurchfahrt->isEnabled()); // the first row is where the train is placed
        zeileWaehlen(e.StringGridFpl, 1);
        klick(e.BitBtnDurchfahrt);
        EXPECT_EQ(e.DateTimePickerAnkZeit->time(), QTime(0, 0));
        EXPECT_TRUE(e.LabelDatumAnk->text().isEmpty());
        EXPECT_FALSE(e.LabelDatumAbf->text().isEmpty());
        klick(e.BitBtn3);
        EXPECT_EQ(e.StringGridFpl->item(1, 1)->text(), "00:00:00");

        // A departure typed but not taken over goes with a click on the row.
        const QString ab = e.StringGridFpl->item(1, 2)->text();
        e.DateTimePickerAbfZeit->setFocus();
        QTest::keyClick(e.DateTimePickerAbfZeit, Qt::Key_Up);
        EXPECT_NE(e.DateTimePickerAbfZeit->time().toString("HH:mm:ss"), ab);
        zeileWaehlen(e.StringGridFpl, 1);
        EXPECT_EQ(e.DateTimePickerAbfZeit->time().toString("HH:mm:ss"), ab);

        // The entry track ticked too and put first.
        EXPECT_EQ(gleise(e.CheckListBoxGleise), (QStringList{"3+", "A"}));
        umschalten(e.CheckListBoxGleise, "A");
        klick(e.SpeedButtonGleisHoch);
        EXPECT_EQ(gleise(e.CheckListBoxGleise), (QStringList{"A+", "3+"}));
        EXPECT_EQ(e.CheckListBoxGleise->currentRow(), 0);
        klick(e.SpeedButtonGleisHoch); // the first stays first
        EXPECT_EQ(gleise(e.CheckListBoxGleise), (QStringList{"A+", "3+"}));
        klick(e.BitBtn3);
        EXPECT_EQ(plan(e.StringGridFpl)[1], "Bergheim|A, 3");

        // The last ticked track cannot go.
        zeileWaehlen(e.StringGridFpl, 0);
        EXPECT_EQ(gleise(e.CheckListBoxGleise), QStringList{"1+"});
        {
            RecordingDialogs meldungen;
            umschalten(e.CheckListBoxGleise, "1");
            ASSERT_EQ(meldungen.messages().size(), 1u);
            EXPECT_EQ(meldungen.messages()[0].text, "Sie müssen mindestens ein Gleis anklicken!");
            EXPECT_EQ(meldungen.messages()[0].icon, MessageIcon::Error);
            EXPECT_EQ(gleise(e.CheckListBoxGleise), QStringList{"1+"});
        }

        // Row by row to the last, which has no next.
        klick(e.BitBtnNaechsteBetriebsstelle);
        EXPECT_EQ(e.LabelBetrStAkt->text(), "Bergheim");
        klick(e.BitBtnNaechsteBetriebsstelle);
        EXPECT_EQ(e.LabelBetrStAkt->text(), "Dornbach");
        EXPECT_EQ(e.StringGridFpl->currentRow(), 2);
        EXPECT_FALSE(e.BitBtnNaechsteBetriebsstelle->isEnabled());

        // At Bergheim the train reverses, a turned coach joins as the second vehicle and the third leaves.
        zeileWaehlen(e.StringGridFpl, 1);
        seiteZeigen(e.StringGridFzgEinfuegen->parentWidget());
        fahrzeugWaehlen(e.BitBtnEinfuegenZeileNeu, waggons, "Bm.wag");
        ASSERT_EQ(e.StringGridFzgEinfuegen->rowCount(), 2);
        EXPECT_EQ(e.StringGridFzgEinfuegen->currentRow(), 1);
        EXPECT_EQ(e.StringGridFzgEinfuegen->item(1, 1)->text(), "Waggons\\Demo\\Bm.wag");
        eintragen(e.StringGridFzgEinfuegen, 1, 0, "-2");
        e.StringGridFzgEinfuegen->setCurrentCell(0, 0);
        klick(e.BitBtnEinfuegenZeileLoeschen);
        ASSERT_EQ(e.StringGridFzgEinfuegen->rowCount(), 1);
        eintragen(e.StringGridFzgLoeschen, 0, 0, "3");
        klick(e.BitBtnLoeschenZeileNeu);
        ASSERT_EQ(e.StringGridFzgLoeschen->rowCount(), 2);
        e.StringGridFzgLoeschen->setCurrentCell(1, 0);
        klick(e.BitBtnLoeschenZeileLoeschen);
        ASSERT_EQ(e.StringGridFzgLoeschen->rowCount(), 1);
        e.ComboBoxFahrtRichtung->setFocus();
        QTest::keyClick(e.ComboBoxFahrtRichtung, Qt::Key_Down);
        klick(e.BitBtn3);
        EXPECT_EQ(e.StringGridFpl->item(1, 0)->text(), "Bergheim (->Spezial!)");
        EXPECT_EQ(e.StringGridFzgEinfuegen->item(0, 0)->text(), "-2");
        EXPECT_EQ(e.StringGridFzgLoeschen->item(0, 0)->text(), "3");

        // A grid's only row is emptied, not removed.
        ASSERT_EQ(e.StringGridFzgLoeschen->rowCount(), 2); // the action and the empty row after it
        e.StringGridFzgLoeschen->setCurrentCell(1, 0);
        klick(e.BitBtnLoeschenZeileLoeschen);
        klick(e.BitBtnLoeschenZeileLoeschen);
        ASSERT_EQ(e.StringGridFzgLoeschen->rowCount(), 1);
        EXPECT_TRUE(e.StringGridFzgLoeschen->item(0, 0)->text().isEmpty());
        klick(e.BitBtn5);
    });
    ASSERT_TRUE(ZugDateiBearbeiten(editor, "RB.zug", EncodeDate(2024, 6, 3)));
    EXPECT_TRUE(dialoge.messages().empty());
    TZug zug;
    ASSERT_TRUE(zug.LadeZug("RB.zug", nullptr));
    ASSERT_EQ(zug.Fahrplan.size(), 3u);
    const TFahrplanEintrag& bergheim = zug.Fahrplan[1];
    EXPECT_EQ(bergheim.Ankunft, 0);
    EXPECT_EQ(bergheim.Gleise, (std::vector<std::string>{"A", "3"}));
    ASSERT_TRUE(bergheim.Aktionen.has_value());
    std::vector<std::string> aktionen;
    for (const TSpezialaktion& a : *bergheim.Aktionen)
        aktionen.push_back(std::to_string(a.Art) + " " + std::to_string(a.Nummer) + " " + a.Datei);
    EXPECT_EQ(aktionen, (std::vector<std::string>{"1 0 ", "3 -2 Waggons\\Demo\\Bm.wag", "4 3 "}));
}

// The running times: for the whole timetable at once with the standard stop and the deviation set,
// proposed from the grid's menu, and the message when the train has no time it is placed at.
TEST_F(ZugEditorFahrplanTest, FahrzeitvorschlaegeUndDerGanzeFahrplan) {
    const TDateTime sekunde = 1.0 / 86400;
    std::vector<double> fahrzeiten[2]; // at 0 % and at -50 %
    imDialog<TFormZugEditor>([&](TFormZugEditor& e) {
        seiteZeigen(e.TabSheet1);
        // A standard stop of half a minute: nothing is rounded.
        e.DateTimePickerHaltzeit->setFocus();
        e.DateTimePickerHaltzeit->setCurrentSection(QDateTimeEdit::MinuteSection);
        QTest::keyClick(e.DateTimePickerHaltzeit, Qt::Key_Down);
        e.DateTimePickerHaltzeit->setCurrentSection(QDateTimeEdit::SecondSection);
        for (int i = 0; i < 30; ++i)
            QTest::keyClick(e.DateTimePickerHaltzeit, Qt::Key_Up);
        ASSERT_EQ(e.DateTimePickerHaltzeit->time(), QTime(0, 0, 30));
        const auto& fahrplan = e.BearbeiteterZug->Fahrplan;
        for (int lauf = 0; lauf < 2; ++lauf) {
            klick(e.BitBtn4);
            for (std::size_t i = 1; i < fahrplan.size(); ++i) {
                fahrzeiten[lauf].push_back((fahrplan[i].Ankunft - fahrplan[i - 1].Abfahrt) / sekunde);
                // Each row keeps the stop it had.
                EXPECT_NEAR((fahrplan[i].Abfahrt - fahrplan[i].Ankunft) / sekunde, i == 1 ? 60 : 120, 0.01);
            }
            if (lauf == 0) {
                e.TrackBarAbweichung->setFocus();
                for (int i = 0; i < 5; ++i)
                    QTest::keyClick(e.TrackBarAbweichung, Qt::Key_PageDown);
                EXPECT_EQ(e.LabelAbweichung->text(), "-50 %");
            }
        }

        // From the grid's menu: a pass, taken over at once, and back to a stop of the standard length.
        imMenue("Fahrzeitvorschlag Durchfahrt");
        kontextmenue(e.StringGridFpl, 1);
        EXPECT_EQ(fahrplan[1].Ankunft, 0);
        EXPECT_EQ(e.StringGridFpl->item(1, 1)->text(), "00:00:00");
        imMenue("Fahrzeitvorschlag Halten");
        kontextmenue(e.StringGridFpl, 1);
        EXPECT_NEAR((fahrplan[1].Abfahrt - fahrplan[1].Ankunft) / sekunde, 30, 0.01);
        imMenue("Betriebsstelle löschen");
        kontextmenue(e.StringGridFpl, 1);
        EXPECT_EQ(plan(e.StringGridFpl), (std::vector<std::string>{"Altenau|1", "Dornbach|1"}));
        klick(e.BitBtn6);
    });
    EXPECT_FALSE(ZugDateiBearbeiten(editor, "RB.zug", 0));
    ASSERT_EQ(fahrzeiten[0].size(), 2u);
    ASSERT_EQ(fahrzeiten[1].size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_GT(fahrzeiten[0][i], 60);
        EXPECT_NEAR(fahrzeiten[1][i], fahrzeiten[0][i] / 2, 0.01);
    }
    EXPECT_TRUE(dialoge.messages().empty());

    // A train whose first row has no arrival has nothing to count from.
    TZug ohneZeit;
    ASSERT_TRUE(ohneZeit.LadeZug("RB.zug", nullptr));
    ohneZeit.Fahrplan[0].Ankunft = 0;
    ohneZeit.SpeichereZug("OhneZeit.zug");
    imDialog<TFormZugEditor>([&](TFormZugEditor& e) {
        seiteZeigen(e.TabSheet1);
        const std::vector<TFahrplanEintrag> vorher = e.BearbeiteterZug->Fahrplan;
        zeileWaehlen(e.StringGridFpl, 1);
        klick(e.BitBtnPlanhalt);
        klick(e.BitBtn4);
        EXPECT_EQ(e.BearbeiteterZug->Fahrplan[1].Ankunft, vorher[1].Ankunft);
        klick(e.BitBtn6);
    });
    EXPECT_FALSE(ZugDateiBearbeiten(editor, "OhneZeit.zug", 0));
    ASSERT_EQ(dialoge.messages().size(), 2u);
    for (const auto& m : dialoge.messages()) {
        EXPECT_EQ(m.text, "Es ist keine Aufgleiszeit für den Zug angegeben (1. Eintrag im Fahrplan).");
        EXPECT_EQ(m.icon, MessageIcon::Error);
    }
}

// An electric train on a branch without catenary: the path search and the tree keep it off, but where the
// places lie is found all the same, so that their tracks are offered and their running times proposed.
TEST_F(ZugEditorFahrplanTest, HinterEinerStreckeOhneOberleitungGibtEsGleiseUndFahrzeiten) {
    ASSERT_FALSE(oberleitungHinterBergheimAbbauen().empty());
    imDialog<TFormZugEditor>([&](TFormZugEditor& e) {
        ASSERT_TRUE(e.CheckBoxElokJN->isChecked());
        seiteZeigen(e.TabSheet1);
        zeileWaehlen(e.StringGridFpl, 1);
        EXPECT_EQ(gleise(e.CheckListBoxGleise).value(0), "3+");
        zeileWaehlen(e.StringGridFpl, 2);
        const QTime ankunft = e.DateTimePickerAnkZeit->time();
        klick(e.BitBtnPlanhalt);
        EXPECT_NE(e.DateTimePickerAnkZeit->time(), ankunft);
        klick(e.BitBtn6);
    });
    EXPECT_FALSE(ZugDateiBearbeiten(editor, "RB.zug", 0));
    EXPECT_TRUE(dialoge.messages().empty());
}

// Taking over a row never turns a station into a halt: where the route offers none of the row's tracks,
// the row keeps its own, and a track the route does not offer goes only beside one that stays.
TEST_F(ZugEditorFahrplanTest, UebernehmenLaesstEinemBahnhofSeineGleise) {
    struct Fall {
        const char* name;
        bool ohneOberleitung; // the electric train may not run to Dornbach
        std::size_t zeile;
        std::vector<std::string> gleise; // the row's tracks in the file
        QStringList angeboten;           // the list, ticked ones marked
        std::vector<std::string> danach;
    };
    const Fall faelle[] = {
        {"hinter der Strecke ohne Oberleitung", true, 2, {"1"}, {"1+"}, {"1"}},
        {"ein Gleis, das die Strecke nicht hat", false, 1, {"9"}, {"3", "A"}, {"9"}},
        {"neben einem angebotenen", false, 1, {"9", "3"}, {"A", "3+"}, {"3"}},
    };
    TZug vorlage;
    ASSERT_TRUE(vorlage.LadeZug("RB.zug", nullptr));
    for (const Fall& fall : faelle) {
        TZug zug;
        ASSERT_TRUE(zug.LadeZug("RB.zug", nullptr));
        zug.Fahrplan[fall.zeile].Gleise = fall.gleise;
        zug.SpeichereZug("Fall.zug");
        const std::vector<TStrElement*> abgebaut =
            fall.ohneOberleitung ? oberleitungHinterBergheimAbbauen() : std::vector<TStrElement*>{};
        RecordingDialogs meldungen;
        imDialog<TFormZugEditor>([&](TFormZugEditor& e) {
            ASSERT_TRUE(e.CheckBoxElokJN->isChecked());
            seiteZeigen(e.TabSheet1);
            zeileWaehlen(e.StringGridFpl, static_cast<int>(fall.zeile));
            EXPECT_EQ(gleise(e.CheckListBoxGleise), fall.angeboten) << fall.name;
            e.DateTimePickerAbfZeit->setFocus();
            QTest::keyClick(e.DateTimePickerAbfZeit, Qt::Key_Up);
            klick(e.BitBtn3);
            klick(e.BitBtn5);
        });
        ASSERT_TRUE(ZugDateiBearbeiten(editor, "Fall.zug", EncodeDate(2024, 6, 3))) << fall.name;
        for (TStrElement* element : abgebaut)
            element->Oberleitung = true;
        TZug gelesen;
        ASSERT_TRUE(gelesen.LadeZug("Fall.zug", nullptr));
        EXPECT_EQ(gelesen.Fahrplan[fall.zeile].Gleise, fall.danach) << fall.name;
        // The times were taken over all the same.
        EXPECT_NE(gelesen.Fahrplan[fall.zeile].Abfahrt, vorlage.Fahrplan[fall.zeile].Abfahrt) << fall.name;
        EXPECT_TRUE(meldungen.messages().empty()) << fall.name;
    }
}

} // namespace
} // namespace tavo
