/*
 * Exercises the cab display's edit mode and its two property dialogs. The Bearbeitung fixture
 * copies the demo cabs into a temporary program folder and opens one for editing on a 1024 by 768
 * panel. Tests then drive it with synthetic mouse and key events: drags go in small steps,
 * context-menu items are picked from the popup on the next event-loop pass, and modal dialogs are
 * handled by polling for the active modal widget, because opening one blocks the test until it
 * closes. Results are checked on the live elements, on the panel's rendered picture pixel by
 * pixel, and on the file after saving and reloading, where stored fractions times 1024 must give
 * the shown pixels. The remaining tests build the dialogs on their own, without a panel, and cover
 * command-line parsing and a save name outside the program folder.
 */
#include "driving/cab/FuehrerstandBearbeitung.h"

#include "FuehrerstandTestdaten.h"
#include "driving/cab/FuehrerstandAnzeige.h"
#include "driving/cab/FuehrerstandEditor.h"
#include "driving/cab/LeuchteBMPBearbeiten.h"
#include "driving/cab/RundInstrBMPBearbeiten.h"
#include "model/train/Fuehrerstandsfunktionen.h"
#include "platform/DataError.h"
#include "support/QtDateidialog.h"
#include "support/QtWarten.h"
#include "support/RecordingDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace tavo;
using namespace tavo::testing;
namespace fs = std::filesystem;

