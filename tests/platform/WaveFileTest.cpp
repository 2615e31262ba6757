/*
 * Tests for reading and writing wave files. Small helpers build RIFF byte images by hand: put16
 * and put32 write little-endian values, tag writes four characters, chunk adds a tag, a declared
 * size, the body and a pad byte, and riff wraps chunks behind a header. The tests pass these
 * images to parseWave, and they round-trip real files through writeWaveFile and readWaveFile. They
 * check unusual chunk order, an oversized data chunk, and that every refused file raises a
 * DataError naming the file.
 */
#include "platform/WaveFile.h"

#include "platform/DataError.h"
#include "support/TemporaryFolder.h"
#include "support/TestWaves.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavo {
namespace {

using testing::testWave;

using Bytes = std::vector<std::uint8_t>;

// The low byte goes first: 0x1234 becomes 0x34 then 0x12; bits above 15 are dropped by the casts.
void put16(Bytes& b, std::uint32_t v) {
    b.push_back(std::uint8_t(v & 0xFF));
    b.push_back(std::uint8_t(v >> 8));
}
void put32(Bytes& b, std::uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
void tag(Bytes& b, const char* t) {
    for (int i = 0; i < 4; ++i)
        b.push_back(std::uint8_t(t[i]));
}
// The declared size may differ from the body, so that tests can build headers that claim more than
// the file holds.
void chunk(Bytes& b, const char* t, const Bytes& body, std::uint32_t declared) {
    tag(b, t);
    put32(b, declared);
    b.insert(b.end(), body.begin(), body.end());
    // RIFF chunks start on even offsets, so an odd body gets a zero pad byte that the declared
    // size does not count.
    if (body.size() & 1)
        b.push_back(0);
}
void chunk(Bytes& b, const char* t, const Bytes& body) {
    chunk(b, t, body, std::uint32_t(body.size()));
}

Bytes fmt(std::uint16_t formatTag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
    Bytes f;
    put16(f, formatTag);
    put16(f, channels);
    put32(f, rate);
    // The byte rate is rate × channels × bits / 8, e.g. 44100 × 2 × 16 / 8 = 176400; the block
    // align below is then 2 × 16 / 8 = 4.
    put32(f, rate * channels * bits / 8);
    put16(f, std::uint16_t(channels * bits / 8));
    put16(f, bits);
    return f;
}

// The extensible format, whose sub-format names the real one.
Bytes fmtExtensible(std::uint16_t subFormat) {
    Bytes f = fmt(0xFFFE, 1, 22050, 16);
    put16(f, 22);             // extension size
    put16(f, 16);             // valid bits
    put32(f, 4);              // channel mask
    // The tests pass 1 for PCM, which is accepted, and 3 for float, which is refused.
    put16(f, subFormat);      // the sub-format's first two bytes
    f.insert(f.end(), 14, 0); // the rest of its GUID
    return f;
}

Bytes riff(const std::vector<std::pair<const char*, Bytes>>& chunks) {
    Bytes b;
    tag(b, "RIFF");
    put32(b, 0); // writers often leave it wrong; the reader must not need it
    tag(b, "WAVE");
    for (const auto& [t, body] : chunks)
        chunk(b, t, body);
    return b;
}

TEST(WaveFileTest, WrittenSoundsReadBackInEveryFormat) {
    testing::TemporaryFolder folder;
    struct Case {
        std::int32_t rate, channels, bits;
    };
    for (const Case c : {Case{8000, 1, 8}, Case{22050, 1, 16}, Case{44100, 2, 16}, Case{11025, 2, 8}}) {
        const WaveSound written = testWave(c.rate, c.channels, c.bits, 0.25);
        const auto file = folder.path() / "ton.wav";
        writeWaveFile(file, written);
        const WaveSound read = readWaveFile(file);
        EXPECT_EQ(read.format.sampleRate, c.rate);
        EXPECT_EQ(read.format.channels, c.channels);
        EXPECT_EQ(read.format.bitsPerSample, c.bits);
        EXPECT_EQ(read.samples, written.samples);
        // The allowed error is one sample period, e.g. 1/8000 s at 8000 Hz.
        EXPECT_NEAR(read.seconds(), 0.25, 1.0 / c.rate);
    }
}

TEST(WaveFileTest, OtherChunksAndTheExtensibleFormatAreAccepted) {
    // With 16-bit mono from fmtExtensible, these six bytes are three frames.
    const Bytes samples = {1, 2, 3, 4, 5, 6};
    // A list chunk of odd size (padded) before the format, the data before a trailing chunk.
    const WaveSound sound = parseWave(riff({{"LIST", Bytes{'a', 'b', 'c'}},
                                            {"fmt ", fmtExtensible(1)},
                                            {"data", samples},
                                            {"cue ", Bytes(8, 0)}}),
                                      "x.wav");
    EXPECT_EQ(sound.format.sampleRate, 22050);
    EXPECT_EQ(sound.samples, samples);
}

TEST(WaveFileTest, DataClaimingMoreThanTheFileHoldsEndsAtTheFileInWholeFrames) {
    Bytes b = riff({{"fmt ", fmt(1, 2, 8000, 16)}});
    // The chunk claims 1,000,000 bytes but holds 7; with 2 channels × 16 bits a frame is 4 bytes,
    // so only {1, 2, 3, 4} remain.
    chunk(b, "data", Bytes{1, 2, 3, 4, 5, 6, 7}, 1'000'000);
    b.pop_back(); // the padding byte of an odd chunk that the file does not have
    const WaveSound sound = parseWave(b, "x.wav");
    EXPECT_EQ(sound.samples, (Bytes{1, 2, 3, 4}));
}

TEST(WaveFileTest, FilesThatAreNoPlayableWaveAreRefusedNamingTheFile) {
    const Bytes some = {0, 0, 0, 0};
    struct Case {
        const char* what;
        Bytes bytes;
    };
    Bytes notRiff = riff({{"fmt ", fmt(1, 1, 8000, 8)}, {"data", some}});
    notRiff[0] = 'X';
    Bytes truncatedFormat = fmt(1, 1, 8000, 8);
    // Twelve bytes keep the tag, channels, rate and byte rate but cut off block align and bits per
    // sample.
    truncatedFormat.resize(12);
    const Case cases[] = {
        {"empty", {}},
        {"not RIFF", notRiff},
        {"no format", riff({{"data", some}})},
        {"no data", riff({{"fmt ", fmt(1, 1, 8000, 8)}})},
        {"empty data", riff({{"fmt ", fmt(1, 1, 8000, 8)}, {"data", {}}})},
        {"less than a frame", riff({{"fmt ", fmt(1, 2, 8000, 16)}, {"data", Bytes{1, 2, 3}}})},
        {"compressed", riff({{"fmt ", fmt(2, 1, 8000, 4)}, {"data", some}})},
        {"extensible float", riff({{"fmt ", fmtExtensible(3)}, {"data", some}})},
        {"three channels", riff({{"fmt ", fmt(1, 3, 8000, 16)}, {"data", Bytes(12, 0)}})},
        {"no channels", riff({{"fmt ", fmt(1, 0, 8000, 16)}, {"data", some}})},
        {"24 bits", riff({{"fmt ", fmt(1, 1, 8000, 24)}, {"data", Bytes(6, 0)}})},
        {"rate 0", riff({{"fmt ", fmt(1, 1, 0, 8)}, {"data", some}})},
        {"rate too high", riff({{"fmt ", fmt(1, 1, 4'000'000, 8)}, {"data", some}})},
        {"format cut short", riff({{"fmt ", truncatedFormat}, {"data", some}})},
    };
    for (const Case& c : cases) {
        try {
            // The name contains a backslash, and it must come back unchanged from
            // DataError::fileName.
            parseWave(c.bytes, "Loks\\kaputt.wav");
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const DataError& e) {
            EXPECT_EQ(e.fileName(), "Loks\\kaputt.wav") << c.what;
            EXPECT_FALSE(std::string(e.what()).empty()) << c.what;
        }
    }
}

TEST(WaveFileTest, AFileThatCannotBeReadIsADataError) {
    testing::TemporaryFolder folder;
    EXPECT_THROW(readWaveFile(folder.path() / "fehlt.wav"), DataError);
    // A folder in place of a file must also end in a DataError.
    EXPECT_THROW(readWaveFile(folder.path()), DataError);
}

} // namespace
} // namespace tavo
