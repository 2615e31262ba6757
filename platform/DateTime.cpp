/*
 * Converts between calendar dates and TDateTime, a double whose integer part counts days from
 * 1899-12-30 and whose fraction is the time of day. Encoding checks the ranges and goes through a
 * day count from 1970 computed by the civil-calendar pair below; decoding reverses it, and
 * FormatDateTime, StrToDate and StrToTime build on both, taking separators and field order from a
 * FormatSettings. DatumZeitText and DatumZeitAusText write and read a fixed "yyyy-mm-dd  hh:nn:ss"
 * form with default settings. Now and NowUtc read the system clock unless a function installed by
 * installClock or installUtcClock replaces it.
 */
#include "DateTime.h"

#include "Conversions.h"
#include "DataError.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>
#include <utility>
#include <vector>

namespace tavo {
namespace {

// Days from 1 Jan 1970 of a proleptic Gregorian date.
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Counting years from March puts the leap day at the end of a year; January and February
    // belong to the year before.
    y -= m <= 2;
    // Subtracting 399 first makes the division floor for negative years, so each era spans exactly
    // 400 years.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // With March as month 0, (153 * m + 2) / 5 is the number of days before month m in the shifted
    // year.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    // Trace for 1970-01-01: y becomes 1969, era 4, yoe 369, doy 306, doe 135080, and 4 * 146097 +
    // 135080 - 719468 gives 0.
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Inverse of daysFromCivil: the day count is shifted to a March-based era, then split into year of
// era, day of year and month.
void civilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The three divisions remove the leap days within the era, so every year of era counts as 365
    // days.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February were counted in the year before, so they move forward one year here.
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2));
}

// Traced through daysFromCivil this is -25569, so TDateTime 0 is 1899-12-30 and kUnixEpoch below
// equals its negation.
const std::int64_t kEpochOffset = daysFromCivil(1899, 12, 30);

bool isLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int daysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Callers check month to 1..12 first; the table is indexed without a check.
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

std::string twoDigits(int value) {
    std::string s = std::to_string(value);
    return s.size() < 2 ? "0" + s : s;
}

std::string padded(int value, std::size_t width) {
    std::string s = std::to_string(value);
    return s.size() < width ? std::string(width - s.size(), '0') + s : s;
}

// Counts a run of one letter in either case, so "yyyy" gives 4 and "Mm" gives 2.
std::size_t runLength(std::string_view format, std::size_t i) {
    std::size_t n = 1;
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(format[i])));
    while (i + n < format.size() && std::tolower(static_cast<unsigned char>(format[i + n])) == lower)
        ++n;
    return n;
}

// The unsigned numbers of `text` split at `separator`, or nothing when anything else stands there; with
// `widths` also the number of digits each was written with.
std::vector<int> numberFields(std::string_view text, char separator,
                              std::vector<std::size_t>* widths = nullptr) {
    std::vector<int> fields;
    std::size_t begin = 0;
    while (begin < text.size() && text[begin] == ' ')
        ++begin;
    std::size_t end = text.size();
    while (end > begin && text[end - 1] == ' ')
        --end;
    std::string_view body = text.substr(begin, end - begin);
    std::size_t start = 0;
    while (true) {
        // With no further separator the field runs to the end of the trimmed text.
        const std::size_t stop = std::min(body.find(separator, start), body.size());
        std::string_view field = body.substr(start, stop - start);
        // An empty field ("1..2", a trailing separator) rejects the whole text; nine digits at
        // most keep the value below 10^9, inside an int.
        if (field.empty() || field.size() > 9)
            return {};
        int value = 0;
        for (char c : field) {
            if (c < '0' || c > '9')
                return {};
            value = value * 10 + (c - '0');
        }
        fields.push_back(value);
        if (widths)
            widths->push_back(field.size());
        if (stop == body.size())
            return fields;
        start = stop + 1;
    }
}

} // namespace

bool TryEncodeDate(int year, int month, int day, TDateTime& value) {
    // Years 1 to 9999 only; the day is checked against the month's length in that year, so 29
    // February passes only in leap years.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
        return false;
    value = static_cast<double>(daysFromCivil(year, month, day) - kEpochOffset);
    return true;
}

bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& value) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        return false;
    value = (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + millisecond) / kMillisecondsPerDay;
    return true;
}

TDateTime EncodeDate(int year, int month, int day) {
    TDateTime value = 0;
    if (!TryEncodeDate(year, month, day, value))
        throw DataError("Ungültiges Argument zum Codieren des Datums");
    return value;
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond) {
    TDateTime value = 0;
    if (!TryEncodeTime(hour, minute, second, millisecond, value))
        throw DataError("Ungültiges Argument zum Codieren der Uhrzeit");
    return value;
}

