// The monkey against the real program: a minute of random input from an opened demo and a ride, and the
// replay of every input log under tests/affe/funde, each the shortest input that showed a fault the
// monkey found (fixed since). Each must end without a crash, a sanitizer report, a hang or an unasked end.

#include "affe/Affenlauf.h"
#include "support/Fernbedienung.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

namespace tavo::affe {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string ende(const fs::path& datei, std::size_t zeichen = 6000) {
    std::ifstream in(datei, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text.size() > zeichen ? "...\n" + text.substr(text.size() - zeichen) : text;
}

void befundeMelden(const Laufergebnis& ergebnis) {
    for (const Befund& befund : ergebnis.befunde)
        ADD_FAILURE() << befundName(befund.art) << ": " << befund.kennung << "\n"
                      << befund.beschreibung << "\nthe life's inputs:\n"
                      << ende(befund.eingaben) << "\nthe program's output:\n"
                      << ende(befund.ausgabe);
}

Laufvorgaben vorgaben(const fs::path& ausgabe) {
    Laufvorgaben v;
    v.programm = TAVO_DEMO_PROGRAMM;
    v.ausgabe = ausgabe;
    return v;
}

// Which life a minute reaches, and where its last input falls, depends on the machine's pace: only faults
// fail the test, never how the minute ended.
TEST(Affentest, EineMinuteZufaelligerEingabenNachDemOeffnenDerDemoUndEinerFahrt) {
    if (const auto fehlt = testing::xTestFehlt())
        FAIL() << *fehlt;
    testing::TemporaryFolder ordner;
    Laufvorgaben v = vorgaben(ordner.path());
    v.saat = 1;
    v.dauer = 60s;
    const Laufergebnis ergebnis = affenlauf(v);
    befundeMelden(ergebnis);
    ASSERT_FALSE(ergebnis.leben.empty());
    EXPECT_GT(ergebnis.eingaben, 0);
    for (const Lebenslauf& leben : ergebnis.leben)
        EXPECT_TRUE(leben.ende == "ended by the monkey" || leben.ende == "a question answered yes")
            << "life " << leben.nummer << ": " << leben.ende;
}

// The folder of the findings is in the tree even while it holds no log: without it the replay below would
// run no case and pass.
TEST(Affentest, DerOrdnerDerFundeIstDa) {
    EXPECT_TRUE(fs::is_directory(TAVO_AFFENFUNDE)) << TAVO_AFFENFUNDE << " is missing";
}

// The shortest input of each fault the monkey found, one test each, named by its log.
std::vector<fs::path> funde() {
    std::vector<fs::path> logs;
    if (fs::is_directory(TAVO_AFFENFUNDE))
        for (const auto& eintrag : fs::directory_iterator(TAVO_AFFENFUNDE))
            if (eintrag.path().extension() == ".eingaben")
                logs.push_back(eintrag.path());
    std::sort(logs.begin(), logs.end());
    return logs;
}

class GefundenerFehler : public ::testing::TestWithParam<fs::path> {};

TEST_P(GefundenerFehler, SeineEingabenLaufenOhneBefund) {
    if (const auto fehlt = testing::xTestFehlt())
        FAIL() << *fehlt;
    testing::TemporaryFolder ordner;
    const Laufergebnis ergebnis = wiederholen(vorgaben(ordner.path()), protokollLesen(GetParam()));
    befundeMelden(ergebnis);
    ASSERT_EQ(ergebnis.leben.size(), 1u);
    EXPECT_TRUE(ergebnis.leben.front().ende == "ended by the monkey" ||
                ergebnis.leben.front().ende == "a question answered yes")
        << ergebnis.leben.front().ende;
}

std::string testname(const ::testing::TestParamInfo<fs::path>& info) {
    std::string name = info.param.stem().string();
    for (char& zeichen : name)
        if (!std::isalnum(static_cast<unsigned char>(zeichen)))
            zeichen = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Affentest, GefundenerFehler, ::testing::ValuesIn(funde()), testname);
// Until the monkey finds a fault there is nothing to replay.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(GefundenerFehler);

} // namespace
} // namespace tavo::affe
