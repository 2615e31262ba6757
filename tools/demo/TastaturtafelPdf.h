#pragma once

#include <filesystem>

// The printable keyboard chart the chart window's link opens: "dokumentation/tastaturbelegung.pdf" in the
// program folder, one page for each preset layout with the keys it assigns.
namespace tavo::demo {

std::filesystem::path TastaturtafelPdfDatei(const std::filesystem::path& programm);

// False when the file cannot be written.
bool TastaturtafelPdfSchreiben(const std::filesystem::path& programm);

} // namespace tavo::demo
