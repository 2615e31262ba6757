// The assistant window on the demo installation's pages: jumps to anchors, its history of positions with
// "Zurück" and "Vor" clicked as a user clicks them, and the two languages.

#include "driving/tutorial/Assistent.h"
#include "model/common/Programmordner.h"
#include "support/QtWarten.h"

#include <QFile>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QToolButton>
#include <gtest/gtest.h>
#include <optional>

namespace tavo {
namespace {

// Every passage the triggers jump to.
const char* const kAnker[] = {"Einleitung",
                              "VorsignalBahnhof1",
                              "HaltBahnhof1",
                              "VorsignalBahnhof2",
                              "VSigWiederholerBahnhof2",
                              "ESigBahnhof2",
                              "PlanhaltBahnhof2",
                              "VorsignalBahnhof3",
                              "ESigBahnhof3",
                              "PlanhaltBahnhof3",
                              "Lf6_90",
                              "VorsignalBahnhof4",
                              "ESigBahnhof4",
                              "VSigWiederholerBahnhof4",
                              "ASigBahnhof4",
                              "VorsignalBahnhof5",
                              "VSigWiederholerBahnhof5",
                              "ESigBahnhof5",
                              "AVSigBahnhof5",
                              "PlanhaltBahnhof5",
                              "PZB500HzLeuchte",
                              "Sifa-Lampe",
                              "Sifa-Hupe",
                              "Schleudern",
                              "KeinAbfahrauftrag",
                              "NotbremsePlanhaltimBahnhof2",
                              "NotbremsePlanhaltimBahnhof3",
                              "Sifa-Zwangsbremsung",
                              "PZB-Zwangsbremsung2000Hz",
                              "PZB-Zwangsbremsung500Hz",
                              "PZB-Zwangsbremsung1000Hz",
                              "PZB-Wachsam"};

// The window is sized and shown before any test runs, and the constructor waits until it is
// visible, because scroll values and `cursorRect` positions come from the laid-out viewer.
class AssistentTest : public ::testing::Test {
protected:
    AssistentTest() {
        fenster.resize(305, 500);
        fenster.show();
        EXPECT_TRUE(testing::warteBisSichtbar(fenster));
    }

    // The vertical scroll value, in the same units the window keeps in `Verlauf`, so history
    // entries can be compared with it directly.
    int position() const { return fenster.htmlLite1->verticalScrollBar()->value(); }
    bool zurueckFrei() const { return fenster.BitBtnZurueck->isEnabled(); }
    bool vorFrei() const { return fenster.BitBtnVor->isEnabled(); }

    // Where the passage `anker` begins in the viewer: the top of its first line, in the viewport's pixels.
    std::optional<int> ankerImBild(const char* anker) const {
        QTextDocument* seite = fenster.htmlLite1->document();
        const QString name = QString::fromLatin1(anker);
        // An anchor name can sit on the block's own character format or on a fragment inside the
        // block, so both are searched and the first block that has it wins.
        for (QTextBlock block = seite->begin(); block.isValid(); block = block.next()) {
            std::optional<int> stelle;
            if (block.charFormat().anchorNames().contains(name))
                stelle = block.position();
            // The `!stelle` condition stops the fragment loop as soon as the block itself or an
            // earlier fragment has matched.
            for (auto teil = block.begin(); !stelle && !teil.atEnd(); ++teil)
                if (teil.fragment().charFormat().anchorNames().contains(name))
                    stelle = teil.fragment().position();
            if (stelle) {
                QTextCursor cursor(seite);
                cursor.setPosition(*stelle);
                // `cursorRect` is in viewport coordinates, so 0 means the passage starts at the
                // top edge of the view; adding `position()` turns this into a place on the whole
                // page.
                return fenster.htmlLite1->cursorRect(cursor).top();
            }
        }
        // An anchor missing from the page gives no value, and the test asserts on that.
        return std::nullopt;
    }

