// Replays inputs through a fuzz target's entry function, as libFuzzer would run them: every file named, and
// every file in every folder named, in name order. The normal test run uses it to keep each reproducer
// found by fuzzing, and the demo installation's files, passing.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse);

int main(int argc, char** argv) {
    std::vector<std::filesystem::path> dateien;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path pfad = argv[i];
        if (std::filesystem::is_directory(pfad)) {
            for (const auto& eintrag : std::filesystem::recursive_directory_iterator(pfad))
                if (eintrag.is_regular_file())
                    dateien.push_back(eintrag.path());
        } else if (std::filesystem::is_regular_file(pfad)) {
            dateien.push_back(pfad);
        } else {
            std::fprintf(stderr, "Nicht gefunden: %s\n", argv[i]);
            return 1;
        }
    }
    std::sort(dateien.begin(), dateien.end());
    for (const auto& pfad : dateien) {
        std::ifstream datei(pfad, std::ios::binary);
        const std::string inhalt{std::istreambuf_iterator<char>(datei), std::istreambuf_iterator<char>()};
        std::fprintf(stderr, "%s\n", pfad.c_str());
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(inhalt.data()), inhalt.size());
    }
    std::printf("%zu Eingaben ohne Befund\n", dateien.size());
    return 0;
}
