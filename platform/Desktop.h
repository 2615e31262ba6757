#pragma once

#include <filesystem>

// What the main window asks of the desktop: a document opened in the program the user chose for it, and
// the screen saver kept off during a ride. The program installs implementations on the desktop's services;
// tests record instead.
namespace tavo {

class DocumentOpener {
public:
    virtual ~DocumentOpener() = default;
    // Hands the file to the desktop, which opens it or reports in its own way that it cannot.
    virtual void open(const std::filesystem::path& file) = 0;
};

class ScreenSaver {
public:
    virtual ~ScreenSaver() = default;
    // True keeps the screen saver from starting until false, or until the program ends; false gives the
    // user's own setting back.
    virtual void setSuppressed(bool suppressed) = 0;
};

} // namespace tavo
