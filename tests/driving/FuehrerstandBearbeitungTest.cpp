/*
 * Tests the cab editing mode of FuehrerstandAnzeige. The fixture copies the demo cabs into a
 * program folder of its own, shows the panel at 1024x768 and opens a cab for editing. The tests
 * then drive it with synthetic hovers, drags and context-menu choices. Assertions read geometry
 * straight from the live TFuehrerstand, check the cursor shape and the questions recorded by the
 * dialogs, and reload the file that Speichern wrote. Saved positions and sizes are fractions that,
 * times 1024, must give the shown pixels.
 */
#include "driving/FuehrerstandBearbeitung.h"

#include "FuehrerstandTestdaten.h"
#include "driving/FuehrerstandAnzeige.h"
#include "model/train/Fuehrerstandsfunktionen.h"
#include "platform/DataError.h"
#include "support/RecordingDialogs.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace tavo;
using namespace tavo::testing;
namespace fs = std::filesystem;

namespace {

// The default cab for oeffnen, pfad and gespeichert, written with backslashes as the program names
// cabs; pfad turns them into a file-system path.
constexpr const char* kE99 = "Fuehrerstaende\\Demo\\E99.fst";

// Reads the whole file as raw bytes, so comparisons are byte-exact; a file that cannot be opened
// gives an empty string.
std::string inhalt(const fs::path& datei) {
    std::ifstream in(datei, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The demo cabs opened in the edit mode on a panel of the width they were designed for, in a program
// folder of the test's own so that writing back never touches the demo installation.
struct Bearbeitung : ::testing::Test {
    Programmordner programm;
    // Records every question the code asks and answers it as set beforehand by answerNextQuestion.
    RecordingDialogs dialoge;
    FuehrerstandAnzeige anzeige;

    Bearbeitung() {
        // Copies the whole tree, so the bitmaps a cab refers to, such as E99_LM_36_01.bmp, are
        // there alongside the cab files.
        fs::copy(fs::path(TAVO_DEMO_PROGRAMM) / "Fuehrerstaende", programm.ordner().path() / "Fuehrerstaende",
                 fs::copy_options::recursive);
        // The 1024 width is the factor the saved fractions are checked against, and 1024x768 is
        // the bottom-right limit in the edge test.
        anzeige.resize(1024, 768);
        anzeige.show();
    }

    void oeffnen(const std::string& datei = kE99) {
        anzeige.Bearbeiten(datei);
        // An ASSERT in a void helper only returns from the helper, so the calling test goes on
        // even after this fails.
        ASSERT_NE(anzeige.bearbeitung(), nullptr);
    }

    fs::path pfad(const std::string& datei = kE99) const {
        std::string name = datei;
        // "Fuehrerstaende\\Demo\\E99.fst" becomes "Fuehrerstaende/Demo/E99.fst" below the test's
        // own folder.
        std::replace(name.begin(), name.end(), '\\', '/');
        return programm.ordner().path() / name;
    }

    // The cab as the panel shows and edits it; references from element point into it, so each drag
    // is seen in them at once.
    TFuehrerstand& stand() { return anzeige.panel().fuehrerstand().Stand(); }

    // Returns the first element in Reihenfolge of type T with the given function: lamps are
    // matched by FFunktion, other types by FZeigerFunktion1. If none matches, it throws, which
    // fails the test with that number.
    template <typename T> T& element(std::int32_t funktion) {
        for (TFuehrerstandElement* e : stand().Reihenfolge) {
            auto* t = dynamic_cast<T*>(e);
            if (!t)
                continue;
            // Resolved at compile time, so only the branch for the actual T is instantiated.
            if constexpr (std::is_same_v<T, TLeuchte>) {
                if (t->FFunktion == funktion)
                    return *t;
            } else if (t->FZeigerFunktion1 == funktion) {
                return *t;
            }
        }
        throw std::runtime_error("no element of function " + std::to_string(funktion));
    }

    // The cab as the file now holds it, read afresh.
    TFuehrerstand gespeichert() {
        // Saves, then always reloads kE99, whichever cab was opened, so it only fits tests that
        // opened the default cab.
        anzeige.bearbeitung()->Speichern();
        return FuehrerstandLaden(kE99, nullptr);
    }

    static QPoint mitte(const TFuehrerstandElement& e) {
        // Integer halves, so a width of 25 puts the centre 12 pixels in.
        return {e.Left + e.Width / 2, e.Top + e.Height / 2};
    }

    void ziehen(QPoint von, QPoint nach, int schrittweite = 8) {
        // The pointer hovers at the start before the press, as it would for a real drag.
        QTest::mouseMove(&anzeige, von);
        QTest::mousePress(&anzeige, Qt::LeftButton, {}, von);
        // In small steps, as a hand moves: each is taken from where the last one left the element.
        const int schritte = std::max(1, (nach - von).manhattanLength() / schrittweite);
        for (int i = 1; i <= schritte; ++i)
            QTest::mouseMove(&anzeige, von + (nach - von) * i / schritte);
        QTest::mouseRelease(&anzeige, Qt::LeftButton, {}, nach);
    }

    // Right-clicks `stelle` and chooses the menu item `text`; returns whether it was enabled.
    bool menue(QPoint stelle, const QString& text) {
        bool aktiv = false;
        bool gefunden = false;
        // The zero-delay callback runs once the event loop turns, which is while the context menu
        // opened by the right-click below is showing.
        QTimer::singleShot(0, [&] {
            auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!popup)
                return;
            // Every action with a matching text counts, and each enabled one is clicked.
            for (QAction* a : popup->actions()) {
                if (a->text() != text)
                    continue;
                gefunden = true;
                aktiv = a->isEnabled();
                if (aktiv)
                    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(a).center());
            }
            // A disabled or missing item would leave the menu open, so it is closed here to let
            // the right-click return.
            if (popup->isVisible())
                popup->close();
        });
        QTest::mousePress(&anzeige, Qt::RightButton, {}, stelle);
        QTest::mouseRelease(&anzeige, Qt::RightButton, {}, stelle);
        // EXPECT rather than ASSERT, so the caller still gets the enabled flag; the message names
        // the missing item.
        EXPECT_TRUE(gefunden) << text.toStdString();
        return aktiv;
    }
};

// Opening and saving without changes must reproduce each demo cab byte for byte.
TEST_F(Bearbeitung, EinUnveraenderterFuehrerstandWirdByteGleichZurueckgeschrieben) {
    for (const char* datei : {"Fuehrerstaende\\Demo\\E99.fst", "Fuehrerstaende\\Demo\\ET25.fst",
                              "Fuehrerstaende\\Demo\\V90.fst"}) {
        SCOPED_TRACE(datei);
        const std::string vorher = inhalt(pfad(datei));
        oeffnen(datei);
        anzeige.bearbeitung()->Speichern();
        EXPECT_EQ(inhalt(pfad(datei)), vorher);
        // Saving goes through a file named after the cab plus ".tmp", and that file must be gone
        // afterwards.
        EXPECT_FALSE(fs::exists(pfad(datei).string() + ".tmp"));
    }
}

TEST_F(Bearbeitung, EinGezogenerMelderUndEinGezogenesInstrumentLiegenNachDemSpeichernDort) {
    oeffnen();
    const TLeuchte& sifa = element<TLeuchte>(FstFunktion::LMSifa);
    const TRundinstrument& tacho = element<TRundinstrument>(FstFunktion::Geschwindigkeit);
    const QPoint sifaVorher(sifa.Left, sifa.Top);
    const QPoint tachoVorher(tacho.Left, tacho.Top);
    ziehen(mitte(sifa), mitte(sifa) + QPoint(40, -24));
    ziehen(mitte(tacho), mitte(tacho) + QPoint(-32, 16));
    // The element moves by exactly the distance dragged, not by a multiple of the steps.
    EXPECT_EQ(QPoint(sifa.Left, sifa.Top), sifaVorher + QPoint(40, -24));
    EXPECT_EQ(QPoint(tacho.Left, tacho.Top), tachoVorher + QPoint(-32, 16));

    const TFuehrerstand neu = gespeichert();
    // The saved cab keeps the element order, so elements are paired by index.
    ASSERT_EQ(neu.Reihenfolge.size(), stand().Reihenfolge.size());
    for (std::size_t i = 0; i < neu.Reihenfolge.size(); ++i) {
        const TFuehrerstandElement& gelesen = *neu.Reihenfolge[i];
        const TFuehrerstandElement& gezeigt = *stand().Reihenfolge[i];
        EXPECT_FLOAT_EQ(gelesen.VerhLeft * 1024, gezeigt.Left) << i;
        EXPECT_FLOAT_EQ(gelesen.VerhTop * 1024, gezeigt.Top) << i;
        EXPECT_FLOAT_EQ(gelesen.VerhWidth * 1024, gezeigt.Width) << i;
        EXPECT_FLOAT_EQ(gelesen.VerhHeight * 1024, gezeigt.Height) << i;
    }
}

TEST_F(Bearbeitung, VerschiebenEndetAmRandDerFlaeche) {
    oeffnen();
    const TLeuchte& sifa = element<TLeuchte>(FstFunktion::LMSifa);
    // Targets far outside the panel on either side must stop the lamp flush with the panel edges.
    ziehen(mitte(sifa), {-500, -500});
    EXPECT_EQ(QPoint(sifa.Left, sifa.Top), QPoint(0, 0));
    ziehen(mitte(sifa), {3000, 3000});
    EXPECT_EQ(QPoint(sifa.Left + sifa.Width, sifa.Top + sifa.Height), QPoint(1024, 768));
}

TEST_F(Bearbeitung, EineGegriffeneKanteAendertDieGroesseBisZurMindestgroesse) {
    oeffnen();
    TRundinstrument& tacho = element<TRundinstrument>(FstFunktion::Geschwindigkeit);
    const int links = tacho.Left;
    const int oben = tacho.Top;
    const int breite = tacho.Width;
    const int hoehe = tacho.Height;
    const int y = tacho.Top + tacho.Height / 2;
    // Two pixels inside the right edge, dragged right: wider by the distance moved.
    ziehen({links + breite - 2, y}, {links + breite + 28, y});
    EXPECT_EQ(tacho.Width, breite + 30);
    EXPECT_EQ(tacho.Left, links);
    // The left edge dragged onto the right one: the gauge narrows but never vanishes.
    ziehen({links + 1, y}, {links + breite + 30, y}, 1);
    EXPECT_GE(tacho.Width, FuehrerstandBearbeitung::kMindestgroesse);
    EXPECT_LT(tacho.Width, 4 * FuehrerstandBearbeitung::kMindestgroesse);
    const int schmal = tacho.Width;
    // The bottom edge, raised.
    const int x = tacho.Left + tacho.Width / 2;
    // Grabbed 2 pixels inside the bottom edge and moved up 40 pixels, so the height shrinks by 40
    // while the top stays put.
    ziehen({x, oben + hoehe - 2}, {x, oben + hoehe - 42});
    EXPECT_EQ(tacho.Height, hoehe - 40);
    EXPECT_EQ(tacho.Top, oben);
    // After the release, the pointer still rests on the bottom edge, so the cursor stays the
    // vertical resize shape.
    EXPECT_EQ(anzeige.cursor().shape(), Qt::SizeVerCursor);

    const TFuehrerstand neu = gespeichert();
    // Finds the gauge's index in the live Instrumente and reads the entry at the same index from
    // the saved cab.
    const auto& gelesen =
        *neu.Instrumente[std::size_t(std::find_if(stand().Instrumente.begin(), stand().Instrumente.end(),
                                                  [&](const auto& r) { return r.get() == &tacho; }) -
                                     stand().Instrumente.begin())];
    EXPECT_FLOAT_EQ(gelesen.VerhWidth * 1024, float(schmal));
    EXPECT_FLOAT_EQ(gelesen.VerhHeight * 1024, float(hoehe - 40));
}

TEST_F(Bearbeitung, DerCursorZeigtWasEinDruckAnDieserStelleTaete) {
    oeffnen();
    const TLeuchte& sifa = element<TLeuchte>(FstFunktion::LMSifa);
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
        QTest::mouseMove(&anzeige, fall.stelle);
        EXPECT_EQ(anzeige.cursor().shape(), fall.form) << fall.stelle.x() << "," << fall.stelle.y();
    }
}