namespace {

// Named the way cab files name paths, with backslashes; pfad turns such a name into a path below
// the test's folder.
constexpr const char* kE99 = "Fuehrerstaende\\Demo\\E99.fst";

std::string inhalt(const fs::path& datei) {
    // Opened in binary mode so that a comparison of contents also catches changed line endings or
    // encodings.
    std::ifstream in(datei, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The demo cabs opened in the edit mode on a panel of the width they were designed for, in a program
// folder of the test's own so that writing back never touches the demo installation.
struct Bearbeitung : ::testing::Test {
    // Declared before anzeige because members are built in declaration order and the display is
    // constructed from ordner.programm; if the two were swapped, the display would get a folder
    // that does not exist yet.
    TemporaererProgrammordner ordner;
    // Tests read from here the questions and messages raised during editing, and queue the answer
    // to the next question with answerNextQuestion.
    RecordingDialogs dialoge;
    FuehrerstandAnzeige anzeige{ordner.programm};

    Bearbeitung() {
        // Runs in the constructor body, after anzeige is built but before any test calls oeffnen,
        // so the cabs are present when editing begins; fs::copy throws if the copy fails.
        fs::copy(fs::path(TAVO_DEMO_PROGRAMM) / "Fuehrerstaende", ordner.path() / "Fuehrerstaende",
                 fs::copy_options::recursive);
        // The size matters: tests turn stored fractions back into pixels by multiplying by 1024,
        // and the edge tests expect the right and bottom borders at 1024 and 768.
        anzeige.resize(1024, 768);
        // Shown so that synthetic mouse events, cursor changes and tool tips reach a visible
        // widget.
        anzeige.show();
    }

    void oeffnen(const std::string& datei = kE99) {
        // Takes the name in the cab's own backslash form, relative to the program folder.
        anzeige.Bearbeiten(datei);
        // Edit mode counts as started only if the display now has an editing object.
        ASSERT_NE(anzeige.bearbeitung(), nullptr);
    }

    fs::path pfad(const std::string& datei = kE99) const {
        // Example: "Fuehrerstaende\\Demo\\E99.fst" becomes <test
        // folder>/Fuehrerstaende/Demo/E99.fst.
        std::string name = datei;
        std::replace(name.begin(), name.end(), '\\', '/');
        return ordner.path() / name;
    }

    // The live cab the panel draws. References taken from it follow the very elements that drags,
    // menus and dialogs change.
    TFuehrerstand& stand() { return anzeige.panel().fuehrerstand().Stand(); }

    // Returns the first element in drawing order that has type T and the requested function: a
    // lamp is matched by FFunktion, any other type by the function of its first needle.
    template <typename T> T& element(std::int32_t funktion) {
        for (TFuehrerstandElement* e : stand().Reihenfolge) {
            auto* t = dynamic_cast<T*>(e);
            if (!t)
                continue;
            // if constexpr keeps the branch for the other type from being instantiated, so the
            // template compiles for a type that has only one of the two function fields.
            if constexpr (std::is_same_v<T, TLeuchte>) {
                if (t->FFunktion == funktion)
                    return *t;
            } else if (t->FZeigerFunktion1 == funktion) {
                return *t;
            }
        }
        // No match throws, which gtest reports as a failure of the running test instead of handing
        // back a dangling reference.
        throw std::runtime_error("no element of function " + std::to_string(funktion));
    }

    // The cab as the file now holds it, read afresh.
    TFuehrerstand gespeichert() {
        // Writes the edited cab to its file; the next line then always reads the default cab,
        // whichever file was opened.
        anzeige.bearbeitung()->Speichern();
        return FuehrerstandLaden(ordner.programm, kE99, nullptr);
    }

    static QPoint mitte(const TFuehrerstandElement& e) {
        // Integer halves; for example Left 100 and Width 31 give an x of 115.
        return {e.Left + e.Width / 2, e.Top + e.Height / 2};
    }

    void ziehen(QPoint von, QPoint nach, int schrittweite = 8) {
        // Moving to the start first gives the display a hover position, so the press lands on an
        // element it has already identified.
        QTest::mouseMove(&anzeige, von);
        QTest::mousePress(&anzeige, Qt::LeftButton, {}, von);
        // In small steps, as a hand moves: each is taken from where the last one left the element.
        const int schritte = std::max(1, (nach - von).manhattanLength() / schrittweite);
        for (int i = 1; i <= schritte; ++i)
            QTest::mouseMove(&anzeige, von + (nach - von) * i / schritte);
        // Released at the target, which ends the move or resize there.
        QTest::mouseRelease(&anzeige, Qt::LeftButton, {}, nach);
    }

    // Right-clicks `stelle` and chooses the menu item `text`; returns whether it was enabled.
    bool menue(QPoint stelle, const QString& text) {
        // Both flags are filled in by the queued callback and read only after the clicks return.
        bool aktiv = false;
        bool gefunden = false;
        // Queued before the clicks so that it runs on the next pass of whatever event loop is
        // running once the popup appears, including a loop that blocks inside the click.
        QTimer::singleShot(0, [&] {
            auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!popup)
                return;
            for (QAction* a : popup->actions()) {
                if (a->text() != text)
                    continue;
                gefunden = true;
                aktiv = a->isEnabled();
                // A disabled item is only recorded, never clicked, so the return value tells
                // whether the action was offered.
                if (aktiv)
                    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(a).center());
            }
            // If nothing was clicked, the popup is still open and would keep the test waiting in
            // its loop, so it is closed here.
            if (popup->isVisible())
                popup->close();
        });
        QTest::mousePress(&anzeige, Qt::RightButton, {}, stelle);
        QTest::mouseRelease(&anzeige, Qt::RightButton, {}, stelle);
        // Also fails when no popup appeared at all, since gefunden is then never set; the item
        // text is printed to show which lookup failed.
        EXPECT_TRUE(gefunden) << text.toStdString();
        return aktiv;
    }
};

TEST_F(Bearbeitung, EinUnveraenderterFuehrerstandWirdByteGleichZurueckgeschrieben) {
    // Each of the three demo cabs must survive an open and save unchanged, byte for byte.
    for (const char* datei : {"Fuehrerstaende\\Demo\\E99.fst", "Fuehrerstaende\\Demo\\ET25.fst",
                              "Fuehrerstaende\\Demo\\V90.fst"}) {
        SCOPED_TRACE(datei);
        const std::string vorher = inhalt(pfad(datei));
        oeffnen(datei);
        anzeige.bearbeitung()->Speichern();
        EXPECT_EQ(inhalt(pfad(datei)), vorher);
        // After saving returns, no side file named after the cab may be left next to it.
        EXPECT_FALSE(fs::exists(pfad(datei).string() + ".tmp"));
    }
}

TEST_F(Bearbeitung, EinGezogenerMelderUndEinGezogenesInstrumentLiegenNachDemSpeichernDort) {
    oeffnen();
    // References into the live cab, so the checks below see the positions after the drags.
    const TLeuchte& sifa = element<TLeuchte>(FstFunktion::LMSifa);
    const TRundinstrument& tacho = element<TRundinstrument>(FstFunktion::Geschwindigkeit);
    const QPoint sifaVorher(sifa.Left, sifa.Top);
    const QPoint tachoVorher(tacho.Left, tacho.Top);
    // Grabbed at the centre, away from the edges, so these drags move the elements rather than
    // resize them.
    ziehen(mitte(sifa), mitte(sifa) + QPoint(40, -24));
    ziehen(mitte(tacho), mitte(tacho) + QPoint(-32, 16));
    // The element moves exactly as far as the pointer, here 40 right and 24 up.
    EXPECT_EQ(QPoint(sifa.Left, sifa.Top), sifaVorher + QPoint(40, -24));
    EXPECT_EQ(QPoint(tacho.Left, tacho.Top), tachoVorher + QPoint(-32, 16));

    const TFuehrerstand neu = gespeichert();
    // Checked first because both lists are indexed with the same i below; matching by index
    // assumes that saving keeps the drawing order.
    ASSERT_EQ(neu.Reihenfolge.size(), stand().Reihenfolge.size());
    for (std::size_t i = 0; i < neu.Reihenfolge.size(); ++i) {
        const TFuehrerstandElement& gelesen = *neu.Reihenfolge[i];
        const TFuehrerstandElement& gezeigt = *stand().Reihenfolge[i];
        // All four stored values are fractions of the panel width, so each multiplies by 1024, the
        // vertical ones included.
        EXPECT_FLOAT_EQ(gelesen.VerhLeft * 1024, gezeigt.Left) << i;
        EXPECT_FLOAT_EQ(gelesen.VerhTop * 1024, gezeigt.Top) << i;
        EXPECT_FLOAT_EQ(gelesen.VerhWidth * 1024, gezeigt.Width) << i;
        EXPECT_FLOAT_EQ(gelesen.VerhHeight * 1024, gezeigt.Height) << i;
    }
}

TEST_F(Bearbeitung, VerschiebenEndetAmRandDerFlaeche) {
    oeffnen();
    const TLeuchte& sifa = element<TLeuchte>(FstFunktion::LMSifa);
    // A large step keeps the drag to a few moves; the target lies far outside the panel in both
    // directions.
    ziehen(mitte(sifa), {-500, -500}, 64);
    // Movement stops at the top-left corner and the size is kept.
    EXPECT_EQ(QPoint(sifa.Left, sifa.Top), QPoint(0, 0));
    ziehen(mitte(sifa), {3000, 3000}, 64);
    // The far edge stops at the panel's corner, 1024 by 768, again with the size kept.
    EXPECT_EQ(QPoint(sifa.Left + sifa.Width, sifa.Top + sifa.Height), QPoint(1024, 768));
}

TEST_F(Bearbeitung, EineGegriffeneKanteAendertDieGroesseBisZurMindestgroesse) {
    oeffnen();
    TRundinstrument& tacho = element<TRundinstrument>(FstFunktion::Geschwindigkeit);
    const int links = tacho.Left;
    const int oben = tacho.Top;
    const int breite = tacho.Width;
    const int hoehe = tacho.Height;
    // Half height, so the grab point is on a side edge and not in a corner.
    const int y = tacho.Top + tacho.Height / 2;
    // Two pixels inside the right edge, dragged right: wider by the distance moved.
    ziehen({links + breite - 2, y}, {links + breite + 28, y});
    // Width grows by the full 30 and the left edge stays put.
    EXPECT_EQ(tacho.Width, breite + 30);
    EXPECT_EQ(tacho.Left, links);
    // The left edge dragged onto the right one: the gauge narrows but never vanishes.
    ziehen({links + 1, y}, {links + breite + 30, y}, 1);
    EXPECT_GE(tacho.Width, FuehrerstandBearbeitung::kMindestgroesse);
    // The upper bound shows that the width stopped near the minimum instead of keeping some larger
    // value.
    EXPECT_LT(tacho.Width, 4 * FuehrerstandBearbeitung::kMindestgroesse);
    const int schmal = tacho.Width;
    // The bottom edge, raised.
    const int x = tacho.Left + tacho.Width / 2;
    // Two pixels inside the bottom edge, raised 40 pixels: the height drops by 40 and the top
    // stays.
    ziehen({x, oben + hoehe - 2}, {x, oben + hoehe - 42});
    EXPECT_EQ(tacho.Height, hoehe - 40);
    EXPECT_EQ(tacho.Top, oben);
    // The pointer still rests on the bottom edge, so after release the cursor keeps offering a
    // vertical resize.
    EXPECT_EQ(anzeige.cursor().shape(), Qt::SizeVerCursor);

    const TFuehrerstand neu = gespeichert();
    // The gauge's index in the live list selects the same gauge in the reloaded cab, which assumes
    // saving keeps the list order.
    const auto& gelesen =
        *neu.Instrumente[std::size_t(std::find_if(stand().Instrumente.begin(), stand().Instrumente.end(),
                                                  [&](const auto& r) { return r.get() == &tacho; }) -
                                     stand().Instrumente.begin())];
    // The narrowed width reaches the file, so the clamp to the minimum survives saving.
    EXPECT_FLOAT_EQ(gelesen.VerhWidth * 1024, float(schmal));
    EXPECT_FLOAT_EQ(gelesen.VerhHeight * 1024, float(hoehe - 40));
}

TEST_F(Bearbeitung, DerCursorZeigtWasEinDruckAnDieserStelleTaete) {
    oeffnen();
    const TLeuchte& sifa = element<TLeuchte>(FstFunktion::LMSifa);
    // Each case pairs a pointer position on the lamp with the cursor a press there would use: the
    // centre moves, and a point one or two pixels inside an edge resizes.
    const struct {
        QPoint stelle;
        Qt::CursorShape form;
    } faelle[] = {
        {mitte(sifa), Qt::OpenHandCursor},
        {{sifa.Left + 1, sifa.Top + sifa.Height / 2}, Qt::SizeHorCursor},
        {{sifa.Left + sifa.Width - 2, sifa.Top + sifa.Height / 2}, Qt::SizeHorCursor},
        {{sifa.Left + sifa.Width / 2, sifa.Top + 1}, Qt::SizeVerCursor},
        // The top and bottom edges win in the corners.
        {{sifa.Left + 1, sifa.Top + sifa.Height - 2}, Qt::SizeVerCursor},
    };
    for (const auto& fall : faelle) {
        // Only a move is sent, no press; the cursor must change while hovering.
        QTest::mouseMove(&anzeige, fall.stelle);
        // On a display server the pointer's move arrives as an event of its own.
        EXPECT_TRUE(tavo::testing::warteMitEreignissen([&] { return anzeige.cursor().shape() == fall.form; },
                                                       "the cursor's shape"))
            << fall.stelle.x() << "," << fall.stelle.y() << ": " << anzeige.cursor().shape();
    }
}

// Preconditions: the lamp is drawn from bitmaps and has switch positions 0 and 1.
TEST_F(Bearbeitung, DasMenueSchaltetEntferntUndPasstAn) {
    oeffnen();
    TLeuchte& sifa = element<TLeuchte>(FstFunktion::LMSifa);
    ASSERT_TRUE(sifa.BitmapModus());
    ASSERT_EQ(sifa.FMaxIndex, 1);
    // At position 0, switching down is offered disabled.
    EXPECT_FALSE(menue(mitte(sifa), "Herunterschalten"));
    EXPECT_TRUE(menue(mitte(sifa), "Hochschalten"));
    EXPECT_EQ(sifa.Schaltstellung(), 1);
    // At the top position, switching up is disabled and the position stays 1.
    EXPECT_FALSE(menue(mitte(sifa), "Hochschalten"));
    EXPECT_EQ(sifa.Schaltstellung(), 1);

    // Fitted to its bitmap, the lamp takes the bitmap's pixel size.
    sifa.Width += 7;
    EXPECT_TRUE(menue(mitte(sifa), QStringLiteral("Meldergröße an Bitmapgröße anpassen")));
    // The expected size comes from the lamp's bitmap file in the copied folder, loaded with
    // QImage.
    const QSize bitmap(
        QImage(QString::fromStdString((ordner.path() / "Fuehrerstaende/Demo/E99_LM_36_01.bmp").string()))
            .size());
    EXPECT_EQ(QSize(sifa.Width, sifa.Height), bitmap);

    // The first removal is answered No and leaves the lamp visible; the second is answered Yes.
    dialoge.answerNextQuestion(false);
    menue(mitte(sifa), "Melder entfernen");
    EXPECT_TRUE(sifa.Sichtbar());
    dialoge.answerNextQuestion(true);
    const QPoint stelle = mitte(sifa);
    menue(stelle, "Melder entfernen");
    EXPECT_FALSE(sifa.Sichtbar());
    // A removed lamp is no longer found by hit testing at the place where it was.
    EXPECT_NE(anzeige.bearbeitung()->ElementBei(stelle), &sifa);
    // One question per removal attempt, both recorded in order.
    ASSERT_EQ(dialoge.questions().size(), 2u);
    EXPECT_EQ(dialoge.questions()[1], "Dieses Element unwiderruflich aus dem Führerstand entfernen?");

    // A removed element stays in the file, without an area.
    const TFuehrerstand neu = gespeichert();
    // The count is unchanged because a removed lamp is still written, only with zero width.
    EXPECT_EQ(neu.Melder.size(), stand().Melder.size());
    // The lamp's index among the live lamps selects the same lamp in the reloaded cab.
    const auto stelleImStand = std::find_if(stand().Melder.begin(), stand().Melder.end(),
                                            [&](const auto& m) { return m.get() == &sifa; }) -
                               stand().Melder.begin();
    EXPECT_EQ(neu.Melder[std::size_t(stelleImStand)]->VerhWidth, 0.0f);
}

TEST_F(Bearbeitung, DasMenueEinesInstrumentsOhneEigeneBitmapPasstNichtAn) {
    oeffnen();
    TRundinstrument& tacho = element<TRundinstrument>(FstFunktion::Geschwindigkeit);
    // Without a bitmap of its own, fitting the size to the bitmap is offered disabled while
    // removal still works.
    EXPECT_FALSE(tacho.FBitmapVorhanden);
    EXPECT_FALSE(menue(mitte(tacho), QStringLiteral("Instrumentengröße an Bitmapgröße anpassen")));
    dialoge.answerNextQuestion(true);
    EXPECT_TRUE(menue(mitte(tacho), "Instrument entfernen"));
    EXPECT_FALSE(tacho.Sichtbar());
}

// Runs `schritte` on the next modal dialog once it is open, as the user at it would.
template <typename Dialog> void imDialog(std::function<void(Dialog&)> schritte) {
    // A parentless heap timer that checks every 10 ms, because the dialog's modal loop blocks the
    // test that opens it.
    auto* warten = new QTimer;
    warten->setInterval(10);
    QObject::connect(warten, &QTimer::timeout, [warten, schritte] {
        // Dialogs of other types, or no modal dialog at all, are skipped and the timer keeps
        // polling.
        auto* dialog = dynamic_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopped before running the steps: these may open a further modal loop, for example by
        // clicking a button that shows a file dialog, and a running timer would fire inside that
        // loop and repeat the steps.
        warten->stop();
        // deleteLater frees the timer once control returns to an event loop, since nothing else
        // owns it.
        warten->deleteLater();
        schritte(*dialog);
    });
    warten->start();
}

void ersetzen(QWidget* feld, const QString& text) {
    // Ctrl+A selects the whole field, so the typed text replaces its contents instead of being
    // added to them.
    feld->setFocus();
    QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
    for (const QChar c : text) {
        // A letter beyond ASCII has no key code of its own: it arrives as the text of its key.
        if (c.unicode() < 128)
            QTest::keyClick(feld, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, feld, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void klicken(QDialog& dialog, const char* knopf) {
    // The button is looked up by its object name, so a renamed button breaks the tests that use
    // this.
    QTest::mouseClick(dialog.findChild<QPushButton*>(knopf), Qt::LeftButton);
}

// How many pixels of the panel's picture along the top edge of `e` are red, of its width.
int roteOberkante(FuehrerstandAnzeige& anzeige, const TFuehrerstandElement& e) {
    // Counts pure red pixels in the row of the element's top edge from Left to Left+Width-1; a
    // count equal to Width means the whole edge is drawn red.
    const QImage& bild = anzeige.panel().bild();
    int rot = 0;
    for (int x = e.Left; x < e.Left + e.Width; ++x)
        rot += bild.pixelColor(x, e.Top) == QColor(255, 0, 0);
    return rot;
}

// Pixels inside `e` on the panel's picture that are aqua, or nearly so where the text is smoothed.
int aquaIn(FuehrerstandAnzeige& anzeige, const TFuehrerstandElement& e) {
    // Leaves out the outer row and column of pixels on every side, where the red frame lies, and
    // accepts near-aqua shades: red below 64, green and blue above 192.
    const QImage& bild = anzeige.panel().bild();
    int anzahl = 0;
    for (int y = e.Top + 1; y < e.Top + e.Height - 1; ++y)
        for (int x = e.Left + 1; x < e.Left + e.Width - 1; ++x) {
            const QColor c = bild.pixelColor(x, y);
            anzahl += c.red() < 64 && c.green() > 192 && c.blue() > 192;
        }
    return anzahl;
}

// In the edit mode a gauge's hint names the function of its first needle and the angle it stands at. The
// right mouse button held on it, and its properties dialog while open, highlight it: a red frame and its
// scale, red ticks and aqua numbers, over its background.
TEST_F(Bearbeitung, EinInstrumentNenntSeinenZeigerUndWirdHervorgehoben) {
    oeffnen();
    TRundinstrument& tacho = element<TRundinstrument>(FstFunktion::Geschwindigkeit);
    // The expected hint below is built for type 0, whose scale rows hold angles.
    ASSERT_EQ(tacho.Typ, 0);
    // One decimal with a comma, as the hint shows it; an angle of 30 would read "30,0".
    const QString winkel = QString::number(double(tacho.FSkala.front().Winkel), 'f', 1).replace('.', ',');
    const QString hinweis = QString::fromStdString(tacho.Name) +
                            QStringLiteral(" (Geschwindigkeit)  Zeiger 1: ") + winkel + QStringLiteral("°");
    // Sends the help event straight to the display instead of waiting for the pointer to rest, so
    // the hint appears without delay.
    QHelpEvent frage(QEvent::ToolTip, mitte(tacho), anzeige.mapToGlobal(mitte(tacho)));
    QApplication::sendEvent(&anzeige, &frage);
    EXPECT_EQ(QToolTip::text(), hinweis);
    QToolTip::hideText();

    // Before highlighting, the top edge must not already be fully red, or the check after the
    // press would prove nothing.
    ASSERT_LT(roteOberkante(anzeige, tacho), tacho.Width);
    const int aquaVorher = aquaIn(anzeige, tacho);
    QTest::mousePress(&anzeige, Qt::RightButton, {}, mitte(tacho));
    EXPECT_EQ(roteOberkante(anzeige, tacho), tacho.Width);
    // More than 20 additional aqua pixels show the scale numbers drawn over the gauge.
    EXPECT_GT(aquaIn(anzeige, tacho), aquaVorher + 20);
    // Armed before the release, which may open the context menu; closing it lets the release
    // return.
    QTimer::singleShot(0, [] {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    });
    QTest::mouseRelease(&anzeige, Qt::RightButton, {}, mitte(tacho));
    // Once the button is up the highlight is cleared, both in the flag and in the picture.
    EXPECT_FALSE(tacho.FHervorgehoben);
    EXPECT_LT(roteOberkante(anzeige, tacho), tacho.Width);

    bool hervorgehoben = false;
    imDialog<TFormRundInstrBMPBearbeiten>([&](TFormRundInstrBMPBearbeiten& d) {
        // Checked while the dialog is open, then the dialog is closed with BitBtn1.
        hervorgehoben = roteOberkante(anzeige, tacho) == tacho.Width;
        klicken(d, "BitBtn1");
    });
    ASSERT_TRUE(menue(mitte(tacho), QStringLiteral("Eigenschaften...")));
    // The highlight was present while the dialog was open and is gone after it closes.
    EXPECT_TRUE(hervorgehoben);
    EXPECT_FALSE(tacho.FHervorgehoben);
    EXPECT_LT(roteOberkante(anzeige, tacho), tacho.Width);
}

// The gauge dialog offers every picture kind a dial may be kept in.
TEST_F(Bearbeitung, DerBilddialogDesInstrumentsBietetJedeBildart) {
    oeffnen();
    TRundinstrument& tacho = element<TRundinstrument>(FstFunktion::Geschwindigkeit);
    QStringList filter;
    // Nested waits: in the gauge dialog, the wait for the file dialog is armed before the click
    // that opens it.
    imDialog<TFormRundInstrBMPBearbeiten>([&](TFormRundInstrBMPBearbeiten& d) {
        imDialog<QFileDialog>([&](QFileDialog& datei) {
            filter = datei.nameFilters();
            // Rejecting the file dialog returns control to the gauge dialog, but that dialog's
            // wait has already stopped, so a new wait closes it.
            datei.reject();
            imDialog<TFormRundInstrBMPBearbeiten>(
                [&](TFormRundInstrBMPBearbeiten& zurueck) { klicken(zurueck, "BitBtn1"); });
        });
        // SpeedButton1 opens the picture file dialog and blocks until it closes.
        klicken(d, "SpeedButton1");
    });
    ASSERT_TRUE(menue(mitte(tacho), QStringLiteral("Eigenschaften...")));
    // The filters in order: the combined entry first, then one per extension.
    EXPECT_EQ(filter,
              QStringList(
                  {QStringLiteral("Alle Dateien (*.dib *.jpg *.jpeg *.bmp *.ico *.emf *.wmf)"),
                   QStringLiteral("Device Independent Bitmap (*.dib)"),
                   QStringLiteral("JPEG Bilddatei (*.jpg)"), QStringLiteral("JPEG Bilddatei (*.jpeg)"),
                   QStringLiteral("Bitmaps (*.bmp)"), QStringLiteral("Symbole (*.ico)"),
                   QStringLiteral("Erweiterte Metadateien (*.emf)"), QStringLiteral("Metadateien (*.wmf)")}));
}

// No drag and no field of the dialog puts an element off the panel, where it could no longer be grabbed:
// an edge pulled beyond the panel's side stops there, the opposite edge staying where it was.
TEST_F(Bearbeitung, KeineKanteVerlaesstDieFlaeche) {
    oeffnen();
    TRundinstrument& tacho = element<TRundinstrument>(FstFunktion::Geschwindigkeit);
    const int rechts = tacho.Left + tacho.Width;
    const int y = mitte(tacho).y();
    // The left edge is dragged far past the panel's left side: it stops at 0 and the right edge
    // keeps its place.
    ziehen({tacho.Left + 1, y}, {-300, y}, 16);
    EXPECT_EQ(tacho.Left, 0);
    EXPECT_EQ(tacho.Left + tacho.Width, rechts);
    // The right edge then stops at the panel's width and the left edge remains at 0.
    ziehen({tacho.Left + tacho.Width - 2, y}, {1500, y}, 16);
    EXPECT_EQ(tacho.Left + tacho.Width, 1024);
    EXPECT_EQ(tacho.Left, 0);

    const int unten = tacho.Top + tacho.Height;
    const int x = tacho.Left + tacho.Width / 2;
    // The same on the vertical axis: the top stops at 0 with the bottom edge kept, then the bottom
    // stops at 768.
    ziehen({x, tacho.Top + 1}, {x, -300}, 16);
    EXPECT_EQ(tacho.Top, 0);
    EXPECT_EQ(tacho.Top + tacho.Height, unten);
    ziehen({x, tacho.Top + tacho.Height - 2}, {x, 1500}, 16);
    EXPECT_EQ(tacho.Top + tacho.Height, 768);

    const TLeuchte& sifa = element<TLeuchte>(FstFunktion::LMSifa);
    imDialog<TFormLeuchteBMPBearbeiten>([&](TFormLeuchteBMPBearbeiten& d) {
        // Positions far beyond the panel typed into the dialog: confirming with BitBtn2 moves the
        // lamp into the bottom-right corner and does not leave it outside.
        ersetzen(d.EditLeft, "5000");
        ersetzen(d.EditTop, "5000");
        klicken(d, "BitBtn2");
    });
    ASSERT_TRUE(menue(mitte(sifa), QStringLiteral("Eigenschaften...")));
    EXPECT_EQ(QPoint(sifa.Left + sifa.Width, sifa.Top + sifa.Height), QPoint(1024, 768));
}

TEST_F(Bearbeitung, DieEigenschaftenEinesMeldersWerdenImDialogGeaendertUndGespeichert) {
    oeffnen();
    TLeuchte& tuer = element<TLeuchte>(FstFunktion::LMTueren);
    const int oben = tuer.Top;
    imDialog<TFormLeuchteBMPBearbeiten>([&](TFormLeuchteBMPBearbeiten& d) {
        // The dialog opens with the lamp's name as its title and its function preselected.
        EXPECT_EQ(d.windowTitle().toStdString(), tuer.Name);
        EXPECT_EQ(d.ComboBoxPhysGroesse->currentIndex(), FstFunktion::LMTueren);
        ersetzen(d.EditLeft, "300");
        ersetzen(d.EditWidth, "40");
        ersetzen(d.EditText, QStringLiteral("Türen"));
        // Clicked near the left end, where the box sits, which toggles the round shape on.
        QTest::mouseClick(d.CheckBoxRund, Qt::LeftButton, {}, QPoint(5, d.CheckBoxRund->height() / 2));
        // The first entry of the list of covering elements is checked; after saving, the lamp
        // names exactly the first element in drawing order.
        d.CheckListBox->item(0)->setCheckState(Qt::Checked);
        klicken(d, "BitBtn2");
    });
    ASSERT_TRUE(menue(mitte(tuer), QStringLiteral("Eigenschaften...")));
    // Only the left position changes; the top stays as it was.
    EXPECT_EQ(QRect(tuer.Left, tuer.Top, tuer.Width, tuer.Height).topLeft(), QPoint(300, oben));
    EXPECT_EQ(tuer.Width, 40);
    EXPECT_EQ(tuer.Text(), "Türen");
    EXPECT_TRUE(tuer.Rund);

    const TFuehrerstand neu = gespeichert();
    // Found again by its function, since lamps are not matched by index here.
    const auto gelesen = std::find_if(neu.Melder.begin(), neu.Melder.end(),
                                      [](const auto& m) { return m->FFunktion == FstFunktion::LMTueren; });
    ASSERT_NE(gelesen, neu.Melder.end());
    EXPECT_EQ((*gelesen)->Text(), "Türen");
    EXPECT_TRUE((*gelesen)->Rund);
    EXPECT_FLOAT_EQ((*gelesen)->VerhLeft * 1024, 300.0f);
    EXPECT_FLOAT_EQ((*gelesen)->VerhWidth * 1024, 40.0f);
    EXPECT_EQ((*gelesen)->FUeberdeckendeElemente, std::vector<std::string>{stand().Reihenfolge[0]->Name});
    // The bitmap stem is kept unchanged even though other fields were edited.
    EXPECT_EQ((*gelesen)->FDateiStamm, tuer.FDateiStamm);
}

TEST_F(Bearbeitung, DieEigenschaftenEinesInstrumentsWerdenImDialogGeaendertUndGespeichert) {
    oeffnen();
    TRundinstrument& druck = element<TRundinstrument>(FstFunktion::DruckHauptluftleitung);
    imDialog<TFormRundInstrBMPBearbeiten>([&](TFormRundInstrBMPBearbeiten& d) {
        EXPECT_EQ(d.ComboBoxZeiger[0]->currentIndex(), FstFunktion::DruckHauptluftleitung);
        // Numbers use a decimal comma; "0,25" reads as 0.25.
        ersetzen(d.EditTeilung, "0,25");
        ersetzen(d.EditEinheit, "kPa");
        ersetzen(d.EditHeight, "120");
        // The scale forced to 0 to 6 bar.
        d.StringGridZeiger->item(1, 2)->setText("6,0000");
        // Clicked at its left end to turn on forced values, which reach the file as
        // FWerteErzwingen.
        QTest::mouseClick(d.CheckBoxSkalierungFest, Qt::LeftButton, {},
                          QPoint(5, d.CheckBoxSkalierungFest->height() / 2));
        klicken(d, "BitBtn2");
    });
    ASSERT_TRUE(menue(mitte(druck), QStringLiteral("Eigenschaften...")));
    // Compared exactly because 0.25 is exactly representable as a float.
    EXPECT_EQ(druck.Teilung, 0.25f);
    EXPECT_EQ(druck.Height, 120);

    const TFuehrerstand neu = gespeichert();
    const auto gelesen = std::find_if(neu.Instrumente.begin(), neu.Instrumente.end(), [](const auto& r) {
        return r->FZeigerFunktion1 == FstFunktion::DruckHauptluftleitung;
    });
    ASSERT_NE(gelesen, neu.Instrumente.end());
    EXPECT_EQ((*gelesen)->Teilung, 0.25f);
    EXPECT_EQ((*gelesen)->Einheit, "kPa");
    EXPECT_FLOAT_EQ((*gelesen)->VerhHeight * 1024, 120.0f);
    ASSERT_TRUE((*gelesen)->FWerteErzwingen);
    // The forced value of the second scale row reaches the file.
    EXPECT_EQ((*gelesen)->FSkala[1].Wert, 6.0f);
}

TEST_F(Bearbeitung, EineFehlerhafteZahlLaesstDasInstrumentUnveraendert) {
    oeffnen();
    TRundinstrument& druck = element<TRundinstrument>(FstFunktion::DruckHauptluftleitung);
    const float teilung = druck.Teilung;
    const std::string einheit = druck.Einheit;
    bool nochOffen = false;
    imDialog<TFormRundInstrBMPBearbeiten>([&](TFormRundInstrBMPBearbeiten& d) {
        ersetzen(d.EditEinheit, "kPa");
        // An unreadable number in one field while the unit field holds a valid entry.
        ersetzen(d.EditStrichlaenge, "x1");
        // Confirming with BitBtn2 keeps the dialog open after the error is reported; BitBtn1 then
        // cancels it.
        klicken(d, "BitBtn2");
        nochOffen = d.isVisible();
        klicken(d, "BitBtn1");
    });
    menue(mitte(druck), QStringLiteral("Eigenschaften..."));
    EXPECT_TRUE(nochOffen);
    // Exactly one message, the one about the unreadable entry.
    ASSERT_EQ(dialoge.messages().size(), 1u);
    EXPECT_EQ(dialoge.messages()[0].text, "'x1' ist kein gültiger Gleitkommawert");
    // Neither field is applied, not even the valid unit.
    EXPECT_EQ(druck.Teilung, teilung);
    EXPECT_EQ(druck.Einheit, einheit);
}

// Pixel for pixel as the eye sees them: a see-through pixel is see-through whatever colour it keeps.
::testing::AssertionResult gleichGesehen(const QImage& a, const QImage& b) {
    // Images of different sizes fail at once, before any pixel is compared.
    if (a.size() != b.size())
        return ::testing::AssertionFailure() << "Größe";
    // Grows to the bounding box of every differing pixel: joined with an empty rectangle, the
    // first 1 by 1 rectangle becomes the box itself.
    QRect anders;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                anders |= QRect(x, y, 1, 1);
    if (anders.isEmpty())
        return ::testing::AssertionSuccess();
    // The failure message gives the corner and size of the box, to help locate the difference.
    return ::testing::AssertionFailure() << "anders in " << anders.x() << "," << anders.y() << " "
                                         << anders.width() << "x" << anders.height();
}

TEST_F(Bearbeitung, DerMelderZeigtDieEingabenSofortUndAbbrechenStelltIhnWiederHer) {
    oeffnen();
    TLeuchte& tuer = element<TLeuchte>(FstFunktion::LMTueren);
    // A copy taken by value, kept for comparison after the dialog is cancelled.
    const TLeuchte vorher = tuer;
    // The file's bytes before editing, compared later with the cab written out in memory.
    const std::string datei = inhalt(pfad());
    QImage bildVorher;
    QImage bildWaehrend;
    int linksWaehrend = 0;
    std::string textWaehrend;
    imDialog<TFormLeuchteBMPBearbeiten>([&](TFormLeuchteBMPBearbeiten& d) {
        // Taken inside the dialog, after it has opened, so any highlight the open dialog draws is
        // in both pictures and only the typed changes differ.
        bildVorher = anzeige.panel().bild().copy();
        ersetzen(d.EditLeft, "300");
        ersetzen(d.EditText, "Zu");
        QTest::mouseClick(d.CheckBoxRund, Qt::LeftButton, {}, QPoint(5, d.CheckBoxRund->height() / 2));
        // Read while the dialog is still open: the lamp has already moved and taken the new text.
        linksWaehrend = tuer.Left;
        textWaehrend = tuer.Text();
        bildWaehrend = anzeige.panel().bild().copy();
        klicken(d, "BitBtn1");
    });
    ASSERT_TRUE(menue(mitte(tuer), QStringLiteral("Eigenschaften...")));
    EXPECT_EQ(linksWaehrend, 300);
    EXPECT_EQ(textWaehrend, "Zu");
    // Where the lamp was and where it was shown while edited.
    const QRect bereich = QRect(vorher.Left, vorher.Top, vorher.Width, vorher.Height) |
                          QRect(300, vorher.Top, vorher.Width, vorher.Height);
    // During editing that area must look different.
    EXPECT_FALSE(gleichGesehen(bildWaehrend.copy(bereich), bildVorher.copy(bereich)));
    // Cancelled: the lamp, the panel and the file as they were.
    EXPECT_EQ(tuer.Left, vorher.Left);
    // The stored fraction is restored as well, not only the pixel position.
    EXPECT_EQ(tuer.VerhLeft, vorher.VerhLeft);
    EXPECT_EQ(tuer.Text(), vorher.Text());
    EXPECT_EQ(tuer.Rund, vorher.Rund);
    EXPECT_TRUE(gleichGesehen(anzeige.panel().bild().copy(bereich), bildVorher.copy(bereich)));
    // Serialized in memory, the restored cab equals the file read before editing, so cancelling
    // leaves nothing behind that a later save would write.
    EXPECT_EQ(FuehrerstandText(stand()), datei);
}

TEST_F(Bearbeitung, DasInstrumentZeigtLesbareEingabenSofortUndAbbrechenStelltEsWiederHer) {
    oeffnen();
    TRundinstrument& druck = element<TRundinstrument>(FstFunktion::DruckHauptluftleitung);
    const int hoehe = druck.Height;
    const float strichlaenge = druck.Strichlaenge;
    const std::string datei = inhalt(pfad());
    int hoeheWaehrend = 0;
    std::string einheitWaehrend;
    float strichlaengeWaehrend = 0;
    imDialog<TFormRundInstrBMPBearbeiten>([&](TFormRundInstrBMPBearbeiten& d) {
        ersetzen(d.EditHeight, "120");
        // A field being typed that is no number yet leaves the gauge as it last read, without a message.
        ersetzen(d.EditStrichlaenge, "x");
        ersetzen(d.EditEinheit, "kPa");
        hoeheWaehrend = druck.Height;
        einheitWaehrend = druck.Einheit;
        strichlaengeWaehrend = druck.Strichlaenge;
        klicken(d, "BitBtn1");
    });
    ASSERT_TRUE(menue(mitte(druck), QStringLiteral("Eigenschaften...")));
    EXPECT_EQ(hoeheWaehrend, 120);
    // The unit expected here is the one the demo gauge already had before the dialog.
    EXPECT_EQ(einheitWaehrend, "bar");
    EXPECT_EQ(strichlaengeWaehrend, strichlaenge);
    // No message is shown while typing; only confirming reports an unreadable number.
    EXPECT_TRUE(dialoge.messages().empty());
    // Cancelling puts the height back.
    EXPECT_EQ(druck.Height, hoehe);
    EXPECT_EQ(FuehrerstandText(stand()), datei);
}

TEST_F(Bearbeitung, EineSkalaDerBahnBehaeltImDialogAlleZeilen) {
    // Built with the test-data helpers; the scale has three rows of angle, length and value,
    // written with decimal commas.
    const std::string datei = zeilen({"2.3", "0", ""}) + "R\r\n" +
                              instrumentMitSkala(1, {"30", "0,7", "0", "180", "0,8", "0", "330", "0,7", "0"});
    ordner.write("Fuehrerstaende/Drei.fst", datei);
    // This cab is saved through bearbeitung directly, because gespeichert always reads the default
    // cab.
    oeffnen("Fuehrerstaende\\Drei.fst");
    TRundinstrument& tacho = *stand().Instrumente[0];
    int zeilenImGitter = 0;
    QString dritteZeile;
    imDialog<TFormRundInstrBMPBearbeiten>([&](TFormRundInstrBMPBearbeiten& d) {
        zeilenImGitter = d.StringGridZeiger->rowCount();
        dritteZeile = d.StringGridZeiger->item(2, 0)->text();
        klicken(d, "BitBtn2");
    });
    ASSERT_TRUE(menue(mitte(tacho), QStringLiteral("Eigenschaften...")));
    // Three rows and the empty one below; confirmed unchanged, the file stays as it was.
    EXPECT_EQ(zeilenImGitter, 4);
    // Angles are shown with four decimals and a comma.
    EXPECT_EQ(dritteZeile, QStringLiteral("330,0000"));
    anzeige.bearbeitung()->Speichern();
    // Confirming without changes keeps the scale's three rows, so the file is written back byte
    // for byte.
    EXPECT_EQ(inhalt(pfad("Fuehrerstaende\\Drei.fst")), datei);
}

TEST_F(Bearbeitung, DasFenster3DFolgtSeinemMelder) {
    std::vector<QRect> gemeldet;
    // Set before opening so that the report made when editing starts is captured too.
    anzeige.fenster3DGeaendert = [&](const QRect& r) { gemeldet.push_back(r); };
    oeffnen();
    TLeuchte& fenster = element<TLeuchte>(FstFunktion::Fenster3D);
    const auto lage = [&] { return QRect(fenster.Left, fenster.Top, fenster.Width, fenster.Height); };
    ASSERT_FALSE(gemeldet.empty());
    EXPECT_EQ(gemeldet.back(), lage());
    // Grabbed where no other element lies over it.
    const QPoint griff(fenster.Left + fenster.Width / 4, fenster.Top + fenster.Height / 4);
    // Asserted so that the drag below moves this element and not one lying over it.
    ASSERT_EQ(anzeige.bearbeitung()->ElementBei(griff), &fenster);
    ziehen(griff, griff + QPoint(24, 16));
    // A move reports the new rectangle.
    EXPECT_EQ(gemeldet.back(), lage());
    const int y = fenster.Top + fenster.Height / 4;
    // A resize from the right edge, narrowing by 40, reports as well, and the panel's own 3D
    // window follows.
    ziehen({fenster.Left + fenster.Width - 2, y}, {fenster.Left + fenster.Width - 42, y});
    EXPECT_EQ(gemeldet.back(), lage());
    EXPECT_EQ(anzeige.panel().fenster3D(), lage());
}

// Each row gives, for one gauge type, the expected label texts and the states of the fields.
TEST(Eigenschaftsdialoge, DieBeschriftungenFolgenDemTyp) {
    const struct {
        int typ;
        const char* anzahl;
        bool anzahlAktiv;
        int anzahlMax;
        const char* spalte1;
        const char* nachkomma;
        bool nachkommaAktiv;
        const char* teilung;
        const char* teilungSchrift;
        bool teilungSchriftAktiv;
        const char* strichlaenge;
        const char* farbe;
        bool zeigerAktiv;
        bool zweiZeilen;
    } faelle[] = {
        {0, "Anzahl Zeiger", true, 3, "Winkel", "Nachkommastellen", true, "Skalenteilung",
         "Teilung Beschriftung", true, "Strichlänge", "Farbe Schrift", true, false},
        {1, "Anzahl Balken", true, 40, "Versatz", "Anzahl Segmente", true, "Höhe Segmente", "Rand quer", true,
         "Rand hoch", "Farbe Balken", false, true},
        {2, "Anzahl Balken", true, 40, "Versatz", "Anzahl Segmente", false, "Zeigerstärke", "Rand quer", true,
         "Rand hoch", "Farbe Balken", false, true},
        // The free path keeps the texts it has no use for from the type it was switched from: stepping
        // down the list, the bars.
        {3, "Anzahl Balken", false, 40, "x", "Winkel Zeiger", true, "Zeigerstärke", "Rand quer", false,
         "Zeigerlänge", "Farbe Zeiger", false, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.typ);
        // A fresh dialog for every case, so the state left by one case does not carry into the
        // next; it opens at type 0, and the Down keys step to the case's type.
        TFormRundInstrBMPBearbeiten d{Programmordner{}};
        d.ComboBoxTyp->setFocus();
        for (int i = 0; i < f.typ; ++i)
            QTest::keyClick(d.ComboBoxTyp, Qt::Key_Down);
        // Confirms that the key presses reached the combo box before its labels are checked.
        ASSERT_EQ(d.ComboBoxTyp->currentIndex(), f.typ);
        EXPECT_EQ(d.LabelAnzahlZeiger->text().toStdString(), f.anzahl);
        EXPECT_EQ(d.SpinEditAnzahlZeiger->isEnabled(), f.anzahlAktiv);
        EXPECT_EQ(d.SpinEditAnzahlZeiger->maximum(), f.anzahlMax);
        EXPECT_EQ(d.StringGridZeiger->horizontalHeaderItem(0)->text().toStdString(), f.spalte1);
        EXPECT_EQ(d.LabelNachkomma->text().toStdString(), f.nachkomma);
        EXPECT_EQ(d.EditNachkomma->isEnabled(), f.nachkommaAktiv);
        EXPECT_EQ(d.LabelTeilung->text().toStdString(), f.teilung);
        EXPECT_EQ(d.LabelTeilungSchrift->text().toStdString(), f.teilungSchrift);
        EXPECT_EQ(d.EditteilungSchrift->isEnabled(), f.teilungSchriftAktiv);
        EXPECT_EQ(d.LabelStrichlaenge->text().toStdString(), f.strichlaenge);
        EXPECT_EQ(d.PanelFaSchrift->findChild<QPushButton*>()->text().toStdString(), f.farbe);
        // These fields are checked as one group; all of them follow the same flag per type.
        for (QWidget* w : std::initializer_list<QWidget*>{d.EditZeigBreite[0], d.PanelFaZeig[0],
                                                          d.GroupBoxZeiger[1], d.EditBeschriftung[0],
                                                          d.EditEinheit, d.PanelFaHG, d.RadioGroupTextmodus})
            EXPECT_EQ(w->isEnabled(), f.zeigerAktiv) << w->objectName().toStdString();
        // The second line of the label is shown only for the bar types.
        EXPECT_EQ(!d.Label14->isHidden(), f.zweiZeilen);
    }
}

// The number fields of a fresh gauge dialog filled as a gauge of the cab would fill them.
void zahlenfelderFuellen(TFormRundInstrBMPBearbeiten& d) {
    // All three needles get width and length, as the dialog shows up to three.
    for (std::size_t k = 0; k < 3; ++k) {
        d.EditZeigBreite[k]->setText("0,04");
        d.EditZeigLaenge[k]->setText("0,2");
    }
    d.EditTeilung->setText("10");
    d.EditteilungSchrift->setText("20");
    d.EditNachkomma->setText("0");
    d.EditStrichlaenge->setText("0,05");
}

TEST(Eigenschaftsdialoge, AktualisierenZeichnetDieVorschauAusDenFeldern) {
    RecordingDialogs dialoge;
    TFormRundInstrBMPBearbeiten d{Programmordner{}};
    zahlenfelderFuellen(d);
    d.SpinEditAnzahlZeiger->setValue(3);
    // Rows of angle, length and value; the second row's value is 100.
    d.GitterFuellen({{30, 0.7f, 0}, {330, 0.7f, 100}});
    d.PanelFaSchrift->setFarbe(0xFFFFFF);
    const QImage leer = d.Rundinstrument1->bild().copy();
    // BitBtn4 updates the preview from the fields.
    QTest::mouseClick(d.findChild<QPushButton*>("BitBtn4"), Qt::LeftButton);
    const TRundinstrument& vorschau = d.Rundinstrument1->instrument();
    // The needles a little apart on the second row's value.
    EXPECT_EQ(vorschau.Position1, 100.0f);
    EXPECT_FLOAT_EQ(vorschau.Position2, 27.0f);
    EXPECT_FLOAT_EQ(vorschau.Position3, 57.0f);
    EXPECT_EQ(vorschau.AnzahlZeiger, 3);
    EXPECT_EQ(vorschau.FarbeSchrift, 0xFFFFFF);
    // The preview picture must differ from the one taken before the update.
    EXPECT_NE(d.Rundinstrument1->bild(), leer);
    EXPECT_TRUE(dialoge.messages().empty());

    d.EditTeilung->setText("zehn");
    // An unreadable field makes the update fail with one message, and Aktualisieren reports it by
    // returning false.
    EXPECT_FALSE(d.Aktualisieren());
    ASSERT_EQ(dialoge.messages().size(), 1u);
    EXPECT_EQ(dialoge.messages()[0].text, "'zehn' ist kein gültiger Gleitkommawert");
}

TEST(Eigenschaftsdialoge, DerStammWirdAmLetztenPunktDesDateinamensAbgeschnitten) {
    const struct {
        const char* datei;
        const char* stamm;
    } faelle[] = {
        {"Fuehrerstaende\\Demo\\Lampe07.bmp", "Fuehrerstaende\\Demo\\Lampe"},
        {"Sim 1.1\\Lampe00.BMP", "Sim 1.1\\Lampe"},
        {"/home/u/.local/Lampe03.bmp", "/home/u/.local/Lampe"},
        {"Lampe00", "Lampe"},
        {"A.bmp", ""},
    };
    for (const auto& fall : faelle)
        EXPECT_EQ(TFormLeuchteBMPBearbeiten::StammErmitteln(fall.datei), fall.stamm) << fall.datei;
}

TEST(Eigenschaftsdialoge, EineLueckeImGitterGibtEinenNullpunkt) {
    TFormRundInstrBMPBearbeiten dialog{Programmordner{}};
    // The third row given as all zeros; the grid shows it, and an empty row follows.
    dialog.GitterFuellen({{30, 0.7f, 0}, {330, 0.7f, 100}, {0, 0, 0}});
    EXPECT_EQ(dialog.StringGridZeiger->rowCount(), 4);
    EXPECT_EQ(dialog.StringGridZeiger->item(0, 0)->text(), QStringLiteral("30,0000"));
    // The length of the second row is cleared.
    dialog.StringGridZeiger->item(1, 1)->setText("");
    // The empty fourth row is filled with an angle, a length and a value.
    dialog.StringGridZeiger->setItem(3, 0, new QTableWidgetItem("90"));
    dialog.StringGridZeiger->setItem(3, 1, new QTableWidgetItem("0,5"));
    dialog.StringGridZeiger->setItem(3, 2, new QTableWidgetItem("50"));
    const auto skala = dialog.GitterLesen();
    ASSERT_TRUE(skala);
    ASSERT_EQ(skala->size(), 4u);
    // A row with a blank cell reads as a zero point: both its angle and its value come back as 0.
    EXPECT_EQ((*skala)[1].Winkel, 0.0f);
    EXPECT_EQ((*skala)[1].Wert, 0.0f);
    // Column 1 is the length; "0,5" reads as 0.5.
    EXPECT_EQ((*skala)[3].Laenge, 0.5f);
    dialog.StringGridZeiger->item(0, 2)->setText("viel");
    // An unreadable value anywhere makes the whole read fail.
    EXPECT_FALSE(dialog.GitterLesen());
}

// The scale grid's buttons: a row added forces the scale's values, which is said once; the current row
// moves down and up and is deleted, and the scale reads in the rows' new order.
TEST(Eigenschaftsdialoge, SkalenzeilenWerdenAngefuegtVerschobenUndGeloescht) {
    RecordingDialogs dialoge;
    TFormRundInstrBMPBearbeiten dialog{Programmordner{}};
    dialog.GitterFuellen({{30, 0.7f, 0}, {180, 0.7f, 50}, {330, 0.7f, 100}});
    // Forced values start off, so the first added row has a reason to turn them on.
    dialog.CheckBoxSkalierungFest->setChecked(false);
    QTableWidget& gitter = *dialog.StringGridZeiger;
    const auto knopf = [&](const char* name) { dialog.findChild<QPushButton*>(name)->click(); };
    // Reads the scale and collects its angles; rows left wholly empty do not appear in the list,
    // as the counts below show.
    const auto winkel = [&] {
        std::vector<float> gelesen;
        const std::optional<TSkalaArray> skala = dialog.GitterLesen();
        EXPECT_TRUE(skala.has_value());
        for (std::size_t i = 0; skala && i < skala->size(); ++i)
            gelesen.push_back((*skala)[i].Winkel);
        return gelesen;
    };

    const int zeilen = gitter.rowCount();
    // SpeedButton2 adds a row, turns forced values on and tells the user once.
    knopf("SpeedButton2");
    EXPECT_EQ(gitter.rowCount(), zeilen + 1);
    EXPECT_TRUE(dialog.CheckBoxSkalierungFest->isChecked());
    ASSERT_EQ(dialoge.messages().size(), 1u);
    EXPECT_EQ(dialoge.messages()[0].text,
              "\"Werte erzwingen\" wurde aktiviert, da bei mehr als zwei Stützstellen "
              "sonst keine richtige Darstellung des Instruments erfolgt");
    // A second added row brings no second message, because forced values are already on.
    knopf("SpeedButton2");
    EXPECT_EQ(gitter.rowCount(), zeilen + 2);
    EXPECT_EQ(dialoge.messages().size(), 1u);

    gitter.setCurrentCell(0, 0);
    // SpeedButton3 moves the current row down, and the selection follows it to row 1.
    knopf("SpeedButton3");
    EXPECT_EQ(winkel(), (std::vector<float>{180, 30, 330}));
    EXPECT_EQ(gitter.currentRow(), 1);
    // SpeedButton4 moves the current row up again.
    knopf("SpeedButton4");
    EXPECT_EQ(winkel(), (std::vector<float>{30, 180, 330}));
    // The first row goes no higher.
    knopf("SpeedButton4");
    EXPECT_EQ(winkel(), (std::vector<float>{30, 180, 330}));
    gitter.setCurrentCell(1, 0);
    // SpeedButton5 deletes the current row, here the one with 180 degrees.
    knopf("SpeedButton5");
    EXPECT_EQ(winkel(), (std::vector<float>{30, 330}));
    EXPECT_EQ(gitter.rowCount(), zeilen + 1);
}

// Both dialogs ask before they cut an element from its bitmaps; No keeps them, Yes empties the name.
TEST(Eigenschaftsdialoge, BitmapsEntfernenFragtVorher) {
    RecordingDialogs dialoge;
    TFormLeuchteBMPBearbeiten melder{Programmordner{}};
    // Each dialog starts with a bitmap name so that removal has something to empty.
    melder.FileLabelDateiStamm->setText(QStringLiteral("Lampe"));
    TFormRundInstrBMPBearbeiten instrument{Programmordner{}};
    instrument.FileLabelDateiHG->setText(QStringLiteral("Blatt.bmp"));
    const auto entfernen = [](QDialog& dialog) { dialog.findChild<QPushButton*>("BitBtn3")->click(); };

    // No keeps the name; Yes empties it. The same order is used for both dialogs.
    dialoge.answerNextQuestion(false);
    entfernen(melder);
    EXPECT_EQ(melder.FileLabelDateiStamm->text(), QStringLiteral("Lampe"));
    dialoge.answerNextQuestion(true);
    entfernen(melder);
    EXPECT_TRUE(melder.FileLabelDateiStamm->text().isEmpty());

    dialoge.answerNextQuestion(false);
    entfernen(instrument);
    EXPECT_EQ(instrument.FileLabelDateiHG->text(), QStringLiteral("Blatt.bmp"));
    dialoge.answerNextQuestion(true);
    entfernen(instrument);
    EXPECT_TRUE(instrument.FileLabelDateiHG->text().isEmpty());

    // Four questions in order, two from each dialog, one for each attempt whatever the answer.
    EXPECT_EQ(dialoge.questions(),
              (std::vector<std::string>{"Die Verknüpfung mit den Bitmaps wird entfernt, das Element wird im "
                                        "Textmodus dargestellt. Weiter?",
                                        "Die Verknüpfung mit den Bitmaps wird entfernt, das Element wird im "
                                        "Textmodus dargestellt. Weiter?",
                                        "Die Verknüpfung mit dem Hintergrund Bitmap wird entfernt, es wird "
                                        "der Fürerstand als Hintergrund "
                                        "genommen. Weiter?",
                                        "Die Verknüpfung mit dem Hintergrund Bitmap wird entfernt, es wird "
                                        "der Fürerstand als Hintergrund "
                                        "genommen. Weiter?"}));
}

TEST(Eigenschaftsdialoge, EineGewaehlteBitmapBietetIhreSchaltstellungenAn) {
    TemporaererProgrammordner ordner;
    RecordingDialogs dialoge;
    QImage bild(8, 8, QImage::Format_RGB32);
    // Four small red bitmaps named with the indices 00 to 03.
    bild.fill(Qt::red);
    for (int i = 0; i < 4; ++i)
        bild.save(QString::fromStdString((ordner.path() / ("Lampe0" + std::to_string(i) + ".bmp")).string()),
                  "BMP");
    TFormLeuchteBMPBearbeiten dialog{ordner.programm};
    // The function is chosen before the bitmap is picked.
    dialog.ComboBoxPhysGroesse->setCurrentIndex(FstFunktion::SchalterFuehrerbremsventil);
    dialoge.answerNextQuestion(true);
    // Picking the file numbered 00 counts its siblings and asks whether to take over four
    // positions.
    dialog.BitmapWaehlen("Lampe00.bmp");
    ASSERT_EQ(dialoge.questions().size(), 1u);
    EXPECT_EQ(dialoge.questions()[0], "Von diesem Element gibt es 4 Schaltstellungen (Index 0 bis 3) , soll "
                                      "dieser Wert übernommen werden?");
    // Answered Yes: the highest index becomes 3, and the stem and file name are shown.
    EXPECT_EQ(dialog.SpinEditMaxIndex->value(), 3);
    EXPECT_EQ(dialog.FileLabelDateiStamm->text(), QStringLiteral("Lampe"));
    EXPECT_EQ(dialog.LabelDateiImage->text(), QStringLiteral("Lampe00.bmp"));
}

// The picture dialog offers metafiles, which cab files may name but nothing here can draw: choosing one
// keeps its name and tells the user why the dial shows no picture.
TEST(Eigenschaftsdialoge, EinBildDasHierNichtGezeigtWerdenKannWirdGemeldet) {
    TemporaererProgrammordner ordner;
    QImage bild(8, 8, QImage::Format_RGB32);
    bild.fill(Qt::red);
    ASSERT_TRUE(bild.save(QString::fromStdString((ordner.path() / "Blatt.bmp").string()), "BMP"));
    // The first bytes of an enhanced metafile (its header record and signature) and of a placeable one.
    ordner.write("Blatt.emf", std::string("\x01\0\0\0\x6c\0\0\0", 8) + std::string(32, '\0') + " EMF");
    ordner.write("Blatt.wmf", std::string("\xd7\xcd\xc6\x9a\0\0", 6) + std::string(16, '\0'));
    const auto warnung = [](const std::string& datei) {
        return std::vector<std::string>{"Tavo|Das Bildformat der Datei " + datei +
                                        " kann hier nicht angezeigt werden - es werden nur die Zeiger "
                                        "gezeichnet."};
    };
    struct Fall {
        const char* datei;
        bool bild;
        std::vector<std::string> meldungen; // title and text of each warning
    };
    for (const Fall& fall : {Fall{"Blatt.bmp", true, {}}, Fall{"Blatt.emf", false, warnung("Blatt.emf")},
                             Fall{"Blatt.wmf", false, warnung("Blatt.wmf")}}) {
        // A fresh recorder and dialog for each case, so that warnings from one file are not
        // counted in the next.
        RecordingDialogs dialoge;
        TFormRundInstrBMPBearbeiten dialog{ordner.programm};
        // Shown so that the picture dialog opened below has a visible parent.
        dialog.show();
        imDialog<QFileDialog>([&](QFileDialog& wahl) {
            dateinamenEintragen(wahl, QString::fromUtf8(fall.datei));
            // Accepted through the slot, which takes the entered name as the choice.
            QMetaObject::invokeMethod(&wahl, "accept");
        });
        // Blocks in the file dialog until the wait above accepts it.
        klicken(dialog, "SpeedButton1");
        // The chosen name is kept for every format, including ones that show no picture.
        EXPECT_EQ(dialog.FileLabelDateiHG->text(), QString::fromUtf8(fall.datei));
        EXPECT_EQ(!dialog.Image1->pixmap().isNull(), fall.bild) << fall.datei;
        std::vector<std::string> meldungen;
        for (const auto& m : dialoge.messages()) {
            EXPECT_EQ(m.icon, MessageIcon::Warning) << m.text;
            // Title and text are joined with a bar so that each warning compares as one string.
            meldungen.push_back(m.title + "|" + m.text);
        }
        EXPECT_EQ(meldungen, fall.meldungen) << fall.datei;
    }
}

TEST_F(Bearbeitung, StrgSSchreibtDenFuehrerstandZurueck) {
    oeffnen();
    const TLeuchte& sifa = element<TLeuchte>(FstFunktion::LMSifa);
    // A short move, so the saved position differs from the one the file held before.
    ziehen(mitte(sifa), mitte(sifa) + QPoint(16, 0));
    anzeige.activateWindow();
    // The shortcut only reaches an active window, so the test waits for activation before sending
    // it.
    ASSERT_TRUE(tavo::testing::warteBisAktiv(anzeige));
    QTest::keyClick(&anzeige, Qt::Key_S, Qt::ControlModifier);
    // Reads the file directly: the key press alone must have written it.
    const TFuehrerstand neu = FuehrerstandLaden(ordner.programm, kE99, nullptr);
    const auto gelesen = std::find_if(neu.Melder.begin(), neu.Melder.end(),
                                      [](const auto& m) { return m->FFunktion == FstFunktion::LMSifa; });
    ASSERT_NE(gelesen, neu.Melder.end());
    EXPECT_FLOAT_EQ((*gelesen)->VerhLeft * 1024, float(sifa.Left));
}

TEST(FuehrerstandEditor, DerSchalterNenntDenFuehrerstand) {
    const struct {
        std::vector<const char*> argumente;
        std::string datei;
    } faelle[] = {
        {{"tavo"}, ""},
        {{"tavo", "--fuehrerstand"}, ""},
        {{"tavo", "--fuehrerstand", "Fuehrerstaende\\Demo\\E99.fst"}, "Fuehrerstaende\\Demo\\E99.fst"},
    };
    for (const auto& fall : faelle) {
        std::vector<char*> argv;
        // The const_cast only suits argv's type; the strings are not expected to be changed.
        for (const char* a : fall.argumente)
            argv.push_back(const_cast<char*>(a));
        // A missing option or an option without a value gives an empty name; otherwise the value
        // is returned as given.
        EXPECT_EQ(FuehrerstandAusArgumenten(int(argv.size()), argv.data()), fall.datei);
    }
}

TEST_F(Bearbeitung, EinNameAusserhalbDesProgrammordnersWirdNichtGeschrieben) {
    // A name that climbs above the program folder with backslash segments is refused with
    // DataError.
    EXPECT_THROW(FuehrerstandSpeichern(ordner.programm, TFuehrerstand{}, "..\\..\\draussen.fst"), DataError);
}

TEST_F(Bearbeitung, DieUebernahmeEinesZugesBeendetDieBearbeitung) {
    oeffnen();
    // Releasing the display for a train leaves edit mode and lets mouse events pass through to
    // what lies below.
    anzeige.Freigeben();
    EXPECT_EQ(anzeige.bearbeitung(), nullptr);
    EXPECT_TRUE(anzeige.testAttribute(Qt::WA_TransparentForMouseEvents));
}

} // namespace
