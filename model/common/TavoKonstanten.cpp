#include "model/common/TavoKonstanten.h"

#include "platform/PathResolver.h"

namespace tavo {

std::filesystem::path Programmverzeichnis;
std::filesystem::path Streckenverzeichnis;

std::optional<std::filesystem::path> Programmdatei(std::string_view name) {
    return pathResolver().resolve(Programmverzeichnis, name);
}

std::optional<std::filesystem::path> ProgrammdateiZumSchreiben(std::string_view name) {
    return pathResolver().resolveForWriting(Programmverzeichnis, Programmverzeichnis, name);
}

std::optional<std::filesystem::path> Streckendatei(std::string_view name) {
    return pathResolver().resolve(Programmverzeichnis, Streckenverzeichnis, name);
}

} // namespace tavo
