#pragma once

#include <filesystem>
#include <string>

// The program started with "--fuehrerstand <cab file>" opens that cab in the edit mode, in a window of
// its own instead of the main window: the only way in to edit a cab, and Ctrl+S writes it back.
namespace tavo {

// The cab file named by the command line, or empty when the program is to start as usual.
std::string FuehrerstandAusArgumenten(int argc, char* argv[]);

// Runs the edit window until it is closed; returns the application's exit code.
int FuehrerstandEditorAusfuehren(const std::filesystem::path& programmverzeichnis, const std::string& datei);

} // namespace tavo
