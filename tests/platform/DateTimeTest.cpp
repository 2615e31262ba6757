/*
 * Tests date-time values counted in days from 30 December 1899, with the time of day as the
 * fraction. The checks cover encoding and validating dates and times, splitting a value into
 * parts, and formatting by pattern. They also cover the fixed file form read by DatumZeitAusText
 * and written by DatumZeitText, parsing by a FormatSettings short date format, and the replaceable
 * clock behind Now.
 */
#include "platform/DateTime.h"

#include "platform/DataError.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tavo {
namespace {

TEST(DateTime, DaysCountFrom30December1899) {
    struct Case {
        int year, month, day;
        double days;
    };
    // 1 January 1900 is 2 because both 30 and 31 December 1899 come before it. Days before the
    // epoch are negative, and 2024-02-29 checks a leap day.
    const Case cases[] = {{1899, 12, 30, 0},   {1899, 12, 31, 1},     {1900, 1, 1, 2},     {1899, 12, 29, -1},
                          {2000, 1, 1, 36526}, {2026, 12, 14, 46370}, {2024, 2, 29, 45351}};
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeDate(c.year, c.month, c.day), c.days) << c.year << '-' << c.month << '-' << c.day;
        const DateTimeParts parts = DecodeDateTime(c.days);
        EXPECT_EQ(parts.year, c.year);
        EXPECT_EQ(parts.month, c.month);
        EXPECT_EQ(parts.day, c.day);
    }
}

TEST(DateTime, ImpossibleDatesAndTimesAreRefused) {
    EXPECT_THROW(EncodeDate(2023, 2, 29), DataError);
    EXPECT_THROW(EncodeDate(2024, 13, 1), DataError);
    // Year 0 is refused, and hour 24 and minute 60 are errors, not wrapped into the next unit.
    EXPECT_THROW(EncodeDate(0, 1, 1), DataError);
    EXPECT_THROW(EncodeTime(24, 0, 0), DataError);
    EXPECT_THROW(EncodeTime(12, 60, 0), DataError);
}

TEST(DateTime, SplittingRoundsToWholeMillisecondsFirst) {
    // 08:30:00 computed as a sum of step lengths lands a hair below the exact value.
    double value = EncodeDate(2024, 5, 1);
    // 30600 one-second steps make 8.5 hours, but the accumulated rounding error leaves the sum
    // slightly below that. Splitting without rounding to milliseconds first would give 08:29:59.
    for (int i = 0; i < 30600; ++i)
        value += 1.0 / 86400.0;
    const DateTimeParts parts = DecodeDateTime(value);
    EXPECT_EQ(parts.hour, 8);
    EXPECT_EQ(parts.minute, 30);
    EXPECT_EQ(parts.second, 0);
    EXPECT_EQ(parts.day, 1);
    EXPECT_EQ(DatumZeitText(value), "2024-05-01  08:30:00");
}

TEST(DateTime, TimesBeforeTheEpochRunForwardFromMidnight) {
    // -1.25 is 29 December plus a quarter day. The integer part picks the date and the fraction's
    // magnitude counts forward from midnight, giving 06:00, not 18:00.
    const DateTimeParts parts = DecodeDateTime(-1.25);
    EXPECT_EQ(parts.day, 29);
    EXPECT_EQ(parts.hour, 6);
}

