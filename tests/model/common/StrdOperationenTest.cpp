/*
 * Tests the shared helpers for colours, geometry, file names, key and function names and display
 * text. Each test runs a table of cases through one call, with SCOPED_TRACE naming the case that
 * fails. Colours are packed into 32-bit integers with red in the low byte. The blend test builds
 * its inputs and its expectation through AnteileZuFarbe, so it depends on the packing that the two
 * tests before it check. Float results are compared with a tolerance scaled to the expected value.
 */
#include <gtest/gtest.h>

#include "model/common/StrdOperationen.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tavo {
namespace {

// A quarter turn in radians. It is used both as a rotation angle for PunktDrehen and as the
// expected heading of a northward segment.
constexpr float halbePi = std::numbers::pi_v<float> / 2;

void erwarteNahe(float ist, float soll) {
    // The tolerance is 1e-5 of the expected value, with a floor of 1e-6. The floor is needed
    // because sin and cos of a float quarter turn are not exactly 0 and 1, so a coordinate that
    // should be 0 comes out slightly off zero and would fail a purely relative bound.
    EXPECT_NEAR(ist, soll, std::max(1e-6f, std::abs(soll) * 1e-5f));
}

void erwarteNahe(const TVektor& ist, const TVektor& soll) {
    // Puts both whole vectors in the failure message, because a component failing on its own would
    // not show which point was meant.
    SCOPED_TRACE(::testing::Message() << "ist (" << ist.x << ", " << ist.y << ", " << ist.z << "), soll ("
                                      << soll.x << ", " << soll.y << ", " << soll.z << ")");
    erwarteNahe(ist.x, soll.x);
    erwarteNahe(ist.y, soll.y);
    erwarteNahe(ist.z, soll.z);
}

TEST(StrdOperationenFarben, ColourSplitsIntoRedGreenBlueFromTheLowByteUp) {
    struct Fall {
        std::int32_t farbe;
        TFarbAnteile anteile;
    };
    // The cases show the colour as a bit pattern. For -1 every bit is set, so each part is 255,
    // and the top byte is discarded either way.
    const Fall faelle[] = {
        {0x123456, {0x56, 0x34, 0x12}},
        {static_cast<std::int32_t>(0xFF123456u), {0x56, 0x34, 0x12}}, // the top byte is no colour
        {-1, {255, 255, 255}},
        {0, {0, 0, 0}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.farbe);
        const TFarbAnteile anteile = FarbeZuAnteilen(fall.farbe);
        EXPECT_EQ(anteile.r, fall.anteile.r);
        EXPECT_EQ(anteile.g, fall.anteile.g);
        EXPECT_EQ(anteile.b, fall.anteile.b);
    }
}

TEST(StrdOperationenFarben, PartsMakeAColourWithoutClamping) {
    // The parts are added into place without masking. A red of 256 therefore lands on bit 8, the
    // value green 1 would have.
    EXPECT_EQ(AnteileZuFarbe({0x56, 0x34, 0x12}), 0x123456);
    EXPECT_EQ(AnteileZuFarbe({256, 0, 0}), 0x000100);   // red spills into green
    EXPECT_EQ(AnteileZuFarbe({0, 0, 256}), 0x01000000); // blue spills into the top byte
}

TEST(StrdOperationenFarben, FarbeMischenBlendsEachPartAndRoundsHalvesToEven) {
    struct Fall {
        const char* was;
        TFarbAnteile c1, c2;
        float f;
        TFarbAnteile erwartet;
    };
    // For each part the expected value is f·c1 + (1−f)·c2. In the quarter case red is 0.75·0 +
    // 0.25·100 = 25, green is 0.75·200 = 150, and blue is 0.75·100 + 0.25·200 = 125.
    const Fall faelle[] = {
        {"f = 1 gives the first colour", {10, 200, 30}, {250, 0, 130}, 1.0f, {10, 200, 30}},
        {"f = 0 gives the second colour", {10, 200, 30}, {250, 0, 130}, 0.0f, {250, 0, 130}},
        {"a quarter of the second", {0, 200, 100}, {100, 0, 200}, 0.75f, {25, 150, 125}},
        // 10 - Round(-1.5) = 12, 10 - Round(-0.5) = 10, 10 - Round(1.5) = 8
        {"halves to even", {10, 10, 10}, {13, 11, 7}, 0.5f, {12, 10, 8}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        EXPECT_EQ(FarbeMischen(AnteileZuFarbe(fall.c1), AnteileZuFarbe(fall.c2), fall.f),
                  AnteileZuFarbe(fall.erwartet));
    }
}

TEST(StrdOperationenGeometrie, PunktDrehenTurnsAboutXThenYThenZAndMovesToTheCentre) {
    struct Fall {
        const char* was;
        TVektor P, winkel, mitte, erwartet;
    };
    const Fall faelle[] = {
        {"about Z, x toward y", {1, 0, 0}, {0, 0, halbePi}, {0, 0, 0}, {0, 1, 0}},
        {"about Y, x toward z", {1, 0, 0}, {0, halbePi, 0}, {0, 0, 0}, {0, 0, 1}},
        {"about X, y toward z", {0, 1, 0}, {halbePi, 0, 0}, {0, 0, 0}, {0, 0, 1}},
        {"no angles only move", {1, 2, 3}, {0, 0, 0}, {10, 20, 30}, {11, 22, 33}},
        {"turned, then moved", {1, 0, 0}, {0, 0, halbePi}, {10, 20, 30}, {10, 21, 30}},
        // Turned about Y first, the point stands on the Z axis, where Z no longer moves it.
        {"Y before Z", {1, 0, 0}, {0, halbePi, halbePi}, {0, 0, 0}, {0, 0, 1}},
        // Turned about X first, the point stands on the Z axis, where Y then moves it toward -x.
        {"X before Y", {0, 1, 0}, {halbePi, halbePi, 0}, {0, 0, 0}, {-1, 0, 0}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        // PunktDrehen takes the centre before the three angles, unlike the order of the table's
        // fields.
        erwarteNahe(PunktDrehen(fall.P, fall.mitte, fall.winkel.x, fall.winkel.y, fall.winkel.z),
                    fall.erwartet);
    }
}

TEST(StrdOperationenGeometrie, VorzeichenCountsZeroOfEitherSignAsPositive) {
    struct Fall {
        float x;
        int vorzeichen;
    };
    // -0.0f is expected to give 1, the same as 0.0f, so it is not the sign bit that decides.
    const Fall faelle[] = {{0.0f, 1}, {-0.0f, 1}, {7.5f, 1}, {-0.001f, -1}, {-1e30f, -1}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.x);
        EXPECT_EQ(Vorzeichen(fall.x), fall.vorzeichen);
    }
}

TEST(StrdOperationenGeometrie, PunktNebenStreckeStandsBackFromBAndToTheRight) {
    struct Fall {
        const char* was;
        TVektor A, B;
        float zurueck, seitlich;
        TVektor erwartet;
        float richtung;
    };
    // Headings are expected as 0 for east and π/2 for north, with positive seitlich to the right.
    // In the first case the plan position goes back 1 along x to 3, while the height drops by
    // 1·3/5 from 3 to 2.4, taken over the segment's full length 5. Going back 10 gives −6 and 3 −
    // 6 = −3.
    const Fall faelle[] = {
        {"eastward, right is south", {0, 0, 0}, {4, 0, 3}, 1, 1, {3, -1, 2.4f}, 0},
        {"northward, right is east", {0, 0, 0}, {0, 10, 0}, 0, 1, {1, 10, 0}, halbePi},
        {"negative is left", {0, 0, 0}, {0, 10, 0}, 0, -1, {-1, 10, 0}, halbePi},
        {"beyond A the height goes on", {0, 0, 0}, {4, 0, 3}, 10, 0, {-6, 0, -3}, 0},
        {"a segment without length has height 0", {5, 5, 3}, {5, 5, 3}, 2, 1, {3, 4, 0}, 0},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        // Preset to a value no case expects, so a call that leaves richtung unwritten fails.
        float richtung = -99;
        erwarteNahe(PunktNebenStrecke(fall.A, fall.B, fall.zurueck, fall.seitlich, richtung), fall.erwartet);
        erwarteNahe(richtung, fall.richtung);
    }
}

TEST(StrdOperationenNamen, OhneEndungCutsTheExtensionOfTheLastComponentOnly) {
    struct Fall {
        const char* name;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {"Zug.zug", "Zug"},
        {"Zug", "Zug"},
        {"a.b.c", "a.b"},
        {"x.", "x"},
        {".ini", ".ini"},
        {"", ""},
        {"C:\\a.b\\c.txt", "C:\\a.b\\c"},
        // A dot in a folder name is no extension.
        {"C:\\a.b\\c", "C:\\a.b\\c"},
        {"Strecken/Nord.alt/Fahrplan", "Strecken/Nord.alt/Fahrplan"},
        {"Strecken\\.ini", "Strecken\\.ini"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        EXPECT_EQ(OhneEndung(fall.name), fall.erwartet);
    }
}

TEST(StrdOperationenNamen, DateinameBereinigenCleansTheNameAndKeepsFolderAndExtension) {
    struct Fall {
        const char* was;
        const char* name;
        const char* erwartet;
    };
    // The folder part before the last backslash or drive colon, and the extension, pass unchanged,
    // question marks included, as the Ordner case shows. Only the name between them is cleaned. In
    // "a.b/c" no extension is kept, so both the dot and the slash are dropped.
    const Fall faelle[] = {
        {"umlauts spelled out, separators dropped", "C:\\Temp\\Prüfung 1/2?.txt",
         "C:\\Temp\\Pruefung 12.txt"},
        {"all umlauts", "ÄÖÜäöüß", "AeOeUeaeoeuess"},
        {"signs dropped", "a!\"#$*,:;<>?@^`{|}b", "ab"},
        {"code-page signs dropped", "a€ƒ…†‡\u008D\u008F\u0090b", "ab"},
        {"Latin-1 signs dropped", "a¤¥§¨ª¬¯°´¶¸ºb", "ab"},
        {"harmless signs and letters kept", "Zug %&'()+-=[]_~ é Ø", "Zug %&'()+-=[]_~ é Ø"},
        {"inner dots dropped", "IC 2.1.zug", "IC 21.zug"},
        {"folder and extension unchanged", "Ordner?\\Fahr.plan\\Zug: 1.z?g", "Ordner?\\Fahr.plan\\Zug 1.z?g"},
        {"a drive colon ends the folder", "C:Zug 1.zug", "C:Zug 1.zug"},
        {"any other colon is dropped", "Ab:c.zug", "Abc.zug"},
        {"a slash cannot reach the extension", "a.b/c", "abc"},
        {"a bare extension is a name", ".zug", "zug"},
        {"malformed bytes pass through",
         "a\xFF"
         "b.zug",
         "a\xFF"
         "b.zug"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        EXPECT_EQ(DateinameBereinigen(fall.name), fall.erwartet);
    }
}

TEST(StrdOperationenNamen, TastenNameNamesLettersDigitsAndTheListedKeys) {
    struct Fall {
        std::uint16_t code;
        const char* name;
    };
    // Letters and digits give themselves, and other codes come from a fixed list. Codes that are
    // on neither, such as 91, 108 and 0, give an empty name.
    const Fall faelle[] = {
        {65, "A"},
        {90, "Z"},
        {48, "0"},
        {57, "9"},
        {8, "Backspace (<-)"},
        {13, "Enter"},
        {32, "Leertaste"},
        {33, "9 (Zehnerblock)"}, // the cursor block carries the number-pad names
        {46, ", (Zehnerblock)"},
        {97, "1 (Zehnerblock)"},
        {111, "/ (Zehnerblock)"},
        {186, "Ü"},
        {219, "ß"},
        {221, "´"},
        {226, "<"},
        {91, ""},
        {108, ""},
        {0, ""},
        {0x141, ""}, // a letter's code in the low byte is no letter
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.code);
        EXPECT_EQ(TastenName(fall.code), fall.name);
    }
}

TEST(StrdOperationenNamen, FunktionsNameCoversZeroToEightyTwo) {
    struct Fall {
        int funktion;
        const char* name;
    };
    const Fall faelle[] = {
        {0, "keine Funktion"},
        {17, "3D-Fenster"},
        {49, "LM max. Tfz-Geschwindidigkeit"},
        {52, "Schalter Führerbremsventil"},
        {82, "LM GNT S"},
        {83, ""},
        {-1, ""},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.funktion);
        EXPECT_EQ(FunktionsName(fall.funktion), fall.name);
    }
}

TEST(StrdOperationenNamen, FunktionenInComboBoxReplacesTheListAndSelectsTheFirst) {
    std::vector<std::string> eintraege{"alt"};
    const int auswahl = FunktionenInComboBox(eintraege);
    // 83 entries are the functions 0 through 82. The old entry is gone, not kept in front of them.
    ASSERT_EQ(eintraege.size(), 83u);
    EXPECT_EQ(auswahl, 0);
    EXPECT_EQ(eintraege.front(), "keine Funktion");
    EXPECT_EQ(eintraege.back(), "LM GNT S");
}

TEST(StrdOperationenNamen, AnzeigeTextShowsBarsAsBlanksAndDropsEllipsisTailAndAtSigns) {
    struct Fall {
        const char* text;
        const char* erwartet;
    };
    // Bars become blanks, "..." cuts the rest of the text, and at signs are removed. Two dots
    // alone cut nothing.
    const Fall faelle[] = {
        {"Bf X|, Gleis 3...(von Y)", "Bf X , Gleis 3"},
        {"@Bf|Z", "Bf Z"},
        {"Hp ..B", "Hp ..B"},
        // The tail is cut before the at signs go, so they cannot join dots into an ellipsis.
        {"a.@..b", "a...b"},
        {"", ""},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.text);
        EXPECT_EQ(AnzeigeText(fall.text), fall.erwartet);
    }
}

} // namespace
} // namespace tavo
