/*
 * Tests a single lamp on its own: reading and writing its record from a "2.3" cab file, error
 * reports with file and line, drawing onto a recording canvas, state changes within its range,
 * placement from shares of the width, and the switch to state bitmaps. The reading tests build a
 * file from lines through leser. The drawing tests set up the lamp on the canvas and geometry by
 * hand in the fixture, so every recorded call comes from the lamp alone.
 */
#include "driving/cab/Leuchte.h"

#include "FuehrerstandTestdaten.h"
#include "platform/DataError.h"
#include "support/RecordingCanvas.h"

#include <gtest/gtest.h>

using namespace tavo;
using namespace tavo::testing;

namespace {

// A full extended record: caption, four colour or number lines, the Top, Left, Height and Width
// shares, round flag 1, a stem whose digits 01 give the highest state, the font, two covering
// names, and the function section holding 36.
const std::string kSatz =
    zeilen({"Sifa", "16777215", "8421504", "0", "65535", "0", "0,5", "0,25", "0,0625", "0,125", "1",
            "Loks\\Demo\\LM_Sifa01", "Arial", "Instrument_1", "Melder_3", "#", "36", "#", "#"});

// The short form ends after the font line; without the extension flag no covering names or
// function section are read.
TEST(LeuchteSatz, WirdGelesenUndUnveraendertZurueckgeschrieben) {
    for (const bool erweitert : {true, false}) {
        const std::string satz = erweitert ? kSatz : kSatz.substr(0, kSatz.find("Instrument_1"));
        TextFileReader datei = leser(satz);
        TLeuchte lampe;
        lampe.FFunktion = 99;
        // The reader must end exactly at the end of the record in both forms.
        lampe.Laden(datei, erweitert);
        EXPECT_TRUE(datei.atEnd());
        EXPECT_EQ(lampe.Text(), "Sifa");
        EXPECT_EQ(lampe.FarbeAn, 65535);
        EXPECT_FLOAT_EQ(lampe.VerhTop, 0.5f);
        EXPECT_FLOAT_EQ(lampe.VerhWidth, 0.125f);
        EXPECT_TRUE(lampe.Rund);
        EXPECT_EQ(lampe.FDateiStamm, "Loks\\Demo\\LM_Sifa");
        EXPECT_EQ(lampe.FMaxIndex, 1);
        // Without the extension the function stays as the loader set it.
        EXPECT_EQ(lampe.FFunktion, erweitert ? 36 : 99);
        EXPECT_EQ(lampe.FUeberdeckendeElemente.size(), erweitert ? 2u : 0u);
        TextFileWriter schreiber("unbenutzt.fst");
        lampe.Speichern(schreiber, erweitert);
        // Writing back the same record must give the same bytes, line ends included.
        EXPECT_EQ(schreiber.bytes(), satz);
    }
}

// Extension sections with an empty function, with extra lines after the function and in the
// reserved section, and followed by the next record's "M".
TEST(LeuchteSatz, FunktionsabschnittMitZusatzzeilenUndLeererFunktion) {
    const std::string grund = kSatz.substr(0, kSatz.find("Instrument_1"));
    struct Fall {
        std::string erweiterung;
        int funktion;
    };
    // An empty function section gives function 0; the unknown lines "zukünftig" and "Reserve" are
    // passed over.
    const Fall faelle[] = {{zeilen({"#", "#", "#"}), 0},
                           {zeilen({"#", "22", "zukünftig", "#", "Reserve", "#"}), 22},
                           {zeilen({"#", "5", "#", "#"}) + "M\r\n", 5}};
    for (const Fall& f : faelle) {
        TextFileReader datei = leser(grund + f.erweiterung);
        TLeuchte lampe;
        lampe.Laden(datei, true);
        EXPECT_EQ(lampe.FFunktion, f.funktion);
    }
}

// Each broken record must throw a DataError naming the file and the line where reading stopped,
// never loop or pass silently.
TEST(LeuchteSatz, FehlerNennenDateiUndZeileUndEndenNieInEinerSchleife) {
    struct Fall {
        std::string satz;
        int zeile;
    };
    const std::string grund = kSatz.substr(0, kSatz.find("Instrument_1"));
    const Fall faelle[] = {
        {zeilen({"Sifa", "weiß"}), 2},
        {zeilen({"Sifa", "1", "2", "3", "4", "5", "0,5", "x"}), 8},
        {grund + zeilen({"Melder_1"}), 15},            // covering names cut short
        {grund + zeilen({"#", "36", "noch was"}), 17}, // function section cut short
        {grund.substr(0, grund.size() - 12), 12},      // record cut short
    };
    for (const Fall& f : faelle) {
        TextFileReader datei = leser(f.satz);
        TLeuchte lampe;
        try {
            lampe.Laden(datei, true);
            // Reaching this line means the load did not throw, which fails the case.
            ADD_FAILURE() << f.satz;
        } catch (const DataError& fehler) {
            EXPECT_EQ(fehler.fileName(), "Test.fst");
            EXPECT_EQ(fehler.lineNumber(), f.zeile) << f.satz;
        }
    }
}

// Draws one lamp at 100,50, 40 by 20, with states 0 and 1.
class LeuchteZeichnen : public ::testing::Test {
protected:
    LeuchteZeichnen() {
        lampe.Einrichten(&canvas);
        lampe.FMaxIndex = 1;
        lampe.Left = 100;
        lampe.Top = 50;
        lampe.Width = 40;
        lampe.Height = 20;
    }

