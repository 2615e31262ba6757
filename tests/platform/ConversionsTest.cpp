/*
 * Pins down the conversions between text and numbers used for the data files. They cover rounding
 * and truncation to int64, parsing integers, and parsing decimal-comma floats in a strict file
 * form and a looser typed form. They also cover formatting doubles and singles in general, fixed
 * and grouped layouts. Failures are checked two ways: the Try functions return false, and the
 * throwing forms raise DataError with a German message naming the offending text. Several checks
 * compare bit patterns with std::from_chars, so the parser must give correctly rounded results.
 * The separator is a comma unless an extra argument sets another, whatever the process locale.
 */
#include "platform/Conversions.h"

#include "platform/DataError.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <random>
#include <string>

namespace tavo {
namespace {

// Round and Trunc are expected to return the smallest int64 for any value that has no int64
// result: NaN, the infinities and magnitudes beyond the range.
constexpr std::int64_t kInvalid = std::numeric_limits<std::int64_t>::min();

TEST(Conversions, RoundTakesHalvesToTheEvenNeighbourAndTruncCutsTowardZero) {
    struct Case {
        double value;
        std::int64_t rounded;
        std::int64_t truncated;
    };
    // 1e15 + 0.5 is exact in a double, whose spacing there is 0.125. Rounding therefore meets a
    // true half and takes the even neighbour, 1e15.
    const Case cases[] = {
        {0.5, 0, 0},
        {1.5, 2, 1},
        {2.5, 2, 2},
        {-0.5, 0, 0},
        {-1.5, -2, -1},
        {-2.5, -2, -2},
        {2.4999, 2, 2},
        {2.5001, 3, 2},
        {-2.7, -3, -2},
        {1e15 + 0.5, 1000000000000000, 1000000000000000},
        {std::nan(""), kInvalid, kInvalid},
        {1e300, kInvalid, kInvalid},
        {-INFINITY, kInvalid, kInvalid},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Round(c.value), c.rounded) << c.value;
        EXPECT_EQ(Trunc(c.value), c.truncated) << c.value;
    }
}

TEST(Conversions, StrToIntReadsWhatTheDataFilesHold) {
    struct Case {
        const char* text;
        std::int32_t value;
    };
    // Leading blanks, a sign, and hex with a '$' or '0x' prefix are accepted, and both int32
    // limits are reachable. The minimum is written as -2147483647 - 1 so that the expression stays
    // an int.
    const Case cases[] = {{"0", 0},
                          {"42", 42},
                          {"-17", -17},
                          {"+5", 5},
                          {"  12", 12},
                          {"$1F", 31},
                          {"0x10", 16},
                          {"2147483647", 2147483647},
                          {"-2147483648", -2147483647 - 1}};
    for (const Case& c : cases)
        EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
}

TEST(Conversions, StrToIntRefusesAnythingButAnInteger) {
    // Trailing blanks, a decimal comma, an exponent, a bare prefix and one past the int32 maximum
    // are all refused, although leading blanks are not.
    for (const char* text : {"", " ", "-", "84000,0", "12 ", "1e3", "abc", "2147483648", "$", "0x", "1.5"}) {
        try {
            StrToInt(text);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const DataError& error) {
            EXPECT_EQ(std::string(error.what()), "'" + std::string(text) + "' ist kein gültiger Integerwert");
            // offendingText carries the raw input, apart from the message.
            EXPECT_EQ(error.offendingText(), text);
        }
    }
}

TEST(Conversions, StrToFloatTakesADecimalCommaAndAnExponent) {
    struct Case {
        const char* text;
        double value;
    };
    // Blanks on both sides, a missing digit before or after the comma, and either case of exponent
    // letter all read. 1e-400 underflows to 0 instead of failing.
    const Case cases[] = {
        {"0", 0},           {"1,5", 1.5},       {"-0,25", -0.25},
        {"+3", 3},          {" 7,125 ", 7.125}, {",5", 0.5},
        {"5,", 5},          {"1,5E3", 1500},    {"2e-2", 0.02},
        {"-1,25E+2", -125}, {"1e-400", 0},      {"123456789012345678", 123456789012345678.0}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(StrToFloat(c.text), c.value) << c.text;
}

// Short decimals, the bulk of every data file, take a quicker way than long ones and exponents: both must
// give the double nearest to the written value, bit for bit, as the general conversion does.
TEST(Conversions, EveryShortDecimalReadsAsTheNearestDouble) {
    // The fixed seed makes the 200000 random texts the same on every run, so a failure can be
    // reproduced.
    std::mt19937_64 random(20241214);
    // Reference value: the same text with the comma turned into a point, read by std::from_chars,
    // which rounds to nearest.
    const auto nearest = [](std::string text) {
        std::replace(text.begin(), text.end(), ',', '.');
        double value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        return value;
    };
    for (int n = 0; n < 200000; ++n) {
        const int digits = 1 + int(random() % 16);
        std::string text = random() % 2 ? "-" : "";
        // The comma goes before digit number point, or nowhere when point is 0 or equals digits.
        // For example, digits 3 and point 1 give texts like "4,27".
        const int point = int(random() % std::uint64_t(digits + 1));
        for (int d = 0; d < digits; ++d) {
            if (d == point && d > 0)
                text += ',';
            text += char('0' + random() % 10);
        }
        const double value = StrToFloat(text);
        // Comparing bit patterns instead of values also tells -0 from 0 and catches an error of
        // one unit in the last place.
        ASSERT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(nearest(text))) << text;
    }
    // Hand-picked texts: negative zero, fractions with no exact binary form, long integers and
    // leading zeros.
    for (const char* text : {"0,1", "0,3", "-0,000", "999999999999999", "9007199254740993",
                             "0,000000000000001", "4,35", "1,7976931348623157", "00012,50"}) {
        EXPECT_EQ(std::bit_cast<std::uint64_t>(StrToFloat(text)), std::bit_cast<std::uint64_t>(nearest(text)))
            << text;
    }
    std::int32_t integer = 0;
    // The integer readers accept leading zeros after a sign and reach the int64 minimum.
    EXPECT_TRUE(TryStrToInt("-000123", integer));
    EXPECT_EQ(integer, -123);
    EXPECT_EQ(StrToInt64("999999999999999999"), 999999999999999999);
    EXPECT_EQ(StrToInt64("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
}

TEST(Conversions, StrToFloatRefusesThePointAndOtherMalformedNumbers) {
    // A point is not the file's separator, so "1.5" fails like any other malformed text. nan, inf
    // and an exponent that overflows are refused as well.
    for (const char* text : {"", "1.5", "1,5,0", "e5", "1e", "1e+", ",", "-", "1 5", "nan", "inf", "1e400"}) {
        double value = 0;
        EXPECT_FALSE(TryStrToFloat(text, value)) << text;
    }
    try {
        StrToFloat("1.5");
        FAIL();
    } catch (const DataError& error) {
        EXPECT_EQ(std::string(error.what()), "'1.5' ist kein gültiger Gleitkommawert");
    }
}

// At the edges of a double's range the exponent decides: any number of digits, either case, and a mantissa
// whose own digits shift its power of ten. Too large is malformed; too small reads as zero with its sign.
TEST(Conversions, StrToFloatReadsExponentsOfAnyLengthAndRefusesOnlyOverflow) {
    constexpr double kMax = std::numeric_limits<double>::max();
    constexpr double kTiniest = std::numeric_limits<double>::denorm_min();
    struct Case {
        const char* text;
        double value;
    };
    // Underflow reads as zero with its sign kept, and exponents longer than any integer type still
    // parse. The mantissa's digits shift the power of ten: "0,0001E312" is 1e308, and "10000E-404"
    // is 1e-400, which reads as 0.
    const Case read[] = {
        {"1E-400", 0},
        {"1e-400", 0},
        {"-1E-400", -0.0},
        {"1e-99999999999999999999", 0},
        {"1E-99999999999999999999999999999999999999", 0},
        {"0,001e-9223372036854775808", 0},
        {"12345e-9223372036854775809", 0},
        {"0e99999999999999999999", 0},
        {"0,000E+400", 0},
        {"10000E-404", 0},
        {"2E-324", 0},
        {"4,9406564584124654E-324", kTiniest},
        {"2,2250738585072014E-308", std::numeric_limits<double>::min()},
        {"1E308", 1e308},
        {"1e+0308", 1e308},
        {"1,7976931348623157E308", kMax},
        {"-1,7976931348623157e308", -kMax},
        {"0,0001E312", 1e308},
        {"1e0000000000000000000000001", 10},
        {"100000000000000000000E-20", 1},
        {"3,4028235E38", 3.4028235e38},
    };
    for (const Case& c : read) {
        // Starting from 1 shows that a result of zero was actually stored.
        double value = 1;
        ASSERT_TRUE(TryStrToFloat(c.text, value)) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
        // signbit tells -0.0 from 0.0, which EXPECT_EQ treats as equal.
        EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << c.text;
    }
    // "0,001E312" is 1e309 and overflows although its exponent alone would fit. A nonzero mantissa
    // with a huge exponent fails, while "0e9999..." above reads as 0.
    for (const char* text : {"1e400", "1E400", "-1E+400", "1e99999999999999999999", "1E99999999999999999999",
                             "-1e9223372036854775807", "1e9223372036854775808", "0,001E312",
                             "1,7976931348623159E308", "0,000000001e99999999999999999999999999"}) {
        double value = 0;
        EXPECT_FALSE(TryStrToFloat(text, value)) << text;
    }
    // A mantissa of a thousand digits moves the power of ten as far as an exponent does.
    const std::string zeros(999, '0');
    double value = 0;
    // "1" followed by 999 zeros is 1e999. With E-600 it is still 1e399 and too large, while with
    // E-1400 it is 1e-401 and underflows to 0.
    EXPECT_FALSE(TryStrToFloat("1" + zeros, value));
    EXPECT_FALSE(TryStrToFloat("1" + zeros + "E-600", value));
    ASSERT_TRUE(TryStrToFloat("1" + zeros + "E-1400", value));
    EXPECT_EQ(value, 0);
    value = 1;
    // A 1 placed a thousand places behind the comma is 1e-1000 and reads as 0.
    ASSERT_TRUE(TryStrToFloat("0," + zeros + "1", value));
    EXPECT_EQ(value, 0);
}

TEST(Conversions, StrToFloatDoesNotDependOnTheProcessLocale) {
    // The optional last argument sets the separator, so a point-separated text reads "1.5" and
    // refuses the comma.
    EXPECT_DOUBLE_EQ(StrToFloat("1.5", '.'), 1.5);
    double value = 0;
    EXPECT_FALSE(TryStrToFloat("1,5", value, '.'));
}

// What a person types into a field: the comma, or a point in its place; a number with both, or anything
// else a file would refuse, stays unread.
TEST(Conversions, TypedNumbersTakeTheCommaOrAPointInItsPlace) {
    struct Fall {
        const char* text;
        std::optional<double> wert;
    };
    // The typed form takes either separator but not both, and not one twice. A refused text must
    // leave value at -1.
    for (const Fall& fall :
         {Fall{"12,5", 12.5}, Fall{"12.5", 12.5}, Fall{" -0.25 ", -0.25}, Fall{"3", 3}, Fall{"1.5E2", 150},
          Fall{"1.000,5", std::nullopt}, Fall{"1,2.5", std::nullopt}, Fall{"1..5", std::nullopt},
          Fall{"", std::nullopt}, Fall{"zehn", std::nullopt}}) {
        double value = -1;
        const bool gelesen = TryTypedStrToFloat(fall.text, value);
        EXPECT_EQ(gelesen, fall.wert.has_value()) << fall.text;
        EXPECT_EQ(value, fall.wert.value_or(-1)) << fall.text;
    }
}

TEST(Conversions, FloatToStrWritesTheGeneralFormatWith15Digits) {
    struct Case {
        double value;
        const char* text;
    };
    // Output has 15 significant digits and the comma as separator. It switches to exponent form,
    // with a capital E and no padded exponent, below 1e-4 and from 1e15 on. A float widened to
    // double shows its binary error, and non-finite values print as NAN, INF and -INF.
    const Case cases[] = {
        {0, "0"},
        {1, "1"},
        {-2.5, "-2,5"},
        {0.1, "0,1"},
        {1.0 / 3.0, "0,333333333333333"},
        {2.0 / 3.0, "0,666666666666667"},
        {123456.789, "123456,789"},
        {0.0001, "0,0001"},
        {0.00001, "1E-5"},
        {1.5e-7, "1,5E-7"},
        {1e14, "100000000000000"},
        {1e15, "1E15"},
        {-1.5e20, "-1,5E20"},
        {static_cast<float>(0.1), "0,100000001490116"},
        {std::nan(""), "NAN"},
        {INFINITY, "INF"},
        {-INFINITY, "-INF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FloatToStr(c.value), c.text) << c.value;
}

TEST(Conversions, FixedFormatRoundsDecimalHalvesAwayFromZero) {
    struct Case {
        double value;
        int precision;
        int digits;
        const char* text;
    };
    // Each case gives the value, the precision in significant digits and the digits after the
    // comma. Halves round away from zero only when the double is an exact half, as 0.125 becomes
    // 0,13. When the integer part needs more digits than the precision, as 123456789 with 7 does,
    // the text falls back to exponent form. -0.001 rounds to 0,00 without a sign.
    const Case cases[] = {
        {0.125, 7, 2, "0,13"},        {-0.125, 7, 2, "-0,13"},    {2.5, 7, 0, "3"},
        {1.005, 7, 2, "1,00"},  // the double is 1.00499999999999989...
        {2.675, 15, 2, "2,67"}, // and 2.67499999999999982...
        {9.999, 7, 2, "10,00"},       {12.3456, 7, 3, "12,346"},  {1234.5, 7, 3, "1234,500"},
        {0, 7, 3, "0,000"},           {-0.001, 7, 2, "0,00"},     {123456789.0, 7, 2, "1,234568E8"},
        {12345.678, 7, 1, "12345,7"}, {0.5, 15, 8, "0,50000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FloatToStrF(c.value, FloatFormat::Fixed, c.precision, c.digits), c.text) << c.value;
}

TEST(Conversions, NumberFormatGroupsThousands) {
    // Thousands are grouped with whichever of point and comma isn't the decimal separator. -999.5
    // rounds away from zero and so gains a group.
    EXPECT_EQ(FloatToStrF(1234567.891, FloatFormat::Number, 15, 2), "1.234.567,89");
    EXPECT_EQ(FloatToStrF(-999.5, FloatFormat::Number, 15, 0), "-1.000");
    EXPECT_EQ(FloatToStrF(1234.5, FloatFormat::Number, 15, 1, '.'), "1,234.5");
}

// A single shows the shortest text that reads back to it, in fixed notation, whatever the double it came
// in holds beyond single precision.
TEST(Conversions, SingleToStrWritesTheShortestTextOfTheSingle) {
    struct Case {
        double value;
        const char* text;
    };
    // The value is narrowed to float first, so 15.06f * 1.1 prints like 16.566f and 16777217
    // becomes 16777216. Values beyond the float range print as INF, and -0.0 prints as plain 0.
    const Case cases[] = {
        {0.035f, "0,035"},
        {0.3f, "0,3"},
        {0.5, "0,5"},
        {16.566f, "16,566"},
        {15.06f * 1.1, "16,566"}, // a double computed from a single
        {14.855f, "14,855"},
        {-2.25f, "-2,25"},
        {0, "0"},
        {-0.0, "0"},
        {100000, "100000"},
        {1e-7f, "0,0000001"},
        {16777217.0, "16777216"}, // beyond the single's 24 bits
        {std::nan(""), "NAN"},
        {1e39, "INF"},
        {-INFINITY, "-INF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SingleToStr(c.value), c.text) << c.value;
    EXPECT_EQ(SingleToStr(0.035f, '.'), "0.035");

    // Every text reads back to the single it came from.
    for (const float wert : {0.1f, 1.0f / 3.0f, 3.4e38f, 1.17549435e-38f, 123456.789f, -0.007f}) {
        double gelesen = 0;
        ASSERT_TRUE(TryStrToFloat(SingleToStr(wert), gelesen)) << wert;
        EXPECT_EQ(static_cast<float>(gelesen), wert) << SingleToStr(wert);
    }
}

TEST(Conversions, UsersDecimalSeparatorIsHonoured) {
    EXPECT_EQ(FloatToStrF(3.14159, FloatFormat::Fixed, 7, 2, '.'), "3.14");
    EXPECT_EQ(FloatToStr(0.5, '.'), "0.5");
}

} // namespace
} // namespace tavo
