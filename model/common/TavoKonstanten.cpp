/*
 * Turns data-file names into paths and back, each time against the shared Programmverzeichnis,
 * which it passes to pathResolver or relativeWindowsName. The folder must therefore be set before
 * the first call, and every result follows whatever the folder holds at that moment.
 */
#include "model/common/TavoKonstanten.h"

#include "platform/PathResolver.h"

namespace tavo {

std::filesystem::path Programmverzeichnis;

std::optional<std::filesystem::path> Programmdatei(std::string_view name) {
    return pathResolver().resolve(Programmverzeichnis, name);
}

std::optional<std::filesystem::path> ProgrammdateiZumSchreiben(std::string_view name) {
    return pathResolver().resolveForWriting(Programmverzeichnis, Programmverzeichnis, name);
}

std::optional<std::string> ProgrammRelativerName(const std::filesystem::path& Datei) {
    return relativeWindowsName(Programmverzeichnis, Datei);
}

std::optional<std::filesystem::path> Streckendatei(const std::filesystem::path& Streckenverzeichnis,
                                                   std::string_view name) {
    return pathResolver().resolve(Programmverzeichnis, Streckenverzeichnis, name);
}

} // namespace tavo
