#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

// Wave files of the cab sounds: RIFF/WAVE with 8-bit (unsigned) or 16-bit (signed little-endian) PCM,
// mono or stereo. They come with third-party vehicles, so every size in them is checked against the
// bytes that are really there before anything is read.
namespace tavo {

struct WaveFormat {
    std::int32_t sampleRate = 0; // Hz
    std::int32_t channels = 0;
    std::int32_t bitsPerSample = 0;
    // Bytes of one sample frame over all channels.
    std::int32_t blockAlign() const { return channels * bitsPerSample / 8; }
};

struct WaveSound {
    WaveFormat format;
    // Whole sample frames only.
    std::vector<std::uint8_t> samples;
    // Play length at the own sample rate, s.
    double seconds() const;
};

// Raises DataError naming `file` when it cannot be read or is no such wave file.
WaveSound readWaveFile(const std::filesystem::path& file);
// The same for a file's bytes already in memory; `name` stands for the file in the error.
WaveSound parseWave(std::span<const std::uint8_t> bytes, const std::string& name);

// The file's bytes: a format chunk of plain PCM and the data chunk.
std::vector<std::uint8_t> waveFileBytes(const WaveSound& sound);
// Writes through a temporary file and a rename; raises DataError when that fails.
void writeWaveFile(const std::filesystem::path& file, const WaveSound& sound);

} // namespace tavo
