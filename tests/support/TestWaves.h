/*
 * Synthesizes a 440 Hz sine at half amplitude as little-endian PCM bytes, with the same sample
 * written once per channel in each frame.
 */
#pragma once

#include "platform/WaveFile.h"

#include <cmath>
#include <cstdint>

namespace tavo::testing {

// `seconds` of a 440 Hz tone in the given PCM format.
inline WaveSound testWave(std::int32_t sampleRate, std::int32_t channels, std::int32_t bitsPerSample,
                          double seconds) {
    WaveSound wave;
    wave.format = {sampleRate, channels, bitsPerSample};
    // The frame count truncates: 0.01 s at 44100 Hz gives 441 frames.
    const auto frames = static_cast<std::int64_t>(seconds * sampleRate);
    for (std::int64_t i = 0; i < frames; ++i) {
        const double value = 0.5 * std::sin(2 * M_PI * 440.0 * double(i) / sampleRate);
        for (std::int32_t c = 0; c < channels; ++c) {
            if (bitsPerSample == 8) {
                // 8-bit PCM is unsigned around 128; half amplitude reaches at most 128 ± 64, since
                // lround(63.5) is 64.
                wave.samples.push_back(static_cast<std::uint8_t>(128 + std::lround(value * 127)));
            } else {
                // Every depth other than 8 is written as signed 16-bit, low byte first, with a
                // peak of about ±16384.
                const auto sample = static_cast<std::int16_t>(std::lround(value * 32767));
                wave.samples.push_back(static_cast<std::uint8_t>(sample & 0xFF));
                wave.samples.push_back(static_cast<std::uint8_t>((sample >> 8) & 0xFF));
            }
        }
    }
    return wave;
}

} // namespace tavo::testing
