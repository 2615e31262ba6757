#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tavo {

// The program's folder, the one every data-file name is relative to: names use backslashes, match without
// regard to case, and a name that would leave the folder names no file. The program's owner holds the
// folder the program runs from and hands it to what resolves names (the simulation, the readers, the
// windows); a test or a benchmark holds its own, so nothing has to be set and cleared around it.
class Programmordner {
public:
    // No folder: no name resolves, neither to read nor to write.
    Programmordner() = default;
    // `pfad` without a trailing separator.
    explicit Programmordner(std::filesystem::path pfad) : pfad_(std::move(pfad)) {}

    const std::filesystem::path& pfad() const { return pfad_; }
    // A path the program itself names below the folder ("Temp", "Loks", ...), not a data file's name.
    std::filesystem::path operator/(const std::filesystem::path& teil) const { return pfad_ / teil; }

    // A data-file name made a path below the folder; nothing when the file is missing or the name would
    // leave the folder.
    std::optional<std::filesystem::path> datei(std::string_view name) const;
    // The same for a file about to be written; nothing when the name would leave the folder.
    std::optional<std::filesystem::path> dateiZumSchreiben(std::string_view name) const;
    // A name relative to `Streckenverzeichnis`, a route's folder inside the program folder.
    std::optional<std::filesystem::path> streckendatei(const std::filesystem::path& Streckenverzeichnis,
                                                       std::string_view name) const;
    std::optional<std::filesystem::path>
    streckendateiZumSchreiben(const std::filesystem::path& Streckenverzeichnis, std::string_view name) const;
    // The other way round: the name a data file gives for a file of the program's tree, relative to the
    // folder, with backslashes. Nothing for a file outside the folder, which no data file can name.
    std::optional<std::string> relativerName(const std::filesystem::path& Datei) const;

private:
    std::filesystem::path pfad_;
};

} // namespace tavo
