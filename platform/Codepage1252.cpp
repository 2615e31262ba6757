/*
 * Converts text between Windows-1252 bytes and UTF-8. Decoding maps bytes 0xA0..0xFF to the equal
 * code point and maps 0x80..0x9F through kHighControls. Encoding reverses both and searches the
 * table for the high ones. Malformed UTF-8 bytes pass through unchanged, and code points with no
 * single-byte form become '?', so neither direction fails.
 */
#include "Codepage1252.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace tavo {
namespace {

// 0x80..0x9F; unassigned bytes stand for themselves as C1 controls.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Callers pass bytes or table entries, all below 0x10000, so at most three bytes are needed. For
// example, 0xE9 gives 0xC3 0xA9.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The table is searched rather than indexed, so the C1 controls kept in it map back to themselves:
// 0x81 sits at index 1 and returns 0x81.
int encodeCodePoint(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<int>(c);
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] == c)
            return 0x80 + i;
    return -1;
}

// Length of the well-formed UTF-8 sequence at the start of `s`, or 0.
int sequenceLength(std::string_view s, char32_t& codePoint) {
    const auto lead = static_cast<std::uint8_t>(s[0]);
    int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || lead >= 0xF8 || static_cast<int>(s.size()) < length)
        return 0;
    // The mask drops the length marker bits. Lead 0xC3 with 0x7F >> 2 = 0x1F keeps 0x03, and a
    // following 0xA9 makes (0x03 << 6) | 0x29 = 0xE9.
    codePoint = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<std::uint8_t>(s[i]);
        if ((next & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    return length;
}

} // namespace

std::string decodeCp1252(std::string_view bytes) {
    // Most lines of the data files are plain ASCII, which is the same in both encodings.
    const auto firstHigh = std::find_if(bytes.begin(), bytes.end(),
                                        [](char ch) { return static_cast<std::uint8_t>(ch) >= 0x80; });
    if (firstHigh == bytes.end())
        return std::string(bytes);
    std::string out;
    // Each high byte grows to two or three bytes, so an eighth extra is a first guess; the string
    // still grows past it when needed.
    out.reserve(bytes.size() + bytes.size() / 8);
    out.append(bytes.begin(), firstHigh);
    for (char ch : bytes.substr(static_cast<std::size_t>(firstHigh - bytes.begin()))) {
        const auto b = static_cast<std::uint8_t>(ch);
        if (b < 0x80)
            out += ch;
        else if (b < 0xA0)
            appendUtf8(out, kHighControls[b - 0x80]);
        else
            appendUtf8(out, b);
    }
    return out;
}

std::string encodeCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<std::uint8_t>(utf8[i]);
        if (b < 0x80) {
            out += utf8[i++];
            continue;
        }
        char32_t codePoint = 0;
        const int length = sequenceLength(utf8.substr(i), codePoint);
        // A stray continuation byte, a bad lead or a cut-off sequence is copied as the raw byte,
        // and scanning resumes at the next byte.
        if (length == 0) {
            out += utf8[i++];
            continue;
        }
        const int encoded = encodeCodePoint(codePoint);
        // A four-byte sequence is consumed whole and gives a single '?'.
        out += encoded < 0 ? '?' : static_cast<char>(encoded);
        i += length;
    }
    return out;
}

} // namespace tavo
