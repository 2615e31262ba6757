// Every window and dialog of the program as a user opens it, on the display with the tests' fonts and
// once more with a wider and larger one: no label, button, check box, group title, tab, header section or
// grid cell shows less than its whole text, and no window reaches beyond the screen. The windows are laid
// out for the fonts they get, so that a desktop with another default font finds nothing cut.

#include "app/Programm.h"
#include "driving/cab/Fuehrerstand.h"
#include "driving/cab/FuehrerstandAnzeige.h"
#include "driving/cab/FuehrerstandBearbeitung.h"
#include "driving/cab/FuehrerstandBild.h"
#include "driving/cab/Leuchte.h"
#include "driving/cab/LeuchteBMPBearbeiten.h"
#include "driving/cab/RundInstrBMPBearbeiten.h"
#include "driving/cab/Rundinstrument.h"
#include "driving/frame/Fahrbetrieb.h"
#include "driving/frame/FahrbetriebTestbett.h"
#include "driving/frame/QtFahrbetriebAnschluesse.h"
#include "driving/keys/TastaturBelegungFenster.h"
#include "driving/mainwindow/Hauptfenster.h"
#include "driving/mainwindow/Info.h"
#include "driving/ride/AuswahlMeinZug.h"
#include "driving/ride/FahrtinfoFenster.h"
#include "driving/ride/FormDiagramm.h"
#include "driving/ride/FormZugDebug.h"
#include "driving/ride/HilfsfensterBuchfahrplan.h"
#include "driving/ride/Schummelfenster.h"
#include "driving/settings/Einstellungen.h"
#include "driving/tutorial/Assistent.h"
#include "editors/AnalysiereStrecke.h"
#include "editors/FahrplanEditor.h"
#include "editors/OeffneDialogDX.h"
#include "editors/ZugEditor.h"
#include "model/common/Programmordner.h"
#include "model/train/Zug.h"
#include "support/ProgrammAufDerDemo.h"
#include "support/QtWarten.h"
#include "support/Textplatz.h"
#include "widgets/FormBefehlsformular.h"
#include "widgets/FormBildfahrplan.h"
#include "widgets/FormDateiSuchen.h"
#include "widgets/LabelQVLink.h"
#include "widgets/LadeInfo.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeView>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>

namespace tavo {
namespace {

namespace fs = std::filesystem;
using testing::abgeschnitteneTexteBericht;
using testing::imModalenFenster;

// One font that every window test runs under. Its name names the test case and the pictures; the
// size is in points, and the stretch is in per cent as QFont::setStretch takes it.
struct Schriftfall {
    const char* name;
    int punkte;
    int dehnung; // per cent of the normal width
};
// googletest prints a parameter through this overload, found by argument lookup, so a failing case
// shows its font's name instead of the struct's raw bytes.
void PrintTo(const Schriftfall& fall, std::ostream* aus) {
    *aus << fall.name;
}

// The tests' own font, and one a tenth larger and a quarter wider, as a desktop with a wide sans font
// gives: a layout tuned to one font fails the other.
const Schriftfall kSchriften[] = {{"DejaVu", 9, 100}, {"Breit", 10, 125}};

// Each test gets the program over the demo from ProgrammAufDerDemo. The constructor sets the
// case's font for the whole application before any window is built, and the destructor takes it
// back.
class Fenstertexte : public ::testing::TestWithParam<Schriftfall>, protected testing::ProgrammAufDerDemo {
protected:
    Fenstertexte() {
        // Saved so that the destructor can restore whatever font the application had before this
        // case.
        vorherigeSchrift_ = QApplication::font();
        QFont schrift(QStringLiteral("DejaVu Sans"), GetParam().punkte);
        schrift.setStretch(GetParam().dehnung);
        QApplication::setFont(schrift);
        // The wide case must be wide wherever the test runs: a font engine that ignored the stretch would
        // check the tests' font twice.
        const QString probe = QStringLiteral("Zeit bis Abfahrt");
        // For Breit, the probe is expected at 10 / 9 × 125 / 100 ≈ 1.39 times its width in 9-point
        // DejaVu Sans. If that width is 100 px, the stretched font must reach at least 0.9 × 139 ≈
        // 125 px.
        const int normal = QFontMetrics(QFont(QStringLiteral("DejaVu Sans"), 9)).horizontalAdvance(probe);
        const double erwartet = normal * GetParam().punkte / 9.0 * GetParam().dehnung / 100.0;
        EXPECT_GE(QFontMetrics(schrift).horizontalAdvance(probe), 0.9 * erwartet) << GetParam().name;
        // German becomes the default for every QLocale made from here on, so numbers in the
        // windows are formatted the same on any machine.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    ~Fenstertexte() override {
        // The program and its windows are torn down first, while the case's font is still set;
        // only then is the saved font restored for the next case.
        programm.reset();
        QApplication::setFont(vorherigeSchrift_);
    }

