#include "model/common/Programmordner.h"

#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tavo {
namespace {

// Two installations side by side in one process, as two tests or a test and a benchmark hold them: each
// finds its own files and none of the other's, whichever was made last.
TEST(Programmordner, JederOrdnerFindetSeineEigenenDateien) {
    testing::TemporaryFolder erster;
    testing::TemporaryFolder zweiter;
    erster.write("Loks/E99.lok", "");
    zweiter.write("Waggons/Bm.wag", "");
    const Programmordner a(erster.path());
    const Programmordner b(zweiter.path());

    EXPECT_EQ(a.datei("loks\\e99.LOK"), erster.path() / "Loks" / "E99.lok");
    EXPECT_FALSE(a.datei("Waggons\\Bm.wag"));
    EXPECT_EQ(b.datei("Waggons\\Bm.wag"), zweiter.path() / "Waggons" / "Bm.wag");
    EXPECT_FALSE(b.datei("Loks\\E99.lok"));
    EXPECT_EQ(b.dateiZumSchreiben("Temp\\Fahrtenschreiber.txt"),
              zweiter.path() / "Temp" / "Fahrtenschreiber.txt");
    EXPECT_EQ(a.relativerName(erster.path() / "Loks" / "E99.lok"), "Loks\\E99.lok");
    EXPECT_FALSE(b.relativerName(erster.path() / "Loks" / "E99.lok"));
}

// A simulation or a reader handed no folder finds nothing, not even a file of that name in the working
// folder, and writes nothing there.
TEST(Programmordner, OhneOrdnerWirdNichtsGefundenUndNichtsGeschrieben) {
    testing::TemporaryFolder arbeit;
    arbeit.write("Temp/Fahrtenschreiber.txt", "");
    const std::filesystem::path vorher = std::filesystem::current_path();
    std::filesystem::current_path(arbeit.path());
    const Programmordner keiner;

    EXPECT_FALSE(keiner.datei("Temp\\Fahrtenschreiber.txt"));
    EXPECT_FALSE(keiner.dateiZumSchreiben("Temp\\Fahrtenschreiber.txt"));
    EXPECT_FALSE(keiner.streckendatei("Temp", "Fahrtenschreiber.txt"));
    EXPECT_FALSE(keiner.streckendateiZumSchreiben("Temp", "Neu.zug"));
    EXPECT_FALSE(keiner.relativerName(arbeit.path() / "Temp" / "Fahrtenschreiber.txt"));
    std::filesystem::current_path(vorher);
}

} // namespace
} // namespace tavo
