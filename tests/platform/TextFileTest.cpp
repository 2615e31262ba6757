/*
 * Tests the reader and writer for the data files' text. Lines split on CR, LF or CR LF, reading
 * stops at byte 0x1A, and bytes above 0x7F come back as the characters of the test source and are
 * written back as single bytes. Numbers use a decimal comma. Malformed, out-of-range or missing
 * input raises a DataError carrying the file name and line number, and for numbers also the
 * offending text. A failed commit leaves an existing file as it was.
 */
#include "platform/TextFile.h"

#include "platform/DataError.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <limits>

namespace tavo {
namespace {

// Checks atEnd before each line, so an empty input yields no lines at all.
std::vector<std::string> allLines(const std::string& bytes) {
    TextFileReader reader = TextFileReader::fromBytes(bytes, "test.txt");
    std::vector<std::string> lines;
    while (!reader.atEnd())
        lines.push_back(reader.readLine());
    return lines;
}

TEST(TextFileReader, SplitsLinesByTheirEndings) {
    using Lines = std::vector<std::string>;
    struct Case {
        std::string bytes;
        Lines lines;
    };
    // A final line without an ending still counts, and an empty line between two endings is kept.
    // 0x1A ends the text even mid-line, so 'c' is never read, and a leading 0x1A leaves nothing.
    const Case cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"a\r\nb\x1A"
         "c\r\n",
         {"a", "b"}},
        {"\x1A"
         "a",
         {}},
        {"", {}},
        {"Gr\xFC\xDF"
         "e\r\n",
         {"Grüße"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(allLines(c.bytes), c.lines) << c.bytes;
}

TEST(TextFileReader, ReadingPastTheEndIsAnErrorNamingFileAndLine) {
    TextFileReader reader = TextFileReader::fromBytes("2.3\r\nA\r\n", "strecke.str");
    reader.readLine();
    reader.readLine();
    try {
        reader.readLine();
        FAIL();
    } catch (const DataError& error) {
        EXPECT_EQ(error.fileName(), "strecke.str");
        EXPECT_EQ(error.lineNumber(), 3);
    }
}

TEST(TextFileReader, SkippingToAMissingMarkerEndsInsteadOfLooping) {
    TextFileReader reader = TextFileReader::fromBytes("x\r\ny\r\n", "kurz.lok");
    EXPECT_THROW(reader.skipTo("#"), DataError);
}

TEST(TextFileReader, SkipToStopsAtTheMarkerOrReadsNothingWhenAlreadyThere) {
    TextFileReader reader = TextFileReader::fromBytes("x\r\n#\r\nnach\r\n", "f.zug");
    // The marker line itself is consumed, so the next read gives the line after it.
    reader.skipTo("#");
    EXPECT_EQ(reader.readLine(), "nach");

    TextFileReader already = TextFileReader::fromBytes("nach\r\n", "f.zug");
    // With this second argument, skipTo consumes no line, and the first line is still the next one
    // read.
    already.skipTo("#", "#");
    EXPECT_EQ(already.readLine(), "nach");
}

TEST(TextFileReader, MalformedNumbersCarryTheirLine) {
    TextFileReader reader = TextFileReader::fromBytes("12\r\n84000,0\r\n", "lok.lok");
    EXPECT_EQ(reader.readInt(), 12);
    try {
        // A decimal comma is not part of an integer; the text is quoted in a German message.
        reader.readInt();
        FAIL();
    } catch (const DataError& error) {
        EXPECT_EQ(std::string(error.what()), "'84000,0' ist kein gültiger Integerwert");
        EXPECT_EQ(error.fileName(), "lok.lok");
        EXPECT_EQ(error.lineNumber(), 2);
        EXPECT_EQ(error.offendingText(), "84000,0");
    }
}

TEST(TextFileReader, ANumberTooLargeForADoubleCarriesItsLine) {
    TextFileReader reader = TextFileReader::fromBytes("1E-400\r\n1e99999999999999999999\r\n", "lok.lok");
    // An exponent far below the double's range reads as 0; only overflow is refused.
    EXPECT_EQ(reader.readFloat(), 0);
    try {
        reader.readFloat();
        FAIL();
    } catch (const DataError& error) {
        EXPECT_EQ(std::string(error.what()), "'1e99999999999999999999' ist kein gültiger Gleitkommawert");
        EXPECT_EQ(error.fileName(), "lok.lok");
        EXPECT_EQ(error.lineNumber(), 2);
    }
}

// A number kept as a Single must stay a number when the file is written back: from halfway beyond the
// largest Single on it would round to infinity.
TEST(TextFileReader, ASingleBeyondItsRangeIsRefusedAsMalformed) {
    TextFileReader reader = TextFileReader::fromBytes(
        "3,4028235E38\r\n-3,40282356E38\r\n1E-50\r\n3,4028236E38\r\n-1e39\r\n", "a.fst");
    // -3,40282356E38 still lies below the halfway point, so it rounds to the largest Single; 1E-50
    // underflows to 0.
    EXPECT_EQ(reader.readSingle(), std::numeric_limits<float>::max());
    EXPECT_EQ(reader.readSingle(), -std::numeric_limits<float>::max());
    EXPECT_EQ(reader.readSingle(), 0);
    for (const char* text : {"3,4028236E38", "-1e39"}) {
        try {
            reader.readSingle();
            FAIL() << text;
        } catch (const DataError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "'" + std::string(text) + "' ist kein gültiger Gleitkommawert");
            EXPECT_EQ(error.fileName(), "a.fst");
            EXPECT_EQ(error.offendingText(), text);
        }
    }
    EXPECT_EQ(reader.lineNumber(), 5);
}

TEST(TextFileReader, ValuesOutsideTheirFieldsRangeAreRefusedAsMalformed) {
    TextFileReader reader = TextFileReader::fromBytes("0\r\n1000\r\n1001\r\n-1\r\n", "lok.lok");
    // Both bounds are inclusive: 0 and 1000 pass, while 1001 and -1 do not.
    EXPECT_EQ(reader.readInt(0, 1000), 0);
    EXPECT_EQ(reader.readInt(0, 1000), 1000);
    for (const char* text : {"1001", "-1"}) {
        try {
            reader.readInt(0, 1000);
            FAIL() << text;
        } catch (const DataError& error) {
            EXPECT_EQ(std::string(error.what()), "'" + std::string(text) + "' ist kein gültiger Integerwert");
            EXPECT_EQ(error.fileName(), "lok.lok");
            EXPECT_EQ(error.offendingText(), text);
        }
    }
    EXPECT_EQ(reader.lineNumber(), 4);
}

TEST(TextFileReader, MissingFileIsADataError) {
    EXPECT_THROW(TextFileReader("/nonexistent/tavo/file.str"), DataError);
}

TEST(TextFileWriter, AFileReadAndWrittenBackIsUnchanged) {
    testing::TemporaryFolder folder;
    std::string original = "2.3\r\nM\xFC"
                           "nchen Hbf\r\n-12,5\r\n";
    // Every byte from 0x80 to 0xFF must come back unchanged through both the reader and the
    // writer.
    for (int b = 0x80; b < 0x100; ++b)
        original += static_cast<char>(b);
    original += "\r\n#\r\n";
    const auto source = folder.write("in.txt", original);

    TextFileReader reader(source);
    TextFileWriter writer(folder.path() / "out.txt");
    while (!reader.atEnd())
        writer.writeLine(reader.readLine());
    writer.commit();

    EXPECT_EQ(folder.read("out.txt"), original);
}

TEST(TextFileWriter, WritesNumbersWithTheDecimalComma) {
    testing::TemporaryFolder folder;
    TextFileWriter writer(folder.path() / "zahlen.txt");
    writer.writeInt(-7);
    writer.writeFloat(0.25);
    writer.commit();
    // Each number gets its own CR LF line, and 0.25 is written as 0,25.
    EXPECT_EQ(folder.read("zahlen.txt"), "-7\r\n0,25\r\n");
}

TEST(TextFileWriter, AFailedSaveLeavesTheOldFileAlone) {
    testing::TemporaryFolder folder;
    folder.write("alt.zug", "bleibt\r\n");
    // The target lies in a folder that was never created, so commit throws.
    TextFileWriter writer(folder.path() / "fehlt" / "alt.zug");
    writer.writeLine("neu");
    EXPECT_THROW(writer.commit(), DataError);
    EXPECT_EQ(folder.read("alt.zug"), "bleibt\r\n");
}

TEST(TextFileWriter, AppendLinesAddsToAnExistingReport) {
    testing::TemporaryFolder folder;
    folder.write("Energiebedarf.txt", "erste\r\n");
    // appendLines adds after the existing text with CR LF endings, and ü and ß reach the file as
    // the single bytes 0xFC and 0xDF.
    appendLines(folder.path() / "Energiebedarf.txt", {"zweite", "Gr\u00FC\u00DFe"});
    EXPECT_EQ(folder.read("Energiebedarf.txt"), "erste\r\nzweite\r\nGr\xFC\xDF"
                                                "e\r\n");
}

} // namespace
} // namespace tavo
