/*
 * Tests the main window's behaviour with GoogleTest inside a running Qt application. Each test
 * builds a whole Programm over a temporary program folder, together with recording dialog,
 * document-opener and screen-saver objects that keep what the window asked of them. Tests drive
 * the window by setting the ride's phase and switches through Fahrt, by triggering menu actions,
 * and by simulating keys and mouse clicks. They then check menu state, Fahrbetrieb flags and the
 * recorded calls. Modal windows are answered by zero-delay timers queued before the command that
 * opens them, because that command blocks in the modal loop until the window closes.
 */
#include "driving/mainwindow/Hauptfenster.h"

#include "app/Programm.h"
#include "driving/frame/Fahrbetrieb.h"
#include "driving/frame/FahrbetriebTestbett.h"
#include "driving/mainwindow/Info.h"
#include "driving/ride/Fahrtablauf.h"
#include "driving/settings/Einstellungen.h"
#include "model/train/Simulation.h"
#include "platform/IniSettingsStore.h"
#include "platform/SceneSurface.h"
#include "support/Fahrversuch.h"
#include "support/QtWarten.h"
#include "support/RecordingDesktop.h"
#include "support/RecordingDialogs.h"
#include "support/TemporaryFolder.h"
#include "widgets/FormBildfahrplan.h"
#include "widgets/LabelQVLink.h"

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