    RecordingCanvas canvas;
    TLeuchte lampe;
};

TEST_F(LeuchteZeichnen, RechteckMitBeschriftungPasstDieSchriftEinUndRahmtEin) {
    lampe.setText("Sifa");
    // Extent 40x20 at height -20 fills the 40x20 lamp exactly: f = 1, height rnd(-20 + 2).
    const std::vector<std::string> erwartet = {
        "element (100,50,140,70)", "font Arial -20 0", "rectangle (0,0,40,20) pen 16777215/1 brush 8421504",
        "font Arial -18 0",        "text 2,1 Sifa",    "frame (0,0,40,20) brush 16777215"};
    EXPECT_EQ(canvas.aufrufe, erwartet);
}

TEST_F(LeuchteZeichnen, KreisMitBeschriftungImEingeschaltetenZustand) {
    lampe.Rund = true;
    lampe.Width = 30;
    lampe.Height = 40;
    lampe.FSchriftName = "Cab";
    ASSERT_TRUE(lampe.SchaltstellungSetzen(1, false));
    canvas.aufrufe.clear();
    lampe.setText("60");
    // d = 30, extent 20x20, diag 28.28: rnd(-19 x 0.95 x 30 / 28.28 + 0.5) = -19; text (rnd 5.5, rnd 5.5).
    const std::vector<std::string> erwartet = {"element (100,50,130,90)", "font Cab -20 8421504",
                                               "ellipse (0,0,30,30) pen 16777215/1 brush 16777215",
                                               "font Cab -19 8421504", "text 6,6 60"};
    EXPECT_EQ(canvas.aufrufe, erwartet);
}

// An empty text draws only the rectangle, and no frame.
TEST_F(LeuchteZeichnen, OhneTextKeinZweiterRahmenUndOhneFlaecheNichts) {
    lampe.setText("");
    EXPECT_TRUE(canvas.mit("frame").empty());
    EXPECT_EQ(canvas.mit("rectangle").size(), 1u);
    canvas.aufrufe.clear();
    // At zero height, neither text nor state changes draw anything, though the state change itself
    // still returns true.
    lampe.Height = 0;
    lampe.setText("A");
    lampe.Paint();
    EXPECT_TRUE(lampe.SchaltstellungSetzen(1, true));
    EXPECT_TRUE(canvas.aufrufe.empty());
}

TEST_F(LeuchteZeichnen, SchaltstellungNurInnerhalbDesBereichsUndMitFrischemHintergrund) {
    // 0 is the state the lamp already has, and 2 lies beyond FMaxIndex 1; both are refused without
    // drawing.
    EXPECT_FALSE(lampe.SchaltstellungSetzen(0, true));
    EXPECT_FALSE(lampe.SchaltstellungSetzen(2, true));
    // 261 would be state 5 as a byte; the whole number is checked.
    lampe.FMaxIndex = 5;
    EXPECT_FALSE(lampe.SchaltstellungSetzen(261, true));
    EXPECT_FALSE(lampe.SchaltstellungSetzen(-1, true));
    EXPECT_TRUE(canvas.aufrufe.empty());
    // 100 × 1.28 = 128, 50 × 1.28 = 64, 140 × 1.28 = 179.2 → 179 and 70 × 1.28 = 89.6 → 90.
    EXPECT_TRUE(lampe.SchaltstellungSetzen(1, false));
    // The picture 1024 wide shown 800 wide: the lamp's piece in picture pixels.
    const std::vector<std::string> erwartet = {"element (100,50,140,70)",
                                               "hintergrund (128,64,179,90) -> (0,0,40,20)"};
    EXPECT_EQ(canvas.aufrufe, erwartet);
    EXPECT_EQ(lampe.Schaltstellung(), 1);
}

TEST_F(LeuchteZeichnen, AnordnenNachAnteilenDerBreite) {
    lampe.VerhLeft = 0.125f;
    lampe.VerhTop = 0.5f;
    lampe.VerhWidth = 0.0625f;
    lampe.VerhHeight = 0.03125f;
    lampe.Anordnen(1000);
    // 62.5 and 31.25: halves to the even neighbour.
    EXPECT_EQ(lampe.Bereich(), (CanvasRect{125, 500, 187, 531}));
}

// Files LM_Tuer00 to LM_Tuer05 exist under Loks/Pult, plus a bare 00.bmp in the folder root.
TEST(LeuchteBitmaps, BitmapModusNurWennJederZustandSeineBitmapHat) {
    TemporaererProgrammordner ordner;
    for (int i = 0; i <= 5; ++i)
        ordner.write("Loks/Pult/LM_Tuer0" + std::to_string(i) + ".bmp", "BM");
    ordner.write("00.bmp", "BM");
    struct Fall {
        std::string stamm;
        int maxIndex;
        bool bitmapModus;
    };
    // A stem in other case still finds its files; 7 states lack 06 and 07; a missing stem finds
    // nothing; a stem leading out of the folder is refused even though the files exist.
    const Fall faelle[] = {{"loks\\pult\\LM_Tuer", 5, true},
                           {"Loks\\Pult\\LM_Tuer", 7, false},
                           {"Loks\\Pult\\LM_Fehlt", 0, false},
                           // No stem is a text lamp: it never looks for "00.bmp".
                           {"", -1, false},
                           {"..\\Loks\\Pult\\LM_Tuer", 5, false}};
    for (const Fall& f : faelle) {
        TLeuchte lampe;
        lampe.FDateiStamm = f.stamm;
        lampe.FMaxIndex = f.maxIndex;
        // Each case checks the files of every state from 0 to FMaxIndex against the program
        // folder.
        lampe.BitmapsPruefen(ordner.programm);
        EXPECT_EQ(lampe.BitmapModus(), f.bitmapModus) << f.stamm;
    }
}

// A bitmap lamp draws its state from the state's file; if that file disappears later, drawing
// turns bitmap mode off.
TEST(LeuchteBitmaps, ZustandWirdAusSeinerBitmapGezeichnetUndEineVerschwundeneFaelltAufText) {
    TemporaererProgrammordner ordner;
    ordner.write("LM_Sifa00.bmp", "BM");
    const auto an = ordner.write("LM_Sifa01.bmp", "BM");
    RecordingCanvas canvas;
    TLeuchte lampe;
    lampe.Einrichten(&canvas);
    lampe.FDateiStamm = "LM_Sifa";
    lampe.FMaxIndex = 1;
    lampe.Width = 16;
    lampe.Height = 16;
    lampe.BitmapsPruefen(ordner.programm);
    ASSERT_TRUE(lampe.BitmapModus());
    // State 1 is drawn from LM_Sifa01.bmp, scaled to the 16 by 16 lamp.
    EXPECT_TRUE(lampe.SchaltstellungSetzen(1, true));
    EXPECT_TRUE(canvas.enthaelt("bitmap LM_Sifa01.bmp (0,0,16,16)"));
    std::filesystem::remove(an);
    // The file for state 1 is gone now, so this draw finds it missing and the lamp falls back to
    // text.
    lampe.BitmapZeichnen(true);
    EXPECT_FALSE(lampe.BitmapModus());
}

} // namespace
