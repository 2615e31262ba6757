// The real program as a user meets it: the executable started from its folder on the X display, the demo
// route and its timetable opened through the menus and the program's own file dialogs with real input
// events, and the program ended through "Tavo beenden?". Each step waits for what a user would wait for
// (a window, a file), within one deadline for the whole run.

#include "model/common/TavoKonstanten.h"
#include "model/train/Simulation.h"
#include "model/train/Zug.h"
#include "support/Fernbedienung.h"
#include "support/RecordingDialogs.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace tavo {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using testing::Fenster;
using testing::Frist;
using testing::warteBis;

std::string inhalt(const fs::path& datei) {
    std::ifstream in(datei, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::uint32_t kleinEndian(const std::string& bytes, std::size_t ort, std::size_t laenge) {
    std::uint32_t wert = 0;
    for (std::size_t i = laenge; i-- > 0;)
        wert = wert << 8 | static_cast<unsigned char>(bytes[ort + i]);
    return wert;
}

// The booklet files a user finds in Temp: one per train of the timetable, named after its class and number.
std::vector<std::string> buchfahrplanNamen(const fs::path& programmordner, const fs::path& fahrplan) {
    Programmverzeichnis = programmordner;
    TSimulation simulation;
    simulation.Streckenverzeichnis = fahrplan.parent_path();
    testing::RecordingDialogs dialoge;
    TZuege zuege;
    zuege.FahrplanDateiLesen(fahrplan, nullptr);
    Programmverzeichnis.clear();
    std::vector<std::string> namen;
    for (const auto& zug : zuege.Liste)
        namen.push_back(zug->Gattung + zug->Zugnummer + ".bmp");
    return namen;
}

class ProgrammDurchlauf : public ::testing::Test {
protected:
    void SetUp() override {
        if (const auto fehlt = testing::xTestFehlt())
            FAIL() << *fehlt;
        // A folder of its own: what the program writes into Temp is this run's alone.
        fs::copy(TAVO_DEMO_PROGRAMM, programmordner, fs::copy_options::recursive);
        fs::remove_all(programmordner / "Temp");
        fs::create_directories(konfiguration);
        fs::create_directories(laufzeit);
        chmod(laufzeit.c_str(), 0700);
    }

    void TearDown() override {
        if (HasFailure())
            std::cerr << "The program's output:\n" << inhalt(protokoll) << '\n';
    }

    std::unique_ptr<testing::Fernbedienung> starten() {
        return std::make_unique<testing::Fernbedienung>(programmordner / "tavo",
                                                        std::map<std::string, std::string>{
                                                            {"HOME", heim.path().string()},
                                                            {"XDG_CONFIG_HOME", konfiguration.string()},
                                                            {"XDG_RUNTIME_DIR", laufzeit.string()},
                                                            {"QT_QPA_PLATFORM", "xcb"},
                                                            {"LIBGL_ALWAYS_SOFTWARE", "1"},
                                                            {"ALSOFT_DRIVERS", "null"},
                                                        },
                                                        protokoll);
    }

    // Types a file's full path into the program's open dialog titled `titel` and confirms it.
    void dateiWaehlen(testing::Fernbedienung& tavo, const Frist& frist, const std::string& titel,
                      const fs::path& datei) {
        const auto dialog = tavo.warteAufFenster(frist, titel);
        ASSERT_TRUE(dialog) << "no dialog " << titel;
        tavo.fokus(*dialog);
        tavo.tippen(datei.string());
        tavo.tasten({"Return"});
        ASSERT_TRUE(warteBis(frist, [&] { return !tavo.sichtbar(*dialog); }))
            << "the dialog " << titel << " did not take " << datei;
    }

    testing::TemporaryFolder ordner;
    testing::TemporaryFolder heim;
    fs::path programmordner = ordner.path() / "Tavo";
    fs::path konfiguration = heim.path() / "konfiguration";
    fs::path laufzeit = heim.path() / "laufzeit";
    fs::path protokoll = ordner.path() / "ausgabe.txt";
};

TEST_F(ProgrammDurchlauf, DieDemoStreckeMitFahrplanUeberDieMenuesOeffnenUndMitJaBeenden) {
    const Frist frist(55s);
    auto tavo = starten();

    const auto hauptfenster = tavo->warteAufFenster(frist, "^Tavo$");
    ASSERT_TRUE(hauptfenster) << "the main window did not come up";
    EXPECT_TRUE(fs::is_directory(programmordner / "Temp")) << "the first showing makes Temp";

    // "&Strecke", "Öffnen im &Fenstermodus..."; the timetable dialog follows inside the opening.
    tavo->fokus(*hauptfenster);
    tavo->tasten({"alt+s", "f"});
    const fs::path strecke = programmordner / "Strecken" / "Demo";
    dateiWaehlen(*tavo, frist, "^Strecke", strecke / "Demo.str");
    dateiWaehlen(*tavo, frist, "^Fahrplan", strecke / "Demo.fpl");

    const std::vector<std::string> buchfahrplaene = buchfahrplanNamen(programmordner, strecke / "Demo.fpl");
    ASSERT_FALSE(buchfahrplaene.empty());
    const auto alleGeschrieben = [&] {
        for (const std::string& name : buchfahrplaene)
            if (!fs::exists(programmordner / "Temp" / name))
                return false;
        return tavo->fenster("^Bitte").empty();
    };
    ASSERT_TRUE(warteBis(frist, alleGeschrieben)) << "not every booklet was written into Temp";
    for (const std::string& name : buchfahrplaene) {
        SCOPED_TRACE(name);
        // A monochrome Windows bitmap, as the booklet window and the printout read it.
        const std::string bild = inhalt(programmordner / "Temp" / name);
        ASSERT_GT(bild.size(), 54u);
        EXPECT_EQ(bild.substr(0, 2), "BM");
        EXPECT_GT(kleinEndian(bild, 18, 4), 0u);
        EXPECT_NE(kleinEndian(bild, 22, 4), 0u);
        EXPECT_EQ(kleinEndian(bild, 28, 2), 1u);
    }
    EXPECT_TRUE(tavo->sichtbar(*hauptfenster));

    // "&Strecke", "&Beenden", and "Tavo beenden?" answered with "&Ja".
    tavo->fokus(*hauptfenster);
    tavo->tasten({"alt+s", "b"});
    std::optional<Fenster> frage;
    ASSERT_TRUE(warteBis(frist, [&] {
        for (Fenster fenster : tavo->fenster("^Tavo$"))
            if (fenster != *hauptfenster)
                frage = fenster;
        return frage.has_value();
    })) << "no question before the program ends";
    tavo->fokus(*frage);
    tavo->tasten({"j"});

    ASSERT_TRUE(warteBis(frist, [&] { return tavo->beendet().has_value(); })) << "the program did not end";
    EXPECT_EQ(*tavo->beendet(), 0);
    EXPECT_TRUE(fs::exists(konfiguration / "Tavo" / "Tavo.ini")) << "the settings were not kept";
}

} // namespace
} // namespace tavo
