/*
 * Tests a sound output that plays nothing but tracks each stream's place from a clock it is
 * handed, so positions follow from the set time rather than from real playback. Positions are in
 * bytes, volumes in hundredths of a decibel of attenuation with 0 as full volume, and frequencies
 * in frames per second. The fixture's clock starts at 100 seconds, and each test moves it forward
 * by hand.
 */
#include "platform/SoundOutput.h"

#include "support/TestWaves.h"

#include <gtest/gtest.h>

namespace tavo {
namespace {

using testing::testWave;

class SilentSoundOutputTest : public ::testing::Test {
protected:
    double now = 100;
    // The output reads the time only through this lambda, so advancing now stands in for waiting.
    SilentSoundOutput output{[this] { return now; }};
    // One second of 16-bit mono at 8000 Hz: 16000 bytes.
    std::unique_ptr<SoundStream> stream = output.createStream(testWave(8000, 1, 16, 1.0));
};

TEST_F(SilentSoundOutputTest, AStreamStartsStoppedAtItsStartLoopedAtFullVolumeAndItsOwnFrequency) {
    EXPECT_FALSE(stream->playing());
    EXPECT_EQ(stream->position(), 0);
    EXPECT_TRUE(stream->looped());
    EXPECT_EQ(stream->volume(), 0);
    EXPECT_EQ(stream->frequency(), 8000);
    EXPECT_EQ(stream->size(), 16000);
    // A stopped stream stays put however far the clock runs.
    now += 5;
    EXPECT_EQ(stream->position(), 0);
}

TEST_F(SilentSoundOutputTest, StopKeepsThePlaceAndPlayGoesOnFromThere) {
    stream->play();
    now += 0.25;
    stream->stop();
    EXPECT_FALSE(stream->playing());
    // 0.25 s at 8000 frames of 2 bytes each: 0.25 × 8000 × 2 = 4000 bytes.
    EXPECT_EQ(stream->position(), 4000);
    now += 3;
    EXPECT_EQ(stream->position(), 4000);
    stream->play();
    now += 0.25;
    EXPECT_EQ(stream->position(), 8000);
    // Playing again while it plays changes nothing.
    stream->play();
    EXPECT_EQ(stream->position(), 8000);
}

TEST_F(SilentSoundOutputTest, ALoopedStreamWrapsAndOneNotLoopedEndsAtItsStart) {
    stream->play();
    now += 1.5;
    EXPECT_TRUE(stream->playing());
    // 1.5 s is 24000 bytes; wrapping at 16000 leaves 8000.
    EXPECT_EQ(stream->position(), 8000);

    // Played out: the tail still plays, then it stops by itself.
    stream->setLooped(false);
    // From 8000, 0.25 s reaches 12000, still inside the wave; a further 0.3 s would pass 16000, so
    // the stream ends and rewinds to 0.
    now += 0.25;
    EXPECT_TRUE(stream->playing());
    now += 0.3;
    EXPECT_FALSE(stream->playing());
    EXPECT_EQ(stream->position(), 0);
    // An ended stream plays again from its start.
    stream->play();
    now += 0.5;
    EXPECT_EQ(stream->position(), 8000);
}

TEST_F(SilentSoundOutputTest, TheFrequencyInForceSetsHowFastItRuns) {
    stream->play();
    now += 0.25;
    stream->setFrequency(16000);
    now += 0.25;
    // 4000 bytes from the first quarter second at 8000 Hz, then twice as many at 16000 Hz; the new
    // rate applies only from the change on.
    EXPECT_EQ(stream->position(), 4000 + 8000);
    stream->setFrequency(4000);
    now += 0.25;
    EXPECT_EQ(stream->position(), 12000 + 2000);
}

TEST_F(SilentSoundOutputTest, PositionsAreKeptInsideTheWaveOnWholeFrames) {
    const auto stereo = output.createStream(testWave(8000, 2, 16, 1.0)); // frames of 4 bytes, 32000 bytes
    struct Case {
        std::int64_t set, read;
    };
    // Positions round down to a frame start: 7 becomes 4 and 31999 becomes 31996; below 0 gives 0,
    // and past the end gives the last frame's start.
    for (const Case c : {Case{0, 0}, Case{7, 4}, Case{-20, 0}, Case{31999, 31996}, Case{99999, 31996}}) {
        stereo->setPosition(c.set);
        EXPECT_EQ(stereo->position(), c.read) << c.set;
    }
}

TEST(SoundStreamTest, VolumesAndFrequenciesAreHeldToWhatTheOutputCanDo) {
    SilentSoundOutput output([] { return 0.0; });
    const auto stream = output.createStream(testWave(22050, 1, 8, 0.1));
    struct Case {
        std::int32_t set, kept;
    };
    // Volumes are held to -10000 through 0, so 300 becomes full volume.
    for (const Case c : {Case{-2500, -2500}, Case{300, 0}, Case{-20000, -10000}}) {
        stream->setVolume(c.set);
        EXPECT_EQ(stream->volume(), c.kept) << c.set;
    }
    // Frequencies are held to 100 through 200000.
    for (const Case c : {Case{11025, 11025}, Case{12, 100}, Case{-5, 100}, Case{1'000'000, 200'000}}) {
        stream->setFrequency(c.set);
        EXPECT_EQ(stream->frequency(), c.kept) << c.set;
    }
}

TEST(SoundStreamTest, AttenuationsBecomeAmplitudeFactorsAndTheLowestIsSilence) {
    struct Case {
        std::int32_t hundredthsOfDecibel;
        float gain;
    };
    // The cases fit 10^(h/2000), where -1000 gives 10^-0.5. Only -10000 is exact silence, and the
    // added 1e-9 lets that zero case pass a relative tolerance.
    for (const Case c : {Case{0, 1.0f}, Case{-2000, 0.1f}, Case{-6000, 0.001f}, Case{-1000, 0.316228f},
                         Case{-9999, 1.00115e-5f}, Case{-10000, 0.0f}}) {
        EXPECT_NEAR(SoundStream::gain(c.hundredthsOfDecibel), c.gain, c.gain * 1e-4 + 1e-9)
            << c.hundredthsOfDecibel;
    }
}

} // namespace
} // namespace tavo
