#include "Conversions.h"

#include "DataError.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace tavo {
namespace {

constexpr std::int64_t kInvalidInteger = std::numeric_limits<std::int64_t>::min();

bool fitsInt64(double value) {
    // 2^63 is exactly representable; anything at or above it does not fit.
    return std::isfinite(value) && value >= -9223372036854775808.0 && value < 9223372036854775808.0;
}

// A decimal value 0.d1d2d3... x 10^exponent; no digits means zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// The value with at most `significant` significant digits and at most `decimals` digits after the
// point, its halves rounded away from zero. The value is first taken to 18 significant digits, as
// the platform's conversion did through its extended type.
Decimal toDecimal(double value, int significant, int decimals) {
    Decimal result;
    result.negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    if (magnitude == 0)
        return result;

    // to_chars writes the C locale's point, where printf would write the process's separator, which Qt
    // takes from the desktop and which may take more than the one byte the positions below expect.
    char buffer[40];
    char* end =
        std::to_chars(buffer, buffer + sizeof buffer - 1, magnitude, std::chars_format::scientific, 17).ptr;
    *end = '\0';
    std::string digits;
    digits += buffer[0];
    digits.append(buffer + 2, 17);
    int exponent = std::atoi(buffer + 20) + 1;

    const long keep = std::min<long>({significant, static_cast<long>(exponent) + decimals, 18});
    if (keep < 0)
        return result;
    const bool roundUp = keep < 18 && digits[keep] >= '5';
    digits.resize(keep);
    if (roundUp) {
        int i = static_cast<int>(keep) - 1;
        while (i >= 0 && digits[i] == '9')
            digits[i--] = '0';
        if (i >= 0) {
            ++digits[i];
        } else {
            digits = "1";
            ++exponent;
        }
    }
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
    if (!digits.empty()) {
        result.digits = digits;
        result.exponent = exponent;
    }
    return result;
}

std::string nonFinite(double value) {
    if (std::isnan(value))
        return "NAN";
    return value < 0 ? "-INF" : "INF";
}

std::string scientific(const Decimal& d, char separator) {
    std::string out = d.negative ? "-" : "";
    out += d.digits[0];
    if (d.digits.size() > 1) {
        out += separator;
        out += d.digits.substr(1);
    }
    return out + 'E' + std::to_string(d.exponent - 1);
}

std::string groupThousands(const std::string& integer, char separator) {
    std::string out;
    const int n = static_cast<int>(integer.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += separator;
        out += integer[i];
    }
    return out;
}

std::string positional(const Decimal& d, char separator, int fractionDigits, bool padFraction,
                       char thousandsSeparator) {
    std::string integer;
    std::string fraction;
    const int n = static_cast<int>(d.digits.size());
    if (d.exponent > 0) {
        integer = d.digits.substr(0, std::min(n, d.exponent));
        if (static_cast<int>(integer.size()) < d.exponent)
            integer.append(d.exponent - integer.size(), '0');
        if (n > d.exponent)
            fraction = d.digits.substr(d.exponent);
    } else {
        integer = "0";
        if (n > 0)
            fraction = std::string(-d.exponent, '0') + d.digits;
    }
    if (padFraction && static_cast<int>(fraction.size()) < fractionDigits)
        fraction.append(fractionDigits - fraction.size(), '0');

    std::string out = d.negative && !d.digits.empty() ? "-" : "";
    out += thousandsSeparator ? groupThousands(integer, thousandsSeparator) : integer;
    if (!fraction.empty()) {
        out += separator;
        out += fraction;
    }
    return out;
}

[[noreturn]] void notAnInteger(std::string_view text) {
    throw DataError("'" + std::string(text) + "' ist kein gültiger Integerwert", {}, 0, std::string(text));
}

[[noreturn]] void notAFloat(std::string_view text) {
    throw DataError("'" + std::string(text) + "' ist kein gültiger Gleitkommawert", {}, 0, std::string(text));
}

// The numbers of the data files are mostly plain: a minus at most and a few decimal digits. These are read
// here at once; anything else goes to the general parsers, which give the same value.
bool plainInteger(std::string_view text, std::int64_t& value) {
    const bool negative = !text.empty() && text[0] == '-';
    const std::string_view digits = text.substr(negative ? 1 : 0);
    // Up to 18 digits stay below 2^63.
    if (digits.empty() || digits.size() > 18)
        return false;
    std::int64_t magnitude = 0;
    for (const char c : digits) {
        const unsigned digit = static_cast<unsigned char>(c) - unsigned('0');
        if (digit > 9)
            return false;
        magnitude = magnitude * 10 + digit;
    }
    value = negative ? -magnitude : magnitude;
    return true;
}

// With at most 15 digits the digits form an integer below 2^53 and the divisor a power of ten below
// 10^22, both exact as doubles, and one division rounds the quotient correctly, as the general parser
// rounds the decimal value.
bool plainDecimal(std::string_view text, char decimalSeparator, double& value) {
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const bool negative = !text.empty() && text[0] == '-';
    std::size_t i = negative ? 1 : 0;
    std::int64_t mantissa = 0;
    int digits = 0;
    int fractionDigits = -1; // none before the separator
    for (; i < text.size(); ++i) {
        const char c = text[i];
        const unsigned digit = static_cast<unsigned char>(c) - unsigned('0');
        if (digit <= 9) {
            mantissa = mantissa * 10 + digit;
            if (++digits > 15)
                return false;
            if (fractionDigits >= 0)
                ++fractionDigits;
        } else if (c == decimalSeparator && fractionDigits < 0 && digits > 0) {
            fractionDigits = 0;
        } else {
            return false;
        }
    }
    if (digits == 0 || fractionDigits == 0)
        return false;
    // Whole numbers, most of a data file's, need no division.
    const double magnitude = fractionDigits > 0 ? static_cast<double>(mantissa) / kPowersOfTen[fractionDigits]
                                                : static_cast<double>(mantissa);
    value = negative ? -magnitude : magnitude;
    return true;
}

bool parseInt64(std::string_view text, std::int64_t& value) {
    if (plainInteger(text, value))
        return true;
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i == text.size())
        return false;
    std::uint64_t magnitude = 0;
    const char* first = text.data() + i;
    const char* last = text.data() + text.size();
    auto [end, error] = std::from_chars(first, last, magnitude, base);
    if (error != std::errc() || end != last)
        return false;
    const std::uint64_t limit = negative ? 9223372036854775808ull : 9223372036854775807ull;
    if (magnitude > limit)
        return false;
    value = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    return true;
}

