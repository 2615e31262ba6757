/*
 * Tests for building a train from vehicle files in a temporary program folder: inserting vehicles
 * at a position, optionally turned; swapping and removing them; setting and clearing the
 * locomotive; and computing brake percentages. The fixture writes a locomotive, a readable waggon
 * and a malformed waggon before each test. RecordingDialogs collects the messages the readers
 * show, so the count of reported missing files can be checked. Results are compared through the
 * waggon list, flattened to file names with a turned mark, and through the power and mass totals
 * the train keeps.
 */
#include "editors/Zugzusammenstellung.h"

#include "model/train/Zug.h"
#include "platform/DataError.h"
#include "support/FahrzeugDateiTexte.h"
#include "support/RecordingDialogs.h"
#include "support/TemporaererProgrammordner.h"
#include "support/ZugBauer.h"

#include <gtest/gtest.h>

namespace tavo {
namespace {

using testing::LokText;
using testing::RecordingDialogs;
using testing::WaggonText;

// A program folder with a locomotive, a waggon and a waggon file that cannot be read.
class ZugzusammenstellungTest : public ::testing::Test {
protected:
    // The files are written with forward slashes, while the tests name them with backslashes and
    // once in lowercase ("e99.lok"), and still expect them to load.
    ZugzusammenstellungTest() {
        ordner.write("Loks/E99.LOK", LokText{}.text());
        ordner.write("Waggons/Wagen.wag", WaggonText{}.text());
        // One line holds no number where the reader expects one, so adding this file throws
        // DataError instead of returning false.
        ordner.write("Waggons/kaputt.wag", "2.3\r\nDemo\r\n#\r\nReisezugwagen\r\nkeine Zahl\r\n");
    }

    // Appending " gedreht" lets order and orientation be compared as one vector of strings.
    static std::vector<std::string> dateien(const TZug& zug) {
        std::vector<std::string> namen;
        for (const auto& w : zug.Waggons)
            namen.push_back(w->Dateiname + (w->Gedreht ? " gedreht" : ""));
        return namen;
    }

    testing::TemporaererProgrammordner ordner;
    RecordingDialogs dialoge;
};

TEST_F(ZugzusammenstellungTest, FahrzeugeEinfuegenTauschenEntfernen) {
    TZug zug;
    ASSERT_TRUE(FahrzeugHinzufuegen(ordner.programm, zug, 0, "Waggons\\Wagen.wag", false));
    ASSERT_TRUE(
        FahrzeugHinzufuegen(ordner.programm, zug, 0, "Loks\\e99.lok", true)); // first, behind the locomotive
    ASSERT_TRUE(FahrzeugHinzufuegen(ordner.programm, zug, 2, "Waggons\\Wagen.wag", false));
    EXPECT_EQ(dateien(zug), (std::vector<std::string>{"Loks\\e99.lok gedreht", "Waggons\\Wagen.wag",
                                                      "Waggons\\Wagen.wag"}));
    // The locomotive file used as a vehicle brings its traction into the sums.
    EXPECT_EQ(zug.Waggons[0]->Leistung, 4200000);
    EXPECT_EQ(zug.Leistung, 4200000);
    EXPECT_EQ(zug.Waggons[1]->Masse, 42000);

    // After the swap the first two vehicles have changed places. With three vehicles, 3 and 0 are
    // refused and leave the order as it is.
    EXPECT_TRUE(FahrzeugeTauschen(zug, 1));
    EXPECT_FALSE(FahrzeugeTauschen(zug, 3));
    EXPECT_FALSE(FahrzeugeTauschen(zug, 0));
    EXPECT_EQ(dateien(zug), (std::vector<std::string>{"Waggons\\Wagen.wag", "Loks\\e99.lok gedreht",
                                                      "Waggons\\Wagen.wag"}));
    // Index 2 removes the locomotive file, which stands second after the swap, and Leistung drops
    // to 0. Index 7 is past the end and changes nothing.
    FahrzeugEntfernen(zug, 2);
    FahrzeugEntfernen(zug, 7);
    EXPECT_EQ(dateien(zug), (std::vector<std::string>{"Waggons\\Wagen.wag", "Waggons\\Wagen.wag"}));
    EXPECT_EQ(zug.Leistung, 0);
}

// Whether a reader returns false for a missing file or throws for a malformed one, the waggon
// list, the locomotive and the mass must stay as they were.
TEST_F(ZugzusammenstellungTest, UnlesbareDateiLaesstDenZugUnberuehrt) {
    TZug zug;
    ASSERT_TRUE(LokSetzen(ordner.programm, zug, "Loks\\E99.LOK", false));
    ASSERT_TRUE(FahrzeugHinzufuegen(ordner.programm, zug, 0, "Waggons\\Wagen.wag", false));
    const std::int32_t masse = zug.Masse;

    EXPECT_FALSE(FahrzeugHinzufuegen(ordner.programm, zug, 1, "Waggons\\fehlt.wag", false));
    EXPECT_FALSE(FahrzeugHinzufuegen(ordner.programm, zug, 1, "Loks\\fehlt.lok", false));
    EXPECT_THROW(FahrzeugHinzufuegen(ordner.programm, zug, 1, "Waggons\\kaputt.wag", false), DataError);
    EXPECT_FALSE(LokSetzen(ordner.programm, zug, "Loks\\fehlt.lok", false));
    EXPECT_EQ(dateien(zug), std::vector<std::string>{"Waggons\\Wagen.wag"});
    EXPECT_EQ(zug.Lok->Dateiname, "Loks\\E99.LOK");
    EXPECT_EQ(zug.Masse, masse);
    EXPECT_EQ(dialoge.messages().size(), 3u); // each missing file once, by its reader

    // The locomotive object stays in place but is emptied, so zug->Lok can still be dereferenced.
    LokEntfernen(zug);
    EXPECT_TRUE(zug.Lok->Dateiname.empty());
    EXPECT_EQ(zug.Lok->Masse, 0);
}

TEST(BremshundertstelTest, JeBremsstellungInProzentDerMasse) {
    // 80 t with 55/70/90 t braked in G/P/R and five coaches of 45 t with 35/50/65 t and 15 t Mg: 305 t.
    const auto zug = testing::ZugBauer::reisezug().bauen();
    // Percentages round to the nearest whole number: 320/305 is 104.9 and gives 105, and 75/305 is
    // 24.6 and gives 25.
    TBremshundertstel h = BremshundertstelBerechnen(*zug);
    EXPECT_EQ(h.G, 75);  // 230 / 305
    EXPECT_EQ(h.P, 105); // 320 / 305
    EXPECT_EQ(h.R, 136); // 415 / 305
    EXPECT_EQ(h.RKorrektur, 0);
    EXPECT_EQ(h.Mg, 25); // 75 / 305
    EXPECT_EQ(zug->Bremse1.Bremsstellung, kBremsstellungRMg);

    // A coach without R counts with its P weight when falling back.
    zug->Waggons[0]->BremsgewichtR = 0;
    h = BremshundertstelBerechnen(*zug);
    EXPECT_EQ(h.R, 115); // 350 / 305
    // R loses that coach's 65 and drops to 350, that is 115 %. Its P weight of 50 appears
    // separately as the correction: 50/305 rounds to 16.
    EXPECT_EQ(h.RKorrektur, 16);

    // A train with no vehicles has a mass of 0 and is expected to give five values summing to 0.
    TZug leer;
    h = BremshundertstelBerechnen(leer);
    EXPECT_EQ(h.G + h.P + h.R + h.RKorrektur + h.Mg, 0);
}

} // namespace
} // namespace tavo
