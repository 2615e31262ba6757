#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The line rules of the data files: Windows-1252 text, lines ending in CR LF. On reading a line ends at
// CR (a following LF is skipped) or at a lone LF, and Ctrl-Z ends the file. Reading past the end raises
// DataError, so that a loop looking for a marker line cannot spin on a truncated file.
namespace tavo {

class TextFileReader {
public:
    // Raises DataError when the file cannot be opened.
    explicit TextFileReader(const std::filesystem::path& path);
    // Reads text already in memory; `name` stands for the file in error messages.
    static TextFileReader fromBytes(std::string bytes, std::string name);

    bool atEnd() const { return position_ >= end_; }
    // At the end, or nothing but empty or blank lines left.
    bool onlyBlankLinesLeft() const;
    // The next line as UTF-8, without its line end.
    std::string readLine();
    std::int32_t readInt();
    std::int64_t readInt64();
    double readFloat();
    // A line already read, converted as readInt and readFloat do, for lines that may also be a marker.
    std::int32_t toInt(const std::string& line) const;
    double toFloat(const std::string& line) const;
    // A number kept as a Single, refusing one beyond a Single's range as if it were malformed: it would
    // become infinite, which a writer cannot give back as a number.
    float readSingle();
    float toSingle(const std::string& line) const;
    // As readInt and toInt, refusing a value outside [min, max] as if it were malformed: for fields where a
    // larger value describes nothing real and would only overflow the arithmetic that uses it.
    std::int32_t readInt(std::int32_t min, std::int32_t max);
    std::int32_t toInt(const std::string& line, std::int32_t min, std::int32_t max) const;
    // Reads lines until the current one is `marker`; nothing when `current` already is.
    void skipTo(std::string_view marker, std::string current = {});

    int lineNumber() const { return lineNumber_; }
    const std::string& name() const { return name_; }
    // Where the next line starts, and the file's bytes between two such places as they stand, for a
    // writer that gives back unchanged what it did not change. `to` past the end takes everything left,
    // also what follows an end-of-file mark.
    std::size_t position() const { return position_; }
    std::string_view rawBytes(std::size_t from, std::size_t to = std::string::npos) const;

    // Numbers and other checks of the caller fail with the reader's file and line attached.
    [[noreturn]] void fail(const std::string& message) const;

private:
    TextFileReader(std::string bytes, std::string name);
    // The next line's bytes without the line end; `ascii` tells whether they need no decoding.
    std::string_view nextLine(bool& ascii);
    // Runs a conversion of the current line, attaching file and line to its error.
    template <typename Conversion> auto located(Conversion conversion) const;

    std::string bytes_;
    std::string name_;
    std::size_t position_ = 0;
    std::size_t end_ = 0;
    int lineNumber_ = 0;
};

// Collects the lines and puts the file in place only on `commit`, through a temporary file and a rename,
// so that a failed save never leaves a half-written file behind.
class TextFileWriter {
public:
    explicit TextFileWriter(std::filesystem::path path);

    void writeLine(std::string_view utf8);
    void writeInt(std::int64_t value);
    // General format, 15 significant digits, decimal comma.
    void writeFloat(double value);
    // Bytes as they stand, already in the file's encoding and with their line ends.
    void writeRaw(std::string_view bytes) { bytes_ += bytes; }
    // Raises DataError when the file cannot be written.
    void commit();

    const std::string& bytes() const { return bytes_; }

private:
    std::filesystem::path path_;
    std::string bytes_;
};

// Appends lines to a file, creating it when missing; for reports written while a ride runs.
void appendLines(const std::filesystem::path& path, const std::vector<std::string>& utf8Lines);

} // namespace tavo
