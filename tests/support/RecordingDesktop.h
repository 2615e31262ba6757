#pragma once

#include "platform/Desktop.h"

#include <filesystem>
#include <vector>

namespace tavo::testing {

// Keeps the documents it was asked to open instead of opening them; answers as a desktop that takes them,
// or, with `takes` false, as one without a program for them.
class RecordingDocumentOpener : public DocumentOpener {
public:
    bool open(const std::filesystem::path& file) override {
        opened.push_back(file);
        return takes;
    }
    std::vector<std::filesystem::path> opened;
    bool takes = true;
};

// Keeps every switch of the screen saver instead of touching the desktop.
class RecordingScreenSaver : public ScreenSaver {
public:
    void setSuppressed(bool suppressed) override { switches.push_back(suppressed); }
    std::vector<bool> switches;
};

} // namespace tavo::testing
