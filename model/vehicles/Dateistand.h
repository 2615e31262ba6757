#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace tavo {

// What the caches of parsed files compare to know that a file on disk is still the one they parsed,
// without reading it: its time of change and its size. Taken before the file is read, so that a change
// during the read shows at the next look.
struct Dateistand {
    std::int64_t sekunden = 0;
    std::int64_t nanosekunden = 0;
    std::int64_t groesse = 0;
    bool operator==(const Dateistand&) const = default;
};

// None when the file cannot be looked at: what is read from it then must not be kept as its contents.
std::optional<Dateistand> DateistandLesen(const std::filesystem::path& pfad);

} // namespace tavo
