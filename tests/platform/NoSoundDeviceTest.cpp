// Runs where OpenAL finds no output at all (ALSOFT_DRIVERS names none it has).

#include "platform/OpenAlSoundOutput.h"

#include "support/TestWaves.h"
#include "support/Warten.h"

#include <gtest/gtest.h>

namespace tavo {
namespace {

TEST(NoSoundDeviceTest, TheProgramGetsASilentOutputWhoseSoundsStillEnd) {
    ASSERT_FALSE(openOpenAlOutput());
    const auto output = openSoundOutput();
    ASSERT_TRUE(output);
    const auto stream = output->createStream(testing::testWave(8000, 1, 8, 0.05));
    stream->setLooped(false);
    stream->play();
    EXPECT_TRUE(stream->playing());
    EXPECT_TRUE(testing::warteBis([&] { return !stream->playing(); }, "the sound's end"));
}

} // namespace
} // namespace tavo