// Whether a number in from_chars form that lies outside a double's range lies above it rather than below:
// whether its first significant digit stands at the units or higher. The exponent may have any number of
// digits in either case; it is read saturated, at a bound no mantissa a file can hold could offset, and
// compared rather than added, so that no text overflows the arithmetic.
bool aboveUnits(std::string_view canonical) {
    const std::size_t e = std::min(canonical.find_first_of("eE"), canonical.size());
    const std::string_view mantissa = canonical.substr(0, e);
    const std::size_t firstDigit = mantissa.find_first_of("123456789");
    if (firstDigit == std::string_view::npos)
        return false;
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    // The power of ten of the first significant digit as the mantissa stands: 1 for "12.3", -3 for "0.001".
    const std::int64_t leadingPower = point > firstDigit ? static_cast<std::int64_t>(point - firstDigit - 1)
                                                         : -static_cast<std::int64_t>(firstDigit - point);
    constexpr std::int64_t kSaturated = 100'000'000'000'000'000; // a further digit stays below 2^63
    std::size_t i = e + 1;
    const bool negativeExponent = i < canonical.size() && canonical[i] == '-';
    if (i < canonical.size() && (canonical[i] == '+' || canonical[i] == '-'))
        ++i;
    std::int64_t exponent = 0;
    for (; i < canonical.size() && exponent < kSaturated; ++i)
        exponent = exponent * 10 + (canonical[i] - '0');
    if (negativeExponent)
        exponent = -exponent;
    return exponent >= -leadingPower;
}

} // namespace

std::int64_t Round(double value) {
    if (!fitsInt64(value))
        return kInvalidInteger;
    // nearbyint follows the rounding mode, which is round-to-nearest-even unless someone changed it.
    const double rounded = std::nearbyint(value);
    return fitsInt64(rounded) ? static_cast<std::int64_t>(rounded) : kInvalidInteger;
}

std::int64_t Trunc(double value) {
    return fitsInt64(value) ? static_cast<std::int64_t>(value) : kInvalidInteger;
}

std::int64_t StrToInt64(std::string_view text) {
    std::int64_t value = 0;
    if (!parseInt64(text, value))
        notAnInteger(text);
    return value;
}

bool TryStrToInt(std::string_view text, std::int32_t& value) {
    std::int64_t wide = 0;
    if (!parseInt64(text, wide) || wide < std::numeric_limits<std::int32_t>::min() ||
        wide > std::numeric_limits<std::int32_t>::max())
        return false;
    value = static_cast<std::int32_t>(wide);
    return true;
}

std::int32_t StrToInt(std::string_view text) {
    std::int32_t value = 0;
    if (!TryStrToInt(text, value))
        notAnInteger(text);
    return value;
}

