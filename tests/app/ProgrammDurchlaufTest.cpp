// The real program as a user meets it: the executable started from its folder on the X display, the demo
// route and its timetable opened through the menus and the program's own file dialogs with real input
// events, and the program ended through "Tavo beenden?". Each step waits for what a user would wait for
// (a window, a file), within one deadline for the whole run.

#include "model/documents/FahrtBewertung.h"
#include "platform/DataError.h"
#include "platform/TextFile.h"
#include "support/Fahrplanzuege.h"
#include "support/Fernbedienung.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// The sanitised build runs the program at a fraction of its speed, a ride under load at four minutes.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kVerlangsamung = 2;
#else
constexpr int kVerlangsamung = 1;
#endif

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

// The driving record as the evaluation reads it; a record still open ends early and keeps what it held.
TFahrtBewertung fahrtenschreiber(const fs::path& datei) {
    TFahrtBewertung bewertung;
    try {
        TextFileReader leser = TextFileReader::fromBytes(inhalt(datei), datei.string());
        FahrtBewerten(leser, bewertung);
    } catch (const DataError&) {
    }
    return bewertung;
}

// The booklet files a user finds in Temp: one per train of the timetable, named after its class and number.
std::vector<std::string> buchfahrplanNamen(const fs::path& programmordner, const fs::path& fahrplan) {
    std::vector<std::string> namen;
    for (const auto& zug : testing::fahrplanZuege(programmordner, fahrplan))
        namen.push_back(zug.gattung + zug.nummer + ".bmp");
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
                                                            {"TAVO_TEST_ZUFALL", "1"},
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

    // "&Strecke", "Öffnen im &Fenstermodus..."; the timetable dialog follows inside the opening, and the
    // booklets are written before the loading window goes.
    void demoOeffnen(testing::Fernbedienung& tavo, const Frist& frist, Fenster hauptfenster) {
        tavo.fokus(hauptfenster);
        tavo.tasten({"alt+s", "f"});
        dateiWaehlen(tavo, frist, "^Strecke", demo / "Demo.str");
        dateiWaehlen(tavo, frist, "^Fahrplan", demo / "Demo.fpl");
        ASSERT_TRUE(warteBis(frist, [&] { return tavo.fenster("^Bitte").empty(); }))
            << "the loading window stayed";
    }

    // Answers the program's question, a window titled as the main window, with "&Ja".
    void mitJaAntworten(testing::Fernbedienung& tavo, const Frist& frist, Fenster hauptfenster,
                        const std::string& frage) {
        std::optional<Fenster> fenster;
        ASSERT_TRUE(warteBis(frist,
                             [&] {
                                 for (Fenster f : tavo.fenster("^Tavo$"))
                                     if (f != hauptfenster)
                                         fenster = f;
                                 return fenster.has_value();
                             }))
            << "no question " << frage;
        tavo.fokus(*fenster);
        tavo.tasten({"j"});
        ASSERT_TRUE(warteBis(frist, [&] { return !tavo.sichtbar(*fenster); })) << frage << " stayed";
    }

    // "&Strecke", "&Beenden", and "Tavo beenden?" answered with "&Ja".
    void mitJaBeenden(testing::Fernbedienung& tavo, const Frist& frist, Fenster hauptfenster) {
        tavo.fokus(hauptfenster);
        tavo.tasten({"alt+s", "b"});
        ASSERT_NO_FATAL_FAILURE(mitJaAntworten(tavo, frist, hauptfenster, "Tavo beenden?"));
        ASSERT_TRUE(warteBis(frist, [&] { return tavo.beendet().has_value(); })) << "the program did not end";
        EXPECT_EQ(*tavo.beendet(), 0);
    }

    testing::TemporaryFolder ordner;
    testing::TemporaryFolder heim;
    fs::path programmordner = ordner.path() / "Tavo";
    fs::path konfiguration = heim.path() / "konfiguration";
    fs::path laufzeit = heim.path() / "laufzeit";
    fs::path protokoll = ordner.path() / "ausgabe.txt";
    fs::path demo = programmordner / "Strecken" / "Demo";
    fs::path temp = programmordner / "Temp";
};

