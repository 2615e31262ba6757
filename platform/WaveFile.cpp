/*
 * Reads and writes RIFF/WAVE files of uncompressed PCM. readWaveFile checks the file's size, reads
 * it whole and passes the bytes to parseWave. parseWave walks the chunks, decodes the first format
 * chunk through formatChunk, takes the first data chunk and keeps only whole sample frames.
 * waveFileBytes builds a plain 44-byte header before the samples, and writeWaveFile puts those
 * bytes in place through a temporary file and a rename.
 */
#include "platform/WaveFile.h"

#include "platform/DataError.h"

#include <algorithm>
#include <fstream>
#include <optional>

namespace tavo {
namespace {

// The format tags of plain PCM, and of the extensible format whose sub-format then says PCM.
constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
// The sounds are read whole into memory; a larger file is not a cab sound and is refused before it is
// read, whatever its header claims.
constexpr std::uintmax_t kMaxFileBytes = 256u << 20;
// formatChunk refuses a declared rate of 0 or above this bound, which also keeps the rate inside
// int32_t before it is narrowed.
constexpr std::int32_t kMaxSampleRate = 192000;

// Both bytes must lie inside b; every caller checks the span's size before reading.
std::uint16_t le16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

std::uint32_t le32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

bool tagIs(std::span<const std::uint8_t> b, std::size_t at, const char* tag) {
    return std::equal(tag, tag + 4, b.begin() + static_cast<std::ptrdiff_t>(at));
}

void put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

void putTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// Accepts only PCM with 1 or 2 channels, 8 or 16 bits and a rate in 1..kMaxSampleRate. The basic
// 16 bytes must be present before any field is read.
WaveFormat formatChunk(std::span<const std::uint8_t> chunk, const std::string& name) {
    if (chunk.size() < 16)
        throw DataError("Das Format der WAV-Datei ist unvollständig.", name);
    std::uint16_t tag = le16(chunk, 0);
    // The extensible format names its real format in the first two bytes of its sub-format.
    if (tag == kFormatExtensible) {
        if (chunk.size() < 26)
            throw DataError("Das Format der WAV-Datei ist unvollständig.", name);
        // The sub-format starts at byte 24, so 26 bytes are needed to read its first two.
        tag = le16(chunk, 24);
    }
    if (tag != kFormatPcm)
        throw DataError("Die WAV-Datei enthält keine unkomprimierten PCM-Daten.", name);
    WaveFormat format;
    format.channels = le16(chunk, 2);
    const std::uint32_t rate = le32(chunk, 4);
    // The chunk's own byte rate and block align are not read; blockAlign is recomputed from
    // channels and bits.
    format.bitsPerSample = le16(chunk, 14);
    if (format.channels != 1 && format.channels != 2)
        throw DataError("Die WAV-Datei hat " + std::to_string(format.channels) +
                            " Kanäle; nur Mono und Stereo werden abgespielt.",
                        name);
    if (format.bitsPerSample != 8 && format.bitsPerSample != 16)
        throw DataError("Die WAV-Datei hat " + std::to_string(format.bitsPerSample) +
                            " Bit je Abtastwert; nur 8 und 16 Bit werden abgespielt.",
                        name);
    if (rate == 0 || rate > static_cast<std::uint32_t>(kMaxSampleRate))
        throw DataError("Die Abtastrate der WAV-Datei ist ungültig: " + std::to_string(rate) + " Hz.", name);
    format.sampleRate = static_cast<std::int32_t>(rate);
    return format;
}

} // namespace

// Frames divided by the rate: 88200 bytes of 16-bit stereo at 44100 Hz give 88200 / 4 / 44100 =
// 0.5 s. A format left at its zero defaults gives 0 instead of dividing by zero.
double WaveSound::seconds() const {
    const std::int32_t frame = format.blockAlign();
    if (frame <= 0 || format.sampleRate <= 0)
        return 0;
    return static_cast<double>(samples.size()) / frame / format.sampleRate;
}

WaveSound parseWave(std::span<const std::uint8_t> bytes, const std::string& name) {
    if (bytes.size() < 12 || !tagIs(bytes, 0, "RIFF") || !tagIs(bytes, 8, "WAVE"))
        throw DataError("Die Datei ist keine WAV-Datei.", name);
    // The RIFF size may be wrong, as writers often leave it: the chunks are walked to the real end.
    std::optional<WaveFormat> format;
    std::span<const std::uint8_t> data;
    bool dataFound = false;
    std::size_t at = 12;
    // Each chunk is an 8-byte header, a tag and a 32-bit body size, followed by the body. A 3-byte
    // chunk at 12 has its body at 20, and the next header starts at 20 + 3 + 1 = 24. Fewer than 8
    // trailing bytes end the walk.
    while (at + 8 <= bytes.size()) {
        const std::uint32_t declared = le32(bytes, at + 4);
        const std::size_t body = at + 8;
        // A chunk that claims more than the file holds ends at the file's end.
        const std::size_t size = std::min<std::size_t>(declared, bytes.size() - body);
        const std::span<const std::uint8_t> chunk = bytes.subspan(body, size);
        // Only the first fmt and the first data chunk count; later duplicates and unknown chunks
        // are stepped over.
        if (tagIs(bytes, at, "fmt ") && !format)
            format = formatChunk(chunk, name);
        else if (tagIs(bytes, at, "data") && !dataFound) {
            data = chunk;
            dataFound = true;
        }
        // Chunks are padded to an even size.
        at = body + size + (size & 1);
    }
    if (!format)
        throw DataError("Der WAV-Datei fehlt die Formatangabe.", name);
    if (!dataFound)
        throw DataError("Der WAV-Datei fehlen die Klangdaten.", name);
    WaveSound sound;
    sound.format = *format;
    // The data chunk may come before the format, so the frame size is known only here. It is at
    // least 1 because formatChunk allowed only 8 or 16 bits and 1 or 2 channels. A partial last
    // frame is dropped: 10 bytes of 16-bit stereo keep 8.
    const std::size_t frame = static_cast<std::size_t>(format->blockAlign());
    const std::size_t whole = data.size() - data.size() % frame;
    if (whole == 0)
        throw DataError("Die WAV-Datei enthält keine Klangdaten.", name);
    sound.samples.assign(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(whole));
    return sound;
}

WaveSound readWaveFile(const std::filesystem::path& file) {
    const std::string name = file.string();
    std::error_code error;
    // The size is checked before anything is read, so an oversized file is refused without
    // allocating for it.
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error)
        throw DataError("Die WAV-Datei kann nicht gelesen werden.", name);
    if (size > kMaxFileBytes)
        throw DataError("Die WAV-Datei ist zu groß.", name);
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A short read leaves the stream failed, so a file that shrank after file_size was taken is
    // refused here.
    if (!in)
        throw DataError("Die WAV-Datei kann nicht gelesen werden.", name);
    return parseWave(bytes, name);
}

