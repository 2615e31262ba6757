// Runs where OpenAL finds no output at all (ALSOFT_DRIVERS names none it has).

#include "platform/OpenAlSoundOutput.h"

#include "support/TestWaves.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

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
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    EXPECT_FALSE(stream->playing());
}

} // namespace
} // namespace tavo
