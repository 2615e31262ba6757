#pragma once

#include "Desktop.h"

#include <cstdint>
#include <optional>

namespace tavo {

// Opens a file as a file URL, never through a shell, so that no character of a route's folder name can
// become a command.
class QtDocumentOpener : public DocumentOpener {
public:
    bool open(const std::filesystem::path& file) override;
};

// The desktop's screen-saver service on the session bus: an inhibition is a cookie that the service drops
// by itself when the program ends, so a crash cannot leave the screen saver off, and the user's own setting
// is never touched. Without a session bus or the service, nothing happens.
class DBusScreenSaver : public ScreenSaver {
public:
    ~DBusScreenSaver() override;
    void setSuppressed(bool suppressed) override;

private:
    std::optional<std::uint32_t> cookie_;
};

} // namespace tavo