std::vector<std::uint8_t> waveFileBytes(const WaveSound& sound) {
    const WaveFormat& f = sound.format;
    const auto dataSize = static_cast<std::uint32_t>(sound.samples.size());
    std::vector<std::uint8_t> out;
    out.reserve(44 + sound.samples.size() + 1);
    putTag(out, "RIFF");
    // The RIFF size counts the WAVE tag (4), the fmt chunk (24) and the data header (8) plus the
    // data and its pad byte: 36 + data + pad.
    put32(out, 36 + dataSize + (dataSize & 1));
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, kFormatPcm);
    put16(out, static_cast<std::uint32_t>(f.channels));
    put32(out, static_cast<std::uint32_t>(f.sampleRate));
    put32(out, static_cast<std::uint32_t>(f.sampleRate * f.blockAlign()));
    put16(out, static_cast<std::uint32_t>(f.blockAlign()));
    put16(out, static_cast<std::uint32_t>(f.bitsPerSample));
    putTag(out, "data");
    put32(out, dataSize);
    out.insert(out.end(), sound.samples.begin(), sound.samples.end());
    // The pad byte keeps the chunk even and matches the RIFF size, while the data chunk's own size
    // stays unpadded.
    if (dataSize & 1)
        out.push_back(0);
    return out;
}

void writeWaveFile(const std::filesystem::path& file, const WaveSound& sound) {
    const std::vector<std::uint8_t> bytes = waveFileBytes(sound);
    // The temporary lies beside the target, such as sound.wav.tmp.
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // close flushes the buffer before the check, so a write error that shows only on flushing
        // is caught as well.
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            throw DataError("E/A-Fehler beim Schreiben von " + file.string(), file.string());
        }
    }
    std::error_code error;
    // The target changes only here. When the rename fails, the temporary is removed and the target
    // is left as it was.
    std::filesystem::rename(temporary, file, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        throw DataError("E/A-Fehler beim Schreiben von " + file.string(), file.string());
    }
}

} // namespace tavo
