/*
 * Tests reading locomotive (.lok) and wagon (.wag) files into TLok and TWaggon. They cover every
 * field of a current file, the defaults for lines that older versions leave out, and rejection of
 * malformed or out-of-range numbers with file, line and text. They also cover reuse of parsed
 * files by name, size and time stamp, and the scene frames, blinking faces and lights built from
 * shared model files. Each test writes text built from WaggonText or LokText, with single lines
 * replaced by index, into a temporary program folder. It then reads the file through LadeWaggon or
 * LadeLok with a Windows-style relative name, while the messages shown are recorded for checking.
 */
#include "model/vehicles/Fahrzeug.h"

#include "model/scenery/LandschaftsZustand.h"
#include "model/scenery/Tavo3DXOperationen.h"
#include "platform/DataError.h"
#include "platform/Scene.h"
#include "support/FahrzeugDateiTexte.h"
#include "support/LandschaftsDateiBauer.h"
#include "support/RecordingDialogs.h"
#include "support/TemporaererProgrammordner.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

namespace tavo {
namespace {

using testing::crlf;
using testing::LokText;
using testing::mal;
using testing::WaggonText;
using testing::Zeilen;
using testing::operator+;

class FahrzeugDateienTest : public ::testing::Test {
protected:
    // Uses EXPECT_TRUE because gtest's ASSERT macros only work in functions returning void. An
    // empty place argument {} builds no scene frame. The last argument false loads the wagon
    // unturned.
    std::unique_ptr<TWaggon> waggonLesen(const WaggonText& text) {
        ordner.write("Waggons/Demo/wagen.wag", text.text());
        auto waggon = std::make_unique<TWaggon>();
        EXPECT_TRUE(waggon->LadeWaggon(ordner.programm, "Waggons\\Demo\\wagen.wag", {}, false));
        return waggon;
    }
    // Returns void, so ASSERT_TRUE can stop the test on a failed read. The default place {} builds
    // no model, and gedreht is passed to LadeLok, which the full-field test expects back as
    // lok.Gedreht.
    void lokLesen(TLok& lok, const LokText& text, const TModellOrt& ort = {}, bool gedreht = false) {
        ordner.write("Loks/Demo/e99.lok", text.text());
        ASSERT_TRUE(lok.LadeLok(ordner.programm, "Loks\\Demo\\e99.lok", ort, gedreht));
    }