TEST_F(ProgrammDurchlauf, DieDemoStreckeMitFahrplanUeberDieMenuesOeffnenUndMitJaBeenden) {
    const Frist frist(180s * kVerlangsamung);
    auto tavo = starten();

    const auto hauptfenster = tavo->warteAufFenster(frist, "^Tavo$");
    ASSERT_TRUE(hauptfenster) << "the main window did not come up";
    EXPECT_TRUE(fs::is_directory(programmordner / "Temp")) << "the first showing makes Temp";

    ASSERT_NO_FATAL_FAILURE(demoOeffnen(*tavo, frist, *hauptfenster));
    const std::vector<std::string> buchfahrplaene = buchfahrplanNamen(programmordner, demo / "Demo.fpl");
    ASSERT_FALSE(buchfahrplaene.empty());
    const auto alleGeschrieben = [&] {
        for (const std::string& name : buchfahrplaene)
            if (!fs::exists(programmordner / "Temp" / name))
                return false;
        return true;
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

    ASSERT_NO_FATAL_FAILURE(mitJaBeenden(*tavo, frist, *hauptfenster));
    EXPECT_TRUE(fs::exists(konfiguration / "Tavo" / "Tavo.ini")) << "the settings were not kept";
}

// A program that ends before it shows a window (it cannot reach its display, it crashes at its start) fails
// the wait for its window at once with its exit status, instead of after the whole run's deadline.
TEST_F(ProgrammDurchlauf, EinProgrammDasVorSeinemFensterEndetBeendetDasWartenSofort) {
    const Frist frist(600s);
    testing::Fernbedienung programm("/bin/false", {}, protokoll);
    EXPECT_FALSE(programm.warteAufFenster(frist, "^Tavo$"));
    EXPECT_FALSE(frist.abgelaufen());
    EXPECT_EQ(programm.beendet(), 1);
}

// A ride as a user takes it to its end: the time-lapse set to its highest factor in the settings, RB 5912
// chosen for the ride and driven by the autopilot under time-lapse, the wait for its departure skipped by the
// time jump, and the evaluation and the reports of the ride found at the end.
TEST_F(ProgrammDurchlauf, EineFahrtMitZeitrafferUndZeitsprungBisZurBewertung) {
    // About 45 s on a machine at rest: the simulated quarter of an hour of the ride takes half a minute at
    // the highest time-lapse. A loaded machine gives the program fewer frames: the time-lapse then runs on
    // the short steps that follow a hold-up, and the jump, half a second of simulated time a frame, falls
    // to little more than real time, so that the wait for the departure alone may take two minutes, and a
    // machine busy with several times its cores' work took ten minutes for the ride under the sanitisers.
    // The deadline leaves room for that, within ctest's own; the ride itself repeats, as the generator
    // starts alike at every run.
    const Frist frist(600s * kVerlangsamung);
    auto tavo = starten();
    const auto hauptfenster = tavo->warteAufFenster(frist, "^Tavo$");
    ASSERT_TRUE(hauptfenster) << "the main window did not come up";
    ASSERT_NO_FATAL_FAILURE(demoOeffnen(*tavo, frist, *hauptfenster));

    // "&Einstellungen...": on the page "Simulationsparameter" the fifth control is the time-lapse slider.
    tavo->fokus(*hauptfenster);
    tavo->tasten({"ctrl+e"});
    const auto einstellungen = tavo->warteAufFenster(frist, "^Einstellungen$");
    ASSERT_TRUE(einstellungen) << "no settings window";
    tavo->fokus(*einstellungen);
    tavo->tasten({"ctrl+Tab", "Tab", "Tab", "Tab", "Tab", "End", "Return"});
    ASSERT_TRUE(warteBis(frist, [&] { return !tavo->sichtbar(*einstellungen); }))
        << "the settings window stayed";

    // "S&imulation", "&Start mit Zugauswahl...": the choice finds the train by its first letters.
    tavo->fokus(*hauptfenster);
    tavo->tasten({"alt+i", "s"});
    const auto auswahl = tavo->warteAufFenster(frist, "^Auswahl$");
    ASSERT_TRUE(auswahl) << "no train choice";
    tavo->fokus(*auswahl);
    tavo->tippen("RB 5912");
    tavo->tasten({"Return"});
    ASSERT_TRUE(warteBis(frist, [&] { return !tavo->sichtbar(*auswahl); }))
        << "the choice did not take RB 5912";

    // Autopilot and time-lapse with the menu hidden, where the window's own key handling carries the
    // function keys: the train is placed at its first station when it is due, as the timetable starts.
    const fs::path schreiber = temp / "Fahrtenschreiber.txt";
    tavo->fokus(*hauptfenster);
    tavo->tasten({"F6", "F3", "F9"});
    ASSERT_TRUE(warteBis(frist, [&] { return !fahrtenschreiber(schreiber).Kurve.empty(); }))
        << "RB 5912 was not placed";
    const TKurvenElement aufgleisen = fahrtenschreiber(schreiber).Kurve.front();
    EXPECT_EQ(aufgleisen.Text, "Altenau");
    EXPECT_EQ(aufgleisen.Ereigniszeit, 5 * 3600 + 50 * 60) << "the departure the booklet gives";
    EXPECT_EQ(aufgleisen.Geschwindigkeit, 0);
    EXPECT_GE(aufgleisen.Uhrzeit, 5 * 3600 + 47 * 60);
    EXPECT_LT(aufgleisen.Uhrzeit, 5 * 3600 + 48 * 60);

    // The train waits for its departure; the jump, with the menu shown again and its shortcut, takes it
    // there, and the time-lapse takes over again.
    tavo->tasten({"F6", "F11"});
    const auto ergebnis = tavo->warteAufFenster(frist, "^Ergebnis: RB 5912$");
    ASSERT_TRUE(ergebnis) << "no evaluation after the ride; the record's last entry at "
                          << fahrtenschreiber(schreiber).Kurve.back().Uhrzeit << " s of the day, "
                          << fahrtenschreiber(schreiber).Kurve.back().Weg << " km";

    const TFahrtBewertung fahrt = fahrtenschreiber(schreiber);
    EXPECT_TRUE(fahrt.Vollstaendig) << "the record is closed before its evaluation";
    EXPECT_EQ(fahrt.Zug, "RB 5912");
    EXPECT_FALSE(fahrt.NichtZuEnde) << "the ride reached Cronsdorf";
    EXPECT_TRUE(fahrt.Autopilot);
    EXPECT_EQ(fahrt.Stufe, 2) << "the beginner's level the program starts with";
    EXPECT_GT(fahrt.Energie, 0);
    const auto weg = [](const TKurvenElement& a, const TKurvenElement& b) { return a.Weg < b.Weg; };
    ASSERT_FALSE(fahrt.Kurve.empty());
    EXPECT_GT(std::max_element(fahrt.Kurve.begin(), fahrt.Kurve.end(), weg)->Weg, 10) << "km to Cronsdorf";

    // The train leaves the simulation once its evaluation is closed, and leaves its energy behind.
    tavo->fokus(*ergebnis);
    tavo->tasten({"Return"});
    const fs::path energie = temp / "Energiebedarf.txt";
    ASSERT_TRUE(warteBis(frist, [&] { return inhalt(energie).find("RB 5912: \t") != std::string::npos; }))
        << "no energy line of RB 5912:\n"
        << inhalt(energie);
    const std::string zeile = inhalt(energie).substr(inhalt(energie).find("RB 5912: \t"));
    EXPECT_EQ(zeile.substr(zeile.find('\t') + 1, zeile.find('\r') - zeile.find('\t') - 1),
              std::to_string(int(fahrt.Energie)) + " MJ")
        << "the energy the record gives, and no note of a missed destination";

    // The route's menu comes back when the ride is given up ("S&imulation", "&Abbruch..."); the ride
    // evaluated already is not evaluated again.
    tavo->fokus(*hauptfenster);
    tavo->tasten({"alt+i", "a"});
    ASSERT_NO_FATAL_FAILURE(mitJaAntworten(*tavo, frist, *hauptfenster, "Diese Fahrt endgültig abbrechen?"));
    EXPECT_TRUE(tavo->fenster("^Ergebnis").empty());
    ASSERT_NO_FATAL_FAILURE(mitJaBeenden(*tavo, frist, *hauptfenster));
}

} // namespace
} // namespace tavo
