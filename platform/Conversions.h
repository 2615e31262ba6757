#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Numbers as the data files and the user see them: a decimal comma, rounding of halves to the even
// neighbour for Round, and float-to-text formats that round decimal halves away from zero. None of this
// depends on the process locale.
namespace tavo {

// Halves go to the even neighbour; NaN, infinities and values out of range give INT64_MIN, as an
// invalid operation yields silently with floating-point exceptions masked.
std::int64_t Round(double value);
// Cuts toward zero; out-of-range values as for Round.
std::int64_t Trunc(double value);

// Blanks before the number are skipped; a sign, decimal digits or '$'/'0x' hexadecimal. Raises
// DataError "'<text>' ist kein gültiger Integerwert".
std::int32_t StrToInt(std::string_view text);
std::int64_t StrToInt64(std::string_view text);
bool TryStrToInt(std::string_view text, std::int32_t& value);

// Blanks around the number are skipped; a sign, digits with at most one decimal separator, an optional
// exponent. Raises DataError "'<text>' ist kein gültiger Gleitkommawert".
double StrToFloat(std::string_view text, char decimalSeparator = ',');
bool TryStrToFloat(std::string_view text, double& value, char decimalSeparator = ',');
// A number a person typed into a field: with the decimal separator, or with a point in its place, as those
// used to a desktop in another language type it. The fields that read this show no thousands separators,
// so a point in them is never one.
bool TryTypedStrToFloat(std::string_view text, double& value, char decimalSeparator = ',');
// Whether a value becomes a finite Single: its magnitude lies below the point halfway beyond the largest
// Single, from where it rounds to infinity. False for NaN.
bool FitsSingle(double value);

std::string IntToStr(std::int64_t value);

enum class FloatFormat {
    General, // shortest of fixed and scientific, up to `precision` significant digits
    Fixed,   // `digits` decimals; scientific when the integer part needs more than `precision` digits
    Number,  // as Fixed, with thousands separators
};

std::string FloatToStrF(double value, FloatFormat format, int precision, int digits,
                        char decimalSeparator = ',');

// The default float-to-text conversion: general format, 15 significant digits.
std::string FloatToStr(double value, char decimalSeparator = ',');

// A single-precision value as a person writes it: the shortest text in fixed notation that reads back to
// the same single (0.035f gives "0,035", where its 15 digits give "0,0350000001490116"). A double is taken
// at single precision first, as values computed from singles carry no more. Fields a user reads or edits
// show values this way; the data files keep their own formats.
std::string SingleToStr(double value, char decimalSeparator = ',');

} // namespace tavo