    // Built from the demo installation's folder; as a member it exists before the constructor body
    // resizes and shows it.
    TFormAssistent fenster{Programmordner(TAVO_DEMO_PROGRAMM)};
};

// Each passage is on the page, after the one before it, and a jump shows it at the top of the view; near the
// page's end, where the view cannot scroll that far, the view stands at the end with the passage in it. What
// lies where depends on the fonts the machine has; this does not.
TEST_F(AssistentTest, JedeSeiteHaeltJedenAnkerAnEigenerStelle) {
    // `SpeedButton2` is clicked second, so the loop ends on `Assistant.htm`; clicking
    // `SpeedButton1` afterwards returns to `Assistent.htm`, as the last two checks show.
    for (QToolButton* sprache : {fenster.SpeedButton1, fenster.SpeedButton2}) {
        QTest::mouseClick(sprache, Qt::LeftButton);
        SCOPED_TRACE(fenster.htmlLite1->source().fileName().toStdString());
        const QScrollBar& leiste = *fenster.htmlLite1->verticalScrollBar();
        // Starts at -1 so that a first passage at page position 0 still passes the
        // strictly-greater check.
        int vorherAufDerSeite = -1;
        for (const char* anker : kAnker) {
            SCOPED_TRACE(anker);
            fenster.AnkerAnspringen(anker);
            const std::optional<int> oben = ankerImBild(anker);
            ASSERT_TRUE(oben.has_value()) << "the page lacks the passage";
            // While the scroll bar is below its maximum the view could scroll far enough, so the
            // passage must be at the top within one pixel. Otherwise the view stands at the end
            // and the passage only has to lie within the viewport.
            if (leiste.value() < leiste.maximum())
                EXPECT_NEAR(*oben, 0, 1);
            else
                EXPECT_TRUE(*oben >= -1 && *oben < fenster.htmlLite1->viewport()->height()) << *oben;
            // Page positions must strictly increase in `kAnker` order, so the table's order has to
            // match the order of the passages on both pages.
            EXPECT_GT(*oben + position(), vorherAufDerSeite);
            vorherAufDerSeite = *oben + position();
        }
    }
    EXPECT_EQ(fenster.htmlLite1->source().fileName(), QStringLiteral("Assistant.htm"));
    QTest::mouseClick(fenster.SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(fenster.htmlLite1->source().fileName(), QStringLiteral("Assistent.htm"));
}

TEST_F(AssistentTest, ZurueckUndVorGehenDieAngesprungenenStellenDurch) {
    // Before any jump there is nothing to go back or forward to.
    EXPECT_FALSE(zurueckFrei());
    EXPECT_FALSE(vorFrei());
    fenster.AnkerAnspringen("Einleitung");
    const int einleitung = position();
    // The first jump stores two entries, where the view stood (0) and where it jumped to, and the
    // index points at the last one.
    ASSERT_EQ(fenster.Verlauf, (std::vector<int>{0, einleitung}));
    EXPECT_EQ(fenster.VerlaufIndex, 1);
    // "Zurück" right after the first jump: the page's start.
    QTest::mouseClick(fenster.BitBtnZurueck, Qt::LeftButton);
    EXPECT_EQ(position(), 0);
    EXPECT_EQ(fenster.VerlaufIndex, 0);
    EXPECT_FALSE(zurueckFrei());
    EXPECT_TRUE(vorFrei());
    fenster.AnkerAnspringen("VorsignalBahnhof2");
    const int bergheim = position();
    fenster.AnkerAnspringen("PlanhaltBahnhof2");
    const int bogen = position();
    // A jump made after stepping back does not drop the later entries: it appends the current
    // place (0) and the target, giving {0, einleitung, 0, bergheim, bogen} with the index at 4.
    EXPECT_EQ(fenster.Verlauf, (std::vector<int>{0, einleitung, 0, bergheim, bogen}));
    EXPECT_TRUE(zurueckFrei());
    EXPECT_FALSE(vorFrei());

    // The index walks 4→3 (bergheim), then 3→2 (the stored 0). Two "Vor" clicks go 2→3→4 (bogen),
    // and "Vor" is disabled at the last entry.
    QTest::mouseClick(fenster.BitBtnZurueck, Qt::LeftButton);
    EXPECT_EQ(position(), bergheim);
    EXPECT_TRUE(vorFrei());
    QTest::mouseClick(fenster.BitBtnZurueck, Qt::LeftButton);
    EXPECT_EQ(position(), 0);
    QTest::mouseClick(fenster.BitBtnVor, Qt::LeftButton);
    QTest::mouseClick(fenster.BitBtnVor, Qt::LeftButton);
    EXPECT_EQ(position(), bogen);
    EXPECT_FALSE(vorFrei());
}

TEST_F(AssistentTest, SchritteZurueckUnterDenAnfangScrollenNichtsBisZumNaechstenSprung) {
    fenster.AnkerAnspringen("VorsignalBahnhof1");
    const int vorsignal = position();
    // The frame steps back once per event that ends, also more often than there are entries.
    for (int i = 0; i < 3; ++i)
        fenster.BitBtnZurueckClick();
    EXPECT_EQ(fenster.VerlaufIndex, -2);
    EXPECT_EQ(position(), 0);
    // With the index below 0, a further step back leaves a hand-set scroll position as it is.
    fenster.htmlLite1->verticalScrollBar()->setValue(vorsignal);
    fenster.BitBtnZurueckClick();
    EXPECT_EQ(position(), vorsignal);

    // A new jump puts the index back on the last entry, whose value is where the view now stands.
    fenster.AnkerAnspringen("Schleudern");
    EXPECT_EQ(fenster.VerlaufIndex, int(fenster.Verlauf.size()) - 1);
    EXPECT_EQ(fenster.Verlauf.back(), position());
    EXPECT_TRUE(zurueckFrei());
}

TEST_F(AssistentTest, EinLinkAufDerSeiteMerktSichDieStelleVorUndNachDemSprung) {
    // A link at the top points to an anchor that has 200 lines above it and 200 below it, so
    // following it must scroll.
    fenster.htmlLite1->setHtml(
        QStringLiteral("<p><a href=\"#unten\">unten</a></p>") + QStringLiteral("<p>Zeile</p>").repeated(200) +
        QStringLiteral("<p><a name=\"unten\"></a>Ende</p>") + QStringLiteral("<p>Zeile</p>").repeated(200));
    // Scroll range and cursor rectangles exist only once the long page is laid out, so the test
    // waits for a non-zero maximum.
    ASSERT_TRUE(testing::warteMitEreignissen(
        [&] { return fenster.htmlLite1->verticalScrollBar()->maximum() > 0; }, "the long page laid out"));
    // The first match for "unten" is the link text in the first paragraph, since the anchor's
    // paragraph reads "Ende".
    QTextCursor aufLink = fenster.htmlLite1->document()->find(QStringLiteral("unten"));
    // Setting the position drops the selection and places the cursor two characters into the link
    // text, so the centre of its rectangle lies over the link.
    aufLink.setPosition(aufLink.selectionStart() + 2);
    const QPoint link = fenster.htmlLite1->cursorRect(aufLink).center();
    // Checks that the computed point really hits the link before the click relies on it.
    ASSERT_EQ(fenster.htmlLite1->anchorAt(link), QStringLiteral("#unten"));
    QTest::mouseClick(fenster.htmlLite1->viewport(), Qt::LeftButton, {}, link);
    // Following a link adds entries asynchronously, so the test waits until there are two: the
    // page start and the place after the jump.
    ASSERT_TRUE(
        testing::warteMitEreignissen([&] { return fenster.Verlauf.size() == 2u; }, "the jump remembered"));
    EXPECT_EQ(fenster.Verlauf.front(), 0);
    EXPECT_GT(position(), 0);
    EXPECT_EQ(fenster.Verlauf.back(), position());
    QTest::mouseClick(fenster.BitBtnZurueck, Qt::LeftButton);
    EXPECT_EQ(position(), 0);
}

} // namespace
} // namespace tavo
