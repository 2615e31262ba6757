// OpenAL mixing into a wave file instead of a sound device (its "wave" output, set up here before the
// library first reads its configuration): what the streams set is what comes out.

#include "platform/OpenAlSoundOutput.h"

#include "support/TemporaryFolder.h"
#include "support/TestWaves.h"
#include "support/Warten.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

namespace tavo {
namespace {

using namespace std::chrono_literals;

// The samples of the mix as OpenAL's wave output writes them: 32-bit float, interleaved.
std::vector<float> mixedSamples(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        std::uint32_t size = 0;
        std::memcpy(&size, &bytes[at + 4], 4);
        if (std::memcmp(&bytes[at], "data", 4) == 0) {
            std::vector<float> values(std::min<std::size_t>(size, bytes.size() - at - 8) / 4);
            std::memcpy(values.data(), &bytes[at + 8], values.size() * 4);
            return values;
        }
        at += 8 + size;
    }
    return {};
}

// The loudest sample of each stretch of sound between silences.
std::vector<float> peaksPerSound(const std::vector<float>& values) {
    std::vector<float> peaks;
    int silent = 1000;
    for (float v : values) {
        if (std::abs(v) < 1e-4f) {
            ++silent;
            continue;
        }
        if (silent >= 1000)
            peaks.push_back(0);
        silent = 0;
        peaks.back() = std::max(peaks.back(), std::abs(v));
    }
    return peaks;
}

TEST(OpenAlWaveOutputTest, ASoundComesOutAtTheVolumeSet) {
    testing::TemporaryFolder folder;
    const auto mixFile = folder.path() / "mix.wav";
    folder.write("alsoft.conf", "[wave]\nfile = " + mixFile.string() + "\n");
    ::setenv("ALSOFT_CONF", (folder.path() / "alsoft.conf").c_str(), 1);
    ::setenv("ALSOFT_DRIVERS", "wave", 1);
    {
        auto output = openOpenAlOutput();
        ASSERT_TRUE(output);
        // The same tone at full volume, 20 dB down and silenced, one after the other.
        for (std::int32_t volume : {0, -2000, -10000, 0}) {
            const auto stream = output->createStream(testing::testWave(22050, 1, 16, 0.2));
            stream->setLooped(false);
            stream->setVolume(volume);
            stream->play();
            ASSERT_TRUE(testing::warteBis([&] { return !stream->playing(); }, "the tone's end"));
            // A stretch of silence in the mix between two tones, which tells them apart.
            std::this_thread::sleep_for(150ms);
        }
    }
    const std::vector<float> peaks = peaksPerSound(mixedSamples(mixFile));
    ASSERT_EQ(peaks.size(), 3u);
    EXPECT_GT(peaks[0], 0.1f);
    EXPECT_NEAR(peaks[1] / peaks[0], 0.1, 0.01);
    EXPECT_NEAR(peaks[2] / peaks[0], 1.0, 0.01);
}

} // namespace
} // namespace tavo
