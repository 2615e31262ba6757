#pragma once

#include <filesystem>

// What the main window asks of the desktop: a document opened in the program the user chose for it, and
// the screen saver kept off during a ride. The program installs implementations on the desktop's services;
// tests record instead.
namespace tavo {

class DocumentOpener {
public:
    virtual ~DocumentOpener() = default;
    // Hands the file to the desktop, which opens it or reports in its own way that it cannot. False when
    // the desktop would not take it at all, as where no program is registered for its kind.
    virtual bool open(const std::filesystem::path& file) = 0;
};

// Hands `file` to the desktop; where the desktop will not take it, a message names the file, so that the
// user can open it by hand.
void openDocument(DocumentOpener& opener, const std::filesystem::path& file);

class ScreenSaver {
public:
    virtual ~ScreenSaver() = default;
    // True keeps the screen saver from starting until false, or until the program ends; false gives the
    // user's own setting back.
    virtual void setSuppressed(bool suppressed) = 0;
};

} // namespace tavo
