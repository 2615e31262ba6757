// Runs with OpenAL's output that mixes into nothing (ALSOFT_DRIVERS=null), in real time: the waits are
// generous, and each looks for the state it expects instead of sleeping a fixed time.

#include "platform/OpenAlSoundOutput.h"

#include "support/TestWaves.h"
#include "support/Warten.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace tavo {
namespace {

using namespace std::chrono_literals;
using testing::testWave;

class OpenAlSoundOutputTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(output) << "no OpenAL output; ALSOFT_DRIVERS=null expected"; }
    std::unique_ptr<SoundOutput> output = openOpenAlOutput();
};

TEST_F(OpenAlSoundOutputTest, StopPausesAndPlayGoesOnFromThePlaceKept) {
    const auto stream = output->createStream(testWave(22050, 1, 16, 2.0));
    EXPECT_FALSE(stream->playing());
    EXPECT_TRUE(stream->looped());
    stream->play();
    EXPECT_TRUE(stream->playing());
    ASSERT_TRUE(testing::warteBis([&] { return stream->position() > 0; }, "the stream playing"));
    stream->stop();
    const std::int64_t kept = stream->position();
    EXPECT_FALSE(stream->playing());
    EXPECT_TRUE(testing::bleibtWaehrend(
        testing::Frist(50ms), [&] { return stream->position() == kept; }, "the stopped stream at its place"));
    stream->play();
    EXPECT_GE(stream->position(), kept);
    EXPECT_TRUE(testing::warteBis([&] { return stream->position() > kept; },
                                  "the stream going on from the place kept"));
}

TEST_F(OpenAlSoundOutputTest, AStreamNotLoopedEndsByItselfAndThenStartsAgainFromItsStart) {
    const auto stream = output->createStream(testWave(8000, 2, 8, 0.05));
    stream->setLooped(false);
    stream->play();
    ASSERT_TRUE(testing::warteBis([&] { return !stream->playing(); }, "the stream's end"));
    EXPECT_EQ(stream->position(), 0);
    EXPECT_FALSE(stream->looped());
    // Looped, the same wave keeps playing past its end.
    stream->setLooped(true);
    stream->play();
    std::int64_t vorher = stream->position();
    ASSERT_TRUE(testing::warteBis(
        [&] {
            const std::int64_t jetzt = stream->position();
            const bool vonVorn = jetzt < vorher;
            vorher = jetzt;
            return vonVorn;
        },
        "the looped stream starting over"));
    EXPECT_TRUE(stream->playing());
    stream->stop();
}

TEST_F(OpenAlSoundOutputTest, APlaceSetWhileStoppedReadsBackAndIsWherePlayBegins) {
    const auto stream = output->createStream(testWave(44100, 1, 16, 1.0)); // 88200 bytes
    stream->setPosition(80001);
    EXPECT_EQ(stream->position(), 80000);
    stream->setLooped(false);
    stream->play();
    // From 80000 only 0.1 s are left to play.
    EXPECT_TRUE(testing::warteBis([&] { return !stream->playing(); }, "the stream's end"));

    stream->setPosition(40000);
    EXPECT_EQ(stream->position(), 40000);
    stream->play();
    EXPECT_GE(stream->position(), 40000);
    stream->stop();
}

TEST_F(OpenAlSoundOutputTest, VolumeAndFrequencyAreKeptAsSet) {
    const auto stream = output->createStream(testWave(22050, 1, 16, 0.5));
    stream->setVolume(-1234);
    stream->setFrequency(44100);
    EXPECT_EQ(stream->volume(), -1234);
    EXPECT_EQ(stream->frequency(), 44100);
    // Twice as fast: the half second is over well before it would be at the own frequency.
    stream->setLooped(false);
    stream->play();
    EXPECT_TRUE(testing::warteBis([&] { return !stream->playing(); }, "the stream's end"));
}

TEST(OpenAlDeviceTest, ADeviceThatDoesNotExistOpensNothing) {
    EXPECT_FALSE(openOpenAlOutput("Kein solches Gerät"));
}

} // namespace
} // namespace tavo
