/*
 * Tests how TLSListe::Laden reads a landscape file from the temporary program folder into a flat
 * list of polygons, lights and placeholders, along with its version and any includes it only
 * records. Each test writes files through the fixture's schreiben, loads one of them, and checks
 * Elemente, Verknuepfungen or the DataError thrown. Included files are expected to be turned,
 * moved and listed before the including file's own elements. Missing names go to the fixture's
 * scripted policy, whose answers a test sets before the load. The fixture's progress recorder
 * collects the maxima, labels and steps the load reports.
 */
#include "model/scenery/Landschaft.h"

#include "model/scenery/LandschaftsZustand.h"
#include "platform/DataError.h"
#include "support/LandschaftsDateiBauer.h"
#include "support/TemporaererProgrammordner.h"

#include <gtest/gtest.h>

#include <numbers>

namespace tavo {
namespace {

using testing::LandschaftsDateiBauer;

// A quarter turn in radians, the angle every turn in these files uses.
constexpr float halbePi = std::numbers::pi_v<float> / 2;

// Traces both vectors so that a failing axis shows the whole pair; 1e-4 absorbs float error from
// the turns.
void erwarteNahe(const TVektor& ist, const TVektor& soll) {
    SCOPED_TRACE(::testing::Message() << "ist (" << ist.x << ", " << ist.y << ", " << ist.z << "), soll ("
                                      << soll.x << ", " << soll.y << ", " << soll.z << ")");
    EXPECT_NEAR(ist.x, soll.x, 1e-4);
    EXPECT_NEAR(ist.y, soll.y, 1e-4);
    EXPECT_NEAR(ist.z, soll.z, 1e-4);
}

// Each test gets a fresh program folder, policy, progress recorder and empty list.
class LandschaftTest : public ::testing::Test {
protected:
    // The name is relative to the program folder, which is the folder Laden is given.
    void schreiben(const std::string& name, const LandschaftsDateiBauer& datei) {
        ordner.write(name, datei.text());
    }

