#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Settings every part of the program shares.
namespace tavo {

// The program's folder, without a trailing separator; every data-file name is relative to it. One per
// process: the program runs from one folder, set once at its start (a test sets its own).
extern std::filesystem::path Programmverzeichnis;

// A data-file name (backslashes, any case) made a path below the program folder; nothing when the file
// is missing or the name would leave the program folder.
std::optional<std::filesystem::path> Programmdatei(std::string_view name);
// The same for a file about to be written; nothing when the name would leave the program folder.
std::optional<std::filesystem::path> ProgrammdateiZumSchreiben(std::string_view name);
// The other way round: the name a data file gives for a file of the program's tree, relative to the
// program folder, with backslashes. Nothing for a file outside the program folder, which no data file can
// name.
std::optional<std::string> ProgrammRelativerName(const std::filesystem::path& Datei);
// A name relative to `Streckenverzeichnis`, a route's folder inside the program folder.
std::optional<std::filesystem::path> Streckendatei(const std::filesystem::path& Streckenverzeichnis,
                                                   std::string_view name);

} // namespace tavo
