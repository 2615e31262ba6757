#pragma once

#include "platform/Desktop.h"

#include <filesystem>
#include <vector>

namespace tavo::testing {

// Keeps the documents it was asked to open instead of opening them.
class RecordingDocumentOpener : public DocumentOpener {
public:
    void open(const std::filesystem::path& file) override { opened.push_back(file); }
    std::vector<std::filesystem::path> opened;
};

// Keeps every switch of the screen saver instead of touching the desktop.
class RecordingScreenSaver : public ScreenSaver {
public:
    void setSuppressed(bool suppressed) override { switches.push_back(suppressed); }
    std::vector<bool> switches;
};

} // namespace tavo::testing