TEST_F(Bearbeitung, DasMenueSchaltetEntferntUndPasstAn) {
    oeffnen();
    TLeuchte& sifa = element<TLeuchte>(FstFunktion::LMSifa);
    // Bitmap mode with FMaxIndex 1 leaves switch positions 0 and 1: no step down from 0, one step
    // up, then none further.
    ASSERT_TRUE(sifa.BitmapModus());
    ASSERT_EQ(sifa.FMaxIndex, 1);
    EXPECT_FALSE(menue(mitte(sifa), "Herunterschalten"));
    EXPECT_TRUE(menue(mitte(sifa), "Hochschalten"));
    EXPECT_EQ(sifa.Schaltstellung(), 1);
    EXPECT_FALSE(menue(mitte(sifa), "Hochschalten"));
    EXPECT_EQ(sifa.Schaltstellung(), 1);

    // Fitted to its bitmap, the lamp takes the bitmap's pixel size.
    sifa.Width += 7;
    EXPECT_TRUE(menue(mitte(sifa), QStringLiteral("Meldergröße an Bitmapgröße anpassen")));
    const QSize bitmap(
        QImage(QString::fromStdString(
                   (programm.ordner().path() / "Fuehrerstaende/Demo/E99_LM_36_01.bmp").string()))
            .size());
    EXPECT_EQ(QSize(sifa.Width, sifa.Height), bitmap);

    // The first removal is declined and changes nothing; the second is confirmed, and both
    // questions are recorded.
    dialoge.answerNextQuestion(false);
    menue(mitte(sifa), "Melder entfernen");
    EXPECT_TRUE(sifa.Sichtbar());
    dialoge.answerNextQuestion(true);
    const QPoint stelle = mitte(sifa);
    menue(stelle, "Melder entfernen");
    EXPECT_FALSE(sifa.Sichtbar());
    // The hit test no longer finds the lamp at its former centre.
    EXPECT_NE(anzeige.bearbeitung()->ElementBei(stelle), &sifa);
    ASSERT_EQ(dialoge.questions().size(), 2u);
    EXPECT_EQ(dialoge.questions()[1], "Dieses Element unwiderruflich aus dem Führerstand entfernen?");

    // A removed element stays in the file, without an area.
    const TFuehrerstand neu = gespeichert();
    // The lamp count is unchanged on disk, and the removed lamp is saved with width 0.
    EXPECT_EQ(neu.Melder.size(), stand().Melder.size());
    const auto stelleImStand = std::find_if(stand().Melder.begin(), stand().Melder.end(),
                                            [&](const auto& m) { return m.get() == &sifa; }) -
                               stand().Melder.begin();
    EXPECT_EQ(neu.Melder[std::size_t(stelleImStand)]->VerhWidth, 0.0f);
}

