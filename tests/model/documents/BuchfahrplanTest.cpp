/*
 * Checks how a driver's book timetable is built and compacted. BuchfahrplanVerdichten gets
 * hand-made row lists and must merge or drop rows by its rules. BuchfahrplanErstellen runs on the
 * 32-element line built by the BuchfahrplanStrecke fixture and follows the path from element 1
 * through the stations of the train's timetable. It yields the rows plus the title, locomotive and
 * top-speed texts. Warnings land in RecordingDialogs, so the tests check both the rows and the
 * messages, and Z and G build expected rows with only the columns a case needs.
 */
#include "model/documents/Buchfahrplan.h"
#include "model/route/StreckenNetz.h"
#include "model/train/Zug.h"
#include "support/RecordingDialogs.h"
#include "support/StreckeBauer.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tavo {

// Prints every compared column, so a failing row comparison shows which column differs.
void PrintTo(const TBuchFplEintrag& z, std::ostream* os) {
    *os << "{" << z.Lage << "|" << z.Geschw << "|" << z.LageLZB << "|" << z.GeschwLZB << "|" << z.Name << "|"
        << z.LageBst << "|" << z.AnkunftText << "|" << z.AbfahrtText << "|" << z.NeigungsStufe << "}";
}

namespace {

using testing::RecordingDialogs;
using testing::StreckeBauer;

// GeschwLZB stays empty here; G fills it.
TBuchFplEintrag Z(std::string Lage = "", std::string Geschw = "", std::string LageLZB = "",
                  std::string Name = "", std::string LageBst = "", std::string Ankunft = "",
                  std::string Abfahrt = "", int Stufe = 0) {
    TBuchFplEintrag z;
    z.Lage = std::move(Lage);
    z.Geschw = std::move(Geschw);
    z.LageLZB = std::move(LageLZB);
    z.Name = std::move(Name);
    z.LageBst = std::move(LageBst);
    z.AnkunftText = std::move(Ankunft);
    z.AbfahrtText = std::move(Abfahrt);
    z.NeigungsStufe = Stufe;
    return z;
}

// Each case compacts the rows in place with the flag false and compares whole rows, so kilometres,
// texts and gradient stages must all match.
TEST(BuchfahrplanVerdichten, MergesAndDropsRowsAsTheRulesSay) {
    struct Fall {
        const char* was;
        std::vector<TBuchFplEintrag> vorher;
        std::vector<TBuchFplEintrag> nachher;
    };
    const Fall faelle[] = {
        {"two empty rows are both removed",
         {Z("", "", "", "A", "1,0"), Z(), Z(), Z("", "", "", "B", "2,0")},
         {Z("", "", "", "A", "1,0"), Z("", "", "", "B", "2,0")}},
        {"a station row moves up into an empty row and the speed row before it",
         {Z("", "100"), Z(), Z("", "", "", "A", "1,0")},
         {Z("", "100", "", "A", "1,0")}},
        {"a station row moves up into the row of the speed before it",
         {Z("1,0", "", "1,0"), Z("", "80"), Z("", "", "", "A", "1,2", "8.05")},
         {Z("1,0", "", "1,0"), Z("", "80", "", "A", "1,2", "8.05")}},
        {"a speed change at the station's kilometre joins the station row",
         {Z("", "", "", "A", "1,2"), Z("1,2", "", "1,2"), Z("", "60")},
         {Z("1,2", "", "1,2", "A", "1,2"), Z("", "60")}},
        {"a second mark at the same kilometre goes",
         {Z("", "", "", "A", "1,2"), Z("", "", "", "", "1,2", "", "@@")},
         {Z("", "", "", "A", "1,2")}},
        {"the steepest gradient of a group marks every row of it",
         {Z("", "100", "", "", "", "", "", 0), Z("2,0", "", "2,0", "", "", "", "", 2),
          Z("", "80", "", "", "", "", "", 1), Z("", "", "", "B", "3,0"), Z("", "70", "", "", "", "", "", 1)},
         {Z("", "100", "", "", "", "", "", 2), Z("2,0", "", "2,0", "", "", "", "", 2),
          Z("", "80", "", "B", "3,0", "", "", 2), Z("", "70", "", "", "", "", "", 1)}},
    };
    // In the gradient case the rows up to station B all take stage 2 from the kilometre row among
    // them, while the 70 km/h row after B keeps its own stage 1.
    for (const Fall& fall : faelle) {
        std::vector<TBuchFplEintrag> zeilen = fall.vorher;
        BuchfahrplanVerdichten(zeilen, false);
        EXPECT_EQ(zeilen, fall.nachher) << fall.was;
    }
}

// A line of 100 m elements from km 10,0: Adorf (station event on 6, its signal on 7), a block signal on
// 18, Bdorf (station named by its signal on 28, reversal), a kilometre jump after 24 and Cdorf.
class BuchfahrplanStrecke : public ::testing::Test {
protected:
    // Element n starts at km 10,0 + 0,1 * (n - 1) up to element 24, and element 25 restarts at
    // 13,0, a jump of 600 m. The expected rows put Adorf, whose event is on element 6 (10,5 to
    // 10,6), at 10,6.
    BuchfahrplanStrecke() {
        for (int n = 1; n <= 32; ++n) {
            bauer.gerade(100);
            TStrElement& e = bauer.aktuelles();
            e.Km = n <= 24 ? 10000 + 100.0f * (n - 1) : 13000 + 100.0f * (n - 25);
            // Limits: 80 on element 1, 120 on elements 2 to 4, 200 on 10 to 16 and 100 elsewhere.
            e.Vmax = n == 1 ? 80 : n <= 4 ? 120 : (n >= 10 && n <= 16) ? 200 : 100;
            // 3 % up from element 20 on.
            const float hoehe = n < 20 ? 0 : 3.0f * (n - 20);
            // From element 20 on, each 100 m element climbs 3 m.
            e.Anfang.z = hoehe;
            e.Ende.z = n < 20 ? 0 : hoehe + 3;
        }
        bauer.bei(6).ereignis(3006).betriebsstelle("Adorf");
        bauer.bei(7).hauptsignal("Adorf", "1", {{"", "", 0}, {"", "", -1}});
        bauer.bei(12).ereignis(3012);
        bauer.bei(18).hauptsignal("Bk 18", "1", {{"", "", 0}, {"", "", -1}});
        bauer.bei(19).ereignis(3013);
        bauer.bei(27).ereignis(3008);
        bauer.bei(28).hauptsignal("Bdorf", "2", {{"", "", 0}, {"", "", -1}});
        bauer.bei(30).ereignis(3006).betriebsstelle("Cdorf");
        bauer.bei(31).hauptsignal("Cdorf", "3", {{"", "", 0}, {"", "", -1}});
        bauer.verknuepfenUndStellen();
        bauer.strecke().Fahrwegsuchtiefe = 2;

        // Gives the top-speed text 200 km/h, while the rows cap the 200 km/h section at 160.
        zug.Lok->Vmax = 200;
        zug.Lok->Masse = 80000;
        zug.Gattung = "RB";
        zug.Zugnummer = "4711";
        zug.Baureihen = "218";
        const TDateTime tag = EncodeDate(2024, 5, 1);
        // Each row holds station, arrival (0 for none), departure, tracks and optional special
        // actions. Bdorf's special action shows as ##DREHUNG## on its row, and times print as 8.05
        // with a point.
        zug.Fahrplan = {
            {"Adorf", 0, tag + EncodeTime(8, 5, 0), {"1"}, std::nullopt},
            {"Bdorf",
             tag + EncodeTime(8, 20, 0),
             tag + EncodeTime(8, 25, 0),
             {"2"},
             std::vector<TSpezialaktion>{{1, 0, ""}}},
            {"Cdorf", tag + EncodeTime(9, 2, 0), tag + EncodeTime(9, 3, 0), {"3"}, std::nullopt},
        };
    }

