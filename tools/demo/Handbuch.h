#pragma once

#include <filesystem>

// The program's documentation that "&Dokumentation..." opens: "dokumentation/Index.htm" in the program
// folder, a German page on starting a ride, its windows and function keys and the keys of every preset
// layout, with the link to the printable keyboard chart beside it.
namespace tavo::demo {

std::filesystem::path HandbuchDatei(const std::filesystem::path& programm);

void HandbuchSchreiben(const std::filesystem::path& programm);

} // namespace tavo::demo