bool TryStrToFloat(std::string_view text, double& value, char decimalSeparator) {
    if (plainDecimal(text, decimalSeparator, value))
        return true;
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && text[begin] == ' ')
        ++begin;
    while (end > begin && text[end - 1] == ' ')
        --end;

    // Check the grammar first; the text is then the form from_chars reads but for a leading '+' and the
    // decimal separator.
    std::size_t i = begin;
    if (i < end && (text[i] == '+' || text[i] == '-'))
        ++i;
    const std::size_t unsignedBegin = begin < end && text[begin] == '+' ? begin + 1 : begin;
    int mantissaDigits = 0;
    std::size_t separatorAt = std::string_view::npos;
    for (; i < end; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9')
            ++mantissaDigits;
        else if (c == decimalSeparator && separatorAt == std::string_view::npos)
            separatorAt = i;
        else
            break;
    }
    if (mantissaDigits == 0)
        return false;
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < end && (text[i] == '+' || text[i] == '-'))
            ++i;
        int exponentDigits = 0;
        for (; i < end && text[i] >= '0' && text[i] <= '9'; ++i, ++exponentDigits) {
        }
        if (exponentDigits == 0)
            return false;
    }
    if (i != end)
        return false;
    // Numbers in data files are short: they are rewritten on the stack, the rare long one on the heap.
    const std::string_view digits = text.substr(unsignedBegin, end - unsignedBegin);
    char shortForm[64];
    std::string longForm;
    char* canonical = shortForm;
    if (digits.size() > sizeof shortForm) {
        longForm.assign(digits);
        canonical = longForm.data();
    } else {
        std::copy(digits.begin(), digits.end(), shortForm);
    }
    if (separatorAt != std::string_view::npos)
        canonical[separatorAt - unsignedBegin] = '.';
    double parsed = 0;
    auto [last, error] = std::from_chars(canonical, canonical + digits.size(), parsed);
    if (last != canonical + digits.size())
        return false;
    if (error == std::errc::result_out_of_range) {
        // Underflow reads as zero; overflow is an error, as the platform's conversion reported it.
        if (aboveUnits({canonical, digits.size()}))
            return false;
        parsed = canonical[0] == '-' ? -0.0 : 0.0;
    } else if (error != std::errc()) {
        return false;
    }
    value = parsed;
    return true;
}

bool TryTypedStrToFloat(std::string_view text, double& value, char decimalSeparator) {
    return TryStrToFloat(text, value, decimalSeparator) || TryStrToFloat(text, value, '.');
}

bool FitsSingle(double value) {
    return std::fabs(value) < 0x1.ffffffp127;
}

double StrToFloat(std::string_view text, char decimalSeparator) {
    double value = 0;
    if (!TryStrToFloat(text, value, decimalSeparator))
        notAFloat(text);
    return value;
}

std::string IntToStr(std::int64_t value) {
    return std::to_string(value);
}

std::string FloatToStrF(double value, FloatFormat format, int precision, int digits, char decimalSeparator) {
    if (!std::isfinite(value))
        return nonFinite(value);
    precision = std::clamp(precision, 1, 18);
    switch (format) {
    case FloatFormat::General: {
        const Decimal d = toDecimal(value, precision, std::numeric_limits<int>::max() / 2);
        if (d.digits.empty())
            return "0";
        if (d.exponent > precision || d.exponent < -3)
            return scientific(d, decimalSeparator);
        return positional(d, decimalSeparator, 0, false, 0);
    }
    case FloatFormat::Fixed:
    case FloatFormat::Number: {
        digits = std::clamp(digits, 0, 18);
        const Decimal d = toDecimal(value, precision, digits);
        if (d.exponent > precision)
            return FloatToStrF(value, FloatFormat::General, precision, 0, decimalSeparator);
        const char thousands = format == FloatFormat::Number ? (decimalSeparator == ',' ? '.' : ',') : 0;
        return positional(d, decimalSeparator, digits, true, thousands);
    }
    }
    return {};
}

std::string FloatToStr(double value, char decimalSeparator) {
    return FloatToStrF(value, FloatFormat::General, 15, 0, decimalSeparator);
}

std::string SingleToStr(double value, char decimalSeparator) {
    const auto single = static_cast<float>(value);
    if (!std::isfinite(single))
        return nonFinite(single);
    if (single == 0)
        return "0";
    // The largest single written out in full has 39 digits before the point; the smallest, 45 after it.
    char text[64];
    const auto [ende, fehler] = std::to_chars(text, text + sizeof text, single, std::chars_format::fixed);
    std::string out(text, fehler == std::errc() ? ende : text);
    std::replace(out.begin(), out.end(), '.', decimalSeparator);
    return out;
}

} // namespace tavo