namespace tavo {
namespace {

using testing::RecordingDialogs;
using testing::RecordingDocumentOpener;
using testing::RecordingScreenSaver;
using testing::TemporaryFolder;

// A menu as its user reads it: captions, separators as "-", shortcuts after a tab.
std::vector<std::string> eintraege(QMenu* menu) {
    // Produces one string per action, in menu order. A separator becomes "-" whatever its text. A
    // non-empty shortcut is appended after a tab in QKeySequence's default portable form, which is
    // why the expectations read "&Pause\tF2" or "Ctrl+E" rather than a platform's native spelling.
    std::vector<std::string> ergebnis;
    for (QAction* aktion : menu->actions()) {
        std::string text = aktion->isSeparator() ? "-" : aktion->text().toStdString();
        if (!aktion->shortcut().isEmpty())
            text += "\t" + aktion->shortcut().toString().toStdString();
        ergebnis.push_back(text);
    }
    return ergebnis;
}

// Answers the modal window that the command under test opens, from inside its own loop.
void modalesFensterSchliessen() {
    // A zero-delay single shot runs once an event loop next processes events, and that loop is the
    // modal window's own. So this must be called before the command that opens the window. If no
    // modal widget is active when the timer fires, nothing happens and the command may block.
    QTimer::singleShot(0, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
}

// Each test gets a fresh folder and fresh recorders. The Programm is only built in starten, or
// directly by a test, so that settings or scripted answers can be adjusted first.
class HauptfensterTest : public ::testing::Test {
protected:
    HauptfensterTest() {
        // Set before any widget exists, so every locale-dependent text the window creates follows
        // German formatting.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // Closing the main window ends only the test's program, not the test run's application.
        QApplication::setQuitOnLastWindowClosed(false);
    }

    // Processing events after show lets the window's first-show handling run before any check
    // looks at settings or menus.
    void starten() {
        programm = std::make_unique<Programm>(ordner.path(), dokumente, schoner);
        fenster().show();
        QApplication::processEvents();
    }
    // Both accessors dereference programm, so they are only usable after starten or another
    // construction of programm.
    THauptform& fenster() { return programm->Hauptform(); }
    Einstellungswerte& werte() { return programm->einstellungen(); }

    // Keyboard shortcuts reach only the active window, so tests that send keys wait here for
    // activation. A failed ASSERT ends only this helper, which is why a caller that must stop
    // wraps it in ASSERT_NO_FATAL_FAILURE.
    void aktivieren() {
        fenster().activateWindow();
        ASSERT_TRUE(testing::warteBisAktiv(fenster()));
    }

    // Declared first, so it is destroyed last, after the Programm that was built over its path.
    TemporaryFolder ordner;
    // Not handed to Programm. Tests queue answers with answerNextQuestion and read back questions
    // and messages.
    RecordingDialogs dialoge;
    RecordingDocumentOpener dokumente;
    RecordingScreenSaver schoner;
    // Declared last, so it is destroyed before the recorders and the folder it was given.
    std::unique_ptr<Programm> programm;
};

// Compares the top-level menu captions and every menu's entries, with their & mnemonics and
// shortcuts as eintraege renders them.
TEST_F(HauptfensterTest, DasMenueHatJedenPunktMitSeinerBeschriftungUndKurzwahl) {
    starten();
    THauptform& f = fenster();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Tavo"));
    std::vector<std::string> menues;
    for (QAction* menu : f.menuBar()->actions())
        menues.push_back(menu->text().toStdString());
    EXPECT_EQ(menues,
              (std::vector<std::string>{"&Strecke", "&Fahrplan", "S&imulation", "&Extras", "&Hilfe"}));

    EXPECT_EQ(eintraege(f.menue().Strecke1),
              (std::vector<std::string>{"Öffnen im &Vollbildmodus...", "Öffnen im &Fenstermodus...", "-",
                                        "&Beenden", "-", "Letzte Dateien im Vollbildmodus",
                                        "Letzte Dateien im Fensterbildmodus"}));
    EXPECT_EQ(eintraege(f.menue().LetzteDateienVollbild),
              (std::vector<std::string>{"&1 ...", "&2 ...", "&3 ...", "&4 ..."}));
    // Both recent-route submenus carry the same four numbered placeholders.
    EXPECT_EQ(eintraege(f.menue().LetzteDateienFenster), eintraege(f.menue().LetzteDateienVollbild));
    EXPECT_EQ(eintraege(f.menue().Fahrplan1),
              (std::vector<std::string>{"Ö&ffnen...", "-", "&Fahrplaneditor...", "-",
                                        "Readme noch einmal einblenden"}));
    EXPECT_EQ(eintraege(f.menue().Simulation1),
              (std::vector<std::string>{"Start mit \"Fahrsch&ul-Assistent\" (nur Fenstermodus)", "-",
                                        "&Start mit Zugauswahl...", "&Pause\tF2", "&Abbruch...",
                                        "&Neuen Fahrplan auf dieser Strecke starten...", "-", "Profi-Modus",
                                        "Fortgeschrittenen-Modus", "Anfänger-Modus", "-",
                                        "&Bremse komplett entlüften (mein Zug)", "&Zeitraffer\tF9",
                                        "Zeitsprung bis Abfahrt\tF11", "-", "&Einstellungen...\tCtrl+E"}));
    EXPECT_EQ(eintraege(f.menue().Extras1),
              (std::vector<std::string>{
                  "Auto&pilot\tF3", "&Reiner Streckenblick\tF4", "M&enü ausblenden\tF6", "-",
                  "Betrachterstandort &mein Führerstand\tCtrl+M",
                  "Betrachterstandort mein Zug A&ußenansicht\tCtrl+F",
                  "Betrachterstandort A&ußenansicht Zugende\tCtrl+D",
                  "Betrachterstandort &Streckenpunkt...\tCtrl+S", "&Anderer Zug...\tCtrl+A", "-",
                  "Hilfefenster Buchfahrplan\tF7", "Schummelfenster\tCtrl+F8", "Hilfefenster Fahrtinfos\tF10",
                  "Bildfahrplan", "-", "Readme noch einmal einblenden", "Buchfahrplan &drucken..."}));
    EXPECT_EQ(eintraege(f.menue().Hilfe1),
              (std::vector<std::string>{"&Hilfefenster \"Fahrschul-Assistent\"", "-", "&Dokumentation...",
                                        "&Tastaturbelegung", "Warum fährt der Zug nicht?\tCtrl+W", "-",
                                        "&Info..."}));
}

// At start only the route and help menus are enabled, and every action inside the timetable,
// simulation and extras menus is disabled too. The recent-route entries stay usable even while
// they hold no route.
TEST_F(HauptfensterTest, BeimStartArbeitenNurStreckeUndHilfe) {
    starten();
    THauptform& f = fenster();
    EXPECT_TRUE(f.menue().Strecke1->menuAction()->isEnabled());
    EXPECT_TRUE(f.menue().Hilfe1->menuAction()->isEnabled());
    for (QMenu* menu : {f.menue().Fahrplan1, f.menue().Simulation1, f.menue().Extras1}) {
        EXPECT_FALSE(menu->menuAction()->isEnabled()) << menu->title().toStdString();
        for (QAction* aktion : menu->actions())
            EXPECT_FALSE(aktion->isEnabled()) << aktion->text().toStdString();
    }
    for (QAction* aktion : {f.menue().ffnenimVollbildmodus1, f.menue().ffnen2, f.menue().Beenden2,
                            f.menue().V[0], f.menue().F[3], f.menue().Dokumentation1,
                            f.menue().Tastaturbelegung1, f.menue().WarumFaehrtDerZugNicht1, f.menue().Info1})
        EXPECT_TRUE(aktion->isEnabled()) << aktion->text().toStdString();
    // The quick-start item needs the assistant window's own permission, which nothing has given
    // yet.
    EXPECT_FALSE(f.menue().SchnellEinstieg1->isEnabled());
    EXPECT_TRUE(f.menue().AnfaengerModus1->isChecked());
    EXPECT_TRUE(f.menue().BetrachterstandortFuehrerstand1->isChecked());
    EXPECT_FALSE(programm->fahrt().laeuft());
    EXPECT_EQ(programm->fahrbetrieb().MeinZug(), nullptr);
    // Default file names, no train, a stopped clock and a Temp folder inside the program folder
    // are what the first show must leave.
    EXPECT_EQ(programm->fahrbetrieb().Streckendatei(), "Strecke1.str");
    EXPECT_EQ(programm->fahrbetrieb().Fahrplandatei(), "Fahrplan1.fpl");
    EXPECT_FALSE(programm->taktgeber().aktiv());
    EXPECT_TRUE(std::filesystem::is_directory(ordner.path() / "Temp"));
}

// Table-driven: each row sets one phase and lists the expected enabled state of the menu groups.
// For example, the Faehrt row disables the route and timetable menus and enables simulation,
// extras and the pause group, while start, levels and tutorial stay off.
TEST_F(HauptfensterTest, JederZustandGibtSeineMenuepunkteFrei) {
    starten();
    THauptform& f = fenster();
    struct Fall {
        Fahrtphase zustand;
        bool strecke, fahrplan, simulation, extras, start, stufen, pause, tutorial;
    };
    const Fall faelle[] = {
        {Fahrtphase::StreckeGeladen, true, true, false, false, false, false, false, false},
        {Fahrtphase::FahrplanGeladen, true, true, true, false, true, true, false, true},
        {Fahrtphase::Faehrt, false, false, true, true, false, false, true, false},
        {Fahrtphase::KeineStrecke, true, false, false, false, false, false, false, false},
    };
    // Rows run in order on the same window, so each one also tests the switch from the previous
    // phase. KeineStrecke comes last, with only the route menu on, as at start.
    for (const Fall& fall : faelle) {
        // The phase's integer value labels any failure with its row.
        SCOPED_TRACE(int(fall.zustand));
        programm->fahrt().setPhase(fall.zustand);
        EXPECT_EQ(f.menue().Strecke1->menuAction()->isEnabled(), fall.strecke);
        EXPECT_EQ(f.menue().ffnen2->isEnabled(), fall.strecke);
        EXPECT_EQ(f.menue().Fahrplan1->menuAction()->isEnabled(), fall.fahrplan);
        EXPECT_EQ(f.menue().FahrplanOeffnen->isEnabled(), fall.fahrplan);
        EXPECT_EQ(f.menue().Simulation1->menuAction()->isEnabled(), fall.simulation);
        EXPECT_EQ(f.menue().Zeitraffer10x1->isEnabled(), fall.simulation);
        EXPECT_EQ(f.menue().Einstellungen1->isEnabled(), fall.simulation);
        EXPECT_EQ(f.menue().Extras1->menuAction()->isEnabled(), fall.extras);
        EXPECT_EQ(f.menue().Menuausblenden1->isEnabled(), fall.extras);
        EXPECT_EQ(f.menue().StartFenster1->isEnabled(), fall.start);
        for (QAction* stufe : f.menue().Stufen->actions())
            EXPECT_EQ(stufe->isEnabled(), fall.stufen);
        // Pause, abort, new timetable and brake venting are enabled together, only in the Faehrt
        // row.
        for (QAction* befehl : {f.menue().Pause1, f.menue().Stop1, f.menue().NeuenFahrplanStarten,
                                f.menue().Bremsekomplettentlften1})
            EXPECT_EQ(befehl->isEnabled(), fall.pause) << befehl->text().toStdString();
        EXPECT_EQ(f.menue().StartmitFahrschulAssistent1->isEnabled(), fall.tutorial);
        // Info stays available in every phase.
        EXPECT_TRUE(f.menue().Info1->isEnabled());
    }

    // The tutorial start has its own permission within the menu's: the ride above took it away, and only
    // a new timetable in a window gives it back.
    programm->fahrt().setPhase(Fahrtphase::FahrplanGeladen);
    EXPECT_FALSE(f.menue().StartmitFahrschulAssistent1->isEnabled());
    // The item's enabled state combines the phase with this separate permission, so it turns on
    // only once both allow it.
    f.TutorialstartErlauben(true);
    EXPECT_TRUE(f.menue().StartmitFahrschulAssistent1->isEnabled());
    // A second, independent permission governs the quick-start item.
    f.AssistentenfensterErlauben(true);
    EXPECT_TRUE(f.menue().SchnellEinstieg1->isEnabled());
}

// The phase passes through Faehrt into FahrplanGeladen, where the level items are enabled.
// Triggering the expert level unchecks the other two, which shows the levels form one exclusive
// group.
TEST_F(HauptfensterTest, StufenUndBetrachterstandorteSindJeEineGruppe) {
    starten();
    THauptform& f = fenster();
    programm->fahrt().setPhase(Fahrtphase::Faehrt);
    programm->fahrt().setPhase(Fahrtphase::FahrplanGeladen);
    f.menue().ProfiModus1->trigger();
    EXPECT_TRUE(f.menue().ProfiModus1->isChecked());
    EXPECT_FALSE(f.menue().AnfaengerModus1->isChecked());
    EXPECT_FALSE(f.menue().FortgeschrittenenModus1->isChecked());

    programm->fahrt().setPhase(Fahrtphase::Faehrt);
    // Back in Faehrt, the viewpoint group still has the driver's cab checked and allows only one
    // choice.
    EXPECT_EQ(f.menue().Betrachterstandorte->checkedAction(), f.menue().BetrachterstandortFuehrerstand1);
    EXPECT_TRUE(f.menue().Betrachterstandorte->isExclusive());
}

// The checks show the ride's switches, whoever sets them.
TEST_F(HauptfensterTest, DieHakenZeigenDieSchalterDerFahrt) {
    starten();
    THauptform& f = fenster();
    Fahrt& fahrt = programm->fahrt();
    fahrt.setPhase(Fahrtphase::Faehrt);
    struct Fall {
        const char* name;
        std::function<void(bool)> setzen;
        QAction* punkt;
    };
    const Fall faelle[] = {
        {"Pause", [&](bool an) { fahrt.setPausiert(an); }, f.menue().Pause1},
        {"Zeitraffer", [&](bool an) { fahrt.setZeitraffer(an); }, f.menue().Zeitraffer10x1},
        {"Zeitsprung", [&](bool an) { fahrt.setZeitsprung(an); }, f.menue().ZeitsprungbisAbfahrt1},
        {"Autopilot", [&](bool an) { fahrt.setAutopilot(an); }, f.menue().Autopilot1},
        {"Streckenblick", [&](bool an) { fahrt.setReinerStreckenblick(an); }, f.menue().ReinerStreckenblick1},
        {"Menue", [&](bool an) { fahrt.setMenueAusgeblendet(an); }, f.menue().Menuausblenden1},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        fall.setzen(true);
        EXPECT_TRUE(fall.punkt->isChecked());
        fall.setzen(false);
        EXPECT_FALSE(fall.punkt->isChecked());
    }
    // Hiding the menu through the ride also hides the menu bar widget, not just the item's check.
    fahrt.setMenueAusgeblendet(true);
    EXPECT_FALSE(f.menuBar()->isVisible());
    fahrt.setMenueAusgeblendet(false);
    EXPECT_TRUE(f.menuBar()->isVisible());
    // Setting a level or a viewpoint on the ride moves the checked action of the matching group.
    fahrt.setStufe(Fahrtstufe::Fortgeschritten);
    EXPECT_EQ(f.menue().Stufen->checkedAction(), f.menue().FortgeschrittenenModus1);
    fahrt.setBetrachterstandort(Betrachterstandort::AussenansichtZugende);
    EXPECT_EQ(f.menue().Betrachterstandorte->checkedAction(), f.menue().BetrachterstandortZugende1);
}

// A check put on an item from outside, not by its command, changes nothing of the ride: the menu stays,
// and the next click switches what the ride has, not what the check said.
TEST_F(HauptfensterTest, EinHakenVonAussenIstNichtDerZustandDerFahrt) {
    // QAction::setChecked emits toggled but not triggered, so the commands never run. The menu bar
    // stays visible and Fahrbetrieb keeps time-lapse off.
    starten();
    THauptform& f = fenster();
    programm->fahrt().setPhase(Fahrtphase::Faehrt);
    f.menue().Menuausblenden1->setChecked(true);
    EXPECT_TRUE(f.menuBar()->isVisible());
    f.menue().Zeitraffer10x1->setChecked(true);
    EXPECT_FALSE(programm->fahrbetrieb().Zeitraffer());
    // The trigger switches from the ride's state, off, so time-lapse goes on. If it had followed
    // the stray check, it would have gone off.
    f.menue().Zeitraffer10x1->trigger();
    EXPECT_TRUE(programm->fahrbetrieb().Zeitraffer());
    EXPECT_TRUE(f.menue().Zeitraffer10x1->isChecked());
    // After the command, the test expects the hide-menu item to show the ride's state again
    // instead of the stray check.
    EXPECT_FALSE(f.menue().Menuausblenden1->isChecked());
}

// Runs with an active window in the Faehrt phase, so F4, F6 and F9 are real shortcuts of enabled
// items.
TEST_F(HauptfensterTest, MitVerstecktemMenueWirkenSeineKurzwahlenNicht) {
    starten();
    THauptform& f = fenster();
    programm->fahrt().setPhase(Fahrtphase::Faehrt);
    aktivieren();

    QTest::keyClick(&f, Qt::Key_F4);
    EXPECT_TRUE(f.menue().ReinerStreckenblick1->isChecked());

    QTest::keyClick(&f, Qt::Key_F6);
    EXPECT_TRUE(f.menue().Menuausblenden1->isChecked());
    EXPECT_FALSE(f.menuBar()->isVisible());
    // With the menu hidden, F4 and F9 change nothing: street view stays on and time-lapse stays
    // off.
    QTest::keyClick(&f, Qt::Key_F4);
    QTest::keyClick(&f, Qt::Key_F9);
    EXPECT_TRUE(f.menue().ReinerStreckenblick1->isChecked());
    EXPECT_FALSE(f.menue().Zeitraffer10x1->isChecked());

    // F6 is the one key of the menu that still acts, and brings it back.
    QTest::keyClick(&f, Qt::Key_F6);
    EXPECT_TRUE(f.menuBar()->isVisible());
    EXPECT_FALSE(f.menue().Menuausblenden1->isChecked());
    // Once the menu is back, F4 acts again and turns street view off.
    QTest::keyClick(&f, Qt::Key_F4);
    EXPECT_FALSE(f.menue().ReinerStreckenblick1->isChecked());
}

// A function key held down arrives again and again as repeats; the item it switches switches once.
TEST_F(HauptfensterTest, EineGehalteneFunktionstasteSchaltetIhrenPunktEinmal) {
    // Key presses are sent directly, so each item is first brought to unchecked to give a known
    // start.
    starten();
    THauptform& f = fenster();
    programm->fahrt().setPhase(Fahrtphase::Faehrt);
    struct Fall {
        Qt::Key taste;
        QAction* punkt;
    };
    for (const Fall& fall :
         {Fall{Qt::Key_F2, f.menue().Pause1}, Fall{Qt::Key_F4, f.menue().ReinerStreckenblick1},
          Fall{Qt::Key_F9, f.menue().Zeitraffer10x1}}) {
        SCOPED_TRACE(fall.punkt->text().toStdString());
        // The shortcuts act only in the active window; the test's display is its own, so nothing else
        // takes the activation.
        if (fall.punkt->isChecked())
            fall.punkt->trigger();
        ASSERT_NO_FATAL_FAILURE(aktivieren());
        // The arguments are: press, the key, no modifiers, no text, not an auto-repeat. This is
        // the first real press.
        QTest::simulateEvent(&f, true, fall.taste, {}, {}, false);
        // If every repeat toggled the item, the 1 + 3 = 4 presses would leave it unchecked. A
        // single toggle leaves it checked.
        for (int wiederholung = 0; wiederholung < 3; ++wiederholung)
            QTest::simulateEvent(&f, true, fall.taste, {}, {}, true);
        QTest::simulateEvent(&f, false, fall.taste, {}, {}, false);
        // Confirms the window kept focus, so a wrong check cannot come from the keys landing
        // elsewhere.
        ASSERT_TRUE(f.isActiveWindow());
        EXPECT_TRUE(fall.punkt->isChecked());
    }
}

// Double-clicks go to the driver's cab picture, not to the menu, and work in the starting phase
// too.
TEST_F(HauptfensterTest, EinDoppelklickVerstecktDasMenueUndEinZweiterHoltEsZurueck) {
    starten();
    THauptform& f = fenster();
    // Also before any route is open, when the item itself cannot be chosen.
    QTest::mouseDClick(&f.fuehrerstandsbild(), Qt::LeftButton);
    EXPECT_FALSE(f.menuBar()->isVisible());
    EXPECT_TRUE(f.menue().Menuausblenden1->isChecked());
    QTest::mouseDClick(&f.fuehrerstandsbild(), Qt::LeftButton);
    EXPECT_TRUE(f.menuBar()->isVisible());
}

TEST_F(HauptfensterTest, DieStandardwerteGeltenNurAbDemErstenZeigen) {
    // Built without starten so the values below are set before the first show.
    programm = std::make_unique<Programm>(ordner.path(), dokumente, schoner);
    werte().TrackBarZeitraffer = 3;
    werte().TrackBarBildrate = 20;
    fenster().show();
    QApplication::processEvents();
    // The first show puts time-lapse back to 10 but leaves the frame rate at 20. The settings list
    // then holds 33 entries.
    EXPECT_EQ(werte().TrackBarZeitraffer, 10);
    EXPECT_EQ(werte().TrackBarBildrate, 20);
    EXPECT_EQ(programm->FormEinstellungen().ListBox1->count(), 33);

    // Shown again after a minimised window is restored, or hidden and shown by the program: the ride's
    // settings stay.
    fenster().LetzteStreckeMerken("Strecken\\A\\a.str");
    // Changed after the first show, so the later shows must keep this value rather than reset it
    // to 10.
    werte().TrackBarZeitraffer = 4;
    fenster().showMinimized();
    QApplication::processEvents();
    fenster().showNormal();
    QApplication::processEvents();
    fenster().hide();
    fenster().show();
    QApplication::processEvents();
    EXPECT_EQ(werte().TrackBarZeitraffer, 4);
    EXPECT_EQ(fenster().LetzteStrecke(0), "Strecken\\A\\a.str");
}

// With height adjustment on, the central widget's height is width * 3 / 4, whatever height was
// requested.
TEST_F(HauptfensterTest, DieFensterhoeheFolgtDerBreiteImVerhaeltnisVierZuDrei) {
    starten();
    THauptform& f = fenster();
    const auto clientHoehe = [&f] { return f.centralWidget()->height(); };
    f.resize(800, 300);
    QApplication::processEvents();
    // 800 * 3 / 4 = 600, so the requested 300 is overridden.
    EXPECT_EQ(clientHoehe(), 600);
    f.resize(654, 700);
    QApplication::processEvents();
    EXPECT_EQ(clientHoehe(), 490); // 490.5 rounds to even

    // With the adjustment setting off, the requested height stands unchanged.
    werte().CheckBoxHhenanpassung1 = false;
    f.resize(800, 300);
    QApplication::processEvents();
    EXPECT_EQ(f.height(), 300);
}

// Builds the window alone, with default Einstellungswerte, nullptr as the last constructor
// argument and no Programm around it. A resize must not fail, and the test expects the requested
// height of 300 to stand.
TEST(HauptfensterOhneEinstellungen, EineGroessenaenderungVorDemEinstellungsfensterIstKeinFehler) {
    TSimulation simulation;
    Einstellungswerte werte;
    Fahrt fahrt;
    RecordingScreenSaver schoner;
    THauptform fenster(simulation.Programmverzeichnis, werte, fahrt, schoner, nullptr);
    fenster.show();
    fenster.resize(800, 300);
    QApplication::processEvents();
    EXPECT_EQ(fenster.height(), 300);
}

// During a ride, closing asks first. Answering no makes close() return false, keeps the window and
// phase, and leaves the screen saver alone.
TEST_F(HauptfensterTest, BeendenFragtUndNeinLaesstDasProgrammLaufen) {
    starten();
    THauptform& f = fenster();
    programm->fahrt().setPhase(Fahrtphase::Faehrt);
    dialoge.answerNextQuestion(false);
    EXPECT_FALSE(f.close());
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(programm->fahrt().phase(), Fahrtphase::Faehrt);
    EXPECT_TRUE(schoner.switches.empty());

    // Answering yes through the quit item, which is enabled in KeineStrecke, hides the window.
    // Both attempts asked the same question.
    dialoge.answerNextQuestion(true);
    programm->fahrt().setPhase(Fahrtphase::KeineStrecke);
    f.menue().Beenden2->trigger();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(dialoge.questions(), (std::vector<std::string>{"Tavo beenden?", "Tavo beenden?"}));
    // The screen saver is the user's again.
    EXPECT_EQ(schoner.switches, std::vector<bool>{false});
}

// A file spelled with different letter case from the default name is still found and opened by its
// real path.
TEST_F(HauptfensterTest, DieDokumentationKommtAusDemProgrammordnerWieSieGeschriebenIst) {
    starten();
    const auto index = ordner.write("Dokumentation/INDEX.HTM", "<html></html>");
    fenster().menue().Dokumentation1->trigger();
    ASSERT_EQ(dokumente.opened.size(), 1u);
    EXPECT_EQ(dokumente.opened[0], index);
}

// When no file exists, the opener still gets the expected path, so the desktop side can report it.
TEST_F(HauptfensterTest, OhneDokumentationBekommtDerDesktopDenNamenZumMelden) {
    starten();
    fenster().menue().Dokumentation1->trigger();
    EXPECT_EQ(dokumente.opened,
              std::vector<std::filesystem::path>{ordner.path() / "dokumentation" / "Index.htm"});
}

// On a machine without a program for the page the user learns which file to open by hand.
TEST_F(HauptfensterTest, NimmtDerDesktopDieDokumentationNichtWirdSieMitNamenGemeldet) {
    starten();
    const auto index = ordner.write("dokumentation/Index.htm", "<html></html>");
    // The recorder now refuses to open, which makes the window fall back to a message that
    // contains the file's full path.
    dokumente.takes = false;
    fenster().menue().Dokumentation1->trigger();
    ASSERT_EQ(dialoge.messages().size(), 1u);
    EXPECT_NE(dialoge.messages()[0].text.find(index.string()), std::string::npos)
        << dialoge.messages()[0].text;
}

// Three route folders: one with both an HTML and a text readme in mixed case, one with only a text
// readme, and one with none. The HTML readme must win over the text one.
TEST_F(HauptfensterTest, DasReadmeDerStreckeIstHtmlVorText) {
    starten();
    THauptform& f = fenster();
    const auto htm = ordner.write("Strecken/Mit/ReadMe.HTM", "<p>Strecke</p>");
    ordner.write("Strecken/Mit/readme.txt", "Strecke");
    const auto txt = ordner.write("Strecken/Text/README.TXT", "Strecke");
    ordner.write("Strecken/Ohne/Strecke.str", "");
    struct Fall {
        const char* ordner;
        std::optional<std::filesystem::path> readme;
    };
    for (const Fall& fall :
         {Fall{"Strecken/Mit", htm}, Fall{"Strecken/Text", txt}, Fall{"Strecken/Ohne", {}}}) {
        SCOPED_TRACE(fall.ordner);
        dokumente.opened.clear();
        // The simulation's route folder is pointed at the case's folder, and the route-loading
        // messages are replayed with the readme flag.
        Simulation().Streckenverzeichnis = ordner.path() / fall.ordner;
        programm->Nachrichten().streckeWirdGelesen(fall.readme.has_value());
        programm->Nachrichten().streckeGeladen();
        EXPECT_EQ(f.menue().Readmenocheinmaleinblenden1->isEnabled(), fall.readme.has_value());
        f.menue().Readmenocheinmaleinblenden1->trigger();
        // Entering Faehrt enables the extras menu, so its copy of the readme item can be checked
        // too. Each trigger opens the readme once, hence two openings per case.
        programm->fahrt().setPhase(Fahrtphase::Faehrt);
        EXPECT_EQ(f.menue().Readmenocheinmaleinblenden2->isEnabled(), fall.readme.has_value());
        f.menue().Readmenocheinmaleinblenden2->trigger();
        if (fall.readme)
            EXPECT_EQ(dokumente.opened, (std::vector<std::filesystem::path>{*fall.readme, *fall.readme}));
        else
            EXPECT_TRUE(dokumente.opened.empty());
    }
}

// The settings window is opened with Ctrl+E and closed without confirming. The screen saver is
// still switched with true.
TEST_F(HauptfensterTest, NachDenEinstellungenFolgtDerBildschirmschonerDemSchalter) {
    starten();
    THauptform& f = fenster();
    programm->fahrt().setPhase(Fahrtphase::FahrplanGeladen);
    aktivieren();
    modalesFensterSchliessen();
    QTest::keyClick(&f, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(schoner.switches, std::vector<bool>{true});

    // The timer clicks the checkbox and OK inside the modal settings loop. After confirming, the
    // screen saver follows the unticked box with false, and the stored value is false too.
    QTimer::singleShot(0, [this] {
        programm->FormEinstellungen().CheckBoxSchoner->click();
        programm->FormEinstellungen().ButtonOK->click();
    });
    f.menue().Einstellungen1->trigger();
    EXPECT_EQ(schoner.switches, (std::vector<bool>{true, false}));
    EXPECT_FALSE(werte().CheckBoxSchoner);
}

TEST_F(HauptfensterTest, DerZeitsprungBrauchtEinenStehendenZug) {
    starten();
    THauptform& f = fenster();
    programm->fahrt().setPhase(Fahrtphase::Faehrt);
    // Without a driven train a beep only.
    f.menue().ZeitsprungbisAbfahrt1->trigger();
    EXPECT_FALSE(f.menue().ZeitsprungbisAbfahrt1->isChecked());
    EXPECT_TRUE(dialoge.messages().empty());

    const auto zug = testing::ZugBauer::reisezug().bauen();
    programm->fahrbetrieb().setMeinZug(zug.get());
    // Any non-zero speed, even 0.5, refuses the jump with a warning.
    zug->Bewegung.Geschwindigkeit = 0.5f;
    f.menue().ZeitsprungbisAbfahrt1->trigger();
    EXPECT_FALSE(f.menue().ZeitsprungbisAbfahrt1->isChecked());
    ASSERT_EQ(dialoge.messages().size(), 1u);
    EXPECT_EQ(dialoge.messages()[0].text, "Funktion nur bei Stillstand des Zuges möglich");
    EXPECT_EQ(dialoge.messages()[0].icon, MessageIcon::Warning);

    zug->Bewegung.Geschwindigkeit = 0;
    f.menue().ZeitsprungbisAbfahrt1->trigger();
    EXPECT_TRUE(f.menue().ZeitsprungbisAbfahrt1->isChecked());
    // Ending a running jump does not require standstill: at speed 3 the item unchecks with no new
    // message.
    zug->Bewegung.Geschwindigkeit = 3;
    f.menue().ZeitsprungbisAbfahrt1->trigger();
    EXPECT_FALSE(f.menue().ZeitsprungbisAbfahrt1->isChecked());
    EXPECT_EQ(dialoge.messages().size(), 1u);
    EXPECT_FALSE(programm->fahrbetrieb().Zeitsprung());

    // The frame ends the jump by itself.
    zug->Bewegung.Geschwindigkeit = 0;
    f.menue().ZeitsprungbisAbfahrt1->trigger();
    EXPECT_TRUE(programm->fahrbetrieb().Zeitsprung());
    // Ending the jump through the ride clears both the check and Fahrbetrieb's flag.
    programm->fahrt().setZeitsprung(false);
    EXPECT_FALSE(f.menue().ZeitsprungbisAbfahrt1->isChecked());
    EXPECT_FALSE(programm->fahrbetrieb().Zeitsprung());
    // Fahrbetrieb holds the raw train pointer, so it is cleared before the local train is
    // destroyed at the end of the test.
    programm->fahrbetrieb().setMeinZug(nullptr);
}

TEST_F(HauptfensterTest, PauseUndZeitrafferGehenAnDenFahrbetrieb) {
    starten();
    THauptform& f = fenster();
    programm->fahrt().setPhase(Fahrtphase::Faehrt);
    // Pausing stops the clock, and unpausing starts it again.
    programm->taktgeber().setAktiv(true);
    f.menue().Pause1->trigger();
    EXPECT_TRUE(f.menue().Pause1->isChecked());
    EXPECT_FALSE(programm->taktgeber().aktiv());
    f.menue().Pause1->trigger();
    EXPECT_TRUE(programm->taktgeber().aktiv());
    // The clock is left inactive, as it was before the test.
    programm->taktgeber().setAktiv(false);

    // The time-lapse item toggles Fahrbetrieb's flag on each trigger.
    f.menue().Zeitraffer10x1->trigger();
    EXPECT_TRUE(programm->fahrbetrieb().Zeitraffer());
    f.menue().Zeitraffer10x1->trigger();
    EXPECT_FALSE(programm->fahrbetrieb().Zeitraffer());
}

TEST_F(HauptfensterTest, DasOffeneEinstellungsfensterZeigtWasDerFrameZurueckschreibt) {
    starten();
    TFormEinstellungen& einstellungen = programm->FormEinstellungen();
    einstellungen.show();
    // Values written into the shared settings, as a frame does, appear in the open settings window
    // after a frame-shown message.
    werte().TrackBarNebel = 1750;
    werte().TrackBarHelligkeit = 20;
    programm->Nachrichten().bildAngezeigt({});
    EXPECT_EQ(einstellungen.TrackBarNebel->value(), 1750);
    EXPECT_EQ(einstellungen.TrackBarHelligkeit->value(), 20);
    einstellungen.hide();
}

TEST_F(HauptfensterTest, DieLetztenStreckenStehenVorn) {
    starten();
    THauptform& f = fenster();
    // The newest route goes first, a repeat moves to the front instead of appearing twice, and
    // only four are kept. Trace: a; b a; c b a; a c b; d a c b; e d a c, with b dropped.
    for (const char* name : {"a.str", "b.str", "c.str", "a.str", "d.str", "e.str"})
        f.LetzteStreckeMerken(name);
    EXPECT_EQ(f.LetzteStrecken(), (std::array<std::string, 4>{"e.str", "d.str", "a.str", "c.str"}));
    // Both recent-route menus number their entries from &1 with the route's name.
    EXPECT_EQ(f.menue().V[0]->text(), QStringLiteral("&1 e.str"));
    EXPECT_EQ(f.menue().F[3]->text(), QStringLiteral("&4 c.str"));
}

// The box as the menu opens it: the program's picture, and behind the link "System" the computer's data,
// the OpenGL driver the 3D view draws with among it.
TEST_F(HauptfensterTest, DieInfoZeigtBildUndSystemangabenAufKlick) {
    starten();
    bool gezeigt = false;
    // Runs inside the Info dialog's modal loop. If another modal window is active, it is closed so
    // the test cannot hang, and gezeigt stays false so the final check fails.
    QTimer::singleShot(0, [&] {
        auto* info = qobject_cast<TFormInfo*>(QApplication::activeModalWidget());
        if (!info) {
            modalesFensterSchliessen();
            return;
        }
        gezeigt = true;
        EXPECT_TRUE(info->ImageTavo->isVisible());
        EXPECT_FALSE(info->ImageTavo->pixmap().isNull());
        EXPECT_EQ(info->LabelVersion->text(), QStringLiteral("Version 2.3"));
        EXPECT_TRUE(info->LabelVersionGenau->text().startsWith(QStringLiteral("(Ausgabe: ")));
        EXPECT_EQ(info->LabelCPUTakt->text(), QStringLiteral("CPU-Takt: s. Fahrzeug-Editor"));
        // The test's display draws through OpenGL, as every 3D test needs.
        const QString grafik = info->LabelDirectXVersion->text();
        EXPECT_TRUE(grafik.startsWith(QStringLiteral("OpenGL-Version: "))) << grafik.toStdString();
        EXPECT_FALSE(grafik.contains(QStringLiteral("Nicht ermittelbar"))) << grafik.toStdString();
        // The system details stay hidden until the link is clicked. A second click hides them
        // again, and the first link closes the dialog.
        EXPECT_TRUE(info->LabelWinVersion->isHidden());
        QTest::mouseClick(info->LabelQVLink4, Qt::LeftButton);
        EXPECT_FALSE(info->LabelWinVersion->isHidden());
        EXPECT_FALSE(info->LabelDirectXVersion->isHidden());
        QTest::mouseClick(info->LabelQVLink4, Qt::LeftButton);
        EXPECT_TRUE(info->LabelCPUTakt->isHidden());
        QTest::mouseClick(info->LabelQVLink1, Qt::LeftButton);
        EXPECT_FALSE(info->isVisible());
    });
    fenster().menue().Info1->trigger();
    EXPECT_TRUE(gezeigt);
}

// The demo installation in the test's program folder, with the route and timetable chosen from a script.
class HauptfensterMitDemoTest : public HauptfensterTest {
protected:
    HauptfensterMitDemoTest() { testing::DemoDatenKopieren(ordner.path()); }
    void starten() {
        programm = std::make_unique<Programm>(ordner.path(), dokumente, schoner, &auswahl);
        fenster().show();
        QApplication::processEvents();
    }
    std::filesystem::path strecke() const { return ordner.path() / "Strecken" / "Demo" / "Demo.str"; }
    std::filesystem::path fahrplan() const { return ordner.path() / "Strecken" / "Demo" / "Demo.fpl"; }

    testing::SkriptDateiAuswahl auswahl;
};

TEST_F(HauptfensterMitDemoTest, StreckeUndFahrplanAusDemMenueGebenDieSimulationFrei) {
    starten();
    THauptform& f = fenster();
    // Answers are consumed in order, first the route, then the timetable. An empty list afterwards
    // shows that both choices were asked for.
    auswahl.antworten = {strecke(), fahrplan()};
    f.menue().ffnen2->trigger();
    EXPECT_TRUE(auswahl.antworten.empty());
    EXPECT_EQ(programm->fahrt().phase(), Fahrtphase::FahrplanGeladen);
    EXPECT_TRUE(f.menue().StartFenster1->isEnabled());
    EXPECT_TRUE(f.menue().StartmitFahrschulAssistent1->isEnabled());
    EXPECT_FALSE(f.menue().Pause1->isEnabled());
    EXPECT_FALSE(f.menue().Extras1->menuAction()->isEnabled());
    EXPECT_EQ(f.LetzteStrecke(0), strecke().string());
    EXPECT_EQ(f.menue().F[0]->text().toStdString(), "&1 " + strecke().string());
    EXPECT_TRUE(dialoge.messages().empty());

    // The recent route opens without the route dialog; a cancelled timetable choice leaves the route.
    auswahl.antworten = {std::nullopt};
    f.menue().F[0]->trigger();
    EXPECT_TRUE(auswahl.antworten.empty());
    EXPECT_EQ(auswahl.arten.back(), DateiAuswahl::Art::Fahrplan);
    EXPECT_EQ(programm->fahrt().phase(), Fahrtphase::StreckeGeladen);
    EXPECT_FALSE(f.menue().Simulation1->menuAction()->isEnabled());
    EXPECT_EQ(f.LetzteStrecken()[1], "");

    auswahl.antworten = {fahrplan()};
    f.menue().FahrplanOeffnen->trigger();
    EXPECT_EQ(programm->fahrt().phase(), Fahrtphase::FahrplanGeladen);
    ASSERT_NE(programm->fahrbetrieb().Zuege(), nullptr);

    // Full screen takes the tutorial start away.
    auswahl.antworten = {strecke(), fahrplan()};
    // Opening in full screen loads the same files but removes the tutorial permission.
    f.menue().ffnenimVollbildmodus1->trigger();
    EXPECT_EQ(programm->fahrt().phase(), Fahrtphase::FahrplanGeladen);
    EXPECT_FALSE(f.menue().StartmitFahrschulAssistent1->isEnabled());
}

TEST_F(HauptfensterMitDemoTest, EinAbgebrochenerStreckendialogAendertNichts) {
    starten();
    THauptform& f = fenster();
    // Cancelling the first choice leaves the phase, the recent list and the menus as they were at
    // start.
    auswahl.antworten = {std::nullopt};
    f.menue().ffnen2->trigger();
    EXPECT_EQ(programm->fahrt().phase(), Fahrtphase::KeineStrecke);
    EXPECT_EQ(f.LetzteStrecke(0), "");
    EXPECT_FALSE(f.menue().Fahrplan1->menuAction()->isEnabled());
}

// A route with a readme that fails to load keeps its readme items: the readme was shown before the fault.
TEST_F(HauptfensterMitDemoTest, EineStreckeDieNichtLaedtGibtIhrReadmeDennochFrei) {
    starten();
    THauptform& f = fenster();
    ASSERT_FALSE(f.menue().Readmenocheinmaleinblenden2->isEnabled());
    // The demo route file is overwritten with content that fails to load. Loading reports a
    // message, yet the readme items become enabled and open the demo's readme.
    ordner.write("Strecken/Demo/Demo.str", "2.3\r\nkaputt\r\n");
    auswahl.antworten = {strecke()};
    f.menue().ffnen2->trigger();
    ASSERT_FALSE(dialoge.messages().empty());
    programm->fahrt().setPhase(Fahrtphase::Faehrt);
    EXPECT_TRUE(f.menue().Readmenocheinmaleinblenden2->isEnabled());
    f.menue().Readmenocheinmaleinblenden2->trigger();
    EXPECT_EQ(dokumente.opened,
              std::vector<std::filesystem::path>{ordner.path() / "Strecken" / "Demo" / "readme.htm"});
}

// A machine whose OpenGL cannot give the 3D view what it needs is told so in one message that names what it
// gives; no route is opened. Once it can, the route opens.
TEST_F(HauptfensterMitDemoTest, OhneDasNoetigeOpenGLWirdKeineStreckeGeoeffnetUndDasVorhandeneGenannt) {
    starten();
    // Asking for version 9.9 builds a format no driver provides, so the check is expected to
    // report the system as unusable and to name the version it found.
    QSurfaceFormat unerreichbar = scene::sceneSurfaceFormat();
    unerreichbar.setVersion(9, 9);
    const scene::SceneOpenGL vorhanden = scene::checkSceneOpenGL(unerreichbar);
    ASSERT_FALSE(vorhanden.usable);
    // The check hook is replaced, so both open commands meet the unusable result.
    programm->Streckenbefehle().openGLPruefen = [&] { return scene::checkSceneOpenGL(unerreichbar); };
    for (QAction* oeffnen : {fenster().menue().ffnen2, fenster().menue().ffnenimVollbildmodus1}) {
        const std::size_t vorher = dialoge.messages().size();
        oeffnen->trigger();
        ASSERT_EQ(dialoge.messages().size(), vorher + 1);
        const auto& meldung = dialoge.messages().back();
        EXPECT_EQ(meldung.title, "Tavo Fahrsimulator");
        EXPECT_EQ(meldung.icon, MessageIcon::Error);
        // rfind with position 0 tests whether the text begins with the sentence, so the text may
        // continue after the found version.
        EXPECT_EQ(meldung.text.rfind(
                      "Die 3D-Ansicht braucht OpenGL 3.3 (Core Profile). Dieses System bietet OpenGL " +
                          vorhanden.found + ".",
                      0),
                  0u)
            << meldung.text;
        // No file choice is asked for, the phase stays KeineStrecke and the window does not go
        // full screen.
        EXPECT_TRUE(auswahl.arten.empty());
        EXPECT_EQ(programm->fahrt().phase(), Fahrtphase::KeineStrecke);
        EXPECT_FALSE(fenster().isFullScreen());
    }

    // With the default check back in place, the route opens normally.
    programm->Streckenbefehle().openGLPruefen = [] { return scene::checkSceneOpenGL(); };
    auswahl.antworten = {strecke(), fahrplan()};
    fenster().menue().ffnen2->trigger();
    EXPECT_EQ(programm->fahrt().phase(), Fahrtphase::FahrplanGeladen);
}

// The graphic timetable open beside the window follows the timetable opened meanwhile, drawing over its
// times however it was shifted before, and the station lists of a route opened meanwhile.
TEST_F(HauptfensterMitDemoTest, DerOffeneBildfahrplanFolgtFahrplanUndStrecke) {
    starten();
    auswahl.antworten = {strecke(), fahrplan()};
    fenster().menue().ffnen2->trigger();
    TFormBildfahrplan& bildfahrplan = programm->FormBildfahrplan();
    bildfahrplan.show();
    ASSERT_TRUE(testing::warteBisSichtbar(bildfahrplan));
    const QDateTime beginn = bildfahrplan.DateTimePickerZeitMin->dateTime();
    // The button shifts the time range and turns the automatic range off, so reopening the
    // timetable has something to undo.
    bildfahrplan.SpeedButton2->click();
    ASSERT_FALSE(bildfahrplan.CheckBoxAutox->isChecked());
    ASSERT_NE(bildfahrplan.DateTimePickerZeitMin->dateTime(), beginn);

    auswahl.antworten = {fahrplan()};
    fenster().menue().FahrplanOeffnen->trigger();
    // Reopening the timetable turns the automatic range back on and restores the original start
    // time.
    EXPECT_TRUE(bildfahrplan.CheckBoxAutox->isChecked());
    EXPECT_EQ(bildfahrplan.DateTimePickerZeitMin->dateTime(), beginn);

    // The station list is emptied so that refilling it can only come from reopening the route. The
    // demo route yields two entries.
    bildfahrplan.ListBoxBifs->clear();
    auswahl.antworten = {strecke(), fahrplan()};
    fenster().menue().ffnen2->trigger();
    EXPECT_EQ(bildfahrplan.ListBoxBifs->count(), 2);
    EXPECT_TRUE(dialoge.messages().empty());
    bildfahrplan.close();
}

// Two runs of the program with the user's configuration folder in a temporary folder.
TEST_F(HauptfensterTest, GewaehlteEinstellungenBleibenUeberZweiStarts) {
    TemporaryFolder konfiguration;
    // The previous value is kept, so it can be restored at the end. Pointing the variable at the
    // temporary folder makes the user's settings file resolve there.
    const QByteArray vorher = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(konfiguration.path().string()));
    {
        // The installed store is only a pointer to this local object, so the program is reset and
        // the store uninstalled before the block ends and destroys it.
        IniSettingsStore speicher(IniSettingsStore::userFile());
        installSettingsStore(&speicher);
        starten();
        werte().TrackBarBildrate = 24;
        werte().CheckBoxSchoner = false;
        werte().TrackBarZeitraffer = 5; // reset at every start
        // Before the program ever ended, its key does not exist and the train step writes nothing.
        settingsStore().writeStringIfKeyExists("Software\\Tavo\\Tavo", "gefahrene_m", "1,00");
        dialoge.answerNextQuestion(true);
        // The quit question is answered yes, so close() succeeds.
        EXPECT_TRUE(fenster().close());
        programm.reset();
        installSettingsStore(nullptr);
    }
    EXPECT_TRUE(std::filesystem::exists(konfiguration.path() / "Tavo" / "Tavo.ini"));
    {
        IniSettingsStore speicher(IniSettingsStore::userFile());
        installSettingsStore(&speicher);
        // The key is still absent after the first run, which confirms that the earlier write was
        // dropped.
        EXPECT_EQ(speicher.readString("Software\\Tavo\\Tavo", "gefahrene_m"), std::nullopt);
        starten();
        EXPECT_EQ(werte().TrackBarBildrate, 24);
        EXPECT_EQ(programm->FormEinstellungen().TrackBarBildrate->value(), 24);
        EXPECT_FALSE(programm->FormEinstellungen().CheckBoxSchoner->isChecked());
        // The saved frame rate and screen-saver choice come back, while time-lapse is reset to 10
        // despite the saved 5.
        EXPECT_EQ(werte().TrackBarZeitraffer, 10);
        // After one run has ended, the key exists, so this write reaches the store.
        settingsStore().writeStringIfKeyExists("Software\\Tavo\\Tavo", "gefahrene_m", "2,50");
        EXPECT_EQ(speicher.readString("Software\\Tavo\\Tavo", "gefahrene_m"), "2,50");

        // During a ride the distance waits in memory until the ride ends.
        const auto inDerDatei = [] {
            return IniSettingsStore(IniSettingsStore::userFile())
                .readString("Software\\Tavo\\Tavo", "gefahrene_m");
        };
        programm->fahrt().setPhase(Fahrtphase::Faehrt);
        settingsStore().writeStringIfKeyExists("Software\\Tavo\\Tavo", "gefahrene_m", "7,00");
        EXPECT_EQ(inDerDatei(), "2,50");
        // Leaving the ride flushes the held distance to the file.
        programm->fahrt().setPhase(Fahrtphase::KeineStrecke);
        EXPECT_EQ(inDerDatei(), "7,00");
        programm.reset();
        installSettingsStore(nullptr);
    }
    // qgetenv returns a null array for an unset variable, so the variable is removed again rather
    // than set to an empty value.
    if (vorher.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", vorher);
}

} // namespace
} // namespace tavo