    // The temporary program folder; ordner.programm is the root that every relative vehicle name
    // is resolved against, and write returns the path of the written file.
    testing::TemporaererProgrammordner ordner;
    // Collects the messages the readers report, with text and icon, for the tests that expect a
    // missing-file message.
    testing::RecordingDialogs dialoge;
    // Receives the blink and light entries that model loading registers, one per vehicle.
    TLandschaftsZustand landschaft;
};

// The default WaggonText is a version 2.3 file; no place was given, so there is no Rahmen, the
// front position stays at kAusserSicht, and no message is shown.
TEST_F(FahrzeugDateienTest, EinWaggonDerVersion23GibtJedesFeld) {
    const auto w = waggonLesen(WaggonText{});

    EXPECT_EQ(w->Version, "2.3");
    EXPECT_EQ(w->Autor, "Demo");
    EXPECT_FLOAT_EQ(w->Widerstandsflaeche, 2.5f);
    EXPECT_EQ(w->Loesebauart, TLoesebauart::MehrloesigHBL);
    EXPECT_EQ(w->BremsgewichtP, 42000);
    EXPECT_EQ(w->BremsgewichtG, 30000);
    EXPECT_EQ(w->BremsgewichtR, 60000);
    EXPECT_EQ(w->MgBremsgewicht, 0);
    EXPECT_EQ(w->Masse, 42000);
    EXPECT_EQ(w->Vmax, 160);
    EXPECT_EQ(w->Bremsvolumen, 100);
    EXPECT_TRUE(w->Klotzbremse);
    EXPECT_FLOAT_EQ(w->Laenge, 26.4f);
    EXPECT_DOUBLE_EQ(w->Zeitstempel1, 45306);
    EXPECT_DOUBLE_EQ(w->Zeitstempel2, 45306.5);
    EXPECT_EQ(w->Neigewinkel, 0);
    EXPECT_EQ(w->Beschreibung, "Demo-Wagen 2. Klasse");
    EXPECT_EQ(w->Modelldatei, "Waggons\\Demo\\wagen.ls");
    EXPECT_EQ(w->TuerSystem, TTuerSystem::TB0);
    EXPECT_EQ(w->Leistung, 0);
    EXPECT_EQ(w->Achsen, 0);
    EXPECT_EQ(w->PositionVorn.z, kAusserSicht);
    EXPECT_FALSE(w->Rahmen);
    EXPECT_TRUE(dialoge.messages().empty());
}

TEST_F(FahrzeugDateienTest, DieLoesebauartFolgtDerVersion) {
    struct Fall {
        const char* version;
        const char* name;
        int loesebauart;
    };
    // In version 1.1 every name gives 2, MehrloesigHBL, as the old-wagon test also shows. In 1.2
    // "Mehrloesig" still means 2 and "Einloesig" 0. Only from 2.3 does "Mehrloesig" mean plain
    // multi-release 1. An empty name in 2.3 falls back to 2.
    for (const Fall& fall :
         {Fall{"1.1", "Einloesig", 2}, Fall{"1.1", "P", 2}, Fall{"1.2", "Mehrloesig", 2},
          Fall{"1.2", "Einloesig", 0}, Fall{"2.3", "Mehrloesig", 1}, Fall{"2.3", "Einloesig", 0},
          Fall{"2.3", "Mehrloesig HBL-Anschluss", 2}, Fall{"2.3", "", 2}}) {
        SCOPED_TRACE(std::string(fall.version) + " " + fall.name);
        WaggonText text;
        text.kopf[0] = fall.version;
        text.loesebauart = fall.name;
        EXPECT_EQ(int(waggonLesen(text)->Loesebauart), fall.loesebauart);
    }
}

TEST_F(FahrzeugDateienTest, FehlendeBremsgewichteFolgenAusP) {
    struct Fall {
        Zeilen zeilen;
        int G, R, Mg;
    };
    // P = 42001: P/2 and 1.5 P end in halves, which go to the even neighbour.
    for (const Fall& fall : {Fall{{"#"}, 21000, 63002, 0}, Fall{{"30000", "#"}, 30000, 63002, 0},
                             Fall{{"30000", "50000", "#"}, 30000, 50000, 0},
                             Fall{{"30000", "50000", "7000", "#"}, 30000, 50000, 7000},
                             Fall{{"30000", "50000", "7000", "Rest", "#"}, 30000, 50000, 7000}}) {
        SCOPED_TRACE(fall.zeilen.size());
        WaggonText text;
        text.bremsgewichte = Zeilen{"42001"} + fall.zeilen;
        const auto w = waggonLesen(text);
        EXPECT_EQ(w->BremsgewichtP, 42001);
        EXPECT_EQ(w->BremsgewichtG, fall.G);
        EXPECT_EQ(w->BremsgewichtR, fall.R);
        EXPECT_EQ(w->MgBremsgewicht, fall.Mg);
        EXPECT_EQ(w->Masse, 42000);
    }
}

TEST_F(FahrzeugDateienTest, EinAlterWaggonEndetNachDemModell) {
    WaggonText text;
    text.kopf = {"1.1", "Alt", "Zeile", "#", "-", "3"};
    text.loesebauart = "Mehrloesig";
    text.bremsgewichte = {"40000", "#"};
    // A version 1.1 wagon has a shorter head and data section. Reading ends after the model file
    // and "#", so the brake volume, block brake and door system keep their defaults: 100, false
    // and none.
    text.daten = {"30000",           "120", "", "0", "20", "36000", "36000", "0", "Alter Wagen",
                  "Waggons\\alt.ls", "#"};
    const auto w = waggonLesen(text);
    EXPECT_EQ(w->Loesebauart, TLoesebauart::MehrloesigHBL);
    EXPECT_EQ(w->Bremsvolumen, 100);
    EXPECT_FALSE(w->Klotzbremse);
    EXPECT_EQ(w->TuerSystem, TTuerSystem::Ohne);
    EXPECT_EQ(w->Modelldatei, "Waggons\\alt.ls");
}

TEST_F(FahrzeugDateienTest, EinFehlenderWaggonWirdGemeldetUndBleibtUnberuehrt) {
    TWaggon w;
    w.Masse = 7;
    // A missing file returns false rather than throwing, leaves the object's fields unchanged (the
    // mass stays 7), and shows exactly one error message.
    EXPECT_FALSE(w.LadeWaggon(ordner.programm, "Waggons\\fehlt.wag", {}, false));
    EXPECT_EQ(w.Masse, 7);
    ASSERT_EQ(dialoge.messages().size(), 1u);
    EXPECT_EQ(
        dialoge.messages()[0].text,
        "Fehler: Waggon-Datei Waggons\\fehlt.wag nicht gefunden - Waggon wird nicht in den Zug eingereiht!");
    EXPECT_EQ(dialoge.messages()[0].icon, MessageIcon::Error);
}

TEST_F(FahrzeugDateienTest, EinNameAusserhalbDesProgrammordnersGiltAlsFehlend) {
    testing::TemporaryFolder draussen;
    draussen.write("geheim.wag", WaggonText{}.text());
    TWaggon w;
    // A name leaving the program folder through "..", and an absolute path, are each treated like
    // a missing file, with one message per attempt.
    EXPECT_FALSE(w.LadeWaggon(ordner.programm, "..\\" + draussen.path().filename().string() + "\\geheim.wag",
                              {}, false));
    EXPECT_FALSE(w.LadeWaggon(ordner.programm, (draussen.path() / "geheim.wag").string(), {}, false));
    EXPECT_EQ(dialoge.messages().size(), 2u);
}

TEST_F(FahrzeugDateienTest, EineFehlerhafteZahlBeendetDasLesenMitOrt) {
    WaggonText text;
    // A word in the Vmax line must raise DataError carrying the file name and the line number, 13
    // in the default wagon layout.
    text.daten[1] = "schnell";
    ordner.write("Waggons/kaputt.wag", text.text());
    TWaggon w;
    try {
        w.LadeWaggon(ordner.programm, "Waggons\\kaputt.wag", {}, false);
        FAIL() << "kein Fehler";
    } catch (const DataError& fehler) {
        EXPECT_EQ(fehler.lineNumber(), 13);
        EXPECT_NE(fehler.fileName().find("kaputt.wag"), std::string::npos);
    }
}

// Values beyond any vehicle would overflow the sums over a train and the traction formulas; they end the
// read as a malformed number does, naming file, line and text.
TEST_F(FahrzeugDateienTest, AbsurdeWerteBeendenDasLesenWieFehlerhafteZahlen) {
    struct Fall {
        const char* feld;
        std::function<void(WaggonText&, LokText&, const std::string&)> setzen;
        const char* groesster;
        const char* zuGross;
    };
    // Adapts a lambda that picks a line reference from one file type into a setter with the common
    // signature, so wagon and locomotive fields share one table.
    const auto waggon = [](auto zeile) {
        return [zeile](WaggonText& w, LokText&, const std::string& z) { zeile(w) = z; };
    };
    const auto lok = [](auto zeile) {
        return [zeile](WaggonText&, LokText& l, const std::string& z) { zeile(l) = z; };
    };
    // Each case lists the largest value that must read and a value just beyond the limit or
    // otherwise impossible, such as int32's extremes or a negative Mg weight or tractive force.
    // The rejection message is the same as for text that is no integer.
    const Fall faelle[] = {
        {"Waggon-Masse", waggon([](WaggonText& w) -> std::string& { return w.daten[0]; }), "10000000",
         "10000001"},
        {"Waggon-BremsgewichtP", waggon([](WaggonText& w) -> std::string& { return w.bremsgewichte[0]; }),
         "10000000", "2147483647"},
        {"Waggon-BremsgewichtMg", waggon([](WaggonText& w) -> std::string& { return w.bremsgewichte[3]; }),
         "0", "-1"},
        {"Waggon-Bremsvolumen", waggon([](WaggonText& w) -> std::string& { return w.daten[2]; }), "1000000",
         "1000001"},
        {"Lok-BremsgewichtP", lok([](LokText& l) -> std::string& { return l.bremsen[8]; }), "10000000",
         "2147483647"},
        {"Hauptluftbehaelter", lok([](LokText& l) -> std::string& { return l.bremsen[10]; }), "1000000",
         "-2147483648"},
        {"Lok-Masse", lok([](LokText& l) -> std::string& { return l.fahrzeug[0]; }), "10000000", "10000001"},
        {"Achsen", lok([](LokText& l) -> std::string& { return l.kennung[3]; }), "1000", "1001"},
        {"Leistung", lok([](LokText& l) -> std::string& { return l.antrieb[3]; }), "1000000000",
         "1000000001"},
        {"Anfahrzugkraft", lok([](LokText& l) -> std::string& { return l.antrieb[4]; }), "100000000", "-5"},
        {"Reibungsmasse", lok([](LokText& l) -> std::string& { return l.gemeinsam[0]; }), "10000000",
         "2147483647"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.feld);
        // Both files are written for every value, and only one of them is changed; the other keeps
        // the defaults and reads without error.
        for (const std::string wert : {f.groesster, f.zuGross}) {
            WaggonText w;
            LokText l;
            f.setzen(w, l, wert);
            // A name of its own for each case: the vehicle files are kept parsed by name, size and time.
            const std::string name = std::string(f.feld) + wert;
            ordner.write("Waggons/" + name + ".wag", w.text());
            ordner.write("Loks/" + name + ".lok", l.text());
            TWaggon waggon;
            TLok lok;
            // If the wagon read throws, the locomotive is not read; only one of the two can fail
            // in any case.
            const auto lesen = [&] {
                waggon.LadeWaggon(ordner.programm, "Waggons\\" + name + ".wag", {}, false);
                lok.LadeLok(ordner.programm, "Loks\\" + name + ".lok", {}, false);
            };
            // The largest accepted value must read without throwing, and then the next value is
            // tried.
            if (wert == f.groesster) {
                EXPECT_NO_THROW(lesen());
                continue;
            }
            try {
                lesen();
                ADD_FAILURE() << wert << " gelesen";
            } catch (const DataError& fehler) {
                // The message, the offending text and a positive line number must all point at the
                // replaced value.
                EXPECT_EQ(std::string(fehler.what()), "'" + wert + "' ist kein gültiger Integerwert");
                EXPECT_EQ(fehler.offendingText(), wert);
                EXPECT_GT(fehler.lineNumber(), 0);
            }
        }
    }
}

// Floats beyond a Single's range became infinity, and a negative drag area drove the train to NaN.
TEST_F(FahrzeugDateienTest, AbsurdeGleitkommawerteBeendenDasLesen) {
    struct Fall {
        std::string wert;
        bool gelesen;
    };
    // The accepted range of these floats ends at 1000: "1000" reads and "1000,5" does not. A
    // negative value is rejected, and so is "1E39", which is beyond float range. The decimal comma
    // is the files' own number format.
    for (const Fall& fall : {Fall{"0", true}, Fall{"1000", true}, Fall{"-693595", false},
                             Fall{"1000,5", false}, Fall{"1E39", false}}) {
        SCOPED_TRACE(fall.wert);
        WaggonText waggon;
        waggon.kopf[4] = fall.wert;
        LokText lok;
        lok.bremsen[5] = fall.wert;
        const std::string name = "flaeche" + fall.wert;
        ordner.write("Waggons/" + name + ".wag", waggon.text());
        ordner.write("Loks/" + name + ".lok", lok.text());
        // The same value is put into the wagon's and the locomotive's field, and each read is
        // checked separately through a list of loaders.
        for (const auto& lesen : std::initializer_list<std::function<void()>>{
                 [&] { TWaggon().LadeWaggon(ordner.programm, "Waggons\\" + name + ".wag", {}, false); },
                 [&] { TLok().LadeLok(ordner.programm, "Loks\\" + name + ".lok", {}, false); }}) {
            if (fall.gelesen) {
                EXPECT_NO_THROW(lesen());
                continue;
            }
            try {
                lesen();
                ADD_FAILURE() << "gelesen";
            } catch (const DataError& fehler) {
                EXPECT_EQ(std::string(fehler.what()), "'" + fall.wert + "' ist kein gültiger Gleitkommawert");
            }
        }
    }
    LokText unendlich;
    // "-3,5E38" still fits a float, yet as the Haftwert it must be rejected.
    unendlich.gemeinsam[1] = "-3,5E38";
    ordner.write("Loks/haftwert.lok", unendlich.text());
    EXPECT_THROW(TLok().LadeLok(ordner.programm, "Loks\\haftwert.lok", {}, false), DataError);
}

// The idle speed is doubled when it is not below the highest; a speed near 2^30 overflowed there.
TEST_F(FahrzeugDateienTest, AbsurdeDrehzahlenWerdenAbgewiesen) {
    LokText text;
    // The idle speed of 1000000 is not below the highest speed of 0, so the highest becomes 2 *
    // 1000000 = 2000000.
    text.antrieb = LokText::kopf("Dieselhydraulisch") + Zeilen{"1000000", "0", "#IF", "40", "#IF"} +
                   mal(4, "#IF") + Zeilen{"0,9", "100000", "8", "0,75", "3", "#IF"} + mal(2, "#IF");
    TLok lok;
    lokLesen(lok, text);
    EXPECT_EQ(lok.DrehzahlMax, 2000000);

    // 1073741824 is 2^30; doubled it would be 2^31, one past int32's range, so the read must throw
    // instead.
    text.antrieb[12] = "1073741824";
    ordner.write("Loks/Demo/e99.lok", text.text());
    TLok absurd;
    EXPECT_THROW(absurd.LadeLok(ordner.programm, "Loks\\Demo\\e99.lok", {}, false), DataError);
}

TEST_F(FahrzeugDateienTest, EineAbgeschnitteneDateiBeendetDasLesen) {
    const std::string ganz = WaggonText{}.text();
    // Half of a valid file must raise DataError rather than return false or leave defaults.
    ordner.write("Waggons/kurz.wag", ganz.substr(0, ganz.size() / 2));
    TWaggon w;
    EXPECT_THROW(w.LadeWaggon(ordner.programm, "Waggons\\kurz.wag", {}, false), DataError);
}

TEST_F(FahrzeugDateienTest, EineGeteilteDateiWirdNurEinmalGelesen) {
    const auto pfad = ordner.write("Waggons/geteilt.wag", WaggonText{}.text());
    TWaggon erster;
    ASSERT_TRUE(erster.LadeWaggon(ordner.programm, "Waggons\\geteilt.wag", {}, false));

    // Same size and time stamp: the parsed file is taken again without reading the bytes.
    const auto zeit = std::filesystem::last_write_time(pfad);
    WaggonText anders;
    // "170" has as many characters as the default "160", so the file keeps its size; with the time
    // stamp put back, the cached parse returns Vmax 160.
    anders.daten[1] = "170";
    ordner.write("Waggons/geteilt.wag", anders.text());
    std::filesystem::last_write_time(pfad, zeit);
    TWaggon zweiter;
    ASSERT_TRUE(zweiter.LadeWaggon(ordner.programm, "Waggons\\geteilt.wag", {}, false));
    EXPECT_EQ(zweiter.Vmax, 160);

    // A file changed on disk is read again.
    std::filesystem::last_write_time(pfad, zeit + std::chrono::seconds(2));
    TWaggon dritter;
    ASSERT_TRUE(dritter.LadeWaggon(ordner.programm, "Waggons\\geteilt.wag", {}, false));
    EXPECT_EQ(dritter.Vmax, 170);
}

// A file that cannot be read leaves nothing a later read would take for it: once repaired, even to the
// broken file's size and time stamp, it is read.
TEST_F(FahrzeugDateienTest, EineUnlesbareDateiWirdNachIhrerReparaturGelesen) {
    // The broken text uses "1x0", the same length as "170", so the repaired file matches the
    // broken one's size and restored time stamp; a failed parse must not be cached under that key.
    const auto pruefen = [&](const std::string& datei, const std::function<std::string(const char*)>& text,
                             const std::function<std::int32_t()>& vmax) {
        SCOPED_TRACE(datei);
        const auto pfad = ordner.write(datei, text("1x0"));
        const auto zeit = std::filesystem::last_write_time(pfad);
        EXPECT_THROW(vmax(), DataError);
        ordner.write(datei, text("170"));
        std::filesystem::last_write_time(pfad, zeit);
        EXPECT_EQ(vmax(), 170);
    };
    // Runs the same check for a wagon and for a locomotive, each with its own Vmax line.
    pruefen(
        "Waggons/kaputt.wag",
        [](const char* vmax) {
            WaggonText text;
            text.daten[1] = vmax;
            return text.text();
        },
        [&] {
            TWaggon w;
            EXPECT_TRUE(w.LadeWaggon(ordner.programm, "Waggons\\kaputt.wag", {}, false));
            return w.Vmax;
        });
    pruefen(
        "Loks/kaputt.lok",
        [](const char* vmax) {
            LokText text;
            text.fahrzeug[2] = vmax;
            return text.text();
        },
        [&] {
            TLok lok;
            EXPECT_TRUE(lok.LadeLok(ordner.programm, "Loks\\kaputt.lok", {}, false));
            return lok.Vmax;
        });
}

TEST_F(FahrzeugDateienTest, DasModellHaengtAusserSichtUnterDemElternrahmen) {
    ordner.write("Waggons/Demo/wagen.ls", testing::LandschaftsDateiBauer().quadrat().text());
    ordner.write("Waggons/Demo/wagen.wag", WaggonText{}.text());
    scene::Scene szene;
    TWaggon w;
    // The place gives the scene root as parent and the landscape state; the wagon's frame gets the
    // model's single visual and is placed at kAusserSicht in z.
    ASSERT_TRUE(w.LadeWaggon(ordner.programm, "Waggons\\Demo\\wagen.wag",
                             {&szene.root(), false, true, &landschaft}, false));
    ASSERT_TRUE(w.Rahmen);
    EXPECT_EQ(w.Rahmen->parent(), &szene.root());
    EXPECT_EQ(w.Rahmen->visuals().size(), 1u);
    EXPECT_DOUBLE_EQ(w.Rahmen->position(szene.root()).z, kAusserSicht);

    // Freigeben removes the vehicle's frame from the scene, leaving the root with one child, the
    // camera.
    w.Freigeben();
    EXPECT_TRUE(szene.root().children().size() == 1); // only the camera
}

// The vehicles of a timetable share their model files: each file is parsed once, yet every vehicle gets
// frames, blinking faces and lights of its own, and a lamp face shows only at the end it belongs to.
TEST_F(FahrzeugDateienTest, FahrzeugeTeilenDasModellAberNichtIhreRahmenBlinkerUndLichter) {
    // Builds a model of n squares plus one blinking face, one head lamp face and one light.
    const auto modell = [](int flaechen) {
        testing::LandschaftsDateiBauer bauer;
        for (int i = 0; i < flaechen; ++i)
            bauer.quadrat(float(i));
        return bauer
            .polygon({{0, 0, 2}, {1, 0, 2}, {1, 0, 3}}, 255, 0, 0.5)     // blinking
            .polygon({{0, 0, 4}, {1, 0, 4}, {1, 0, 5}}, 65535, 0, 0, 23) // head lamp
            .licht(16777215, 20, {3, 4, 5}, {}, true)
            .text();
    };
    const auto pfad = ordner.write("Waggons/Demo/wagen.ls", modell(2));
    ordner.write("Waggons/Demo/wagen.wag", WaggonText{}.text());
    scene::Scene szene;
    const auto laden = [&](bool erster) {
        auto w = std::make_unique<TWaggon>();
        // The flag erster marks a leading vehicle, which shows the head lamp face; the third
        // vehicle loads with it false.
        EXPECT_TRUE(w->LadeWaggon(ordner.programm, "Waggons\\Demo\\wagen.wag",
                                  {&szene.root(), erster, false, &landschaft}, false));
        return w;
    };
    const auto flaechen = [](const TWaggon& w) {
        std::size_t n = 0;
        for (const auto& visual : w.Rahmen->visuals())
            n += visual->faceCount();
        return n;
    };

    const std::vector<std::unique_ptr<TWaggon>> wagen = [&] {
        std::vector<std::unique_ptr<TWaggon>> v;
        v.push_back(laden(true));
        v.push_back(laden(true));
        v.push_back(laden(false));
        return v;
    }();

    // The leading vehicles show the head lamp; the faces of the same model are shared, not copied.
    EXPECT_EQ(flaechen(*wagen[0]), 3u);
    EXPECT_EQ(flaechen(*wagen[1]), 3u);
    EXPECT_EQ(flaechen(*wagen[2]), 2u);
    EXPECT_EQ(wagen[0]->Rahmen->visuals(), wagen[1]->Rahmen->visuals());
    ASSERT_EQ(landschaft.BlinkListe.size(), 3u);
    ASSERT_EQ(landschaft.LichtListe.size(), 3u);
    for (std::size_t i = 0; i < wagen.size(); ++i) {
        SCOPED_TRACE(i);
        const scene::Frame& rahmen = *wagen[i]->Rahmen;
        EXPECT_EQ(rahmen.parent(), &szene.root());
        ASSERT_EQ(rahmen.children().size(), 2u); // the blinking face's and the light's
        EXPECT_EQ(landschaft.BlinkListe[i].Frame, rahmen.children()[0]);
        EXPECT_FLOAT_EQ(landschaft.BlinkListe[i].Blinkperiode, 0.5f);
        EXPECT_EQ(landschaft.BlinkListe[i].Frame->visuals().size(), 1u);
        const scene::Frame& lichtRahmen = *rahmen.children()[1];
        ASSERT_EQ(lichtRahmen.lights().size(), 1u);
        EXPECT_EQ(lichtRahmen.lights()[0], landschaft.LichtListe[i]);
        EXPECT_DOUBLE_EQ(landschaft.LichtListe[i]->range, 20);
        // The light placed at (3, 4, 5) in the model file appears at (3, -4, 5) relative to the
        // vehicle's frame.
        const scene::Vec3 ort = lichtRahmen.position(rahmen);
        EXPECT_NEAR(ort.x, 3, 1e-5);
        EXPECT_NEAR(ort.y, -4, 1e-5);
        EXPECT_NEAR(ort.z, 5, 1e-5);
    }
    // Each vehicle has its own light and its own blink frame, even though the visuals are shared.
    EXPECT_NE(landschaft.LichtListe[0], landschaft.LichtListe[1]);
    EXPECT_NE(landschaft.BlinkListe[0].Frame, landschaft.BlinkListe[1].Frame);

    // A vehicle leaving the train takes its own frames with it and leaves the others whole.
    wagen[0]->Freigeben();
    EXPECT_EQ(wagen[1]->Rahmen->children().size(), 2u);
    EXPECT_EQ(flaechen(*wagen[1]), 3u);

    // A model changed on disk is parsed again.
    const auto zeit = std::filesystem::last_write_time(pfad);
    ordner.write("Waggons/Demo/wagen.ls", modell(5));
    std::filesystem::last_write_time(pfad, zeit + std::chrono::seconds(2));
    // The reparsed model with 5 squares plus the head lamp gives 6 faces on a new leading vehicle.
    EXPECT_EQ(flaechen(*laden(true)), 6u);
}

// A model that cannot be read, or that includes a file not there, is not kept as the model: every vehicle
// goes through the missing-file handling, and the repaired model or the file put in place is seen.
TEST_F(FahrzeugDateienTest, EinUnvollstaendigesModellWirdNachSeinerReparaturGebaut) {
    // Records each missing file that the model loading asks about, for the check of how often it
    // is asked.
    testing::ScriptedMissingFilePolicy fehlend;
    ordner.write("Waggons/Demo/wagen.wag", WaggonText{}.text());
    const auto modell = [](int flaechen) {
        testing::LandschaftsDateiBauer bauer;
        for (int i = 0; i < flaechen; ++i)
            bauer.quadrat(float(i));
        return bauer;
    };
    scene::Scene szene;
    const auto flaechen = [&] {
        TWaggon w;
        EXPECT_TRUE(w.LadeWaggon(ordner.programm, "Waggons\\Demo\\wagen.wag",
                                 {&szene.root(), false, false, &landschaft}, false));
        std::size_t n = 0;
        for (const auto& visual : w.Rahmen->visuals())
            n += visual->faceCount();
        return n;
    };

    // An extra unreadable line after two squares makes the model fail; the wagon read then throws
    // DataError.
    const auto pfad = ordner.write("Waggons/Demo/wagen.ls", modell(2).zeilen("kaputt\r\n").text());
    const auto zeit = std::filesystem::last_write_time(pfad);
    TWaggon kaputt;
    EXPECT_THROW(kaputt.LadeWaggon(ordner.programm, "Waggons\\Demo\\wagen.wag",
                                   {&szene.root(), false, false, &landschaft}, false),
                 DataError);
    ordner.write("Waggons/Demo/wagen.ls", modell(3).text());
    std::filesystem::last_write_time(pfad, zeit);
    // The repaired model with the broken file's time stamp is parsed, giving 3 faces, so the
    // failure was not kept.
    EXPECT_EQ(flaechen(), 3u);

    ordner.write("Waggons/Demo/wagen.ls", modell(1).einbinden("Waggons\\Demo\\teil.ls").text());
    std::filesystem::last_write_time(pfad, zeit + std::chrono::seconds(2));
    EXPECT_EQ(flaechen(), 1u);
    EXPECT_EQ(flaechen(), 1u);
    // The included part is missing on both reads, and both ask about it, so a model with a missing
    // include is not kept.
    EXPECT_EQ(fehlend.gefragt(), (std::vector<std::string>(2, "Waggons\\Demo\\teil.ls")));
    ordner.write("Waggons/Demo/teil.ls", modell(4).text());
    // Once the part exists, the next read gives 1 + 4 = 5 faces without asking again.
    EXPECT_EQ(flaechen(), 5u);
    EXPECT_EQ(fehlend.gefragt().size(), 2u);
}

TEST_F(FahrzeugDateienTest, EineLokDerVersion23GibtJedesFeld) {
    TLok lok;
    // The default LokText is a version 2.3 file, read turned, so lok.Gedreht must come back true.
    lokLesen(lok, LokText{}, {}, true);

    EXPECT_EQ(lok.Version, "2.3");
    EXPECT_EQ(lok.Autor, "Demo");
    EXPECT_FLOAT_EQ(lok.Widerstandsflaeche, 10);
    EXPECT_EQ(lok.Fuehrerbremsventil.Ventilbauart, TVentilbauart::Knorr);
    EXPECT_EQ(lok.Fuehrerbremsventil.Hebelstellung, 12);
    EXPECT_FLOAT_EQ(lok.Fuehrerbremsventil.Zieldruck, 4.25f);
    EXPECT_EQ(lok.Loesebauart, TLoesebauart::MehrloesigHBL);
    EXPECT_EQ(lok.BremsgewichtP, 65000);
    EXPECT_EQ(lok.Kompressorleistung, 1200);
    EXPECT_EQ(lok.HBLVolumen, 900);
    EXPECT_EQ(lok.BremsgewichtG, 45000);
    EXPECT_EQ(lok.BremsgewichtR, 85000);
    EXPECT_EQ(lok.MgBremsgewicht, 20000);
    EXPECT_EQ(lok.Zusatzbremsventil.Ventilbauart, TVentilbauart::Zusatzbremse);
    EXPECT_EQ(lok.Zusatzbremsventil.Hebelstellung, 18);
    EXPECT_FLOAT_EQ(lok.Zusatzbremsventil.Zieldruck, 0);
    EXPECT_FLOAT_EQ(lok.ZusatzbremsdruckMax, 4.5f);

    EXPECT_EQ(lok.Masse, 84000);
    EXPECT_FLOAT_EQ(lok.Laenge, 19.5f);
    EXPECT_EQ(lok.Vmax, 140);
    EXPECT_EQ(lok.Bremsvolumen, 110);
    EXPECT_TRUE(lok.Klotzbremse);
    EXPECT_FLOAT_EQ(lok.Umschaltgeschwindigkeit, 2.5f);
    EXPECT_FLOAT_EQ(lok.AFBBeschleunigung, 0.6f);
    EXPECT_FLOAT_EQ(lok.FuehrerstandWinkel.x, 0.1f);
    EXPECT_FLOAT_EQ(lok.FuehrerstandWinkel.y, 0.2f);
    EXPECT_FLOAT_EQ(lok.FuehrerstandWinkel.z, 0.3f);
    EXPECT_TRUE(lok.AufAbRastet);
    EXPECT_EQ(lok.SoundSchleife, (std::array<std::int32_t, 6>{11, 12, 13, 14, 15, 0}));
    EXPECT_EQ(lok.TuerSystem, TTuerSystem::TB0);

    // Slots 14 to 17 are filled from other sections, horn, Sifa, PZB and whistle; all other slots
    // take s<n>.wav from the sound lines.
    for (int slot = 1; slot <= 30; ++slot) {
        if (slot < 14 || slot > 17) {
            EXPECT_EQ(lok.Sounds[slot - 1], "s" + std::to_string(slot) + ".wav") << slot;
        }
    }
    EXPECT_EQ(lok.Sounds[14 - 1], "Loks\\Demo\\horn.wav");
    EXPECT_EQ(lok.Sounds[15 - 1], "Loks\\Sounds_allgemein\\sifa.wav");
    EXPECT_EQ(lok.Sounds[16 - 1], "Loks\\Sounds_allgemein\\pzb90.wav");
    EXPECT_EQ(lok.Sounds[17 - 1], "Loks\\Demo\\pfiff.wav");
    EXPECT_TRUE(lok.Sound22Belegt);

    EXPECT_DOUBLE_EQ(lok.Zeitstempel1, 45306);
    EXPECT_DOUBLE_EQ(lok.Zeitstempel2, 45306.25);
    EXPECT_EQ(lok.Baureihe, "E 99");
    EXPECT_EQ(lok.Achsen, 4);
    EXPECT_EQ(lok.Betriebsnummer, "E 99 001");
    EXPECT_EQ(lok.Fuehrerstandsdatei, "Fuehrerstaende\\Demo\\e99.fst");
    EXPECT_EQ(lok.PZBTyp, TPZBTyp::IndusiI60R);
    EXPECT_EQ(lok.ZUBTyp, TZUBTyp::ZUB122);
    EXPECT_EQ(lok.PZBGeschwMaske, 3);

    EXPECT_EQ(lok.Antriebsart, TAntriebsart::ElektrischDrehstrom);
    EXPECT_EQ(lok.Leistung, 4200000);
    EXPECT_EQ(lok.Anfahrzugkraft, 300000);
    EXPECT_EQ(lok.FahrschalterTyp, TFahrschalterTyp::Standard);
    EXPECT_EQ(lok.Fahrstufen, 40);
    EXPECT_EQ(lok.AFBStufen, 0);
    EXPECT_FLOAT_EQ(lok.Aufschaltzeit, 8);
    EXPECT_EQ(lok.Stufenliste, std::vector<float>{3.5f});
    EXPECT_FLOAT_EQ(lok.Antriebsfaktor, 0.85f);
    EXPECT_EQ(lok.Nennspannung, 15000);
    EXPECT_EQ(lok.EBremskraftMax, 150000);
    EXPECT_EQ(lok.EBremsStufen, 10);
    EXPECT_FLOAT_EQ(lok.Wirkungsgrad, 0.8f);
    EXPECT_EQ(lok.MaxStrom, 500);
    EXPECT_EQ(lok.DrehzahlLeerlauf, 500);
    EXPECT_EQ(lok.DrehzahlMax, 1500);

    EXPECT_EQ(lok.Reibungsmasse, 84000);
    EXPECT_FLOAT_EQ(lok.Haftwert, 0.35f);
    EXPECT_EQ(lok.Schleuderschutz, TSchleuderschutz::Elektronisch);
    EXPECT_EQ(lok.Neigewinkel, 8);
    EXPECT_FLOAT_EQ(lok.FuehrerstandOffset.x, 1.5f);
    EXPECT_FLOAT_EQ(lok.FuehrerstandOffset.y, -0.8f);
    EXPECT_FLOAT_EQ(lok.FuehrerstandOffset.z, 3.2f);
    EXPECT_EQ(lok.SifaTyp, TSifaTyp::ZeitWeg);
    // The first Sifa time is expected as 30 / 86400, a fraction of a day, while the second stays
    // 75.
    EXPECT_DOUBLE_EQ(lok.SifaZeiten.Erste, 30.0 / 86400);
    EXPECT_DOUBLE_EQ(lok.SifaZeiten.Zweite, 75);
    EXPECT_EQ(lok.Modelldatei, "Loks\\Demo\\e99.ls");
    EXPECT_EQ(lok.Beschreibung, "");
    EXPECT_TRUE(lok.Gedreht);
    EXPECT_TRUE(lok.Bedienung.Hauptschalter);
}

// The traction part differs by type in which section holds what; a misaligned section would shift the
// common sections after it, so every case checks them too.
TEST_F(FahrzeugDateienTest, JedeAntriebsartLiestIhreAbschnitte) {
    struct Fall {
        const char* name;
        Zeilen antrieb;
        int art;
        std::vector<float> stufen;
        int leerlauf, max, schalten;
        float faktor;
        int spannung, ebremse, ebremsStufen;
        float wirkungsgrad;
        int maxStrom;
        float exponent;
        int nenngeschw;
        int fuellstufe;
        int afbStufen;
    };
    // Values a type's sections do not give keep the common starting values seen in the electric
    // cases: idle 500, highest 1500, switching 1400, factor 0.9, voltage 15000 and efficiency 0.9.
    // The "Dieselelektrisch" case gives idle 600 and highest 500; since the highest is not above
    // the idle speed, it becomes 2 * 600 = 1200.
    const Fall faelle[] = {
        {"Dieselhydraulisch",
         LokText::kopf("Dieselhydraulisch") + Zeilen{"600", "1800", "#IF", "40", "80", "120", "#IF"} +
             mal(4, "#IF") + Zeilen{"0,9", "100000", "8", "0,75", "3", "#IF"} + mal(2, "#IF"),
         1,
         {40, 80, 120},
         600,
         1800,
         1400,
         0.9f,
         15000,
         100000,
         8,
         0.75f,
         0,
         0,
         0,
         3,
         0},
        {"Dieselmechanisch",
         LokText::kopf("Dieselmechanisch", "5") + Zeilen{"700", "2100", "1900", "4,2", "2,5", "1,6", "#IF"} +
             mal(4, "#IF") + Zeilen{"0,88", "0", "0", "#IF"} + mal(2, "#IF"),
         2,
         {4.2f, 2.5f, 1.6f},
         700,
         2100,
         1900,
         0.88f,
         15000,
         0,
         0,
         0.9f,
         0,
         0,
         0,
         1,
         2},
        {"DieselelektrischKonventionell",
         LokText::kopf("DieselelektrischKonventionell") + Zeilen{"550", "1500", "#IF", "4,1", "5,2", "#IF"} +
             Zeilen{"-0,5", "80", "#IF"} + mal(3, "#IF") +
             Zeilen{"0,9", "750", "50000", "6", "0,82", "1200", "#IF"} + mal(2, "#IF"),
         3,
         {4.1f},
         550,
         1500,
         1400,
         0.9f,
         750,
         50000,
         6,
         0.82f,
         1200,
         0,
         80,
         1,
         0},
        {"Dieselelektrisch",
         LokText::kopf("Dieselelektrisch") + Zeilen{"600", "500", "#IF", "7,1", "#IF"} + mal(4, "#IF") +
             Zeilen{"0,9", "750", "60000", "5", "0,83", "2000", "#IF"} + mal(2, "#IF"),
         4,
         {7.1f},
         600,
         1200,
         1400,
         0.9f,
         750,
         60000,
         5,
         0.83f,
         2000,
         0,
         0,
         1,
         0},
        {"ElektrischReihenschluss",
         LokText::kopf("ElektrischReihenschluss") + Zeilen{"#IF", "3,9", "#IF", "1,5", "90", "#IF"} +
             mal(3, "#IF") + Zeilen{"0,9", "15000", "80000", "7", "0,88", "800", "#IF"} + mal(2, "#IF"),
         5,
         {3.9f},
         500,
         1500,
         1400,
         0.9f,
         15000,
         80000,
         7,
         0.88f,
         800,
         1.5f,
         90,
         1,
         0},
        {"Akkumulator",
         LokText::kopf("Akkumulator") + Zeilen{"#IF", "6,2", "#IF", "2", "40", "#IF"} + mal(3, "#IF") +
             Zeilen{"0,8", "600", "0", "0", "0,9", "300", "#IF"} + mal(2, "#IF"),
         7,
         {6.2f},
         500,
         1500,
         1400,
         0.8f,
         600,
         0,
         0,
         0.9f,
         300,
         2,
         40,
         1,
         0},
        {"ElektrischGleichstrom",
         LokText::kopf("ElektrischGleichstrom") + Zeilen{"#IF", "2", "3", "4", "#IF"} + mal(4, "#IF") +
             Zeilen{"0,9", "3000", "0", "0", "0,95", "900", "#IF"} + mal(2, "#IF"),
         8,
         {2, 3, 4},
         500,
         1500,
         1400,
         0.9f,
         3000,
         0,
         0,
         0.95f,
         900,
         0,
         0,
         1,
         0},
        // An unlisted name skips the traction sections and runs as type 4, with the common starting
        // values, so that type 4's rules never divide by zero.
        {"Dampf",
         LokText::kopf("Dampf") + Zeilen{"#IF", "3,5", "#IF"} + mal(4, "#IF") + Zeilen{"1", "#IF"} +
             mal(2, "#IF"),
         4,
         {},
         500,
         1500,
         1400,
         0.9f,
         15000,
         0,
         0,
         0.9f,
         0,
         0,
         0,
         1,
         0},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        LokText text;
        text.antrieb = fall.antrieb;
        TLok lok;
        lokLesen(lok, text);
        EXPECT_EQ(int(lok.Antriebsart), fall.art);
        EXPECT_EQ(lok.Stufenliste, fall.stufen);
        EXPECT_EQ(lok.DrehzahlLeerlauf, fall.leerlauf);
        EXPECT_EQ(lok.DrehzahlMax, fall.max);
        EXPECT_EQ(lok.DrehzahlSchalten, fall.schalten);
        EXPECT_FLOAT_EQ(lok.Antriebsfaktor, fall.faktor);
        EXPECT_EQ(lok.Nennspannung, fall.spannung);
        EXPECT_EQ(lok.EBremskraftMax, fall.ebremse);
        EXPECT_EQ(lok.EBremsStufen, fall.ebremsStufen);
        EXPECT_FLOAT_EQ(lok.Wirkungsgrad, fall.wirkungsgrad);
        EXPECT_EQ(lok.MaxStrom, fall.maxStrom);
        EXPECT_FLOAT_EQ(lok.Kennlinienexponent, fall.exponent);
        EXPECT_EQ(lok.Nenngeschwindigkeit, fall.nenngeschw);
        EXPECT_EQ(lok.Fuellstufe, fall.fuellstufe);
        EXPECT_EQ(lok.AFBStufen, fall.afbStufen);
        EXPECT_EQ(lok.Leistung, 4200000);
        EXPECT_EQ(lok.Reibungsmasse, 84000);
        EXPECT_EQ(lok.Modelldatei, "Loks\\Demo\\e99.ls");
    }
}

TEST_F(FahrzeugDateienTest, EineLeereStufenlisteBekommtDoppelteHoechstgeschwindigkeit) {
    LokText text;
    // An empty step list gets one step at twice the highest speed: 2 * 140 = 280.
    text.antrieb = LokText::kopf("ElektrischDrehstrom") + Zeilen{"#IF", "#IF"} + mal(4, "#IF") +
                   Zeilen{"0,9", "15000", "0", "0", "0,9", "0", "#IF"} + mal(2, "#IF");
    TLok lok;
    lokLesen(lok, text);
    EXPECT_EQ(lok.Stufenliste, std::vector<float>{280});
}

// Old files: versions gate the brake volume, the tail of the vehicle section, the sound lines, the
// category mask, the efficiency and the current limit of type 4, and the AFB line.
TEST_F(FahrzeugDateienTest, AlteVersionenLassenZeilenWeg) {
    const Zeilen fahrzeugKurz{"84000", "19,5", "140", "Loks\\Demo\\pfiff.wav"};
    const Zeilen kennungOhneMaske{"45306",       "45306", "E 99",    "0", "E 99 001",     "f.fst", "-",
                                  "Indusi I60R", "-",     "pzb.wav", "-", "- ohne ZUB -", "#IF"};
    struct Fall {
        const char* version;
        Zeilen fahrzeug;
        Zeilen sounds;
    };
    // The versions are compared as strings, which orders these single-digit forms correctly.
    // Version 1.1 lacks the brake volume line and the AFB line, 1.2 has no sound lines, and 2.0
    // has only 25 of them.
    const Fall faelle[] = {
        {"2.2", fahrzeugKurz + Zeilen{"120", "#IF"}, LokText::soundZeilen(26) + Zeilen{"#IF"}},
        {"2.1", fahrzeugKurz + Zeilen{"120", "#IF"}, LokText::soundZeilen(26) + Zeilen{"#IF"}},
        {"2.0", fahrzeugKurz + Zeilen{"120", "#IF"}, LokText::soundZeilen(25) + Zeilen{"#IF"}},
        {"1.2", fahrzeugKurz + Zeilen{"120", "#IF"}, Zeilen{"#IF"}},
        {"1.1", fahrzeugKurz + Zeilen{"#IF"}, Zeilen{"#IF"}},
    };
    for (const Fall& fall : faelle) {
        const std::string version = fall.version;
        SCOPED_TRACE(version);
        LokText text;
        text.bremsen[0] = version;
        text.bremsen[14] = "D5/D2"; // the additional valve's name; up to "1.1" it is always 2
        text.fahrzeug = fall.fahrzeug;
        text.sounds = fall.sounds;
        text.kennung = kennungOhneMaske;
        const bool alt = version == "1.1";
        text.antrieb = LokText::kopf("Dieselelektrisch");
        if (alt)
            text.antrieb.erase(text.antrieb.begin() + 8); // no AFB line
        text.antrieb =
            text.antrieb + Zeilen{"600", "1600", "#IF", "7,1", "#IF"} + mal(4, "#IF") +
            (alt ? Zeilen{"0,9", "750", "60000", "5"} : Zeilen{"0,9", "750", "60000", "5", "0,7", "2000"}) +
            Zeilen{"#IF"} + mal(2, "#IF");
        TLok lok;
        lokLesen(lok, text);

        // Without its volume line, version 1.1 gets the default 100.
        EXPECT_EQ(lok.Bremsvolumen, alt ? 100 : 120);
        EXPECT_EQ(lok.Zusatzbremsventil.Ventilbauart,
                  alt ? TVentilbauart::Zusatzbremse : TVentilbauart::D5D2);
        EXPECT_FALSE(lok.Klotzbremse);
        EXPECT_FLOAT_EQ(lok.Umschaltgeschwindigkeit, 0);
        EXPECT_FLOAT_EQ(lok.AFBBeschleunigung, 0.5f);
        EXPECT_FLOAT_EQ(lok.FuehrerstandWinkel.z, 0);
        EXPECT_EQ(lok.SoundSchleife, (std::array<std::int32_t, 6>{}));
        EXPECT_EQ(lok.TuerSystem, TTuerSystem::Ohne);
        EXPECT_EQ(lok.PZBGeschwMaske, 0);
        EXPECT_EQ(lok.Achsen, 4);
        EXPECT_EQ(lok.Sounds[17 - 1], "Loks\\Demo\\pfiff.wav");
        EXPECT_EQ(lok.Sounds[16 - 1], "pzb.wav");
        const bool mitSounds = version > "1.2";
        EXPECT_EQ(lok.Sounds[1 - 1], mitSounds ? "s1.wav" : "");
        // Version 2.0 has 25 sound lines, so slot 26 falls back to the general PZB sound, while
        // 2.1 and 2.2 read s26.wav.
        EXPECT_EQ(lok.Sounds[26 - 1], !mitSounds         ? ""
                                      : version >= "2.1" ? "s26.wav"
                                                         : "Loks\\Sounds_allgemein\\pzb.wav");
        EXPECT_EQ(lok.Sounds[27 - 1], "");
        // Slot 30 gets the TB0 door sound only in versions that read sound lines at all.
        EXPECT_EQ(lok.Sounds[30 - 1], mitSounds ? "Loks\\Sounds_allgemein\\TB0.wav" : "");
        // An old diesel-electric locomotive keeps the common efficiency: with none it could not pull.
        EXPECT_FLOAT_EQ(lok.Wirkungsgrad, alt ? 0.9f : 0.7f);
        EXPECT_EQ(lok.MaxStrom, alt ? 0 : 2000);
        EXPECT_EQ(lok.Reibungsmasse, 84000);
        EXPECT_EQ(lok.Modelldatei, "Loks\\Demo\\e99.ls");
    }
}

TEST_F(FahrzeugDateienTest, OhnePZBUndOhneSifaFehlenIhreZeilen) {
    LokText text;
    // After "- ohne PZB -" the ZUB and mask lines are absent, and the PZB sound slot keeps s16.wav
    // from the sound lines.
    text.kennung = {"45306", "45306", "E 99", "4", "E 99 001", "f.fst", "-", "- ohne PZB -", "#IF"};
    // After "- ohne Sifa -" the time lines are absent, so the first Sifa time stays 0 and slot 15
    // keeps s15.wav.
    text.gemeinsam = {"84000",
                      "0,35",
                      "-",
                      "0",
                      "0",
                      "0",
                      "0",
                      "- ohne Sifa -",
                      "ignoriert",
                      "#IF",
                      "Loks\\Demo\\horn.wav",
                      "-",
                      "-",
                      "#IF",
                      "Loks\\Demo\\e99.ls"};
    TLok lok;
    lokLesen(lok, text);
    EXPECT_EQ(lok.PZBTyp, TPZBTyp::Ohne);
    EXPECT_EQ(lok.ZUBTyp, TZUBTyp::Ohne);
    EXPECT_EQ(lok.PZBGeschwMaske, 0);
    EXPECT_EQ(lok.Sounds[16 - 1], "s16.wav");
    EXPECT_EQ(lok.SifaTyp, TSifaTyp::Ohne);
    EXPECT_DOUBLE_EQ(lok.SifaZeiten.Erste, 0);
    EXPECT_EQ(lok.Sounds[15 - 1], "s15.wav");
    EXPECT_EQ(lok.Sounds[14 - 1], "Loks\\Demo\\horn.wav");
    EXPECT_EQ(lok.Schleuderschutz, TSchleuderschutz::Ohne);
    EXPECT_EQ(lok.Modelldatei, "Loks\\Demo\\e99.ls");
}

TEST_F(FahrzeugDateienTest, DieZusatzbremseHatMindestens35Bar) {
    LokText text;
    // A short brake section leaves the rest at defaults: a reservoir volume of 800, G = 60000 / 2
    // = 30000, R = 1.5 * 60000 = 90000, and an additional brake limit of 4.0. A D5/D2 driver's
    // valve starts at position 2, "Mittel".
    text.bremsen = {"2.3", "Demo", "#", "Lok", "10", "D5/D2", "Einloesig", "60000", "1000", "#", "#IF"};
    TLok lok;
    lokLesen(lok, text);
    EXPECT_EQ(lok.Fuehrerbremsventil.Ventilbauart, TVentilbauart::D5D2);
    EXPECT_EQ(lok.Fuehrerbremsventil.Hebelstellung, 2);
    EXPECT_EQ(lok.Loesebauart, TLoesebauart::Einloesig);
    EXPECT_EQ(lok.Kompressorleistung, 1000);
    EXPECT_EQ(lok.HBLVolumen, 800);
    EXPECT_EQ(lok.BremsgewichtG, 30000);
    EXPECT_EQ(lok.BremsgewichtR, 90000);
    EXPECT_FLOAT_EQ(lok.ZusatzbremsdruckMax, 4.0f);

    text.bremsen = {"2.3",       "Demo",         "#",    "Lok", "10", "Zusatzbremse",
                    "Einloesig", "60000",        "1000", "800", "1",  "2",
                    "3",         "Zusatzbremse", "2",    "#",   "#IF"};
    // The same TLok reads the rewritten file; an additional brake used as the driver's valve
    // starts at 17, its "Mittel", and a smaller limit in the file is raised to 3.5.
    lokLesen(lok, text);
    EXPECT_EQ(lok.Fuehrerbremsventil.Hebelstellung, 17);
    EXPECT_FLOAT_EQ(lok.ZusatzbremsdruckMax, 3.5f);
}

TEST_F(FahrzeugDateienTest, EineFehlendeLokWirdGemeldet) {
    TLok lok;
    EXPECT_FALSE(lok.LadeLok(ordner.programm, "Loks\\fehlt.lok", {}, false));
    ASSERT_EQ(dialoge.messages().size(), 1u);
    // The locomotive message differs from the wagon message: a missing locomotive stops the whole
    // train.
    EXPECT_EQ(dialoge.messages()[0].text,
              "Fehler: Lok-Datei Loks\\fehlt.lok nicht gefunden - der Zug wird nicht aufgestellt!");
}

TEST_F(FahrzeugDateienTest, EineFehlerhafteLokBeendetDasLesen) {
    LokText text;
    // A unit after the number in a traction line makes the read throw.
    text.antrieb[3] = "4,2 MW";
    ordner.write("Loks/kaputt.lok", text.text());
    TLok lok;
    EXPECT_THROW(lok.LadeLok(ordner.programm, "Loks\\kaputt.lok", {}, false), DataError);
}

TEST_F(FahrzeugDateienTest, DerFuehrerstandSitztAmVersatzOderGedrehtAmAnderenEnde) {
    ordner.write("Loks/Demo/e99.ls", testing::LandschaftsDateiBauer().quadrat().text());
    scene::Scene szene;
    for (const bool gedreht : {false, true}) {
        SCOPED_TRACE(gedreht);
        TLok lok;
        LokText text;
        // These three lines are zeroed so that the cab's orientation comes from the vehicle alone.
        text.fahrzeug[8] = "0";
        text.fahrzeug[9] = "0";
        text.fahrzeug[10] = "0";
        lokLesen(lok, text, {&szene.root(), true, false, &landschaft}, gedreht);
        ASSERT_TRUE(lok.FuehrerstandRahmen);
        EXPECT_EQ(lok.FuehrerstandRahmen->parent(), lok.Rahmen.get());
        const scene::Vec3 p = lok.FuehrerstandRahmen->position(*lok.Rahmen);
        // The cab offset (1.5, -0.8, 3.2) in the file appears unturned as (1.5, 0.8, 3.2). Turned,
        // x moves to the other end, 1.5 - 19.5 = -18 for the 19.5 m locomotive, and y flips to
        // -0.8.
        EXPECT_NEAR(p.x, gedreht ? 1.5 - 19.5 : 1.5, 1e-5);
        EXPECT_NEAR(p.y, gedreht ? -0.8 : 0.8, 1e-5);
        EXPECT_NEAR(p.z, 3.2, 1e-5);
        // Looking along the locomotive, up being its height; turned, looking the other way.
        const scene::Orientation o = lok.FuehrerstandRahmen->orientation(*lok.Rahmen);
        EXPECT_NEAR(o.direction.x, gedreht ? -1 : 1, 1e-5);
        EXPECT_NEAR(o.up.z, 1, 1e-5);
    }
}

} // namespace
} // namespace tavo
