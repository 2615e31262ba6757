#include "TextFile.h"

#include "Codepage1252.h"
#include "Conversions.h"
#include "DataError.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace tavo {
namespace {

constexpr char kEndOfFileMark = '\x1A';

std::string readWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        throw DataError("Datei nicht gefunden: " + path.string(), path.string());
    const std::streamoff size = in.tellg();
    std::string bytes(static_cast<std::size_t>(std::max<std::streamoff>(size, 0)), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad() || in.gcount() != static_cast<std::streamsize>(bytes.size()))
        throw DataError("E/A-Fehler beim Lesen von " + path.string(), path.string());
    return bytes;
}

} // namespace

TextFileReader::TextFileReader(const std::filesystem::path& path)
    : TextFileReader(readWholeFile(path), path.string()) {
}

TextFileReader::TextFileReader(std::string bytes, std::string name)
    : bytes_(std::move(bytes)), name_(std::move(name)) {
    end_ = std::min(bytes_.find(kEndOfFileMark), bytes_.size());
}

TextFileReader TextFileReader::fromBytes(std::string bytes, std::string name) {
    return TextFileReader(std::move(bytes), std::move(name));
}

bool TextFileReader::onlyBlankLinesLeft() const {
    for (std::size_t i = position_; i < end_; ++i) {
        const char c = bytes_[i];
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            return false;
    }
    return true;
}

std::string TextFileReader::readLine() {
    if (atEnd())
        throw DataError("Lesefehler: Dateiende überschritten", name_, lineNumber_ + 1);
    std::size_t stop = position_;
    while (stop < end_ && bytes_[stop] != '\r' && bytes_[stop] != '\n')
        ++stop;
    std::string line = decodeCp1252(std::string_view(bytes_).substr(position_, stop - position_));
    position_ = stop;
    if (position_ < end_ && bytes_[position_] == '\r')
        ++position_;
    if (position_ < end_ && bytes_[position_] == '\n')
        ++position_;
    ++lineNumber_;
    return line;
}

template <typename Conversion> auto TextFileReader::located(Conversion conversion) const {
    try {
        return conversion();
    } catch (const DataError& error) {
        throw error.withLocation(name_, lineNumber_);
    }
}

std::int32_t TextFileReader::toInt(const std::string& line) const {
    return located([&] { return StrToInt(line); });
}

std::int32_t TextFileReader::toInt(const std::string& line, std::int32_t min, std::int32_t max) const {
    const std::int32_t value = toInt(line);
    if (value < min || value > max)
        throw DataError("'" + line + "' ist kein gültiger Integerwert", name_, lineNumber_, line);
    return value;
}

double TextFileReader::toFloat(const std::string& line) const {
    return located([&] { return StrToFloat(line); });
}

std::int32_t TextFileReader::readInt() {
    return toInt(readLine());
}

std::int32_t TextFileReader::readInt(std::int32_t min, std::int32_t max) {
    return toInt(readLine(), min, max);
}

std::int64_t TextFileReader::readInt64() {
    const std::string line = readLine();
    return located([&] { return StrToInt64(line); });
}

double TextFileReader::readFloat() {
    return toFloat(readLine());
}

void TextFileReader::skipTo(std::string_view marker, std::string current) {
    while (current != marker)
        current = readLine();
}

void TextFileReader::fail(const std::string& message) const {
    throw DataError(message, name_, lineNumber_);
}

TextFileWriter::TextFileWriter(std::filesystem::path path) : path_(std::move(path)) {
}

void TextFileWriter::writeLine(std::string_view utf8) {
    bytes_ += encodeCp1252(utf8);
    bytes_ += "\r\n";
}

void TextFileWriter::writeInt(std::int64_t value) {
    writeLine(IntToStr(value));
}

void TextFileWriter::writeFloat(double value) {
    writeLine(FloatToStr(value));
}

void TextFileWriter::commit() {
    std::filesystem::path temporary = path_;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes_.data(), static_cast<std::streamsize>(bytes_.size()));
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            throw DataError("E/A-Fehler beim Schreiben von " + path_.string(), path_.string());
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path_, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        throw DataError("E/A-Fehler beim Schreiben von " + path_.string(), path_.string());
    }
}

void appendLines(const std::filesystem::path& path, const std::vector<std::string>& utf8Lines) {
    std::ofstream out(path, std::ios::binary | std::ios::app);
    for (const std::string& line : utf8Lines) {
        const std::string bytes = encodeCp1252(line) + "\r\n";
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    if (!out)
        throw DataError("E/A-Fehler beim Schreiben von " + path.string(), path.string());
}

} // namespace tavo
