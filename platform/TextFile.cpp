/*
 * Reads Windows-1252 text files line by line from memory and writes them back. The reader keeps
 * the whole file, a byte position and a line count. nextLine() cuts the next line at CR, LF or CR
 * LF and tells whether it is plain ASCII. The read functions decode or convert that line and put
 * the name and line number into any DataError. Everything from the first end-of-file mark on is
 * ignored. The writer gathers CR LF-ended lines in memory until commit() writes them to a
 * temporary file and renames it over the target.
 */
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
    // Opened at its end, so that tellg() gives the size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        throw DataError("Datei nicht gefunden: " + path.string(), path.string());
    const std::streamoff size = in.tellg();
    std::string bytes(static_cast<std::size_t>(std::max<std::streamoff>(size, 0)), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A read that returns fewer bytes than the size taken before, for example from a file that
    // shrank meanwhile, fails too.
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
    // find() returns npos when there is no mark, and the minimum turns that into the size.
    end_ = std::min(bytes_.find(kEndOfFileMark), bytes_.size());
}

TextFileReader TextFileReader::fromBytes(std::string bytes, std::string name) {
    return TextFileReader(std::move(bytes), std::move(name));
}

// Also true at the end.
bool TextFileReader::onlyBlankLinesLeft() const {
    for (std::size_t i = position_; i < end_; ++i) {
        const char c = bytes_[i];
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            return false;
    }
    return true;
}

// Both ends are clamped rather than checked: with 10 bytes, from 8 to 20 gives bytes 8 and 9, and
// from 12 gives an empty view.
std::string_view TextFileReader::rawBytes(std::size_t from, std::size_t to) const {
    to = std::min(to, bytes_.size());
    from = std::min(from, to);
    return std::string_view(bytes_).substr(from, to - from);
}

std::string_view TextFileReader::nextLine(bool& ascii) {
    // lineNumber_ + 1 names the line that was asked for.
    if (atEnd())
        throw DataError("Lesefehler: Dateiende überschritten", name_, lineNumber_ + 1);
    // One pass finds the line end and whether the line needs decoding: most lines are plain ASCII,
    // which is the same in both encodings.
    const char* const start = bytes_.data() + position_;
    const char* const stop = bytes_.data() + end_;
    const char* p = start;
    unsigned char high = 0;
    for (; p != stop && *p != '\r' && *p != '\n'; ++p)
        high |= static_cast<unsigned char>(*p);
    ascii = high < 0x80;
    // A view into bytes_, valid while the reader lives.
    const std::string_view line(start, static_cast<std::size_t>(p - start));
    position_ += line.size();
    // One CR, one LF, or CR followed by LF end a line, so "a\r\nb" gives "a" and then "b". LF
    // followed by CR ends two lines, the second of them empty.
    if (position_ < end_ && bytes_[position_] == '\r')
        ++position_;
    if (position_ < end_ && bytes_[position_] == '\n')
        ++position_;
    ++lineNumber_;
    return line;
}

std::string TextFileReader::readLine() {
    bool ascii = false;
    const std::string_view line = nextLine(ascii);
    return ascii ? std::string(line) : decodeCp1252(line);
}

// lineNumber_ has already moved on to the line just read, so the error points at it.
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
    // Both bounds are inclusive.
    if (value < min || value > max)
        throw DataError("'" + line + "' ist kein gültiger Integerwert", name_, lineNumber_, line);
    return value;
}

double TextFileReader::toFloat(const std::string& line) const {
    return located([&] { return StrToFloat(line); });
}

float TextFileReader::toSingle(const std::string& line) const {
    const double value = toFloat(line);
    if (!FitsSingle(value))
        throw DataError("'" + line + "' ist kein gültiger Gleitkommawert", name_, lineNumber_, line);
    return static_cast<float>(value);
}

float TextFileReader::readSingle() {
    return toSingle(readLine());
}

// Numbers are read from the line's bytes where they are plain ASCII; anything else goes the way of a
// decoded line, which gives the error its text.
std::int32_t TextFileReader::readInt() {
    bool ascii = false;
    const std::string_view line = nextLine(ascii);
    std::int32_t value = 0;
    // The fast path needs no decoded copy; a failure there converts again from the decoded line,
    // which throws with the line's text.
    if (ascii && TryStrToInt(line, value))
        return value;
    return toInt(decodeCp1252(line));
}

std::int32_t TextFileReader::readInt(std::int32_t min, std::int32_t max) {
    // Always decoded, so the range error quotes the line as text.
    return toInt(readLine(), min, max);
}

std::int64_t TextFileReader::readInt64() {
    bool ascii = false;
    // Always decoded, even when the line is ASCII.
    const std::string line = decodeCp1252(nextLine(ascii));
    return located([&] { return StrToInt64(line); });
}

double TextFileReader::readFloat() {
    bool ascii = false;
    const std::string_view line = nextLine(ascii);
    double value = 0;
    if (ascii && TryStrToFloat(line, value))
        return value;
    return toFloat(decodeCp1252(line));
}

void TextFileReader::skipTo(std::string_view marker, std::string current) {
    // `current` is a line already read; when it is the marker, nothing more is read. Otherwise
    // lines are read until one equals the marker, and nextLine() throws when the end comes first.
    if (current == marker)
        return;
    // Lines that need no decoding are compared as they stand.
    for (;;) {
        bool ascii = false;
        const std::string_view line = nextLine(ascii);
        if (ascii ? line == marker : decodeCp1252(line) == marker)
            return;
    }
}

void TextFileReader::fail(const std::string& message) const {
    throw DataError(message, name_, lineNumber_);
}

TextFileWriter::TextFileWriter(std::filesystem::path path) : path_(std::move(path)) {
}

void TextFileWriter::writeLine(std::string_view utf8) {
    // Nothing reaches the disk before commit(); the UTF-8 text is encoded and ended with CR LF.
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
    // Beside the target: "a.txt" becomes "a.txt.tmp".
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes_.data(), static_cast<std::streamsize>(bytes_.size()));
        // Closed before the check, so that a failure of the final flush is seen too.
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            throw DataError("E/A-Fehler beim Schreiben von " + path_.string(), path_.string());
        }
    }
    std::error_code error;
    // The target is replaced only once the whole content has been written, so a failed write
    // leaves the old file as it was.
    std::filesystem::rename(temporary, path_, error);
    if (error) {
        // The outcome of the removal is not checked; the error thrown concerns the rename.
        std::filesystem::remove(temporary, error);
        throw DataError("E/A-Fehler beim Schreiben von " + path_.string(), path_.string());
    }
}

void appendLines(const std::filesystem::path& path, const std::vector<std::string>& utf8Lines) {
    // Each line is appended as it comes; the stream's state is checked only after the last one, so
    // a failure is reported once, after lines written before it have stayed in the file.
    std::ofstream out(path, std::ios::binary | std::ios::app);
    for (const std::string& line : utf8Lines) {
        const std::string bytes = encodeCp1252(line) + "\r\n";
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    if (!out)
        throw DataError("E/A-Fehler beim Schreiben von " + path.string(), path.string());
}

} // namespace tavo
