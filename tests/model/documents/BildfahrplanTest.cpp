/*
 * Checks the graphical timetable model against small hand-made inputs. It covers station lists
 * read from files of five lines per station, the list of such files in a folder, and the time and
 * kilometre range taken from stations and trains. It also covers the mapping of that range onto
 * pixels, the points and name placement of each train's line, and the time grid. Shared helpers
 * build the inputs: uhr turns a clock time into a day value on kTag, and station and dreiStationen
 * give expected station lists. achsen fixes one frame, 600 by 100 pixels from 6:00 to 7:00 and 0
 * to 10 km, and the point, line and axis tests all measure against it.
 */
#include "model/documents/Bildfahrplan.h"
#include "model/train/Zug.h"
#include "platform/DataError.h"
#include "support/TemporaryFolder.h"
#include "support/ZugBauer.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tavo {

// Lets gtest print a station in failure messages, with the flags shown as words.
void PrintTo(const TGitterKO& s, std::ostream* os) {
    *os << "{" << s.Km << (s.Schraffiert ? " schraffiert " : " ") << s.Nummer
        << (s.Gepunktet ? " gepunktet " : " ") << s.Name << "}";
}

// EXPECT_EQ on station vectors needs this. It compares all five fields and the floats exactly, and
// the expected kilometres such as 5.5 and 2.25 are exact in binary, so the result does not depend
// on rounding.
bool operator==(const TGitterKO& a, const TGitterKO& b) {
    return a.Km == b.Km && a.Schraffiert == b.Schraffiert && a.Nummer == b.Nummer && a.Name == b.Name &&
           a.Gepunktet == b.Gepunktet;
}

