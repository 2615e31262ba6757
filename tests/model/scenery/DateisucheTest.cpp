/*
 * Tests the search for a missing file below a start folder and the dialog flow built on it.
 * DateiSuchen walks the tree depth first, compares names without regard to case, and reports each
 * entry to a SuchBeobachter, which can stop the walk. DateiSucheStarten adds the result messages,
 * which RecordingDialogs captures. DateiSuche drives a DateiSuchenFenster, here a script of
 * answers, and keeps the skip-all and automatic modes across calls. The fixture lays out a small
 * tree in a temporary folder that every test searches.
 */
#include "model/scenery/Dateisuche.h"

#include "support/RecordingDialogs.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace tavo {
namespace {

namespace fs = std::filesystem;
using Antwort = DateiSuchenFenster::Antwort;

const std::string kNichtGefunden =
    "Die Datei wurde in dem angegebenen Verzeichnis und allen Unterverzeichnissen nicht gefunden.";
const std::string kGefunden = "Es wurde eine gleichnamige Datei gefunden. Diese können Sie statt der "
                              "ursprünglich vorgesehenen verwenden.";

// Stops the walk once the count of entries seen reaches the limit. With 2, the first entry returns
// true (1 < 2) and the second returns false, so exactly two entries are seen. SIZE_MAX never stops
// the walk.
class ZaehlenderBeobachter : public SuchBeobachter {
public:
    explicit ZaehlenderBeobachter(std::size_t abbrechenNach = SIZE_MAX) : abbrechenNach_(abbrechenNach) {}
    bool eintragGeprueft(const fs::path& eintrag) override {
        gesehen.push_back(eintrag);
        return gesehen.size() < abbrechenNach_;
    }
    std::vector<fs::path> gesehen;

private:
    std::size_t abbrechenNach_;
};

class DateiSuchenTest : public ::testing::Test {
protected:
    // Four files in two branches; one name differs only in case, and one starts with a non-ASCII
    // letter.
    DateiSuchenTest() {
        ordner.write("Strecken/Nord/readme.txt", "");
        ordner.write("Strecken/Nord/Objekte/Haus.ls", "");
        ordner.write("Signale/Alt/SIGNAL.LS", "");
        ordner.write("Signale/Neu/Ärger.ls", "");
    }
    testing::TemporaryFolder ordner;
    testing::RecordingDialogs dialogs;
};

// Case is ignored for the umlaut too: "äRGER.LS" finds "Ärger.ls".
TEST_F(DateiSuchenTest, FindsAFileAnywhereBelowTheStartWithoutRegardToCase) {
    struct Fall {
        const char* ziel;
        const char* gefunden;
    };
    const Fall faelle[] = {
        {"Haus.ls", "Strecken/Nord/Objekte/Haus.ls"},
        {"Signal.ls", "Signale/Alt/SIGNAL.LS"},
        {"äRGER.LS", "Signale/Neu/Ärger.ls"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.ziel);
        const SuchErgebnis ergebnis = DateiSuchen(ordner.path(), fall.ziel, nullptr);
        EXPECT_EQ(ergebnis.art, SuchErgebnis::Art::Gefunden);
        EXPECT_EQ(ergebnis.datei, ordner.path() / fall.gefunden);
    }
}

TEST_F(DateiSuchenTest, AFolderOfTheSameNameIsNoMatch) {
    fs::create_directories(ordner.path() / "Haus.ls" / "leer");

    const SuchErgebnis ergebnis = DateiSuchen(ordner.path(), "haus.ls", nullptr);

    EXPECT_EQ(ergebnis.datei, ordner.path() / "Strecken/Nord/Objekte/Haus.ls");
}

// Below Strecken there are exactly four entries. Their order within a folder is not fixed, so only
// the first entry and the entry that follows Objekte are checked.
TEST_F(DateiSuchenTest, TheWalkGoesDepthFirstAndShowsEveryEntry) {
    ZaehlenderBeobachter beobachter;

    const SuchErgebnis ergebnis = DateiSuchen(ordner.path() / "Strecken", "Fehlt.ls", &beobachter);

    EXPECT_EQ(ergebnis.art, SuchErgebnis::Art::NichtGefunden);
    ASSERT_EQ(beobachter.gesehen.size(), 4u); // Nord, readme.txt, Objekte, Haus.ls
    EXPECT_EQ(beobachter.gesehen[0], ordner.path() / "Strecken/Nord");
    // Haus.ls is looked at right after its folder, before the walk goes on in Nord.
    const auto objekte = std::find(beobachter.gesehen.begin(), beobachter.gesehen.end(),
                                   ordner.path() / "Strecken/Nord/Objekte");
    ASSERT_NE(objekte, beobachter.gesehen.end());
    EXPECT_EQ(*(objekte + 1), ordner.path() / "Strecken/Nord/Objekte/Haus.ls");
}

// Both links are seen but not entered: 4 real entries plus 2 links make 6. SIGNAL.LS, reachable
// only through a link, is not found.
TEST_F(DateiSuchenTest, SymbolicLinksAreNotEnteredSoALinkLoopEnds) {
    fs::create_directory_symlink(ordner.path(), ordner.path() / "Strecken/Nord/Schleife");
    fs::create_directory_symlink(ordner.path() / "Signale", ordner.path() / "Strecken/Abkuerzung");
    ZaehlenderBeobachter beobachter;

    const SuchErgebnis ergebnis = DateiSuchen(ordner.path() / "Strecken", "SIGNAL.LS", &beobachter);

    EXPECT_EQ(ergebnis.art, SuchErgebnis::Art::NichtGefunden);
    EXPECT_EQ(beobachter.gesehen.size(), 6u);
}

// A cancelled search in manual mode shows no message.
TEST_F(DateiSuchenTest, TheObserverCanCancelTheWalk) {
    ZaehlenderBeobachter beobachter(2);

    const SuchErgebnis ergebnis = DateiSucheStarten(ordner.path(), "Fehlt.ls", &beobachter, false);

    EXPECT_EQ(ergebnis.art, SuchErgebnis::Art::Abgebrochen);
    EXPECT_EQ(beobachter.gesehen.size(), 2u);
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(DateiSuchenTest, AStartFolderThatDoesNotExistFindsNothing) {
    const SuchErgebnis ergebnis = DateiSuchen(ordner.path() / "Nirgends", "Haus.ls", nullptr);

    EXPECT_EQ(ergebnis.art, SuchErgebnis::Art::NichtGefunden);
}

// A hit is announced only in manual mode, while a miss is reported as an error in both modes.
TEST_F(DateiSuchenTest, TheSearchTellsWhatItFoundExceptInAutomaticMode) {
    struct Fall {
        const char* was;
        const char* ziel;
        bool automatisch;
        std::vector<std::string> meldungen;
        MessageIcon icon;
    };
    const Fall faelle[] = {
        {"found", "Haus.ls", false, {kGefunden}, MessageIcon::Information},
        {"found automatically", "Haus.ls", true, {}, MessageIcon::None},
        {"not found", "Fehlt.ls", false, {kNichtGefunden}, MessageIcon::Error},
        {"not found automatically", "Fehlt.ls", true, {kNichtGefunden}, MessageIcon::Error},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        testing::RecordingDialogs meldungen;

        DateiSucheStarten(ordner.path(), fall.ziel, nullptr, fall.automatisch);

        std::vector<std::string> texte;
        for (const auto& meldung : meldungen.messages()) {
            texte.push_back(meldung.text);
            EXPECT_EQ(meldung.title, "Tavo");
            EXPECT_EQ(meldung.icon, fall.icon);
        }
        EXPECT_EQ(texte, fall.meldungen);
    }
}

// The dialog as a script of answers.
class GeskriptetesFenster : public DateiSuchenFenster {
public:
    // Records each name shown and returns the next scripted answer. An unscripted call fails the
    // test and returns a default answer.
    Antwort zeigen(const std::string& fehlenderName) override {
        gezeigt.push_back(fehlenderName);
        if (antworten.empty()) {
            ADD_FAILURE() << "unscripted dialog for " << fehlenderName;
            return {};
        }
        Antwort antwort = antworten.front();
        antworten.pop_front();
        return antwort;
    }
    // Hands the counting observer to the automatic search, so a test can see that a walk took
    // place.
    SuchBeobachter* automatischeSuche() override { return &beobachter; }

    std::deque<Antwort> antworten;
    std::vector<std::string> gezeigt;
    ZaehlenderBeobachter beobachter;
};

class DateiSucheAblaufTest : public DateiSuchenTest {
protected:
    GeskriptetesFenster fenster;
    // Members are built in declaration order, so fenster exists before suche receives it.
    DateiSuche suche{fenster};
};

// The result codes run 0 to 3 for skip, remove, load unchanged and load and adopt. Only the two
// load answers replace the name with the chosen path.
TEST_F(DateiSucheAblaufTest, TheLastAnswerDecidesTheResult) {
    const fs::path haus = ordner.path() / "Strecken/Nord/Objekte/Haus.ls";
    struct Fall {
        const char* was;
        Antwort antwort;
        int ergebnis;
        std::string name;
    };
    const Fall faelle[] = {
        {"skip", {Antwort::Art::Ueberspringen, {}, {}}, 0, "Objekte\\Haus.ls"},
        {"remove the reference", {Antwort::Art::Entfernen, {}, {}}, 1, "Objekte\\Haus.ls"},
        {"load, keep the reference", {Antwort::Art::LadenOhneAendern, haus, {}}, 2, haus.string()},
        {"load and adopt", {Antwort::Art::LadenUndUebernehmen, haus, {}}, 3, haus.string()},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        fenster.antworten.push_back(fall.antwort);
        std::string name = "Objekte\\Haus.ls";

        EXPECT_EQ(suche.DateiSuchenDialog(name), fall.ergebnis);

        EXPECT_EQ(name, fall.name);
        EXPECT_EQ(fenster.gezeigt.back(), "Objekte\\Haus.ls");
    }
    EXPECT_FALSE(suche.automatisch());
    EXPECT_FALSE(suche.alleUeberspringen());
}

// The second call returns 0 without showing the dialog.
TEST_F(DateiSucheAblaufTest, AfterSkipAllNoFurtherFileIsAskedFor) {
    fenster.antworten.push_back({Antwort::Art::AlleUeberspringen, {}, {}});
    std::string erste = "A.ls";
    std::string zweite = "B.ls";

    EXPECT_EQ(suche.DateiSuchenDialog(erste), 0);
    EXPECT_EQ(suche.DateiSuchenDialog(zweite), 0);

    EXPECT_EQ(fenster.gezeigt, std::vector<std::string>{"A.ls"});
    EXPECT_TRUE(suche.alleUeberspringen());
}

// The folder part of a name does not have to match where the file lies: "Signale\Signal.ls" is
// found in Signale/Alt. Both names are resolved from the one answer, with no success message.
TEST_F(DateiSucheAblaufTest, TheAutomaticSearchAdoptsWhatItFindsAndAsksNoMore) {
    fenster.antworten.push_back({Antwort::Art::AlleSuchen, {}, ordner.path() / "Signale"});
    std::string signal = "Signale\\Signal.ls";
    std::string aerger = "Signale\\Ärger.ls";

    EXPECT_EQ(suche.DateiSuchenDialog(signal), 3);
    EXPECT_EQ(suche.DateiSuchenDialog(aerger), 3);

    EXPECT_EQ(signal, (ordner.path() / "Signale/Alt/SIGNAL.LS").string());
    EXPECT_EQ(aerger, (ordner.path() / "Signale/Neu/Ärger.ls").string());
    EXPECT_EQ(fenster.gezeigt.size(), 1u);
    EXPECT_TRUE(suche.automatisch());
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_FALSE(fenster.beobachter.gesehen.empty());
}

// Haus.ls does not lie below Signale, so the automatic search reports the miss, leaves automatic
// mode and shows the dialog again, where removing gives 1.
TEST_F(DateiSucheAblaufTest, AFailedAutomaticSearchSaysSoEndsTheAutomaticModeAndAsksAgain) {
    fenster.antworten.push_back({Antwort::Art::AlleSuchen, {}, ordner.path() / "Signale"});
    std::string signal = "Signal.ls";
    ASSERT_EQ(suche.DateiSuchenDialog(signal), 3);
    fenster.antworten.push_back({Antwort::Art::Entfernen, {}, {}});
    std::string haus = "Haus.ls";

    EXPECT_EQ(suche.DateiSuchenDialog(haus), 1);

    EXPECT_EQ(fenster.gezeigt, (std::vector<std::string>{"Signal.ls", "Haus.ls"}));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, kNichtGefunden);
    EXPECT_FALSE(suche.automatisch());
}

// The first automatic search, from Signale, misses Haus.ls, so the dialog is shown again. The
// second answer searches Strecken, finds the file and keeps automatic mode on.
TEST_F(DateiSucheAblaufTest, ASecondAutomaticSearchFromAnotherFolderMayFollowAFailedOne) {
    fenster.antworten.push_back({Antwort::Art::AlleSuchen, {}, ordner.path() / "Signale"});
    fenster.antworten.push_back({Antwort::Art::AlleSuchen, {}, ordner.path() / "Strecken"});
    std::string haus = "Objekte\\Haus.ls";

    EXPECT_EQ(suche.DateiSuchenDialog(haus), 3);

    EXPECT_EQ(haus, (ordner.path() / "Strecken/Nord/Objekte/Haus.ls").string());
    EXPECT_EQ(fenster.gezeigt.size(), 2u);
    EXPECT_TRUE(suche.automatisch());
}

} // namespace
} // namespace tavo