TDateTime ComposeDateTime(TDateTime date, TDateTime time) {
    // Before the epoch the integer part counts back while the fraction still runs forward, so the
    // time is subtracted: 1899-12-29 (-1) at 06:00 gives -1.25.
    return date < 0 ? date - time : date + time;
}

DateTimeParts DecodeDateTime(TDateTime value) {
    DateTimeParts parts;
    // Values beyond 2^63 milliseconds (some 290 million years) name no date; they decode as the epoch, as
    // infinities and NaN do.
    const std::int64_t signedMs = Round(value * kMillisecondsPerDay);
    if (signedMs == std::numeric_limits<std::int64_t>::min())
        return parts;
    // Before the epoch the day counts backwards but the time of day still runs forwards from midnight.
    const std::int64_t totalMs = std::abs(signedMs);
    // Splitting the magnitude and restoring the sign of the day count matches ComposeDateTime:
    // -1.25 gives day -1 and 06:00.
    std::int64_t days = totalMs / 86400000;
    std::int64_t ms = totalMs % 86400000;
    if (value < 0)
        days = -days;
    civilFromDays(days + kEpochOffset, parts.year, parts.month, parts.day);
    parts.hour = static_cast<int>(ms / 3600000);
    ms %= 3600000;
    parts.minute = static_cast<int>(ms / 60000);
    ms %= 60000;
    parts.second = static_cast<int>(ms / 1000);
    parts.millisecond = static_cast<int>(ms % 1000);
    return parts;
}

// One process-wide instance; changes made through this reference reach DateToStr and TimeToStr.
FormatSettings& formatSettings() {
    static FormatSettings settings;
    return settings;
}

std::string FormatDateTime(std::string_view format, TDateTime value, const FormatSettings& settings) {
    const DateTimeParts p = DecodeDateTime(value);
    std::string out;
    // An 'm' run right after an hour run means minutes; spaces, colons, points and hyphens between
    // them do not break that link, so "hh:mm" gives minutes.
    bool lastWasHour = false;
    for (std::size_t i = 0; i < format.size();) {
        const char c = format[i];
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Quoted text is copied without the quotes; a quote that is never closed takes the rest of
        // the format.
        if (c == '"' || c == '\'') {
            const std::size_t close = format.find(c, i + 1);
            const std::size_t stop = close == std::string_view::npos ? format.size() : close;
            out.append(format.substr(i + 1, stop - i - 1));
            i = stop + 1;
            continue;
        }
        const std::size_t n = runLength(format, i);
        switch (lower) {
        case 'y':
            // One or two 'y' give the year's last two digits; three or more give it padded to
            // four.
            out += n <= 2 ? twoDigits(p.year % 100) : padded(p.year, 4);
            break;
        case 'm':
            if (lastWasHour)
                out += n == 1 ? std::to_string(p.minute) : twoDigits(p.minute);
            else
                out += n == 1 ? std::to_string(p.month) : twoDigits(p.month);
            break;
        case 'd':
            out += n == 1 ? std::to_string(p.day) : twoDigits(p.day);
            break;
        case 'h':
            out += n == 1 ? std::to_string(p.hour) : twoDigits(p.hour);
            break;
        case 'n':
            out += n == 1 ? std::to_string(p.minute) : twoDigits(p.minute);
            break;
        case 's':
            out += n == 1 ? std::to_string(p.second) : twoDigits(p.second);
            break;
        case 'z':
            // 'z' and 'zz' write the milliseconds unpadded; three or more write exactly three
            // digits.
            out += n >= 3 ? padded(p.millisecond, 3) : std::to_string(p.millisecond);
            break;
        case 'c':
            out += FormatDateTime(settings.shortDateFormat, value, settings);
            out += ' ';
            out += FormatDateTime(settings.longTimeFormat, value, settings);
            break;
        case '/':
            out.append(n, settings.dateSeparator);
            break;
        case ':':
            out.append(n, settings.timeSeparator);
            break;
        default:
            // Any other character is copied with its whole run.
            out.append(format.substr(i, n));
            break;
        }
        if (lower == 'h')
            lastWasHour = true;
        else if (lower != ' ' && lower != ':' && lower != '.' && lower != '-')
            lastWasHour = false;
        i += n;
    }
    return out;
}

std::string DateToStr(TDateTime value) {
    return FormatDateTime(formatSettings().shortDateFormat, value);
}

