#pragma once

#include <functional>
#include <string>
#include <string_view>

// Date-times are days since 30 December 1899 at midnight, the fraction being the time of day; zero
// stands for "none" in the data files.
namespace tavo {

using TDateTime = double;

constexpr double kMinutesPerDay = 1440.0;
constexpr double kSecondsPerDay = 86400.0;
constexpr double kMillisecondsPerDay = 86400000.0;
constexpr TDateTime kOneMinute = 1 / kMinutesPerDay;

struct DateTimeParts {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

// Out-of-range parts raise DataError, as the platform's encoding did.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int millisecond = 0);
bool TryEncodeDate(int year, int month, int day, TDateTime& value);
bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& value);

// A date plus a time of day. Before the epoch the day number counts backwards while the time of day still
// runs forwards from midnight, so there the time moves the value away from zero.
TDateTime ComposeDateTime(TDateTime date, TDateTime time);

// Splits after rounding to whole milliseconds, so 08:30:00 never comes out as 08:29:59.999.
DateTimeParts DecodeDateTime(TDateTime value);

// The process-wide date and time formats that readers, writers and windows set and read. The data files
// leave "yyyy-mm-dd" and "hh:nn:ss" behind; the booklet and the editors switch the long time format to
// "h.nn" while they fill their tables.
struct FormatSettings {
    std::string shortDateFormat = "yyyy-mm-dd";
    std::string longTimeFormat = "hh:nn:ss";
    char dateSeparator = '-';
    char timeSeparator = ':';
};
FormatSettings& formatSettings();

// Format letters: yyyy yy m mm d dd h hh n nn s ss z zzz (m after h means minutes); '/' and ':' are the
// separators of the settings; "c" the short date and long time; text in quotes is copied as it stands.
std::string FormatDateTime(std::string_view format, TDateTime value,
                           const FormatSettings& settings = formatSettings());

std::string DateToStr(TDateTime value);
std::string TimeToStr(TDateTime value);

// Numbers in the order of the short date format (y, m, d), separated by the date separator; years of two
// digits or fewer go to 19xx/20xx around 50. Raises DataError "'<text>' ist kein gültiges Datum".
TDateTime StrToDate(std::string_view text, const FormatSettings& settings = formatSettings());
// Hours, minutes and optional seconds separated by the time separator. Raises DataError
// "'<text>' ist keine gültige Zeit".
TDateTime StrToTime(std::string_view text, const FormatSettings& settings = formatSettings());

// "yyyy-mm-dd  hh:nn:ss", the form of train and timetable files.
std::string DatumZeitText(TDateTime value);
// Characters 1-10 a date and 13-20 a time, as the train and timetable files hold them.
TDateTime DatumZeitAusText(std::string_view text);
// Whether the value lies in the years 1 to 9999, the dates DatumZeitText writes so that DatumZeitAusText
// reads them back.
bool FitsDatumZeitText(TDateTime value);

// The local date and time, to the millisecond. Tests install a clock of their own; an empty function
// gives the system's back. Installing gives back the clock it replaces, for its owner to restore.
TDateTime Now();
std::function<TDateTime()> installClock(std::function<TDateTime()> clock);
// The same in coordinated universal time, with a clock of its own for tests.
TDateTime NowUtc();
void installUtcClock(std::function<TDateTime()> clock);

} // namespace tavo