TEST(DateTime, FormatsThePatternsTheProgramUses) {
    const double value = EncodeDate(2024, 3, 7) + EncodeTime(8, 5, 9, 42);
    struct Case {
        const char* format;
        const char* text;
    };
    // After h, mm means minutes, and nn always does; zzz gives milliseconds. '/' prints the date
    // separator, here a dash, and double-quoted text is copied as written.
    const Case cases[] = {
        {"yyyy-mm-dd  hh:nn:ss", "2024-03-07  08:05:09"},
        {"h.nn", "8.05"},
        {"hh:mm", "08:05"},
        {"d.m.yy", "7.3.24"},
        {"hh:nn:ss.zzz", "08:05:09.042"},
        {"dd/mm/yyyy", "07-03-2024"},
        {"\"Uhr\" h", "Uhr 8"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDateTime(c.format, value), c.text) << c.format;
}

TEST(DateTime, FileFormReadsBackWhatItWrote) {
    for (const char* text : {"2024-03-07  08:05:09", "1899-12-30  00:00:00", "2031-12-31  23:59:59"})
        EXPECT_EQ(DatumZeitText(DatumZeitAusText(text)), text);
    EXPECT_EQ(DatumZeitAusText("1899-12-30  00:00:00"), 0.0);
}

TEST(DateTime, FileFormBeforeTheEpochKeepsItsTimeOfDay) {
    // Read as date plus time, the time ran backwards there and moved the date on every save.
    EXPECT_EQ(DatumZeitAusText("1899-12-29  06:00:00"), -1.25);
    for (const char* text : {"1899-12-29  06:00:00", "1899-12-29  18:00:00", "1850-06-01  12:34:56",
                             "0001-01-01  00:00:01", "9999-12-31  23:59:59"})
        EXPECT_EQ(DatumZeitText(DatumZeitAusText(text)), text);
    EXPECT_EQ(ComposeDateTime(2, 0.25), 2.25);
    EXPECT_EQ(ComposeDateTime(-2, 0.25), -2.25);
}

TEST(DateTime, HugeValuesDecodeWithoutOverflow) {
    // Values far outside the calendar must not throw, and -1e300 is expected to print as the
    // epoch.
    for (const double value : {1e300, -1e300, -9.3e15, 9.3e15, -1.0675e11})
        EXPECT_NO_THROW(DatumZeitText(value)) << value;
    EXPECT_EQ(DatumZeitText(-1e300), "1899-12-30  00:00:00");
}

TEST(DateTime, OnlyTheYears1To9999FitTheFileForm) {
    // Only years 1 to 9999 fit the four-digit file form. One day past either end, a huge value and
    // NaN are all refused.
    EXPECT_TRUE(FitsDatumZeitText(0));
    EXPECT_TRUE(FitsDatumZeitText(EncodeDate(1, 1, 1)));
    EXPECT_TRUE(FitsDatumZeitText(ComposeDateTime(EncodeDate(1, 1, 1), EncodeTime(23, 59, 59))));
    EXPECT_TRUE(FitsDatumZeitText(EncodeDate(9999, 12, 31) + EncodeTime(23, 59, 59)));
    EXPECT_FALSE(FitsDatumZeitText(EncodeDate(9999, 12, 31) + 1));
    EXPECT_FALSE(FitsDatumZeitText(EncodeDate(1, 1, 1) - 1));
    EXPECT_FALSE(FitsDatumZeitText(45306230)); // the year 14304
    EXPECT_FALSE(FitsDatumZeitText(1e300));
    EXPECT_FALSE(FitsDatumZeitText(std::nan("")));
}

TEST(DateTime, MalformedFileDatesRaiseDataError) {
    for (const char* text : {"", "2024-3", "2024-02-30  10:00:00", "2024-03-07  25:00:00", "gestern"})
        EXPECT_THROW(DatumZeitAusText(text), DataError) << text;
}

TEST(DateTime, StrToDateFollowsTheShortDateFormat) {
    FormatSettings german;
    german.shortDateFormat = "dd.mm.yyyy";
    german.dateSeparator = '.';
    EXPECT_EQ(StrToDate("07.03.2024", german), EncodeDate(2024, 3, 7));
    // A two-digit year is placed in a century, 24 in 2024 and 99 in 1999, while a four-digit year
    // such as 0024 is taken as written.
    EXPECT_EQ(StrToDate("7.3.24", german), EncodeDate(2024, 3, 7));
    EXPECT_EQ(StrToDate("7.3.99", german), EncodeDate(1999, 3, 7));
    EXPECT_EQ(StrToDate("7.3.0024", german), EncodeDate(24, 3, 7));
    EXPECT_THROW(StrToDate("2024-03-07", german), DataError);
    EXPECT_DOUBLE_EQ(StrToTime("8:30"), EncodeTime(8, 30, 0));
}

TEST(DateTime, NowComesFromTheInstalledClockOrTheSystem) {
    // installClock replaces the time source. An empty function brings back the system clock, so it
    // is reset before a real year is checked.
    installClock([] { return EncodeDate(2024, 1, 15) + EncodeTime(8, 30, 0); });
    EXPECT_DOUBLE_EQ(Now(), EncodeDate(2024, 1, 15) + EncodeTime(8, 30, 0));
    installClock({});
    const DateTimeParts jetzt = DecodeDateTime(Now());
    EXPECT_GE(jetzt.year, 2024);
    // Two reads in a row differ by less than a second.
    EXPECT_LT(std::abs(Now() - Now()), 1.0 / 86400);
}

} // namespace
} // namespace tavo