    StreckeBauer bauer;
    TZug zug;
    RecordingDialogs dialoge;
};

// Used for rows whose speed appears in both speed columns.
TBuchFplEintrag G(std::string Geschw, std::string Name = "", std::string LageBst = "",
                  std::string Ankunft = "", std::string Abfahrt = "", int Stufe = 0) {
    TBuchFplEintrag z =
        Z("", Geschw, "", std::move(Name), std::move(LageBst), std::move(Ankunft), std::move(Abfahrt), Stufe);
    z.GeschwLZB = z.Geschw;
    return z;
}

TEST_F(BuchfahrplanStrecke, TheRowsFollowThePathThroughTheStations) {
    const TBuchfahrplan bfp = BuchfahrplanErstellen(zug, bauer[1], bauer.strecke());
    const std::vector<TBuchFplEintrag> erwartet = {
        G("80"),
        // The rise to 120 km/h is held to 100 by the limit 300 m further on.
        Z("10,2", "", "10,2"),
        G("100", "Adorf", "10,6", "", "8.05"),
        // 200 km/h is shown as 160.
        Z("11,0", "", "11,0"),
        G("160", "@@LZB-Anfang", "11,2"),
        Z("11,7", "", "11,7", "", "", "", "", 1),
        G("100", "@@LZB-Ende", "11,8", "", "", 1),
        // The kilometre jump, with the 3 % climb marked up to Bdorf.
        Z("", "", "", "", "12,4", "", "", 2),
        Z("", "", "", "", "13,0", "", "@@", 2),
        Z("", "", "", "Bdorf##DREHUNG##", "13,3", "8.20", "8.25", 2),
        Z("", "", "", "Cdorf", "13,6", "9.02", "", 2),
    };
    EXPECT_EQ(bfp.Zeilen, erwartet);
    EXPECT_FALSE(bfp.ZweiteSpalten);
    EXPECT_TRUE(dialoge.messages().empty());
    EXPECT_EQ(bfp.Titel, "RB 4711  Adorf - Cdorf");
    EXPECT_EQ(bfp.Triebfahrzeug, "Tfz 218");
    EXPECT_EQ(bfp.Hoechstgeschwindigkeit, "200 km/h");
    // Building leaves each element's current successor set along the path, and the last element
    // has none.
    EXPECT_EQ(bauer[7].AktNachfolger, &bauer[8]) << "the path stays linked";
    EXPECT_EQ(bauer[32].AktNachfolger, nullptr) << "the last element has no first successor";
}

// The 70 km/h limit starts on element 5, 300 m after the rise to 120 on element 2. So no 120 row
// appears, and the next speed row is 70.
TEST_F(BuchfahrplanStrecke, ARiseIsNotShownWhenALowerLimitFollowsWithin600m) {
    bauer[5].Vmax = 70;
    const TBuchfahrplan bfp = BuchfahrplanErstellen(zug, bauer[1], bauer.strecke());
    ASSERT_GE(bfp.Zeilen.size(), 3u);
    EXPECT_EQ(bfp.Zeilen[0], G("80"));
    EXPECT_EQ(bfp.Zeilen[1], Z("10,5", "", "10,5")) << "first shown where 70 km/h begins";
    EXPECT_EQ(bfp.Zeilen[2], G("70"));
}

// The ZUB122 locomotive turns on the second speed columns. Element 12's event is cleared, so no
// LZB section overlaps. GNT starts at the end of element 17 (11,7) and ends at the end of element
// 23 (12,3).
TEST_F(BuchfahrplanStrecke, AZub122LocomotiveGetsTheGntColumnsWithItsAllowance) {
    zug.Lok->ZUBTyp = TZUBTyp::ZUB122;
    bauer[12].Ereignis = 0; // no LZB section, so that GNT applies
    bauer[17].Ereignis = 4001;
    bauer[20].Ereignis = 4030;
    bauer[23].Ereignis = 4002;
    const TBuchfahrplan bfp = BuchfahrplanErstellen(zug, bauer[1], bauer.strecke());
    EXPECT_TRUE(bfp.ZweiteSpalten);
    // Returns the first row with that name, or records a failure and returns an empty row so the
    // checks below still run.
    const auto zeileMit = [&bfp](const std::string& name) {
        for (const TBuchFplEintrag& z : bfp.Zeilen)
            if (z.Name == name)
                return z;
        ADD_FAILURE() << name;
        return TBuchFplEintrag{};
    };
    EXPECT_EQ(zeileMit("@@GNT-Anfang").LageBst, "11,7");
    EXPECT_EQ(zeileMit("@@GNT-Ende").LageBst, "12,3");
    // 100 km/h on the line, 130 in the second column while the allowance of 30 km/h lasts.
    bool mitZuschlag = false;
    for (const TBuchFplEintrag& z : bfp.Zeilen)
        mitZuschlag = mitZuschlag || (z.GeschwLZB == "130" && z.Geschw.empty());
    EXPECT_TRUE(mitZuschlag);
}

// No path reaches track 9 at Bdorf, so exactly one warning is shown, yet the rows still go on to
// Cdorf. With Zuglauf set the title takes its text, with | shown as a space.
TEST_F(BuchfahrplanStrecke, AStationOutOfReachIsWarnedAboutAndTheRestIsStillMade) {
    zug.Fahrplan[1].Gleise = {"9"};
    zug.Zuglauf = "A|dorf - Cdorf";
    const TBuchfahrplan bfp = BuchfahrplanErstellen(zug, bauer[1], bauer.strecke());
    ASSERT_EQ(dialoge.messages().size(), 1u);
    EXPECT_EQ(dialoge.messages()[0].text,
              "Fehler: Der Buchfahrplan des RB 4711 kann nicht erstellt werden - der "
              "Fahrweg zum Block Bdorf,Gleis 9 wurde nicht gefunden)!");
    EXPECT_EQ(dialoge.messages()[0].icon, MessageIcon::Warning);
    EXPECT_EQ(bfp.Zeilen.back().Name, "Cdorf");
    EXPECT_EQ(bfp.Titel, "RB 4711  A dorf - Cdorf");
}

// Without timetable rows the title is the train name followed by two spaces, and the rows still
// come from the line.
TEST_F(BuchfahrplanStrecke, ATrainWithoutTimetableRowsGetsATitleWithoutStations) {
    zug.Fahrplan.clear();
    const TBuchfahrplan bfp = BuchfahrplanErstellen(zug, bauer[1], bauer.strecke());
    EXPECT_EQ(bfp.Titel, "RB 4711  ");
    EXPECT_FALSE(bfp.Zeilen.empty());
}

TEST_F(BuchfahrplanStrecke, ACircleWithoutMainSignalsEndsTheSearch) {
    // Element 3 leads back to element 2: a circle without a main signal in it.
    bauer[3].Nachfolger2 = &bauer[2];
    // With track 7 at Adorf the search has to cross the loop from element 3 back to 2; it must end
    // and leave exactly one message.
    zug.Fahrplan[0].Gleise = {"7"};
    BuchfahrplanErstellen(zug, bauer[1], bauer.strecke());
    EXPECT_EQ(dialoge.messages().size(), 1u);
}

} // namespace
} // namespace tavo
