#include "Fuzzumgebung.h"

#include "model/train/Simulation.h"
#include "platform/UserDialogs.h"
#include "support/TemporaryFolder.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

namespace tavo::fuzz {
namespace {

class StilleDialoge : public UserDialogs {
public:
    void showMessage(const std::string&, const std::string&, MessageIcon) override {}
    bool askYesNo(const std::string&, const std::string&) override { return false; }
};

// Files this large (the terrain and the overhead line of the demo route) are read by no target.
constexpr std::uintmax_t kGroessteKopie = 1'000'000;

Programmordner einrichten(const std::filesystem::path& ziel) {
    static StilleDialoge dialoge;
    installUserDialogs(&dialoge);
    const std::filesystem::path demo = TAVO_DEMO_PROGRAMM;
    for (const auto& eintrag : std::filesystem::recursive_directory_iterator(demo)) {
        const auto relativ = std::filesystem::relative(eintrag.path(), demo);
        if (eintrag.is_directory())
            std::filesystem::create_directories(ziel / relativ);
        else if (eintrag.is_regular_file() && eintrag.file_size() <= kGroessteKopie && relativ != "tavo")
            std::filesystem::copy_file(eintrag.path(), ziel / relativ);
    }
    const Programmordner programm(ziel);
    // The simulation every target runs in, on the demo route; a target that needs a fresh state for each
    // input constructs its own above it.
    static TSimulation simulation(programm);
    simulation.Streckenverzeichnis = ziel / "Strecken" / "Demo";
    return programm;
}

} // namespace

const Programmordner& programmordner() {
    static testing::TemporaryFolder ordner;
    static const Programmordner programm = einrichten(ordner.path());
    return programm;
}

std::filesystem::path schreiben(const std::string& relativerName, std::string_view inhalt) {
    const std::filesystem::path pfad = programmordner() / relativerName;
    std::filesystem::create_directories(pfad.parent_path());
    {
        std::ofstream datei(pfad, std::ios::binary | std::ios::trunc);
        datei.write(inhalt.data(), static_cast<std::streamsize>(inhalt.size()));
    }
    static std::int64_t zaehler = 0;
    std::filesystem::last_write_time(pfad, std::filesystem::file_time_type(std::chrono::seconds(++zaehler)));
    return pfad;
}

void pruefen(bool bedingung, const char* was) {
    if (bedingung)
        return;
    std::fprintf(stderr, "Fuzz-Befund: %s\n", was);
    std::abort();
}

} // namespace tavo::fuzz
