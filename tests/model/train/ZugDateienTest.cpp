/*
 * Tests how train files (.zug) and timetable files (.fpl) are read and written, through
 * TZug::LadeZug and SpeichereZug and through TZuege::FahrplanDateiLesen and
 * FahrplanDateiSchreiben. A fixture builds a temporary program folder with the route directory
 * Strecken/Demo, one locomotive file and one wagon file. Each test writes a list of lines, joined
 * with CRLF, into that directory, loads it and checks the fields. Many tests then save again and
 * compare the bytes with the input. Faults show up in two ways: as a DataError carrying message,
 * 1-based line number and file name, or as messages collected by the recording dialogs.
 */
#include "model/train/Zug.h"

#include "model/train/Simulation.h"
#include "platform/DataError.h"
#include "platform/Scene.h"
#include "support/FahrzeugDateiTexte.h"
#include "support/LandschaftsDateiBauer.h"
#include "support/RecordingDialogs.h"
#include "support/TemporaererProgrammordner.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavo {
namespace {

using testing::crlf;
using testing::LokText;
using testing::WaggonText;
using testing::Zeilen;
using testing::operator+;

// A train file as this program writes it.
Zeilen zugZeilen() {
    // Index 14 "-3000" is read as Vorrat 3000 with TreibstoffLeer set. Index 10 "O" is the PZB
    // line, read as Zugart 95. Index 27 is Adorf's arrival; "1899-12-30  00:00:00" is TDateTime
    // zero and means no arrival. From index 37 on, Bstadt's row carries two actions (3, 2, wagon
    // file; then 4, 1, empty). The two wagon entries near the end each hold a file name and then a
    // flag that is read as Gedreht (0, then 1).
    return {"2.3",
            "123",
            "RE",
            "P",
            "2",
            "0",
            "#",
            "120",
            "0,8",
            "Loks\\Demo\\e99.lok",
            "O",
            "#IF",
            "5000",
            "1",
            "-3000",
            "0",
            "0",
            "Reisezug",
            "Adorf - Bstadt",
            "TB0",
            "#",
            "#",
            "#",
            "#",
            "#",
            "#",
            "Adorf",
            "1899-12-30  00:00:00",
            "2024-01-15  08:30:00",
            "1",
            "2",
            "#",
            "#",
            "#",
            "Bstadt",
            "2024-01-15  09:00:00",
            "2024-01-15  09:05:12",
            "3",
            "#",
            "3",
            "2",
            "Waggons\\Demo\\wagen.wag",
            "4",
            "1",
            "",
            "#",
            "#",
            "#IF",
            "#",
            "Waggons\\Demo\\wagen.wag",
            "0",
            "#",
            "Waggons\\Demo\\wagen.wag",
            "1",
            "#"};
}

class ZugDateienTest : public ::testing::Test {
protected:
    testing::TemporaererProgrammordner ordner;
    // Members are initialised in declaration order, so ordner must stay declared above simulation,
    // which is built from ordner.programm.
    TSimulation simulation{ordner.programm};

    // Sets the simulation's route directory to the folder that zugSchreiben writes into, then
    // writes the locomotive and wagon that zugZeilen refers to.
    ZugDateienTest() {
        simulation.Streckenverzeichnis = ordner.path() / "Strecken" / "Demo";
        std::filesystem::create_directories(simulation.Streckenverzeichnis);
        LokText lok;
        lok.kennung[12] = "0"; // offers every category
        ordner.write("Loks/Demo/e99.lok", lok.text());
        ordner.write("Waggons/Demo/wagen.wag", WaggonText{}.text());
    }
    // The first test expects loading to leave date and time formats set; resetting them here lets
    // every test start from the defaults.
    ~ZugDateienTest() override { formatSettings() = FormatSettings{}; }

    void zugSchreiben(const std::string& name, const Zeilen& zeilen) {
        // Writes into the same folder that simulation.Streckenverzeichnis names, so LadeZug finds
        // the file by its bare name.
        ordner.write("Strecken/Demo/" + name, crlf(zeilen));
    }
    // Returns the raw bytes, CRLF included, for byte-exact comparison with crlf(...).
    std::string streckendatei(const std::string& name) const { return ordner.read("Strecken/Demo/" + name); }

