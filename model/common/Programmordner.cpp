#include "model/common/Programmordner.h"

#include "platform/PathResolver.h"

namespace tavo {

// Without a folder the resolver would take names relative to the working folder, wherever that is: a
// simulation or a reader handed no folder finds and writes nothing.

std::optional<std::filesystem::path> Programmordner::datei(std::string_view name) const {
    return streckendatei(pfad_, name);
}

std::optional<std::filesystem::path> Programmordner::dateiZumSchreiben(std::string_view name) const {
    return streckendateiZumSchreiben(pfad_, name);
}

std::optional<std::filesystem::path>
Programmordner::streckendatei(const std::filesystem::path& Streckenverzeichnis, std::string_view name) const {
    if (pfad_.empty())
        return std::nullopt;
    return pathResolver().resolve(pfad_, Streckenverzeichnis, name);
}

std::optional<std::filesystem::path>
Programmordner::streckendateiZumSchreiben(const std::filesystem::path& Streckenverzeichnis,
                                          std::string_view name) const {
    if (pfad_.empty())
        return std::nullopt;
    return pathResolver().resolveForWriting(pfad_, Streckenverzeichnis, name);
}

std::optional<std::string> Programmordner::relativerName(const std::filesystem::path& Datei) const {
    return relativeWindowsName(pfad_, Datei);
}

} // namespace tavo