    testing::TemporaererProgrammordner ordner;
    testing::ScriptedMissingFilePolicy policy;
    testing::RecordingProgress progress;
    // Tests that need a second, independent load create their own TLSListe.
    TLSListe liste;
};

// The arguments after the points come back as Farbe, Farbe2, Blinkperiode and Typ. A triangle
// running counter-clockwise in the xy plane gets the normal +z.
TEST_F(LandschaftTest, ATriangleIsReadWithItsColoursBlinkPeriodTypeAndNormal) {
    schreiben("Dreieck.ls",
              LandschaftsDateiBauer().polygon({{0, 0, 0}, {2, 0, 0}, {0, 3, 0}}, 255, 65280, 0.5, 7));

    // Laden returns the name it loaded under; for a file that exists, that is the name it was
    // given.
    EXPECT_EQ(liste.Laden(ordner.programm, "Dreieck.ls"), "Dreieck.ls");

    EXPECT_EQ(liste.Version, "2.3");
    ASSERT_EQ(liste.Elemente.size(), 1u);
    const TLSElement& dreieck = liste.Elemente[0];
    EXPECT_EQ(dreieck.Punktzahl, 3);
    ASSERT_EQ(dreieck.Punkte.size(), 3u);
    erwarteNahe(dreieck.Punkte[1], {2, 0, 0});
    erwarteNahe(dreieck.Punkte[2], {0, 3, 0});
    EXPECT_EQ(dreieck.Farbe, 255);
    EXPECT_EQ(dreieck.Farbe2, 65280);
    EXPECT_FLOAT_EQ(dreieck.Blinkperiode, 0.5f);
    EXPECT_EQ(dreieck.Typ, 7);
    EXPECT_FALSE(dreieck.Licht);
    erwarteNahe(dreieck.Normale, {0, 0, 1});
}

TEST_F(LandschaftTest, TheNormalFacesTheSideThePolygonRunsCounterClockwiseAround) {
    struct Fall {
        const char* was;
        std::vector<TVektor> punkte;
        TVektor normale;
    };
    // Clockwise from above flips the normal to -z, and fewer than three vertices leave it zero.
    // The concave case shows that the normal follows the winding of the whole outline, not of the
    // first three corners.
    const Fall faelle[] = {
        {"quad counter-clockwise from above", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {0, 0, 1}},
        {"quad clockwise from above", {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, {0, 0, -1}},
        {"two vertices have none", {{0, 0, 0}, {1, 0, 0}}, {0, 0, 0}},
        // An arrow head pointing along +x, counter-clockwise from above, starting at a barb: its first
        // three corners span the notch and run clockwise.
        {"concave, first corners clockwise", {{-1, 1, 0}, {0, 0, 0}, {-1, -1, 0}, {2, 0, 0}}, {0, 0, 1}},
        {"upright wall facing -x", {{0, 0, 0}, {0, -1, 0}, {0, -1, 1}, {0, 0, 1}}, {-1, 0, 0}},
    };
    // All cases go into one file in order, so Elemente[i] belongs to faelle[i].
    LandschaftsDateiBauer datei;
    for (const Fall& fall : faelle)
        datei.polygon(fall.punkte);
    schreiben("Normalen.ls", datei);

    liste.Laden(ordner.programm, "Normalen.ls");

    ASSERT_EQ(liste.Elemente.size(), std::size(faelle));
    for (std::size_t i = 0; i < std::size(faelle); ++i) {
        SCOPED_TRACE(faelle[i].was);
        erwarteNahe(liste.Elemente[i].Normale, faelle[i].normale);
    }
}

// One light each with the spot and the point flag, and a placeholder between them, checks that
// each element keeps its place in the file.
TEST_F(LandschaftTest, LightsAndPlaceholdersAreReadInFileOrder) {
    schreiben("Lichter.ls", LandschaftsDateiBauer()
                                .licht(65535, 50, {1, 2, 3}, {0.1f, 0.2f, 0.3f}, false, 0.4, 0.6)
                                .platzhalter()
                                .licht(255, 20, {0, 0, 5}, {}, true));

    liste.Laden(ordner.programm, "Lichter.ls");

    ASSERT_EQ(liste.Elemente.size(), 3u);
    const TLSElement& spot = liste.Elemente[0];
    // A light carries no points. Its colour is in Farbe, and the rest of it is in Licht.
    EXPECT_EQ(spot.Punktzahl, 0);
    ASSERT_TRUE(spot.Licht);
    EXPECT_EQ(spot.Farbe, 65535);
    EXPECT_FLOAT_EQ(spot.Licht->Reichweite, 50);
    erwarteNahe(spot.Licht->Position, {1, 2, 3});
    erwarteNahe(spot.Licht->Drehung, {0.1f, 0.2f, 0.3f});
    EXPECT_EQ(spot.Licht->Punktlicht, 0);
    EXPECT_FLOAT_EQ(spot.Licht->Kernschatten, 0.4f);
    EXPECT_FLOAT_EQ(spot.Licht->Halbschatten, 0.6f);

    // A placeholder reads as Punktzahl 1, yet it stores no point and no light.
    EXPECT_EQ(liste.Elemente[1].Punktzahl, 1);
    EXPECT_TRUE(liste.Elemente[1].Punkte.empty());
    EXPECT_FALSE(liste.Elemente[1].Licht);

    ASSERT_TRUE(liste.Elemente[2].Licht);
    EXPECT_NE(liste.Elemente[2].Licht->Punktlicht, 0);
}

// An empty builder still writes the header and the include section, so the version is set even
// with no elements.
TEST_F(LandschaftTest, AFileEndingAfterItsIncludesGivesAnEmptyListWithItsVersion) {
    schreiben("Leer.ls", LandschaftsDateiBauer());

    liste.Laden(ordner.programm, "Leer.ls");

    EXPECT_EQ(liste.Version, "2.3");
    EXPECT_TRUE(liste.Elemente.empty());
}

TEST_F(LandschaftTest, IncludesArePlacedRotatedAndNestedBeforeTheFilesOwnElements) {
    // C holds a point on the x axis and a light; B places C turned a quarter about Z and 10 m along x;
    // A places B 100 m along y and turns it another quarter about Z.
    schreiben("Objekte/C.ls", LandschaftsDateiBauer()
                                  .polygon({{1, 0, 0}, {2, 0, 0}, {2, 1, 0}})
                                  .licht(255, 10, {1, 0, 0}, {0.5f, 0, 0}, true));
    // The include name differs in case and in separator from the file written as Objekte/C.ls. It
    // still loads, so names are matched regardless of case and with backslashes.
    schreiben("Objekte/B.ls",
              LandschaftsDateiBauer().einbinden("objekte\\c.LS", {10, 0, 0}, {0, 0, halbePi}));
    // After the include, A adds its own quad at (5, 5), which must come last.
    schreiben("A.ls",
              LandschaftsDateiBauer().einbinden("Objekte\\B.ls", {0, 100, 0}, {0, 0, halbePi}).quadrat(5, 5));

    liste.Laden(ordner.programm, "A.ls");

    ASSERT_EQ(liste.Elemente.size(), 3u);
    const TLSElement& dreieck = liste.Elemente[0];
    // In B: (1, 0, 0) turned to (0, 1, 0), moved to (10, 1, 0). In A: turned to (-1, 10, 0), moved.
    erwarteNahe(dreieck.Punkte[0], {-1, 110, 0});
    // The second point (2, 0, 0) turns to (0, 2, 0) in B and moves to (10, 2, 0). In A it turns to
    // (-2, 10, 0) and moves to (-2, 110, 0).
    erwarteNahe(dreieck.Punkte[1], {-2, 110, 0});
    // The normal is computed anew after every transform: a turn about Z keeps it up.
    erwarteNahe(dreieck.Normale, {0, 0, 1});
    const TLSElement& licht = liste.Elemente[1];
    ASSERT_TRUE(licht.Licht);
    // The light's position takes the same path as the triangle's first point.
    erwarteNahe(licht.Licht->Position, {-1, 110, 0});
    // The x of its rotation is kept, and the two quarter turns about Z add up to pi.
    erwarteNahe(licht.Licht->Drehung, {0.5f, 0, 2 * halbePi});
    // The file's own element comes after everything included.
    erwarteNahe(liste.Elemente[2].Punkte[0], {5, 5, 0});
}

// The turn comes before the move: (1, 0, 0) turns to (0, 1, 0), then (10, 0, 0) is added.
TEST_F(LandschaftTest, AnIncludeTurnedAQuarterAboutZAndMovedAlongXTakesItsPointsAlong) {
    schreiben("Teil.ls", LandschaftsDateiBauer().polygon({{1, 0, 0}, {1, 0, 1}}));
    schreiben("Ganzes.ls", LandschaftsDateiBauer().einbinden("Teil.ls", {10, 0, 0}, {0, 0, halbePi}));

    liste.Laden(ordner.programm, "Ganzes.ls");

    ASSERT_EQ(liste.Elemente.size(), 1u);
    erwarteNahe(liste.Elemente[0].Punkte[0], {10, 1, 0});
}

// With the two trailing flags set this way, the include is only recorded with its name, position
// and rotation as written. Neither Teil's quad nor Ganzes' own quad becomes an element.
TEST_F(LandschaftTest, WithoutEinfuegenIncludesAreOnlyRecordedAndNurKopfReadsNoElements) {
    schreiben("Teil.ls", LandschaftsDateiBauer().quadrat());
    schreiben("Ganzes.ls", LandschaftsDateiBauer().einbinden("Teil.ls", {1, 2, 3}, {0, 0, 1}).quadrat());

    liste.Laden(ordner.programm, "Ganzes.ls", false, true);

    EXPECT_TRUE(liste.Elemente.empty());
    ASSERT_EQ(liste.Verknuepfungen.size(), 1u);
    EXPECT_EQ(liste.Verknuepfungen[0].Datei, "Teil.ls");
    erwarteNahe(liste.Verknuepfungen[0].Position, {1, 2, 3});
    erwarteNahe(liste.Verknuepfungen[0].Drehung, {0, 0, 1});

    // Leeren clears the recorded includes as well as the elements.
    liste.Leeren();
    EXPECT_TRUE(liste.Verknuepfungen.empty());
}

// Selbst keeps only its own quad. In Ping, Pong's include of PING is skipped because Ping is
// already open, even though the name's case differs.
TEST_F(LandschaftTest, AFileIncludingItselfOrItsIncluderIsSkippedNotRecursedInto) {
    schreiben("Selbst.ls", LandschaftsDateiBauer().einbinden("Selbst.ls").quadrat());
    schreiben("Ping.ls", LandschaftsDateiBauer().einbinden("Pong.ls").quadrat(1));
    schreiben("Pong.ls", LandschaftsDateiBauer().einbinden("PING.ls").quadrat(2));

    liste.Laden(ordner.programm, "Selbst.ls");
    EXPECT_EQ(liste.Elemente.size(), 1u);

    TLSListe pingPong;
    pingPong.Laden(ordner.programm, "Ping.ls");
    ASSERT_EQ(pingPong.Elemente.size(), 2u);
    erwarteNahe(pingPong.Elemente[0].Punkte[0], {2, 0, 0}); // Pong's, then Ping's own
    erwarteNahe(pingPong.Elemente[1].Punkte[0], {1, 0, 0});
    // A skipped cycle never reaches the missing-file policy.
    EXPECT_TRUE(policy.gefragt().empty());
}

// Only files already open on the include chain are skipped, so a second include of the same file
// next to the first loads again.
TEST_F(LandschaftTest, TheSameFileMayBeIncludedTwiceSideBySide) {
    schreiben("Baum.ls", LandschaftsDateiBauer().quadrat());
    schreiben("Wald.ls",
              LandschaftsDateiBauer().einbinden("Baum.ls", {10, 0, 0}).einbinden("Baum.ls", {20, 0, 0}));

    liste.Laden(ordner.programm, "Wald.ls");

    ASSERT_EQ(liste.Elemente.size(), 2u);
    erwarteNahe(liste.Elemente[1].Punkte[0], {20, 0, 0});
}

// Replacement Ersatz/Haus.ls has its quad at x 7, so when it loads at the include's (100, 0, 0)
// its first point is at 107. The reference Haeuser\Haus.ls does not exist.
TEST_F(LandschaftTest, AMissingIncludeGoesThroughTheMissingFileChoice) {
    schreiben("Ersatz/Haus.ls", LandschaftsDateiBauer().quadrat(7));
    const std::string ersatz = (ordner.path() / "Ersatz" / "Haus.ls").string();
    struct Fall {
        const char* was;
        int ergebnis;
        std::string datei;
        std::size_t elemente;
    };
    const Fall faelle[] = {
        {"0 skips it", 0, {}, 1},
        {"1 removes the reference", 1, {}, 1},
        {"2 loads the chosen file", 2, ersatz, 2},
        {"3 loads the chosen file and adopts its name", 3, ersatz, 2},
        {"a chosen file that does not exist is skipped", 3, (ordner.path() / "Haus.ls").string(), 1},
    };
    schreiben("Dorf.ls", LandschaftsDateiBauer().einbinden("Haeuser\\Haus.ls", {100, 0, 0}).quadrat());
    // The policy is shared across cases; gefragt().back() is the question of the current load, and
    // it names the include exactly as written in the file.
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        policy.antworten(fall.ergebnis, fall.datei);
        TLSListe dorf;

        // Only the include is missing, so the top file's name comes back unchanged in every case.
        EXPECT_EQ(dorf.Laden(ordner.programm, "Dorf.ls"), "Dorf.ls");

        EXPECT_EQ(policy.gefragt().back(), "Haeuser\\Haus.ls");
        ASSERT_EQ(dorf.Elemente.size(), fall.elemente);
        if (fall.elemente == 2)
            erwarteNahe(dorf.Elemente[0].Punkte[0], {107, 0, 0});
    }
}

// Here the top file itself is missing, so the name Laden returns depends on the answer. Removing
// the reference gives an empty name, and adopting gives the replacement's name relative to the
// program folder, with backslashes.
TEST_F(LandschaftTest, TheNameReturnedForAMissingFileFollowsTheChoice) {
    schreiben("Ersatz/Signal.ls", LandschaftsDateiBauer().quadrat());
    const std::string ersatz = (ordner.path() / "Ersatz" / "Signal.ls").string();
    // A folder outside the program folder, for a replacement that has no relative name there.
    testing::TemporaryFolder draussen;
    const std::string fremd = draussen.write("Signal.ls", LandschaftsDateiBauer().quadrat().text()).string();
    struct Fall {
        const char* was;
        int ergebnis;
        std::string datei;
        std::string name;
        bool geladen;
    };
    const Fall faelle[] = {
        {"skip keeps the name", 0, {}, "Signale\\Signal.ls", false},
        {"removing the reference empties it", 1, {}, "", false},
        {"loading without change keeps it", 2, ersatz, "Signale\\Signal.ls", true},
        // Adopted as data files name files, so that a file written with it reads back.
        {"adopting takes the chosen file's name", 3, ersatz, "Ersatz\\Signal.ls", true},
        {"a file outside the program folder cannot be named and is loaded under the old name", 3, fremd,
         "Signale\\Signal.ls", true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        policy.antworten(fall.ergebnis, fall.datei);
        TLSListe signal;

        EXPECT_EQ(signal.Laden(ordner.programm, "Signale\\Signal.ls"), fall.name);

        EXPECT_EQ(signal.Elemente.size(), fall.geladen ? 1u : 0u);
    }
}

// A name climbing out with "..", an absolute path and a drive-letter path are each treated as
// missing. They are asked about in file order, and with no answer scripted none of them loads.
TEST_F(LandschaftTest, NamesThatLeaveTheProgramFolderCountAsMissing) {
    testing::TemporaryFolder draussen;
    draussen.write("Fremd.ls", LandschaftsDateiBauer().quadrat().text());
    const std::string namen[] = {
        "..\\" + draussen.path().filename().string() + "\\Fremd.ls",
        draussen.path().string() + "/Fremd.ls",
        "C:\\Tavo\\Fremd.ls",
    };
    LandschaftsDateiBauer datei;
    for (const std::string& name : namen)
        datei.einbinden(name);
    schreiben("Neugierig.ls", datei);

    liste.Laden(ordner.programm, "Neugierig.ls");

    EXPECT_TRUE(liste.Elemente.empty());
    EXPECT_EQ(policy.gefragt(), std::vector<std::string>(std::begin(namen), std::end(namen)));
}

TEST_F(LandschaftTest, BrokenFilesEndTheLoadWithAnErrorNamingFileAndLine) {
    // Lines 4 to 13: a triangle up to the y of its last vertex.
    const std::string dreieckKopf = "3\r\n#\r\n0\r\n0\r\n0\r\n1\r\n0\r\n0\r\n0\r\n1\r\n";
    struct Fall {
        const char* was;
        std::string elemente;
        int zeile;
    };
    const Fall faelle[] = {
        {"a point in a number", dreieckKopf + "0.5\r\n", 14},
        {"a truncated polygon", dreieckKopf, 14},
        {"an integer field holding a fraction", dreieckKopf + "0\r\n255,0\r\n", 15},
        {"a negative vertex count", "-1\r\n#\r\n", 4},
        {"a vertex count beyond 16 bits", "65538\r\n#\r\n0\r\n0\r\n", 4},
        {"a huge vertex count the file does not hold", "65535\r\n#\r\n0\r\n0\r\n0\r\n", 9},
        {"an empty line after the last element", "1\r\n#\r\n\r\n", 6},
        {"a light cut short", "0\r\n255\r\n10\r\n", 7},
    };
    // Every case overwrites Kaputt.ls and loads it into a fresh list.
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        schreiben("Kaputt.ls", LandschaftsDateiBauer().zeilen(fall.elemente));
        TLSListe kaputt;
        try {
            kaputt.Laden(ordner.programm, "Kaputt.ls");
            ADD_FAILURE() << "no error";
        } catch (const DataError& error) {
            // The error carries the full path under the program folder, not the name passed to
            // Laden.
            EXPECT_EQ(error.fileName(), (ordner.path() / "Kaputt.ls").string());
            EXPECT_EQ(error.lineNumber(), fall.zeile);
        }
    }
}

// K0 to K(tiefe-1) each include the next, making the chain one deeper than kMaxDepth. That depth
// throws rather than stopping quietly.
TEST_F(LandschaftTest, AnIncludeChainDeeperThanTheBoundEndsInAnError) {
    const std::size_t tiefe = IncludeGuard::kMaxDepth + 1;
    for (std::size_t i = 0; i < tiefe; ++i)
        schreiben("K" + std::to_string(i) + ".ls",
                  LandschaftsDateiBauer().einbinden("K" + std::to_string(i + 1) + ".ls"));
    schreiben("K" + std::to_string(tiefe) + ".ls", LandschaftsDateiBauer().quadrat());

    EXPECT_THROW(liste.Laden(ordner.programm, "K0.ls"), DataError);
}

// The count in a header only sets the progress maximum. Teil's maximum (1) is reported before
// Falsch's (50), but all three elements are read, and each element, the placeholder included,
// counts one step.
TEST_F(LandschaftTest, TheElementCountOnlySetsTheProgressMaximum) {
    schreiben("Teil.ls", LandschaftsDateiBauer().anzahl(1).quadrat());
    schreiben("Falsch.ls", LandschaftsDateiBauer().anzahl(50).einbinden("Teil.ls").quadrat().platzhalter());

    liste.Laden(ordner.programm, "Falsch.ls");

    EXPECT_EQ(liste.Elemente.size(), 3u);
    EXPECT_EQ(progress.maxima, (std::vector<int>{1, 50}));
    EXPECT_EQ(progress.labels, (std::vector<std::string>{(ordner.path() / "Teil.ls").string(),
                                                         (ordner.path() / "Falsch.ls").string()}));
    EXPECT_EQ(progress.schritte, 3);
}

// Loading with a state object resets Sichtweite to 0 and Lichtstaerke to 0.5, whatever values it
// held before.
TEST_F(LandschaftTest, EveryLoadStartsTheVisibilityAndLightAfresh) {
    schreiben("Vorschau.ls", LandschaftsDateiBauer().quadrat());
    TLandschaftsZustand landschaft;
    landschaft.Sichtweite = 5000;
    landschaft.Lichtstaerke = 0.9f;

    liste.Laden(ordner.programm, "Vorschau.ls", true, false, &landschaft);

    EXPECT_EQ(landschaft.Sichtweite, 0);
    EXPECT_FLOAT_EQ(landschaft.Lichtstaerke, 0.5f);
}

} // namespace
} // namespace tavo