    // Collects the messages reported while loading; tests count them and compare their text.
    testing::RecordingDialogs dialoge;
};

TEST_F(ZugDateienTest, EinZugDerVersion23GibtSeineDatenFahrplanUndFahrzeuge) {
    zugSchreiben("RE123.zug", zugZeilen());
    TZug zug;
    ASSERT_TRUE(zug.LadeZug("RE123.zug", nullptr));

    EXPECT_EQ(zug.Dateiname, "RE123.zug");
    EXPECT_EQ(zug.Version, "2.3");
    EXPECT_EQ(zug.Zugnummer, "123");
    EXPECT_EQ(zug.Gattung, "RE");
    EXPECT_EQ(zug.Bremse1.Bremsstellung, kBremsstellungP);
    EXPECT_EQ(zug.Bremse2.Bremsstellung, kBremsstellungP);
    EXPECT_FALSE(zug.Lok->Gedreht);
    EXPECT_EQ(zug.VmaxGrenze, 120);
    EXPECT_FLOAT_EQ(zug.MaxBeschleunigung, 0.8f);
    EXPECT_EQ(zug.Lok->Dateiname, "Loks\\Demo\\e99.lok");
    EXPECT_EQ(zug.PZBZeile, "O");
    EXPECT_EQ(zug.Sicherung.PZBZugart, 95);
    EXPECT_EQ(zug.Prioritaet, 5000);
    EXPECT_EQ(zug.Einsatz, 1);
    EXPECT_FLOAT_EQ(zug.Vorrat, 3000);
    EXPECT_TRUE(zug.TreibstoffLeer);
    EXPECT_TRUE(zug.Reisezug);
    EXPECT_EQ(zug.Zuglauf, "Adorf - Bstadt");
    EXPECT_EQ(zug.TuerSystem, TTuerSystem::TB0);

    // Two timetable rows are expected, one per station name at index 26 and index 34.
    ASSERT_EQ(zug.Fahrplan.size(), 2u);
    const TFahrplanEintrag& adorf = zug.Fahrplan[0];
    EXPECT_EQ(adorf.Bahnhof, "Adorf");
    EXPECT_DOUBLE_EQ(adorf.Ankunft, 0);
    EXPECT_NEAR(adorf.Abfahrt, EncodeDate(2024, 1, 15) + EncodeTime(8, 30, 0), 1e-9);
    EXPECT_EQ(adorf.Gleise, (std::vector<std::string>{"1", "2"}));
    EXPECT_FALSE(adorf.Aktionen);
    const TFahrplanEintrag& bstadt = zug.Fahrplan[1];
    ASSERT_TRUE(bstadt.Aktionen);
    ASSERT_EQ(bstadt.Aktionen->size(), 2u);
    EXPECT_EQ((*bstadt.Aktionen)[0].Art, 3);
    EXPECT_EQ((*bstadt.Aktionen)[0].Nummer, 2);
    EXPECT_EQ((*bstadt.Aktionen)[0].Datei, "Waggons\\Demo\\wagen.wag");
    EXPECT_EQ((*bstadt.Aktionen)[1].Art, 4);
    // After loading, no timetable row is current yet.
    EXPECT_EQ(zug.Halt.AktFahrplanZeile, -1);

    ASSERT_EQ(zug.Waggons.size(), 2u);
    EXPECT_FALSE(zug.Waggons[0]->Gedreht);
    EXPECT_TRUE(zug.Waggons[1]->Gedreht);
    EXPECT_EQ(zug.Baureihen, "E 99");
    // The locomotive plus the two wagons, using the masses of the default LokText and WaggonText.
    EXPECT_EQ(zug.Masse, 84000 + 2 * 42000);
    // Vmax equals the 120 limit read from index 7.
    EXPECT_EQ(zug.Vmax, 120);
    EXPECT_TRUE(zug.Lok->Bedienung.Autopilot);
    EXPECT_TRUE(dialoge.messages().empty());
    EXPECT_EQ(formatSettings().shortDateFormat, "yyyy-mm-dd");
    EXPECT_EQ(formatSettings().longTimeFormat, "hh:nn:ss");
}

// Load, save, load the copy, save again: the first save must reproduce the input, and the second
// must equal the first.
TEST_F(ZugDateienTest, EinGeschriebenerZugBleibtBeimNeuSchreibenByteGleich) {
    zugSchreiben("RE123.zug", zugZeilen());
    TZug zug;
    ASSERT_TRUE(zug.LadeZug("RE123.zug", nullptr));
    zug.SpeichereZug("Kopie.zug");
    EXPECT_EQ(streckendatei("Kopie.zug"), crlf(zugZeilen()));

    TZug nochmal;
    ASSERT_TRUE(nochmal.LadeZug("Kopie.zug", nullptr));
    nochmal.SpeichereZug("Kopie2.zug");
    EXPECT_EQ(streckendatei("Kopie2.zug"), streckendatei("Kopie.zug"));
}

TEST_F(ZugDateienTest, EinLeererVorratMitMinusBleibtMitMinus) {
    Zeilen zeilen = zugZeilen();
    // "-0" keeps the empty flag with a supply of zero; the minus sign has to survive the round
    // trip.
    zeilen[14] = "-0";
    zugSchreiben("RE123.zug", zeilen);
    TZug zug;
    ASSERT_TRUE(zug.LadeZug("RE123.zug", nullptr));
    EXPECT_FLOAT_EQ(zug.Vorrat, 0);
    EXPECT_TRUE(zug.TreibstoffLeer);
    zug.SpeichereZug("Kopie.zug");
    EXPECT_EQ(streckendatei("Kopie.zug"), crlf(zeilen));
}

// A train that loads must save into a file that loads: values the writer could not write back as read are
// refused on reading, with file, line and text.
TEST_F(ZugDateienTest, WasNichtZurueckgeschriebenWerdenKannWirdBeimLesenAbgewiesen) {
    // zeile is a 0-based index into the lines, while the error reports it 1-based, hence the + 1
    // below.
    struct Fall {
        const char* name;
        std::string version;
        std::size_t zeile;
        std::string wert;
        std::string meldung;
    };
    // 7E39 is above the largest float (about 3.4E38). A supply above 2^24 = 16777216 cannot be
    // held exactly as a float. The date cases use version 2.0, whose times are plain day numbers.
    const Fall faelle[] = {
        {"Beschleunigung jenseits einer Single", "2.3", 8, "7E39", "'7E39' ist kein gültiger Gleitkommawert"},
        {"Vorrat jenseits 2^24", "2.3", 14, "2147483647", "'2147483647' ist kein gültiger Integerwert"},
        {"leerer Vorrat jenseits 2^24", "2.3", 14, "-16777217", "'-16777217' ist kein gültiger Integerwert"},
        {"Zeitzahl im Jahr 14304", "2.0", 27, "45306230", "'45306230' ist kein gültiges Datum"},
        {"Zeitzahl vor dem Jahr 1", "2.0", 28, "-693595", "'-693595' ist kein gültiges Datum"},
        {"Bahnhof #IF einer alten Datei", "2.1", 26, "#IF", "'#IF' ist kein gültiger Bahnhof"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Zeilen zeilen = zugZeilen();
        zeilen[0] = fall.version;
        // Version 2.0 stores times as day numbers with a decimal comma, so the text dates at index
        // 27 and index 28 are replaced first.
        if (fall.version == "2.0") {
            zeilen[27] = "0";
            zeilen[28] = "45306,5";
        }
        // String comparison works here only because every version tested has one digit on each
        // side of the dot: "2.0" and "2.1" sort before "2.2".
        if (fall.version < "2.2") {
            // Old files end each row at "#", the timetable at "#" and carry no actions.
            zeilen = Zeilen(zeilen.begin(), zeilen.begin() + 32) +
                     Zeilen{"#", "#IF", "#", "Waggons\\Demo\\wagen.wag"};
            if (fall.version == "2.0")
                zeilen[28] = "45306,5";
        }
        // The faulty value is set last, so it overrides the version adjustments made above.
        zeilen[fall.zeile] = fall.wert;
        zugSchreiben("RE123.zug", zeilen);
        TZug zug;
        // LadeZug must throw; if it returns at all, ADD_FAILURE marks the case as failed.
        try {
            zug.LadeZug("RE123.zug", nullptr);
            ADD_FAILURE() << "gelesen";
        } catch (const DataError& fehler) {
            EXPECT_EQ(std::string(fehler.what()), fall.meldung);
            EXPECT_EQ(fehler.lineNumber(), static_cast<int>(fall.zeile) + 1);
            EXPECT_NE(fehler.fileName().find("RE123.zug"), std::string::npos);
        }
    }
}

// These values lie just inside the readable range: 3,4E38 fits a float, -16777216 is -2^24, and
// the dates run from year 1 to 9999. A station named "#" in a 2.3 file reads as that name and is
// written back unchanged.
TEST_F(ZugDateienTest, GrenzwerteBleibenBeimSchreibenWasSieWaren) {
    Zeilen zeilen = zugZeilen();
    zeilen[8] = "3,4E38";
    zeilen[14] = "-16777216";
    zeilen[27] = "1899-12-29  06:00:00";
    zeilen[28] = "0001-01-01  00:00:01";
    zeilen[35] = "9999-12-31  23:59:59";
    zeilen[26] = "#";
    zugSchreiben("RE123.zug", zeilen);
    TZug zug;
    ASSERT_TRUE(zug.LadeZug("RE123.zug", nullptr));
    EXPECT_EQ(zug.Fahrplan[0].Bahnhof, "#");
    zug.SpeichereZug("Kopie.zug");
    EXPECT_EQ(streckendatei("Kopie.zug"), crlf(zeilen));
}

// Each case sets a field that would read back as a marker. Saving must throw, and the existing
// file must keep its bytes.
TEST_F(ZugDateienTest, EinFeldDasAlsMarkeZurueckkaemeWirdNichtGeschrieben) {
    struct Fall {
        const char* name;
        std::function<void(TZug&)> setzen;
    };
    const Fall faelle[] = {
        {"Bahnhof #IF", [](TZug& z) { z.Fahrplan[0].Bahnhof = "#IF"; }},
        {"Gleis #", [](TZug& z) { z.Fahrplan[1].Gleise.push_back("#"); }},
        {"Zuglauf #", [](TZug& z) { z.Zuglauf = "#"; }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        zugSchreiben("RE123.zug", zugZeilen());
        TZug zug;
        ASSERT_TRUE(zug.LadeZug("RE123.zug", nullptr));
        fall.setzen(zug);
        EXPECT_THROW(zug.SpeichereZug("RE123.zug"), DataError);
        // The target file was written just before this loop; it must be unchanged, so a refused
        // save writes nothing.
        EXPECT_EQ(streckendatei("RE123.zug"), crlf(zugZeilen()));
    }
}

TEST_F(ZugDateienTest, AeltereVersionenLesenIhreEigeneForm) {
    // The adjacent literals at index 17 form one line, because the compiler joins them.
    const Zeilen kopf21{"2.1",
                        "7",
                        "D",
                        "R",
                        "1",
                        "-1",
                        "#",
                        "300",
                        "0,3",
                        "Loks\\Demo\\e99.lok",
                        "M",
                        "#IF",
                        "2000",
                        "3",
                        "0",
                        "0",
                        "0",
                        "G"
                        "\xFC"
                        "terzug",
                        "#",
                        "#",
                        "#",
                        "#",
                        "#",
                        "#"};
    struct Fall {
        const char* name;
        Zeilen zeilen;
        std::uint8_t bremsstellung;
        // An abfahrt of 0 marks the 1.5 cases, whose files carry no timetable rows at all.
        TDateTime abfahrt;
    };
    const TDateTime achtUhr = EncodeDate(2024, 1, 15) + EncodeTime(8, 0, 0);
    // In the 1.5 cases, the value at index 7 is a brake table: 30 is read as G and 5 as R,
    // whatever the letter at index 3 says.
    const Fall faelle[] = {
        {"2.1: Zeilen enden mit #, ein Fahrzeug je Zeile",
         kopf21 + Zeilen{"Adorf", "1899-12-30  00:00:00", "2024-01-15  08:00:00", "1", "#", "#", "#IF", "#",
                         "Waggons\\Demo\\wagen.wag"},
         kBremsstellungR, achtUhr},
        {"2.0: Zeiten als Zahlen",
         Zeilen{"2.0"} + Zeilen(kopf21.begin() + 1, kopf21.end()) +
             Zeilen{"Adorf", "0", "45306,3333333333", "1", "#", "#", "#IF", "#", "Waggons\\Demo\\wagen.wag"},
         kBremsstellungR, 45306.3333333333},
        {"1.5: Bremstafel 30 heisst G",
         Zeilen{"1.5", "7", "D", "R", "1", "-1", "#", "30", "0"} + Zeilen(kopf21.begin() + 9, kopf21.end()) +
             Zeilen{"#", "#IF", "#", "Waggons\\Demo\\wagen.wag"},
         kBremsstellungG, 0},
        {"1.5: Bremstafel 5 heisst R",
         Zeilen{"1.5", "7", "D", "P", "1", "-1", "#", "5", "0"} + Zeilen(kopf21.begin() + 9, kopf21.end()) +
             Zeilen{"#", "#IF", "#", "Waggons\\Demo\\wagen.wag"},
         kBremsstellungR, 0},
    };
    // Every old version falls back to the same defaults: no speed limit, acceleration 0.5 and a
    // turned locomotive. A supply of "0" leaves TreibstoffLeer unset.
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        zugSchreiben("alt.zug", fall.zeilen);
        TZug zug;
        ASSERT_TRUE(zug.LadeZug("alt.zug", nullptr));
        EXPECT_EQ(zug.Bremse1.Bremsstellung, fall.bremsstellung);
        EXPECT_EQ(zug.VmaxGrenze, 0);
        EXPECT_FLOAT_EQ(zug.MaxBeschleunigung, 0.5f);
        EXPECT_TRUE(zug.Lok->Gedreht);
        EXPECT_FALSE(zug.Reisezug);
        EXPECT_FALSE(zug.TreibstoffLeer);
        if (fall.abfahrt != 0) {
            ASSERT_EQ(zug.Fahrplan.size(), 1u);
            EXPECT_NEAR(zug.Fahrplan[0].Abfahrt, fall.abfahrt, 1e-9);
            EXPECT_EQ(zug.Fahrplan[0].Gleise, std::vector<std::string>{"1"});
        } else {
            EXPECT_TRUE(zug.Fahrplan.empty());
        }
        ASSERT_EQ(zug.Waggons.size(), 1u);
        EXPECT_FALSE(zug.Waggons[0]->Gedreht);
        // No door line: the lowest door system of the vehicles.
        EXPECT_EQ(zug.TuerSystem, TTuerSystem::TB0);
    }
}

// Version 2.2 ignores the values at index 7 and index 8 but still reads the actions.
TEST_F(ZugDateienTest, Version22NimmtKeineGrenzeUndKeineBeschleunigung) {
    Zeilen zeilen = zugZeilen();
    zeilen[0] = "2.2";
    zugSchreiben("RE123.zug", zeilen);
    TZug zug;
    ASSERT_TRUE(zug.LadeZug("RE123.zug", nullptr));
    EXPECT_EQ(zug.VmaxGrenze, 0);
    EXPECT_FLOAT_EQ(zug.MaxBeschleunigung, 0.5f);
    EXPECT_EQ(zug.Fahrplan[1].Aktionen->size(), 2u);
}

// Both failures report through the same dialoge, so the message count grows from 1 to 2.
TEST_F(ZugDateienTest, EinFehlenderZugOderEineFehlendeLokLassenDenZugFallen) {
    TZug zug;
    EXPECT_FALSE(zug.LadeZug("fehlt.zug", nullptr));
    ASSERT_EQ(dialoge.messages().size(), 1u);
    EXPECT_EQ(dialoge.messages()[0].text,
              "Fehler: Zug-Datei fehlt.zug nicht gefunden - Zug wird nicht aufgestellt!");

    // The locomotive name at index 9 points to a file that does not exist.
    Zeilen zeilen = zugZeilen();
    zeilen[9] = "Loks\\fehlt.lok";
    zugSchreiben("ohneLok.zug", zeilen);
    EXPECT_FALSE(zug.LadeZug("ohneLok.zug", nullptr));
    ASSERT_EQ(dialoge.messages().size(), 2u);
    EXPECT_EQ(dialoge.messages()[1].text,
              "Fehler: Lok-Datei Loks\\fehlt.lok nicht gefunden - der Zug wird nicht aufgestellt!");
}

TEST_F(ZugDateienTest, EinFehlenderWaggonFaehrtNichtMitGehtAberNichtVerloren) {
    Zeilen zeilen = zugZeilen();
    // size() - 6 is the first wagon's file name.
    zeilen[zeilen.size() - 6] = "Waggons\\fehlt.wag";
    zugSchreiben("RE123.zug", zeilen);
    TZug zug;
    ASSERT_TRUE(zug.LadeZug("RE123.zug", nullptr));
    // The missing wagon is dropped, so the mass loses one wagon's 42000.
    EXPECT_EQ(zug.Waggons.size(), 1u);
    EXPECT_EQ(zug.Masse, 84000 + 42000);
    ASSERT_EQ(dialoge.messages().size(), 1u);

    // The unknown wagon is kept for saving, so the copy still names it.
    zug.SpeichereZug("Kopie.zug");
    EXPECT_EQ(streckendatei("Kopie.zug"), crlf(zeilen));
}

TEST_F(ZugDateienTest, DieKopfzeileFuenfNullBautDieLokAlsLetzteAuf) {
    // The model shows its type-26 lamp face only at the end of a train.
    ordner.write(
        "Loks/Demo/e99.ls",
        testing::LandschaftsDateiBauer().polygon({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, 255, 0, 0, 26).text());
    // When allein is true, the train keeps no wagons and index 4 is "0"; the model's one type-26
    // face must stay. Otherwise index 4 is "1" and one wagon remains, so no face may show.
    for (const bool allein : {true, false}) {
        SCOPED_TRACE(allein);
        Zeilen zeilen = zugZeilen();
        zeilen[4] = allein ? "0" : "1";
        // Cutting 6 lines removes both wagon entries; cutting 3 removes only the second.
        zeilen.resize(zeilen.size() - (allein ? 6 : 3));
        zugSchreiben("Lz.zug", zeilen);
        scene::Scene szene;
        TZug zug;
        // A scene root is passed so that the vehicle models are built; the other tests pass
        // nullptr.
        ASSERT_TRUE(zug.LadeZug("Lz.zug", &szene.root()));
        ASSERT_TRUE(zug.Lok->Rahmen);
        std::size_t flaechen = 0;
        for (const auto& mesh : zug.Lok->Rahmen->visuals())
            flaechen += mesh->faceCount();
        EXPECT_EQ(flaechen, allein ? 1u : 0u);
    }
}

// The PZB line is written from the locomotive's PZBTyp and the Zugart: for example, type 4 with 95
// gives "O", and type 7 with 160 gives "16". Pairs that map to nothing leave "#IF" in its place.
TEST_F(ZugDateienTest, DiePZBZeileFolgtDemSystemUndDerZugart) {
    struct Fall {
        std::uint8_t typ;
        std::int32_t zugart;
        const char* zeile; // nullptr: no line
    };
    for (const Fall& fall :
         {Fall{1, 105, "105"}, Fall{4, 95, "O"}, Fall{9, 60, "U"}, Fall{8, 70, "M"}, Fall{7, 90, "09"},
          Fall{7, 160, "16"}, Fall{4, 105, nullptr}, Fall{0, 95, nullptr}, Fall{10, 95, nullptr}}) {
        SCOPED_TRACE(std::to_string(fall.typ) + "/" + std::to_string(fall.zugart));
        TZug zug;
        // A default-constructed TZug already has a Lok, so no file needs loading before saving.
        zug.Lok->PZBTyp = TPZBTyp(fall.typ);
        zug.Sicherung.PZBZugart = fall.zugart;
        zug.SpeichereZug("pzb.zug");
        // Line 11 follows the leading vehicle's file name.
        std::vector<std::string> zeilen;
        const std::string text = streckendatei("pzb.zug");
        // Splits on CRLF; any text after the last CRLF is dropped.
        for (std::size_t anfang = 0, ende; (ende = text.find("\r\n", anfang)) != std::string::npos;
             anfang = ende + 2)
            zeilen.push_back(text.substr(anfang, ende - anfang));
        ASSERT_GT(zeilen.size(), 10u);
        EXPECT_EQ(zeilen[10], fall.zeile ? fall.zeile : "#IF");
    }
}

TEST_F(ZugDateienTest, EinZugWirdNurImOrdnerDerStreckeGeschrieben) {
    TZug zug;
    // Each name either climbs out of the route folder, enters a subfolder or is absolute, and each
    // one is refused.
    for (const char* name : {"..\\..\\Loks\\Demo\\e99.lok", "Unter\\zug.zug", "C:\\zug.zug", ".."}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(zug.SpeichereZug(name), DataError);
    }
    // The locomotive file that the first name aimed at still starts with its own version line, so
    // nothing was written to it.
    EXPECT_EQ(ordner.read("Loks/Demo/e99.lok").substr(0, 5), "2.3\r\n");
    EXPECT_FALSE(std::filesystem::exists(ordner.path() / "Strecken" / "Demo" / "Unter"));
}

// Two escapes are tried: a relative climb to a folder next to the program folder, and an absolute
// path.
TEST_F(ZugDateienTest, EinZugnameAusDemFahrplanLiestNichtsAusserhalbDesProgrammordners) {
    testing::TemporaryFolder draussen;
    draussen.write("x.zug", crlf(zugZeilen()));
    TZug zug;
    EXPECT_FALSE(zug.LadeZug("..\\..\\..\\" + draussen.path().filename().string() + "\\x.zug", nullptr));
    EXPECT_FALSE(zug.LadeZug((draussen.path() / "x.zug").string(), nullptr));
}

// Adds a second train, S456, with priority 3000, so that timetables list two distinct trains.
class FahrplanDateiTest : public ZugDateienTest {
protected:
    FahrplanDateiTest() {
        zugSchreiben("RE123.zug", zugZeilen());
        Zeilen zweiter = zugZeilen();
        zweiter[1] = "456";
        zweiter[2] = "S";
        zweiter[12] = "3000";
        zugSchreiben("S456.zug", zweiter);
    }
};

// Versions 2.3 and 2.1 accept the start time as text; 2.1 and 2.0 also accept a day number. The
// missing fehlt.zug is skipped with one message per case, so four in total. "s456.ZUG" is found
// despite its letter case and keeps the spelling it was given.
TEST_F(FahrplanDateiTest, DieStartzeitStehtJeNachVersionAlsTextOderZahl) {
    const TDateTime acht = EncodeDate(2024, 1, 15) + EncodeTime(8, 0, 0);
    struct Fall {
        Zeilen kopf;
        TDateTime anfang;
    };
    for (const Fall& fall :
         {Fall{{"2.3", "2024-01-15  08:00:00"}, acht}, Fall{{"2.1", "2024-01-15  08:00:00"}, acht},
          Fall{{"2.1", "45306,3333333333"}, 45306.3333333333}, Fall{{"2.0", "45306"}, 45306}}) {
        SCOPED_TRACE(fall.kopf[0] + " " + fall.kopf[1]);
        const auto pfad = ordner.write("Strecken/Demo/Demo.fpl",
                                       crlf(fall.kopf + Zeilen{"RE123.zug", "fehlt.zug", "s456.ZUG"}));
        TZuege zuege;
        zuege.FahrplanDateiLesen(pfad, nullptr);
        EXPECT_NEAR(zuege.Anfangszeit, fall.anfang, 1e-9);
        ASSERT_EQ(zuege.Liste.size(), 2u);
        EXPECT_EQ(zuege.Liste[0]->Zugnummer, "123");
        EXPECT_EQ(zuege.Liste[1]->Zugnummer, "456");
        EXPECT_EQ(zuege.Liste[1]->Dateiname, "s456.ZUG");
    }
    EXPECT_EQ(dialoge.messages().size(), 4u);
}

// A start time that cannot be read ends reading with a DataError, unlike a missing train file,
// which is only reported. A missing timetable file also throws.
TEST_F(FahrplanDateiTest, EinFehlerhafterStartBeendetDasLesen) {
    for (const Zeilen& kopf :
         {Zeilen{"2.3", "morgen"}, Zeilen{"2.0", "45306230"}, Zeilen{"2.1", "-1000000,5"}}) {
        const auto pfad = ordner.write("Strecken/Demo/Demo.fpl", crlf(kopf + Zeilen{"RE123.zug"}));
        TZuege zuege;
        EXPECT_THROW(zuege.FahrplanDateiLesen(pfad, nullptr), DataError) << kopf[1];
    }
    TZuege zuege;
    EXPECT_THROW(zuege.FahrplanDateiLesen(ordner.path() / "fehlt.fpl", nullptr), DataError);
}

// Writing drops '#' from the timetable name, giving Neu1.fpl. Each train is saved under the
// timetable's stem plus "_" and its category and number, and the train's Dateiname follows the new
// name.
TEST_F(FahrplanDateiTest, SchreibenLegtJedenZugUnterNeuemNamenAb) {
    const auto pfad = ordner.write("Strecken/Demo/Demo.fpl",
                                   crlf({"2.3", "2024-01-15  08:00:00", "RE123.zug", "S456.zug"}));
    TZuege zuege;
    zuege.FahrplanDateiLesen(pfad, nullptr);
    zuege.FahrplanDateiSchreiben("Neu#1.fpl");

    EXPECT_EQ(streckendatei("Neu1.fpl"),
              crlf({"2.3", "2024-01-15  08:00:00", "Neu1_RE123.zug", "Neu1_S456.zug"}));
    EXPECT_EQ(streckendatei("Neu1_RE123.zug"), crlf(zugZeilen()));
    EXPECT_EQ(zuege.Liste[0]->Dateiname, "Neu1_RE123.zug");
    EXPECT_EQ(zuege.Liste[1]->Dateiname, "Neu1_S456.zug");

    TZuege nochmal;
    // Reading the new timetable finds both renamed trains again.
    nochmal.FahrplanDateiLesen(simulation.Streckenverzeichnis / "Neu1.fpl", nullptr);
    EXPECT_EQ(nochmal.Liste.size(), 2u);
}

// With '/' left out, "E 12/1" and "E 121" both give Demo_E121.zug. Saving must name both trains in
// its error and write neither the timetable nor any train file.
TEST_F(FahrplanDateiTest, ZweiZuegeMitGleichemDateinamenWerdenNichtGeschrieben) {
    TZuege zuege;
    for (const auto& [gattung, nummer] : {std::pair{"E", "12/1"}, std::pair{"E", "121"}}) {
        auto zug = std::make_unique<TZug>();
        zug->Gattung = gattung;
        zug->Zugnummer = nummer;
        zuege.Liste.push_back(std::move(zug));
    }
    try {
        zuege.FahrplanDateiSchreiben("Demo.fpl");
        FAIL() << "kein Fehler";
    } catch (const DataError& fehler) {
        EXPECT_NE(std::string(fehler.what()).find("E 12/1 und E 121"), std::string::npos) << fehler.what();
    }
    EXPECT_FALSE(std::filesystem::exists(simulation.Streckenverzeichnis / "Demo.fpl"));
    EXPECT_FALSE(std::filesystem::exists(simulation.Streckenverzeichnis / "Demo_E121.zug"));
}

} // namespace
} // namespace tavo