namespace {

using testing::TemporaryFolder;

// TDateTime counts days, so a minute is 1/1440 of one.
constexpr TDateTime kMinute = 1.0 / 1440;
// A Monday morning of the timetables here.
constexpr TDateTime kTag = 45446;

TDateTime uhr(int h, int m) {
    // For example uhr(6, 30) is kTag + 390/1440, about kTag + 0.2708.
    return kTag + (h * 60 + m) * kMinute;
}

// The three-station list: Adorf at 0, the halt "Hp|Mitte" at 5.5 (hatched from Adorf, dotted), Bdorf at 10.
const char* const kDreiStationen = "Bildfahrplan Demo-Strecke\r\n"
                                   "0\r\n0\r\n0\r\n0\r\nAdorf\r\n"
                                   "5,5\r\n1\r\n0\r\n1\r\nHp|Mitte\r\n"
                                   "10\r\n0\r\n0\r\n0\r\nBdorf\r\n";

// The argument order differs from TGitterKO's field order (Km, Schraffiert, Nummer, Name,
// Gepunktet), so a plain station needs only kilometre and name, with flags off and number 0.
TGitterKO station(float km, std::string name, bool schraffiert = false, bool gepunktet = false,
                  float nummer = 0) {
    return {km, schraffiert, nummer, std::move(name), gepunktet};
}

std::vector<TGitterKO> dreiStationen() {
    return {station(0, "Adorf"), station(5.5f, "Hp|Mitte", true, true), station(10, "Bdorf")};
}

using testing::Fahrplanzug;
using Zeile = testing::Fahrplanhalt;

// 6:00 to 7:00 over 600 x 100 pixels, 0 to 10 km.
TBildfahrplanAchsen achsen() {
    // The y axis is inverted: km 0 maps to y 100 and km 10 to y 0. So Bdorf at km 4 at 6:06 lands
    // at x = 6/60 * 600 = 60 and y = 100 - 40 = 60.
    return {0, 600, 0, 100, uhr(6, 0), uhr(7, 0), 0, 10};
}

// After the header line each station takes five lines: kilometre with a decimal comma, hatched
// flag, number, dotted flag and name. The halt at 5,5 in kDreiStationen, with 1 in both flag
// lines, shows the order.
TEST(BifDateiLesen, ReadsEachStationsFiveLinesToTheEndOfTheFile) {
    struct Fall {
        const char* was;
        std::string inhalt;
        std::vector<TGitterKO> stationen;
    };
    const Fall faelle[] = {
        {"three stations with hatching, a dotted line and a number", kDreiStationen, dreiStationen()},
        {"only \"1\" sets a flag, the number is kept",
         "Kopf\r\n2,25\r\nja\r\n-3,5\r\n1 \r\nC-Stadt Hbf\r\n",
         {station(2.25f, "C-Stadt Hbf", false, false, -3.5f)}},
        {"blank lines after the last station end the list", std::string(kDreiStationen) + "\r\n \r\n",
         dreiStationen()},
        {"Ctrl-Z ends the file",
         "Kopf\r\n1\r\n0\r\n0\r\n0\r\nA\r\n\x1a"
         "2\r\n",
         {station(1, "A")}},
        {"names are Windows-1252", "Kopf\r\n3\r\n0\r\n0\r\n0\r\nM\xfchlheim\r\n", {station(3, "Mühlheim")}},
        {"lone LF line ends and no end after the last line", "Kopf\n0\n0\n0\n0\nA", {station(0, "A")}},
        {"a header alone", "Kopf\r\n", {}},
        {"an empty file", "", {}},
        {"an empty name", "Kopf\r\n4\r\n0\r\n0\r\n0\r\n\r\n", {station(4, "")}},
    };
    for (const Fall& fall : faelle) {
        TemporaryFolder ordner;
        // The list starts with a stale entry, so every case also shows that reading replaces the
        // list rather than appending to it.
        std::vector<TGitterKO> stationen{station(99, "alt")};
        BifDateiLesen(ordner.write("a.bif", fall.inhalt), stationen);
        EXPECT_EQ(stationen, fall.stationen) << fall.was;
    }
}

TEST(BifDateiLesen, AMalformedFileEndsTheReadingWithTheStationsBeforeItKept) {
    struct Fall {
        const char* was;
        std::string inhalt;
        int zeile;
        std::size_t gelesen;
    };
    const Fall faelle[] = {
        {"a kilometre that is no number", "Kopf\r\n0\r\n0\r\n0\r\n0\r\nA\r\n7.5\r\n0\r\n0\r\n0\r\nB\r\n", 7,
         1},
        {"an empty kilometre line inside the list",
         "Kopf\r\n\r\n0\r\n0\r\n0\r\nA\r\n1\r\n0\r\n0\r\n0\r\nB\r\n", 2, 0},
        {"a number that is no number", "Kopf\r\n0\r\n0\r\nx\r\n0\r\nA\r\n", 4, 0},
        {"a file ending inside a station", std::string(kDreiStationen) + "12\r\n1\r\n", 19, 3},
    };
    for (const Fall& fall : faelle) {
        TemporaryFolder ordner;
        std::vector<TGitterKO> stationen;
        try {
            BifDateiLesen(ordner.write("a.bif", fall.inhalt), stationen);
            ADD_FAILURE() << fall.was << ": no error";
        } catch (const DataError& fehler) {
            EXPECT_EQ(fehler.lineNumber(), fall.zeile) << fall.was;
            EXPECT_NE(fehler.fileName().find("a.bif"), std::string::npos) << fall.was;
        }
        EXPECT_EQ(stationen.size(), fall.gelesen) << fall.was;
    }
    // A file that cannot be opened throws too, and the stale entry is gone afterwards, so the list
    // is cleared before the file is read.
    std::vector<TGitterKO> stationen{station(1, "alt")};
    EXPECT_THROW(BifDateiLesen("/nicht/vorhanden.bif", stationen), DataError);
    EXPECT_TRUE(stationen.empty());
}

// Only files whose names end in .bif, in any case, are listed. The folder Ordner.bif, the bare
// name bif and d.bif.txt are left out, and a missing folder gives an empty list rather than an
// error.
TEST(BifDateienSuchen, ListsTheRouteFoldersBifFilesInAnyCaseSorted) {
    TemporaryFolder ordner;
    for (const char* name : {"b.BIF", "A.bif", "c.Bif", "fahrplan.fpl", "bif", "d.bif.txt"})
        ordner.write(name, "");
    std::filesystem::create_directory(ordner.path() / "Ordner.bif");
    EXPECT_EQ(BifDateienSuchen(ordner.path()), (std::vector<std::string>{"A.bif", "b.BIF", "c.Bif"}));
    EXPECT_TRUE(BifDateienSuchen(ordner.path() / "fehlt").empty());
}

// A time of 0 stands for no time and is skipped. Kilometres run from the smaller of 0 and the
// lowest station up to the highest station. An empty span is widened by one, one day for times, as
// the cases with both stations at 0 and with no departure after 6:00 show.
TEST(BereichErmitteln, TakesKilometresFromTheStationsAndTimesFromTheTrains) {
    struct Fall {
        const char* was;
        std::vector<TGitterKO> stationen;
        std::vector<std::vector<Zeile>> zuege;
        TBildfahrplanBereich bereich;
    };
    const Fall faelle[] = {
        {"earliest arrival to latest departure; kilometres from 0",
         dreiStationen(),
         {{{"Adorf", uhr(6, 5), uhr(6, 10)}, {"Bdorf", uhr(6, 30), uhr(6, 32)}},
          {{"Bdorf", uhr(5, 50), uhr(6, 0)}, {"Adorf", uhr(6, 40), uhr(7, 15)}}},
         {uhr(5, 50), uhr(7, 15), 0, 10}},
        {"a passing row's 0 counts for nothing; a list above km 0 starts at 0",
         {station(3, "A"), station(8, "B")},
         {{{"A", uhr(6, 0), uhr(6, 1)}, {"B", 0, uhr(6, 20)}}},
         {uhr(6, 0), uhr(6, 20), 0, 8}},
        {"a list below 0 keeps its minimum",
         {station(-2, "A"), station(4, "B")},
         {{{"A", uhr(6, 0), uhr(6, 1)}}},
         {uhr(6, 0), uhr(6, 1), -2, 4}},
        {"without a later departure the range is a day",
         {station(0, "A"), station(0, "B")},
         {{{"A", uhr(6, 0), 0}}},
         {uhr(6, 0), uhr(6, 0) + 1, 0, 1}},
        {"without arrivals the earliest departure begins it",
         dreiStationen(),
         {{{"Adorf", 0, uhr(6, 10)}, {"Bdorf", 0, uhr(6, 40)}}},
         {uhr(6, 10), uhr(6, 40), 0, 10}},
        {"without trains the timetable's start begins a day", {}, {}, {uhr(5, 0), uhr(5, 0) + 1, 0, 1}},
    };
    for (const Fall& fall : faelle) {
        TZuege zuege;
        // Anfangszeit matters only in the last case, where no train has any time and the range
        // starts at it.
        zuege.Anfangszeit = uhr(5, 0);
        for (const auto& zeilen : fall.zuege)
            zuege.Liste.push_back(Fahrplanzug("RB", "1", true, zeilen));
        const TBildfahrplanBereich b = BereichErmitteln(fall.stationen, zuege);
        // Times are fractions of a day, so they are compared within 1e-9 day, under a tenth of a
        // millisecond.
        EXPECT_NEAR(b.tmin, fall.bereich.tmin, 1e-9) << fall.was;
        EXPECT_NEAR(b.tmax, fall.bereich.tmax, 1e-9) << fall.was;
        EXPECT_DOUBLE_EQ(b.kmmin, fall.bereich.kmmin) << fall.was;
        EXPECT_DOUBLE_EQ(b.kmmax, fall.bereich.kmmax) << fall.was;
    }
}

// A row takes the first station in list order whose non-empty name begins its own name, and the
// match is case-sensitive. So Bdorf Süd lands on Bdorf at km 4, not on Bdorf Süd at km 6. A row
// without a time gives no point. Times outside the axes are not clipped, so 5:30 lies at x =
// -30/60 * 600 = -300.
TEST(PunktBerechnen, PlacesARowAtTheFirstStationItsNameBeginsWith) {
    const std::vector<TGitterKO> stationen = {station(0, "Adorf"), station(4, "Bdorf"),
                                              station(6, "Bdorf Süd"), station(8, ""), station(10, "Cdorf")};
    struct Fall {
        const char* was;
        const char* bahnhof;
        TDateTime zeit;
        std::optional<TBildpunkt> punkt;
    };
    const Fall faelle[] = {
        {"the start of both ranges", "Adorf", uhr(6, 0), TBildpunkt{0, 100}},
        {"the end of both ranges", "Cdorf", uhr(7, 0), TBildpunkt{600, 0}},
        {"a longer name at its station", "Adorf Gbf", uhr(6, 30), TBildpunkt{300, 100}},
        {"an earlier station whose name begins it wins", "Bdorf Süd", uhr(6, 6), TBildpunkt{60, 60}},
        {"a time before the range lies left of it", "Bdorf", uhr(5, 30), TBildpunkt{-300, 60}},
        {"case counts", "adorf", uhr(6, 0), std::nullopt},
        {"a station not in the list, not even at the one without a name", "Xdorf", uhr(6, 0), std::nullopt},
        {"no time", "Adorf", 0, std::nullopt},
    };
    for (const Fall& fall : faelle)
        EXPECT_EQ(PunktBerechnen(stationen, achsen(), fall.bahnhof, fall.zeit), fall.punkt) << fall.was;
}

// An empty range counts as one unit wide: X(tmin + 0.25 day) is 300 of 600 and Y(0.5 km) is 50 of
// 100. Results beyond the frame are clamped to plus or minus 100000 pixels, and NaN gives -100000.
TEST(TBildfahrplanAchsen, EmptyAndHugeRangesStayDrawable) {
    TBildfahrplanAchsen a = achsen();
    a.tmax = a.tmin;
    a.kmmax = a.kmmin;
    EXPECT_EQ(a.X(a.tmin + 0.25), 300);
    EXPECT_EQ(a.Y(0.5), 50);
    a.tmax = a.tmin - 1;
    EXPECT_EQ(a.X(a.tmin + 0.5), 600);
    a = achsen();
    a.kmmax = 1e-300;
    EXPECT_EQ(a.Y(10), -100000);
    EXPECT_EQ(a.Y(std::numeric_limits<double>::quiet_NaN()), -100000);
    EXPECT_EQ(a.X(1e300), 100000);
}

// In row order, each row adds a point for its arrival and one for its departure when that time is
// set and its station is in the list. The train with no rows gets no line, so the lines are those
// of RB 12 and Gag 5.
TEST(ZuglinienBerechnen, OneLineATrainThroughItsArrivalsAndDepartures) {
    TZuege zuege;
    zuege.Liste.push_back(Fahrplanzug("RB", "12", true,
                                      {{"Adorf", uhr(6, 0), uhr(6, 6)},
                                       {"Hp|Mitte", 0, uhr(6, 12)},
                                       {"Xdorf", uhr(6, 15), uhr(6, 16)},
                                       {"Bdorf", uhr(6, 30), uhr(6, 36)}}));
    zuege.Liste.push_back(Fahrplanzug("Gag", "4", false, {}));
    zuege.Liste.push_back(
        Fahrplanzug("Gag", "5", false, {{"Bdorf", uhr(6, 0), uhr(6, 30)}, {"Adorf", uhr(7, 0), 0}}));
    const auto linien = ZuglinienBerechnen(dreiStationen(), zuege, achsen());
    ASSERT_EQ(linien.size(), 2u) << "a train without rows has no line";

    const TZuglinie& rb = linien[0];
    EXPECT_TRUE(rb.Reisezug);
    EXPECT_EQ(rb.Name, "RB 12");
    // The halt's row has no arrival and the unknown station no point at all.
    EXPECT_EQ(rb.Punkte, (std::vector<TBildpunkt>{{0, 100}, {60, 100}, {120, 45}, {300, 0}, {360, 0}}));
    // Named along the segment into the second arrival, from the departure before it: rising to the
    // right at 45 / 180 pixels.
    ASSERT_TRUE(rb.NamensOrt);
    // The name sits 2 pixels to the right of the departure point (120, 45) that starts the segment
    // toward Bdorf's arrival at (300, 0).
    EXPECT_EQ(*rb.NamensOrt, (TBildpunkt{122, 45}));
    // NamensWinkel is in tenths of a degree: atan(45 / 180) is 14.04 degrees, giving 140.
    EXPECT_EQ(rb.NamensWinkel, 140);

    const TZuglinie& gag = linien[1];
    EXPECT_FALSE(gag.Reisezug);
    // The last row of Gag 5 has no departure, so the line ends at Adorf's arrival, 7:00 at km 0,
    // which is (600, 100).
    EXPECT_EQ(gag.Punkte, (std::vector<TBildpunkt>{{0, 0}, {300, 0}, {600, 100}}));
    // Falling to the right: the angle turns below the horizontal.
    EXPECT_EQ(*gag.NamensOrt, (TBildpunkt{298, 0}));
    // atan(100 / 300) is 18.43 degrees, giving -184, and the name sits 2 pixels left of the
    // departure point (300, 0).
    EXPECT_EQ(gag.NamensWinkel, -184);
}

TEST(ZeitrasterBerechnen, StepFollowsTheRangeAndLabelsNameTheTime) {
    struct Fall {
        const char* was;
        TDateTime tmin;
        TDateTime tmax;
        std::size_t linien;
        std::vector<std::pair<int, std::string>> erste; // x and label of the first lines
        TRasterArt ersteArt;
    };
    const Fall faelle[] = {
        {"under 48 minutes every minute from the first whole one",
         uhr(6, 0) + 0.5 * kMinute,
         uhr(6, 40),
         39,
         {{8, "01"}, {23, "02"}},
         TRasterArt::Minute},
        {"under 6 hours every ten minutes",
         uhr(5, 55),
         uhr(8, 55),
         18,
         {{17, "06:00"}, {50, "06:10"}},
         TRasterArt::Stunde},
        {"from 6 hours every hour",
         uhr(22, 30),
         uhr(22, 30) + 0.5,
         12,
         {{25, "23:00"}, {75, "00:00"}},
         TRasterArt::Stunde},
        {"a range ending on a whole hour leaves it out",
         uhr(6, 0),
         uhr(7, 0),
         6,
         {{0, "06:00"}, {100, "06:10"}},
         TRasterArt::Stunde},
        {"from 30 days nothing", kTag, kTag + 30, 0, {}, TRasterArt::Stunde},
    };
    for (const Fall& fall : faelle) {
        // Each case uses the 600-pixel width. In the ten-minute case 6:00 lies 5 of 180 minutes
        // in, at 16.7, shown as 17.
        const TBildfahrplanAchsen a{0, 600, 0, 100, fall.tmin, fall.tmax, 0, 10};
        const auto raster = ZeitrasterBerechnen(a);
        EXPECT_EQ(raster.size(), fall.linien) << fall.was;
        for (std::size_t i = 0; i < fall.erste.size() && i < raster.size(); ++i) {
            EXPECT_EQ(raster[i].x, fall.erste[i].first) << fall.was;
            EXPECT_EQ(raster[i].Beschriftung, fall.erste[i].second) << fall.was;
        }
        if (!raster.empty()) {
            EXPECT_EQ(raster.front().Art, fall.ersteArt) << fall.was;
        }
        // RasterZeichnen must be true exactly for the cases that have grid lines, so the 30-day
        // range draws no grid.
        EXPECT_EQ(RasterZeichnen(a), fall.linien > 0) << fall.was;
    }
    // With minute steps index 0 is 6:00, so index 10 is 6:10. The line on a whole ten minutes gets
    // type Zehnminuten and the full hh:mm label, while the lines between get type Minute.
    const auto zehner = ZeitrasterBerechnen({0, 600, 0, 100, uhr(6, 0), uhr(6, 30), 0, 10});
    EXPECT_EQ(zehner[10].Art, TRasterArt::Zehnminuten);
    EXPECT_EQ(zehner[10].Beschriftung, "06:10");
    EXPECT_EQ(zehner[11].Art, TRasterArt::Minute);
}

} // namespace
} // namespace tavo