    // RB 5912 chosen in the train choice, its window checked on the way.
    void fahrtStarten() {
        // The train choice dialog is checked from inside the callback, while it is open and before
        // the ride starts.
        ProgrammAufDerDemo::fahrtStarten(
            [this](TFormAuswahlMeinZug& auswahl) { pruefen(auswahl, "Auswahl"); });
    }

    // `fenster` shown, once the window system has it on the screen, with its texts whole.
    void pruefen(QWidget& fenster, const std::string& was) {
        // A window that is already visible is left as it is, so a caller that filled or switched
        // it first keeps that state.
        if (!fenster.isVisible())
            fenster.show();
        // Waits until the window system shows the window, then lets pending events run, so the
        // geometry that is checked is the one on the screen.
        ASSERT_TRUE(testing::warteBisSichtbar(fenster)) << was;
        QApplication::processEvents();
        // TAVO_FENSTERBILDER names a folder for a picture of each window checked, to look at them.
        if (const char* bilder = std::getenv("TAVO_FENSTERBILDER")) {
            // The picture's name joins case and window: "Breit" and "Info mit System" give
            // Breit_Info_mit_System.png, with every byte that is not a letter or digit turned into
            // an underscore.
            std::string name = std::string(GetParam().name) + "_" + was;
            std::replace_if(
                name.begin(), name.end(), [](unsigned char c) { return !std::isalnum(c); }, '_');
            fenster.grab().save(QString::fromStdString((fs::path(bilder) / (name + ".png")).string()));
        }
        // An empty report means no text was found cut; otherwise the report is printed with the
        // window's name and the font.
        const std::string bericht = abgeschnitteneTexteBericht(fenster);
        EXPECT_TRUE(bericht.empty()) << was << " in " << GetParam().name << ":\n" << bericht;
    }
    // Each page of `seiten` in turn.
    void seitenPruefen(QWidget& fenster, QTabWidget& seiten, const std::string& was) {
        // Each tab becomes the current one before its check, and its tab text is added to the name
        // so that a failure says which page it was.
        for (int i = 0; i < seiten.count(); ++i) {
            seiten.setCurrentIndex(i);
            pruefen(fenster, was + ", " + seiten.tabText(i).toStdString());
        }
    }

private:
    QFont vorherigeSchrift_;
};

TEST_P(Fenstertexte, HauptfensterEinstellungenUndInfo) {
    // A fatal failure in starten() stops the test here, so nothing runs against a program that did
    // not come up.
    ASSERT_NO_FATAL_FAILURE(starten());
    pruefen(hauptfenster(), "Hauptfenster");

    // The settings window is shown directly, without its menu entry, and each page of its tab
    // widget is checked before it closes.
    TFormEinstellungen& einstellungen = programm->FormEinstellungen();
    einstellungen.show();
    seitenPruefen(einstellungen, *einstellungen.findChild<QTabWidget*>(), "Einstellungen");
    einstellungen.close();

    // The callback is set up before the menu action that opens the dialog. gezeigt tells whether
    // it ran at all, so an action that opened nothing does not pass unnoticed.
    bool gezeigt = false;
    imModalenFenster<TFormInfo>([&](TFormInfo& info) {
        gezeigt = true;
        pruefen(info, "Info");
        // "System" shows the machine's lines.
        for (TLabelQVLink* link : info.findChildren<TLabelQVLink*>())
            if (link->text() == QStringLiteral("System"))
                emit link->geklickt();
        pruefen(info, "Info mit System");
        info.close();
    });
    hauptfenster().menue().Info1->trigger();
    EXPECT_TRUE(gezeigt);
}

TEST_P(Fenstertexte, LadefensterFahrplanEditorZugEditorBildfahrplan) {
    ASSERT_NO_FATAL_FAILURE(starten());
    ASSERT_NO_FATAL_FAILURE(demoOeffnen());
    const fs::path demo = ordner.path() / "Strecken" / "Demo";

    TFormLadeInfo& laden = programm->FormLadeInfo();
    laden.show();
    // A real path into the demo's landscape, long enough to test the width of the label.
    laden.setFileLabel((demo / "Landschaft" / "Gelaende.ls").string());
    pruefen(laden, "Ladefenster");
    // ReadmeZeigen must report success; otherwise the second check would look at the window
    // without a readme.
    ASSERT_TRUE(laden.ReadmeZeigen(demo));
    pruefen(laden, "Ladefenster mit Readme");
    laden.KleinSchliessen();

    bool editorGezeigt = false;
    bool zugEditorGezeigt = false;
    imModalenFenster<TFormFahrplanEditor>([&](TFormFahrplanEditor& fahrplanEditor) {
        editorGezeigt = true;
        pruefen(fahrplanEditor, "Fahrplan-Editor");
        // With the first train selected, the copy button puts the editor into its copying state.
        // That state is checked, then cancelled, so the editor is back to normal for the next
        // step.
        fahrplanEditor.StringGridZuege->setCurrentCell(0, 0);
        fahrplanEditor.BitBtnTaktZug->click();
        pruefen(fahrplanEditor, "Fahrplan-Editor beim Kopieren");
        fahrplanEditor.BitBtnKopieAbbrechen->click();
        // This callback waits for the train editor, which the BitBtn7 click at the end of the
        // timetable editor's callback opens, so the dialogs nest three deep.
        imModalenFenster<TFormZugEditor>([&](TFormZugEditor& zugEditor) {
            zugEditorGezeigt = true;
            seitenPruefen(zugEditor, *zugEditor.PageControl1, "Zug-Editor");
            // With the first timetable line selected, the tab widget inside the first sheet is
            // checked page by page.
            zugEditor.StringGridFpl->setCurrentCell(0, 0);
            auto* zeilenseiten = zugEditor.TabSheet1->findChild<QTabWidget*>();
            ASSERT_NE(zeilenseiten, nullptr);
            seitenPruefen(zugEditor, *zeilenseiten, "Zug-Editor, erste Fahrplanzeile");
            bool verschiebenGezeigt = false;
            // Set up before BitBtn8 is clicked; the flag proves that this click opened a dialog.
            imModalenFenster<QDialog>(
                [&](QDialog& verschieben) {
                    verschiebenGezeigt = true;
                    pruefen(verschieben, "Fahrplan-Lage verschieben");
                    verschieben.reject();
                },
                &zugEditor);
            zugEditor.BitBtn8->click();
            EXPECT_TRUE(verschiebenGezeigt);
            zugEditor.reject();
        });
        // BitBtn7 opens the train editor set up above; accept then closes the timetable editor.
        fahrplanEditor.BitBtn7->click();
        fahrplanEditor.accept();
    });
    hauptfenster().menue().Bearbeiten1->trigger();
    EXPECT_TRUE(editorGezeigt);
    EXPECT_TRUE(zugEditorGezeigt);

    // The action is enabled by hand before triggering, since a disabled QAction ignores trigger().
    hauptfenster().menue().Bildfahrplan1->setEnabled(true);
    hauptfenster().menue().Bildfahrplan1->trigger();
    pruefen(programm->FormBildfahrplan(), "Bildfahrplan");
    programm->FormBildfahrplan().close();
}

TEST_P(Fenstertexte, DieFensterEinerFahrtUndIhreBewertung) {
    ASSERT_NO_FATAL_FAILURE(starten());
    ASSERT_NO_FATAL_FAILURE(demoOeffnen());
    ASSERT_NO_FATAL_FAILURE(fahrtStarten());
    const Hauptmenue& m = hauptfenster().menue();

    // Each help window is opened through its menu entry only if starting the ride has not already
    // opened it, and it must exist afterwards.
    if (!offenesFenster<TFormBuchfahrplan>())
        m.HilfefensterBuchfahrplan1->trigger();
    ASSERT_NE(offenesFenster<TFormBuchfahrplan>(), nullptr);
    pruefen(*offenesFenster<TFormBuchfahrplan>(), "Buchfahrplan");
    if (!offenesFenster<TFormFahrtInfo>())
        m.HilfefensterFahrtinfos1->trigger();
    ASSERT_NE(offenesFenster<TFormFahrtInfo>(), nullptr);
    pruefen(*offenesFenster<TFormFahrtInfo>(), "Fahrtinfos");
    m.Schummelfenster1->trigger();
    bild();
    ASSERT_NE(offenesFenster<TFormSchummelfenster>(), nullptr);
    pruefen(*offenesFenster<TFormSchummelfenster>(), "Schummelfenster");
    m.WarumFaehrtDerZugNicht1->trigger();
    ASSERT_NE(offenesFenster<TFormZugFaehrtNicht>(), nullptr);
    pruefen(*offenesFenster<TFormZugFaehrtNicht>(), "Warum fährt der Zug nicht?");
    m.Tastaturbelegung1->trigger();
    ASSERT_NE(offenesFenster<TFormTastatur>(), nullptr);
    pruefen(*offenesFenster<TFormTastatur>(), "Tastaturbelegung");

    // The driving-school assistant is shown directly rather than through a menu.
    TFormAssistent& assistent = programm->FormAssistent();
    assistent.show();
    pruefen(assistent, "Fahrschul-Assistent");

    // The demo's order form is read whole and in binary, so that the RTF bytes reach
    // BefehlAnzeigen unchanged.
    std::ifstream vorlage(ordner.path() / "Strecken" / "Demo" / "Formulare" / "BefehlA_Cronsdorf.rtf",
                          std::ios::binary);
    const std::string befehl((std::istreambuf_iterator<char>(vorlage)), std::istreambuf_iterator<char>());
    programm->FormBefehlsformular().BefehlAnzeigen(befehl);
    pruefen(programm->FormBefehlsformular(), "Befehlsformular");

    // Stop1 asks a question first. It is answered yes in advance, so the ride ends and the rating
    // dialog set up above opens.
    bool bewertet = false;
    imModalenFenster<TFormDiagramm>([&](TFormDiagramm& diagramm) {
        bewertet = true;
        seitenPruefen(diagramm, *diagramm.Seiten(), "Bewertung");
        diagramm.accept();
    });
    dialoge.answerNextQuestion(true);
    m.Stop1->trigger();
    EXPECT_TRUE(bewertet);
}

TEST_P(Fenstertexte, DieDialogeDerEditorenUndDerFehlendenDatei) {
    // These dialogs are built directly on the program folder of the test; no program is started
    // for them.
    const Programmordner programmordner(ordner.path());
    TFormOpenDX fahrzeug(programmordner);
    // The filter pairs a description with its patterns, separated by |, with the patterns
    // separated by ;. Here the pairs are the vehicles and all files.
    fahrzeug.setFilter(QStringLiteral("Waggons und Loks (*.wag, *.lok)|*.wag;*.lok|Alle Dateien (*.*)|*.*"));
    fahrzeug.setOrdner(ordner.path() / "Waggons" / "Demo");
    // At least one vehicle file must be listed, since row 0 is selected next.
    ASSERT_GT(fahrzeug.FileListBox1->count(), 0);
    fahrzeug.FileListBox1->setCurrentRow(0);
    pruefen(fahrzeug, "Fahrzeug öffnen");

    TFormAnalysiereStrecke analyse;
    analyse.LabelBfAkt->setText(QStringLiteral("Bergheim, Gleis 2"));
    pruefen(analyse, "Strecke wird analysiert");

    TFormDateiSuchen suchen(programmordner);
    suchen.vorbereiten("Landschaft\\Demo\\Bahnhof_Altenau_Empfangsgebaeude.ls");
    // Every page of the stacked panel is made current and checked. The pages are named by their
    // index, since they carry no title.
    for (int seite = 0; seite < suchen.Panels->count(); ++seite) {
        suchen.Panels->setCurrentIndex(seite);
        pruefen(suchen, "Datei suchen, Seite " + std::to_string(seite));
    }
}

// The property dialogs of a lamp and a gauge of the demo's E 99 cab, in the cab's edit mode.
TEST_P(Fenstertexte, DieEigenschaftenDerFuehrerstandselemente) {
    // The cab display is created on its own at 1024 × 768 and put into edit mode on the demo's E
    // 99 cab.
    FuehrerstandAnzeige anzeige{Programmordner(ordner.path())};
    anzeige.resize(1024, 768);
    anzeige.show();
    anzeige.Bearbeiten("Fuehrerstaende\\Demo\\E99.fst");
    ASSERT_NE(anzeige.bearbeitung(), nullptr);
    TLeuchte* melder = nullptr;
    TRundinstrument* instrument = nullptr;
    // Walks the elements in their Reihenfolge order and keeps the first lamp and the first round
    // gauge it meets.
    for (TFuehrerstandElement* e : anzeige.panel().fuehrerstand().Stand().Reihenfolge) {
        if (!melder)
            melder = dynamic_cast<TLeuchte*>(e);
        if (!instrument)
            instrument = dynamic_cast<TRundinstrument*>(e);
    }
    ASSERT_TRUE(melder && instrument);

    // Each properties dialog is set up before the Eigenschaften call that opens it, checked page
    // by page, and rejected.
    imModalenFenster<TFormLeuchteBMPBearbeiten>([&](TFormLeuchteBMPBearbeiten& dialog) {
        seitenPruefen(dialog, *dialog.findChild<QTabWidget*>(), "Melder");
        dialog.reject();
    });
    anzeige.bearbeitung()->Eigenschaften(*melder);
    imModalenFenster<TFormRundInstrBMPBearbeiten>([&](TFormRundInstrBMPBearbeiten& dialog) {
        seitenPruefen(dialog, *dialog.findChild<QTabWidget*>(), "Instrument");
        dialog.reject();
    });
    anzeige.bearbeitung()->Eigenschaften(*instrument);
}

TEST_P(Fenstertexte, DerDialogZumOeffnenEinerStrecke) {
    ASSERT_NO_FATAL_FAILURE(starten());
    QtDateiAuswahl dateien(&hauptfenster());
    bool gezeigt = false;
    imModalenFenster<QFileDialog>([&](QFileDialog& dialog) {
        gezeigt = true;
        // Qt's widget-based file dialog names its list view treeView. Its model fills in the
        // background, so the check waits until the folder shows entries.
        auto* liste = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(liste, nullptr);
        ASSERT_TRUE(testing::warteMitEreignissen(
            [&] { return liste->model()->rowCount(liste->rootIndex()) > 0; }, "the folder's entries"));
        pruefen(dialog, "Strecke öffnen");
        dialog.close();
    });
    // Opens the dialog for a line on the demo's Strecken folder, and the callback set up above
    // runs while it is modal.
    dateien.oeffnen(DateiAuswahl::Art::Strecke, ordner.path() / "Strecken");
    EXPECT_TRUE(gezeigt);
}

// The check itself: what is too narrow is found, what fits or elides with its tooltip is not.
TEST(Textplatz, FindetJedeArtAbgeschnittenenTextes) {
    // A 400 × 300 window. The next three widgets get 30 × 24 px, far too little for their texts.
    QWidget fenster;
    fenster.resize(400, 300);
    const auto schmal = [&](QWidget* w, int y) {
        w->setParent(&fenster);
        w->setGeometry(0, y, 30, 24);
    };
    schmal(new QLabel(QStringLiteral("Zeit bis Abfahrt")), 0);
    schmal(new QPushButton(QStringLiteral("Zug bearbeiten")), 30);
    schmal(new QCheckBox(QStringLiteral("Reisezug")), 60);
    // At 300 px the five letters of "passt" fit, so this label must not be reported.
    auto* passt = new QLabel(QStringLiteral("passt"), &fenster);
    passt->setGeometry(0, 90, 300, 24);
    // A label wider than its parent is cut at the parent's edge.
    auto* rahmen = new QWidget(&fenster);
    // The frame is 40 px wide while the label inside it is 200 px, so its text ends at the frame's
    // edge.
    rahmen->setGeometry(100, 0, 40, 40);
    auto* ueberstehend = new QLabel(QStringLiteral("über den Rand"), rahmen);
    ueberstehend->setGeometry(0, 0, 200, 24);
    auto* gitter = new QTableWidget(2, 2, &fenster);
    gitter->setGeometry(0, 120, 400, 150);
    gitter->setHorizontalHeaderLabels({QStringLiteral("Zeit bis Abfahrt"), QStringLiteral("x")});
    // Both columns are 30 px wide, which cuts the long header and the cell text in row 0, while
    // the header "x" fits.
    gitter->setColumnWidth(0, 30);
    gitter->setColumnWidth(1, 30);
    gitter->setItem(0, 1, new QTableWidgetItem(QStringLiteral("0 Tage, 0.00 h")));
    auto* frei = new QTableWidgetItem(QStringLiteral("Cronsdorf (6.14)"));
    // A tooltip holding the cell's whole text makes its elision acceptable to the check.
    frei->setToolTip(frei->text());
    gitter->setItem(1, 1, frei);
    fenster.show();
    ASSERT_TRUE(testing::warteBisSichtbar(fenster));

    const std::vector<std::string> befunde = testing::abgeschnitteneTexte(fenster);
    std::string alle;
    for (const std::string& befund : befunde)
        alle += befund + '\n';
    for (const char* text :
         {"\"Zeit bis Abfahrt\"", "\"Zug bearbeiten\"", "\"Reisezug\"", "\"über den Rand\"",
          "Spaltenkopf \"Zeit bis Abfahrt\"", "Zelle \"0 Tage, 0.00 h\""})
        EXPECT_NE(alle.find(text), std::string::npos) << text << " in\n" << alle;
    EXPECT_EQ(alle.find("passt"), std::string::npos) << alle;
    EXPECT_EQ(alle.find("Cronsdorf"), std::string::npos) << "elided with its tooltip:\n" << alle;
    // Exactly six findings are expected: the three narrow widgets, the label past its frame, the
    // header and the cell. Anything more means that a fitting text was reported.
    EXPECT_EQ(befunde.size(), 6u) << alle;
}

} // namespace

// Cases are named by their font, such as
// Schriften/Fenstertexte.HauptfensterEinstellungenUndInfo/Breit.
INSTANTIATE_TEST_SUITE_P(Schriften, Fenstertexte, ::testing::ValuesIn(kSchriften),
                         [](const ::testing::TestParamInfo<Schriftfall>& fall) { return fall.param.name; });

} // namespace tavo