std::string TimeToStr(TDateTime value) {
    return FormatDateTime(formatSettings().longTimeFormat, value);
}

TDateTime StrToDate(std::string_view text, const FormatSettings& settings) {
    std::vector<std::size_t> widths;
    const std::vector<int> fields = numberFields(text, settings.dateSeparator, &widths);
    std::string order;
    // The order of the three fields is the order in which y, m and d first appear in the format,
    // so "dd.mm.yyyy" gives "dmy".
    for (char c : settings.shortDateFormat) {
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if ((lower == 'y' || lower == 'm' || lower == 'd') && order.find(lower) == std::string::npos)
            order += lower;
    }
    TDateTime value = 0;
    if (fields.size() == 3 && order.size() == 3) {
        int year = fields[order.find('y')];
        const int month = fields[order.find('m')];
        const int day = fields[order.find('d')];
        // Only a year written with two digits or fewer is one of a century; "0001" is the year 1.
        if (year < 100 && widths[order.find('y')] <= 2)
            year += year < 50 ? 2000 : 1900;
        if (TryEncodeDate(year, month, day, value))
            return value;
    }
    throw DataError("'" + std::string(text) + "' ist kein gültiges Datum", {}, 0, std::string(text));
}

TDateTime StrToTime(std::string_view text, const FormatSettings& settings) {
    const std::vector<int> fields = numberFields(text, settings.timeSeparator);
    TDateTime value = 0;
    // Seconds may be left out and count as zero; milliseconds are never read.
    if ((fields.size() == 2 || fields.size() == 3) &&
        TryEncodeTime(fields[0], fields[1], fields.size() == 3 ? fields[2] : 0, 0, value))
        return value;
    throw DataError("'" + std::string(text) + "' ist keine gültige Zeit", {}, 0, std::string(text));
}

std::string DatumZeitText(TDateTime value) {
    // Default settings, so the file form does not follow changes made through formatSettings.
    static const FormatSettings fileFormat;
    return FormatDateTime("yyyy-mm-dd  hh:nn:ss", value, fileFormat);
}

TDateTime DatumZeitAusText(std::string_view text) {
    static const FormatSettings fileFormat;
    // The file form has the date in its first ten characters and the time in the eight after two
    // blanks, from position 12.
    const std::string_view date = text.substr(0, std::min<std::size_t>(10, text.size()));
    // Text of twelve characters or fewer leaves the time empty, which StrToTime rejects with a
    // DataError.
    const std::string_view time = text.size() > 12 ? text.substr(12, 8) : std::string_view{};
    return ComposeDateTime(StrToDate(date, fileFormat), StrToTime(time, fileFormat));
}

bool FitsDatumZeitText(TDateTime value) {
    if (!std::isfinite(value))
        return false;
    const DateTimeParts parts = DecodeDateTime(value);
    // Far beyond the years the decoding's own year type wraps; such values are refused before it.
    return std::fabs(value) < 1e7 && parts.year >= 1 && parts.year <= 9999;
}

namespace {

// Empty until installClock sets it, in which case Now reads the system clock.
std::function<TDateTime()>& installedClock() {
    static std::function<TDateTime()> clock;
    return clock;
}

std::function<TDateTime()>& installedUtcClock() {
    static std::function<TDateTime()> clock;
    return clock;
}

// Days from 1899-12-30 to the Unix epoch, 1970-01-01.
constexpr double kUnixEpoch = 25569;

TDateTime systemNowUtc() {
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  std::chrono::system_clock::now().time_since_epoch())
                                  .count();
    // Milliseconds since 1970 become days and are offset to the 1899-12-30 epoch.
    return kUnixEpoch + static_cast<double>(milliseconds) / kMillisecondsPerDay;
}

TDateTime systemNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    // localtime_r fills the calendar fields in the process's time zone.
    localtime_r(&seconds, &local);
    return EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
           EncodeTime(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59),
                      static_cast<int>(milliseconds));
}

} // namespace

TDateTime Now() {
    const auto& clock = installedClock();
    return clock ? clock() : systemNow();
}

std::function<TDateTime()> installClock(std::function<TDateTime()> clock) {
    // The previous clock is returned so that a caller can put it back afterwards.
    return std::exchange(installedClock(), std::move(clock));
}

TDateTime NowUtc() {
    const auto& clock = installedUtcClock();
    return clock ? clock() : systemNowUtc();
}

void installUtcClock(std::function<TDateTime()> clock) {
    installedUtcClock() = std::move(clock);
}

} // namespace tavo
