/*
 * Tests the wait window that a route search reports to. The window's Ausfuehren runs a search
 * function while the window is shown, and the search calls Fortsetzen for each place it reaches.
 * Ausfuehren returns false when the user stops the search with the button or Escape, and refuses a
 * nested call while a search runs. A stopped search object can be run again and then builds its
 * whole tree.
 */
#include "editors/AnalysiereStrecke.h"

#include "support/StreckeBauer.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavo {
namespace {

using testing::StreckeBauer;

// A and then B on two tracks, both leading on to C.
struct Strecke {
    Strecke() {
        // Every signal gets the same one-entry destination list.
        const std::vector<THSigFahrziel> halt{{"", "", 0}};
        bauer.gerade(100).gerade(100).hauptsignal("A", "1", halt).gerade(100);
        bauer.gerade(100).hauptsignal("B", "1", halt).gerade(100).hauptsignal("C", "1", halt);
        bauer.bei(3).gerade(100, 0.3).hauptsignal("B", "2", halt).verbinden(6, 5);
        bauer.verknuepfen();
        // The tree is searched towards station C, which both tracks reach.
        vorgabe.Zielbahnhof = "C";
        vorgabe.Tiefe = 10;
    }
    StreckeBauer bauer;
    TBaumvorgabe vorgabe;
};

// What the window shows each time the search reports to it.
struct Beobachter : TSuchanzeige {
    explicit Beobachter(TFormAnalysiereStrecke& fenster) : fenster(fenster) {}
    // The window handles the report first, so the recorded visibility and label text are what it
    // shows after that report; its answer is passed back so that a stop from the window still ends
    // the search.
    bool Fortsetzen(std::string_view ort) override {
        const bool weiter = fenster.Fortsetzen(ort);
        sichtbar.push_back(fenster.isVisible());
        texte.push_back(fenster.LabelBfAkt->text().toStdString());
        return weiter;
    }
    TFormAnalysiereStrecke& fenster;
    std::vector<bool> sichtbar;
    std::vector<std::string> texte;
};

bool enthaelt(const std::vector<std::string>& liste, const std::string& text) {
    return std::find(liste.begin(), liste.end(), text) != liste.end();
}

TEST(AnalysiereStreckeTest, SichtbarWaehrendDerSucheMitDemOrt) {
    Strecke strecke;
    TFormAnalysiereStrecke fenster;
    Beobachter beobachter(fenster);
    // The search reports to the observer, not the window, so every report is recorded before the
    // window sees it.
    TStreckensuche suche(strecke.bauer.strecke(), {}, &beobachter);
    std::unique_ptr<TBaumknoten> baum;
    // True means the search ran to its end without a stop.
    EXPECT_TRUE(
        fenster.Ausfuehren([&] { baum = suche.BahnhofsbaumAufbauen(strecke.bauer[1], strecke.vorgabe); }));
    ASSERT_NE(baum, nullptr);
    ASSERT_FALSE(beobachter.sichtbar.empty());
    EXPECT_TRUE(
        std::all_of(beobachter.sichtbar.begin(), beobachter.sichtbar.end(), [](bool b) { return b; }));
    // The label names the place as station and track, and the search has to have reached the
    // branch track of B.
    EXPECT_TRUE(enthaelt(beobachter.texte, "B, Gleis 2"));
    // Once Ausfuehren returns, the window is hidden and idle, and the place reports have not
    // overwritten its heading.
    EXPECT_FALSE(fenster.isVisible());
    EXPECT_FALSE(fenster.Laeuft());
    EXPECT_EQ(fenster.Label1->text(), "Strecke wird analysiert - bitte warten");
}

// Asked to run a search while one runs, it refuses and leaves the running one alone.
TEST(AnalysiereStreckeTest, KeineZweiteSucheWaehrendEinerLaeuft) {
    Strecke strecke;
    TFormAnalysiereStrecke fenster;
    TStreckensuche suche(strecke.bauer.strecke(), {}, &fenster);
    bool zweiteGelaufen = false, zweiteAngenommen = true;
    std::unique_ptr<TBaumknoten> baum;
    fenster.Ausfuehren([&] {
        // Called from inside the running function, so the window is busy at this point.
        zweiteAngenommen = fenster.Ausfuehren([&] { zweiteGelaufen = true; });
        baum = suche.BahnhofsbaumAufbauen(strecke.bauer[1], strecke.vorgabe);
    });
    EXPECT_FALSE(zweiteAngenommen);
    EXPECT_FALSE(zweiteGelaufen);
    EXPECT_NE(baum, nullptr);
}

TEST(AnalysiereStreckeTest, AbgebrocheneSucheUndNeuerVersuch) {
    // Each round stops the search one way: a click on the button, then the Escape key.
    for (const bool perTaste : {false, true}) {
        Strecke strecke;
        TFormAnalysiereStrecke fenster;
        TStreckensuche suche(strecke.bauer.strecke(), {}, &fenster);
        // The user's stop arrives while the search lets the window handle its input.
        QTimer::singleShot(0, &fenster, [&] {
            if (perTaste)
                QTest::keyClick(&fenster, Qt::Key_Escape);
            else
                QTest::mouseClick(fenster.ButtonAbbrechen, Qt::LeftButton);
        });
        std::unique_ptr<TBaumknoten> baum;
        EXPECT_FALSE(fenster.Ausfuehren([&] {
            baum = suche.BahnhofsbaumAufbauen(strecke.bauer[1], strecke.vorgabe);
        })) << perTaste;
        EXPECT_EQ(baum, nullptr) << perTaste;
        EXPECT_TRUE(suche.Abgebrochen()) << perTaste;

        // The same search object again: the earlier stop does not carry over into this run.
        EXPECT_TRUE(fenster.Ausfuehren([&] {
            baum = suche.BahnhofsbaumAufbauen(strecke.bauer[1], strecke.vorgabe);
        })) << perTaste;
        ASSERT_NE(baum, nullptr) << perTaste;
        EXPECT_FALSE(baum->Kinder.empty()) << perTaste;
    }
}

} // namespace
} // namespace tavo
