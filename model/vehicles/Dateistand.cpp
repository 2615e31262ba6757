/*
 * Stats the file and returns its change time, to the nanosecond, with its size, or none when stat
 * fails.
 */
#include "model/vehicles/Dateistand.h"

#include <sys/stat.h>

namespace tavo {

std::optional<Dateistand> DateistandLesen(const std::filesystem::path& pfad) {
    struct stat info {};
    if (::stat(pfad.c_str(), &info) != 0)
        return std::nullopt;
    return Dateistand{info.st_mtim.tv_sec, info.st_mtim.tv_nsec, info.st_size};
}

} // namespace tavo
