/*
 * Checks the conversion between code page 1252 bytes and UTF-8 text. decodeCp1252 turns bytes into
 * UTF-8 and encodeCp1252 turns UTF-8 back into bytes, so each case is checked in both directions
 * on the same data.
 */
#include "platform/Codepage1252.h"

#include <gtest/gtest.h>

namespace tavo {
namespace {

TEST(Codepage1252, EveryByteSurvivesTheRoundTrip) {
    std::string allBytes;
    for (int b = 0; b < 256; ++b)
        allBytes += static_cast<char>(b);
    // Every one of the 256 byte values must come back unchanged after decoding and encoding again,
    // so no byte of a data file is lost on the way through UTF-8.
    EXPECT_EQ(encodeCp1252(decodeCp1252(allBytes)), allBytes);
}

TEST(Codepage1252, DecodesTheCharactersOfGermanDataFiles) {
    struct Case {
        std::string bytes;
        std::string utf8;
    };
    const Case cases[] = {
        {"Stra\xDF"
         "e",
         "Straße"},
        {"\xC4\xD6\xDC\xE4\xF6\xFC", "ÄÖÜäöü"},
        {"\x80 \x85 \x96", "€ … –"},
        {"\x81\x8D\x8F\x90\x9D", "\u0081\u008D\u008F\u0090\u009D"},
        {"plain", "plain"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decodeCp1252(c.bytes), c.utf8) << c.utf8;
        EXPECT_EQ(encodeCp1252(c.utf8), c.bytes) << c.utf8;
    }
}

TEST(Codepage1252, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    // Each character that has no byte in the code page becomes a single question mark, however
    // many bytes its UTF-8 form takes, while characters that do have one still map to it.
    EXPECT_EQ(encodeCp1252("α→€"), "??\x80");
}

TEST(Codepage1252, MalformedUtf8KeepsItsBytes) {
    // Bytes that don't form valid UTF-8 are copied through unchanged, including a lead byte that
    // is cut off at the end of the text.
    EXPECT_EQ(encodeCp1252("a\xFF"
                           "b\xC3"),
              "a\xFF"
              "b\xC3");
}

} // namespace
} // namespace tavo