TEST_F(Bearbeitung, DasMenueEinesInstrumentsOhneEigeneBitmapPasstNichtAn) {
    oeffnen();
    TRundinstrument& tacho = element<TRundinstrument>(FstFunktion::Geschwindigkeit);
    // Without a bitmap of its own, fitting to a bitmap is offered but disabled, while removal
    // still works.
    EXPECT_FALSE(tacho.FBitmapVorhanden);
    EXPECT_FALSE(menue(mitte(tacho), QStringLiteral("Instrumentengröße an Bitmapgröße anpassen")));
    dialoge.answerNextQuestion(true);
    EXPECT_TRUE(menue(mitte(tacho), "Instrument entfernen"));
    EXPECT_FALSE(tacho.Sichtbar());
}

TEST_F(Bearbeitung, EinNameAusserhalbDesProgrammordnersWirdNichtGeschrieben) {
    // A relative name that climbs out of the program folder with "..\\.." is refused with
    // DataError.
    EXPECT_THROW(FuehrerstandSpeichern(TFuehrerstand{}, "..\\..\\draussen.fst"), DataError);
}

TEST_F(Bearbeitung, DieUebernahmeEinesZugesBeendetDieBearbeitung) {
    oeffnen();
    // Releasing the display ends editing, and the panel lets mouse events pass through to what
    // lies beneath.
    anzeige.Freigeben();
    EXPECT_EQ(anzeige.bearbeitung(), nullptr);
    EXPECT_TRUE(anzeige.testAttribute(Qt::WA_TransparentForMouseEvents));
}

} // namespace
