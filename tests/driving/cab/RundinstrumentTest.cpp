/*
 * Tests the round instrument: reading and writing its text record, interpolating along its scale
 * table, and drawing it onto a RecordingCanvas that logs each drawing call as one string. Laden
 * reads a record from a TextFileReader, and its flag says whether the extension after the old
 * record form is present. Speichern writes the same layout back. For drawing, Einrichten attaches
 * the canvas, and the fields set on the instrument decide what Zeichnen and Paint emit. The tests
 * compare those emitted strings, so the pixel coordinates in them are traced results of the
 * geometry.
 */
#include "driving/cab/Rundinstrument.h"

#include "FuehrerstandTestdaten.h"
#include "platform/DataError.h"
#include "support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace tavo;
using namespace tavo::testing;

namespace {

// A record with forced values and a three-row scale, as the writer puts it.
const std::string kSatz = zeilen({"Loks\\Demo\\Tacho.bmp",
                                  "",
                                  "30",
                                  "330",
                                  "0",
                                  "-50",
                                  "65535",
                                  "150",
                                  "255",
                                  "",
                                  "16711680",
                                  "",
                                  "16777215",
                                  "V",
                                  "",
                                  "",
                                  "km/h",
                                  "10",
                                  "0,75",
                                  "1",
                                  "0,03125",
                                  "1",
                                  "0",
                                  "0",
                                  "0,03125",
                                  "0,015625",
                                  "0,0078125",
                                  "0,25",
                                  "0,5",
                                  "0,5",
                                  "20",
                                  "0,5",
                                  "0,25",
                                  "0,125",
                                  "0,125",
                                  "0",
                                  "0",
                                  "1",
                                  "Melder_2",
                                  "#",
                                  "30,00",
                                  "0,750000",
                                  "-50,0000",
                                  "180,00",
                                  "0,750000",
                                  "0,0000",
                                  "330,00",
                                  "0,500000",
                                  "150,0000",
                                  "#",
                                  "#"});

// Round trip: with the extension flag the whole input is consumed and written back byte for byte.
// Every field Laden reads must therefore come back from Speichern in the same place and number
// format, such as the two decimals of "30,00" or the six of "0,750000".
TEST(InstrumentSatz, WirdGelesenUndUnveraendertZurueckgeschrieben) {
    TextFileReader datei = leser(kSatz);
    TRundinstrument r;
    r.Laden(datei, true);
    EXPECT_TRUE(datei.atEnd());
    EXPECT_TRUE(r.FZeichnenGesperrt);
    EXPECT_TRUE(r.FWerteErzwingen);
    // Each scale row is three lines after the first "#": angle, length share, value. The second
    // row gets its 180 from "180,00", and the third row gets its 0.5 from "0,500000".
    ASSERT_EQ(r.FSkala.size(), 3u);
    EXPECT_EQ(r.FSkala[1].Winkel, 180);
    EXPECT_FLOAT_EQ(r.FSkala[2].Laenge, 0.5f);
    EXPECT_EQ(r.Einheit, "km/h");
    EXPECT_EQ(r.FZeigerFunktion1, 1);
    EXPECT_EQ(r.AnzahlZeiger, 1);
    // The single line between the extension's flag line and the first "#" becomes the one entry of
    // this list.
    EXPECT_EQ(r.FUeberdeckendeElemente, std::vector<std::string>{"Melder_2"});
    TextFileWriter schreiber("unbenutzt.fst");
    r.Speichern(schreiber, true);
    // Only the written bytes are compared; nothing is read back from the named file.
    EXPECT_EQ(schreiber.bytes(), kSatz);
}

TEST(InstrumentSatz, OhneErweiterungZweiZeilenGleicherLaengeUndLeereZeilenAlsNull) {
    // Cutting just before "Melder_2" leaves the record without its extension, which is then read
    // with the flag false.
    std::string satz = kSatz.substr(0, kSatz.find("Melder_2"));
    // Lines 11, 22 and 30 left empty read as 0.
    for (const auto& [alt, neu] : {std::pair<std::string, std::string>{"\r\n16711680\r\n", "\r\n\r\n"},
                                   {"\r\n0,03125\r\n1\r\n0\r\n", "\r\n0,03125\r\n\r\n0\r\n"}}) {
        // replace hits only the first occurrence. The first pattern empties the one "16711680"
        // line, and the second empties the "1" after the first "0,03125".
        satz.replace(satz.find(alt), alt.size(), neu);
    }
    TextFileReader datei = leser(satz);
    TRundinstrument r;
    r.Laden(datei, false);
    EXPECT_TRUE(datei.atEnd());
    // Without the extension, Laden still builds a two-row scale, and both rows get the same
    // length.
    ASSERT_EQ(r.FSkala.size(), 2u);
    EXPECT_EQ(r.FSkala[0].Laenge, r.FSkala[1].Laenge);
    EXPECT_EQ(r.FarbeZeiger3, 0);
    // The emptied line that read as 1 in the full record now reads as 0.
    EXPECT_EQ(r.FZeigerFunktion1, 0);
}

TEST(InstrumentSatz, NichtErzwungeneWerteUndAbgeschnitteneSaetze) {
    TextFileReader datei = leser(instrumentSatz(1));
    TRundinstrument r;
    r.Laden(datei, true);
    EXPECT_FALSE(r.FWerteErzwingen);
    // Three cut points: 40 bytes into the header, five characters into "Melder_2", and 20 bytes
    // before the end of the scale part. Each must raise DataError instead of leaving a partly
    // filled instrument.
    for (const std::size_t laenge : {std::size_t(40), kSatz.find("Melder_2") + 5, kSatz.size() - 20}) {
        TextFileReader kurz = leser(kSatz.substr(0, laenge));
        TRundinstrument s;
        EXPECT_THROW(s.Laden(kurz, true), DataError) << laenge;
    }
}

TEST(SkalaInterpolieren, ZwischenDenZeilenUndAnDenEnden) {
    TRundinstrument r;
    r.FSkala = {{30, 0.7f, 0}, {180, 0.5f, 50}, {330, 0.9f, 100}};
    struct Fall {
        double wert;
        float winkel, laenge;
    };
    // Value 25 lies halfway between rows 0 and 50, giving angle 30 + 0.5·150 = 105 and length (0.7
    // + 0.5)/2 = 0.6. Value 75 gives 180 + 75 = 255 and 0.7. Values below the first row or above
    // the last clamp to that row, and NaN yields the first row.
    const Fall faelle[] = {{-10, 30, 0.7f},  {0, 30, 0.7f},
                           {25, 105, 0.6f},  {50, 180, 0.5f},
                           {75, 255, 0.7f},  {100, 330, 0.9f},
                           {1e9, 330, 0.9f}, {std::numeric_limits<double>::quiet_NaN(), 30, 0.7f}};
    for (const Fall& f : faelle) {
        const TSkalenPunkt p = r.SkalaInterpolieren(f.wert);
        EXPECT_FLOAT_EQ(p.Winkel, f.winkel) << f.wert;
        EXPECT_FLOAT_EQ(p.Laenge, f.laenge) << f.wert;
    }
}

class InstrumentZeichnen : public ::testing::Test {
protected:
    // A 100 by 100 instrument with one needle, whose scale runs from 30 to 330 degrees over the
    // values 0 to 100 at length share 0.7.
    InstrumentZeichnen() {
        r.Einrichten(&canvas);
        r.Width = 100;
        r.Height = 100;
        r.AnzahlZeiger = 1;
        r.FSkala = {{30, 0.7f, 0}, {330, 0.7f, 100}};
    }

    RecordingCanvas canvas;
    TRundinstrument r;
};

// Each needle is an element call with the bounds, a thin line of width 1 and a thick line of width
// 2. The thick line is 28 points long, 0.8 of the thin 35. Value 0 sits 30 degrees from straight
// down toward the left, ending at 33,80 from the centre 50,50 (35·sin 30 ≈ 17, 35·cos 30 ≈ 30).
// Value 100 is its mirror image, and -20 clamps to the position of 0.
TEST_F(InstrumentZeichnen, ZeigerNachDerSkala) {
    struct Fall {
        float wert;
        std::string duenn, dick;
    };
    // Scale 30 to 330 degrees, radius share 0.7 of r = 50: 50 points straight up.
    const Fall faelle[] = {
        {50, "line 50,50-50,15 pen 65535/1", "line 50,50-50,22 pen 65535/2"},
        {0, "line 50,50-33,80 pen 65535/1", "line 50,50-36,74 pen 65535/2"},
        {-20, "line 50,50-33,80 pen 65535/1", "line 50,50-36,74 pen 65535/2"},
        {100, "line 50,50-68,80 pen 65535/1", "line 50,50-64,74 pen 65535/2"},
    };
    // With FNurZeiger set, the dial is skipped, so only the element call and the two needle lines
    // appear.
    r.FNurZeiger = true;
    for (const Fall& f : faelle) {
        canvas.aufrufe.clear();
        r.Position1 = f.wert;
        r.Zeichnen();
        const std::vector<std::string> erwartet = {"element (0,0,100,100)", f.duenn, f.dick};
        EXPECT_EQ(canvas.aufrufe, erwartet) << f.wert;
    }
}

// Value 25 gives 105 degrees. With a negative width share and a tip length, the expected lines
// start near the left edge instead of at the centre 50,50.
TEST_F(InstrumentZeichnen, NegativeBreiteLaesstDenZeigerAmRandBeginnen) {
    r.FNurZeiger = true;
    r.ZeigerBreiteVerh1 = -0.05f;
    r.LaengeZeigerSpitze1 = 0.1f;
    r.Position1 = 25;
    r.Zeichnen();
    EXPECT_TRUE(canvas.enthaelt("line 2,37-16,41 pen 65535/1"));
    EXPECT_TRUE(canvas.enthaelt("line 11,40-4,38 pen 65535/5"));
}

// The arc runs at radius 35 (15 to 85). Ticks come every 50 and labels every 100, so only 0 and
// 100 get text, while the tick at 50 stays short (50,15 to 50,13). The texts follow in order:
// scale labels, then Beschriftung1, then Einheit.
TEST_F(InstrumentZeichnen, ZifferblattMitBogenStrichenBeschriftungUndEinheit) {
    r.Teilung = 50;
    r.TeilungSchrift = 100;
    r.Beschriftung1 = "V";
    r.Einheit = "km/h";
    r.Zeichnen();
    EXPECT_TRUE(canvas.enthaelt("ellipse (0,0,100,100) pen 16777215/1 brush 0"));
    EXPECT_TRUE(canvas.enthaelt("font Arial 8 16777215"));
    EXPECT_TRUE(canvas.enthaelt("arc (15,15,85,85) 75,93 25,93 pen 16777215/1"));
    // Labelled ticks are 1.7 times as long.
    EXPECT_TRUE(canvas.enthaelt("line 33,80-31,83 pen 16777215/1"));
    EXPECT_TRUE(canvas.enthaelt("line 50,15-50,13 pen 16777215/1"));
    EXPECT_TRUE(canvas.enthaelt("line 68,80-69,83 pen 16777215/1"));
    EXPECT_EQ(canvas.mit("text"), (std::vector<std::string>{"text 27,83 0", "text 65,83 100", "text 48,65 V",
                                                            "text 42,75 km/h"}));
}

TEST_F(InstrumentZeichnen, BeschriftungMitTausenderpunktUndNachkommastellen) {
    r.FSkala = {{30, 0.7f, 0}, {330, 0.7f, 2000}};
    r.Teilung = 500;
    r.TeilungSchrift = 1000;
    r.Nachkomma = 1;
    // The labels 0, 1000 and 2000 are shown with "." as thousands separator and "," before one
    // decimal. The two empty texts are Beschriftung1 and Einheit, which are still drawn when
    // empty.
    r.Zeichnen();
    std::vector<std::string> texte;
    for (const std::string& t : canvas.mit("text"))
        texte.push_back(t.substr(t.rfind(' ') + 1));
    EXPECT_EQ(texte, (std::vector<std::string>{"0,0", "1.000,0", "2.000,0", "", ""}));
}

// Teilung 0 drops all ticks, leaving the two needle lines. A scale of one row draws nothing at all
// for each of the types 0 to 3, not even the element call.
TEST_F(InstrumentZeichnen, OhneTeilungKeineStricheUndOhneZweiZeilenGarNichts) {
    r.Teilung = 0;
    r.Zeichnen();
    EXPECT_EQ(canvas.mit("line").size(), 2u); // the needle only
    canvas.aufrufe.clear();
    r.FSkala.resize(1);
    for (const int typ : {0, 1, 2, 3}) {
        r.Typ = typ;
        r.Zeichnen();
    }
    EXPECT_TRUE(canvas.aufrufe.empty());
}

TEST_F(InstrumentZeichnen, OhneZeigerzahlImmerDerErsteZeiger) {
    r.AnzahlZeiger = 0;
    r.FNurZeiger = true;
    r.Position1 = 50;
    // Even with AnzahlZeiger 0, the first needle is drawn as its two lines.
    r.Zeichnen();
    EXPECT_EQ(canvas.mit("line").size(), 2u);
}

class BalkenZeichnen : public InstrumentZeichnen {
protected:
    // A bar instrument, type 1, 100 by 50. The scale rows here carry 0 and 1 in their first field,
    // and the bar spans values 0 to 100.
    BalkenZeichnen() {
        r.Typ = 1;
        r.Width = 100;
        r.Height = 50;
        r.TeilungSchrift = 0.1f; // inner width 80
        r.Strichlaenge = 0.05f;  // inner height 50 - 10: a share of the width
        r.FSkala = {{0, 1, 0}, {1, 1, 100}};
    }
};

TEST_F(BalkenZeichnen, DurchgehenderBalkenFuelltVonNullAus) {
    r.FSkala[0].Wert = -100;
    r.Position1 = 50;
    // The range is -100 to 100, so the bar fills from the zero point. Value 50 gives a single
    // polygon from x 10 to 90 between y 15 and 25.
    r.Zeichnen();
    EXPECT_EQ(canvas.mit("polygon"),
              std::vector<std::string>{"polygon 10,25 90,25 90,15 10,15 pen 16777215/1 brush 16777215"});
}

TEST_F(BalkenZeichnen, SegmenteZaehlenVomUnterenEndeDesBereichs) {
    r.FSkala[0].Wert = -150;
    r.FSkala[1].Wert = 300;
    r.Nachkomma = 6;
    r.Teilung = 0.2f;
    // Range -150 to 300: (160 + 150)/450 ≈ 0.69. At Teilung 0.2 this yields four polygons, the
    // first at the bottom between y 40 and 45.
    r.Position1 = 160; // 69 % of the range
    r.Zeichnen();
    const auto segmente = canvas.mit("polygon");
    ASSERT_EQ(segmente.size(), 4u);
    EXPECT_EQ(segmente[0], "polygon 10,45 90,45 90,40 10,40 pen 16777215/1 brush 16777215");
}

TEST_F(BalkenZeichnen, StrichBleibtJenseitsDesBereichsAmEnde) {
    r.Typ = 2;
    r.Teilung = 0.1f;
    // Type 2 draws a single mark. Value 150 lies above the range end of 100, so the mark stays at
    // the top, between y 5 and 9.
    r.Position1 = 150;
    r.Zeichnen();
    EXPECT_EQ(canvas.mit("polygon"),
              std::vector<std::string>{"polygon 10,9 90,9 90,5 10,5 pen 16777215/1 brush 16777215"});
}

TEST_F(InstrumentZeichnen, FreierPfad) {
    r.Typ = 3;
    r.Width = 100;
    r.Height = 50;
    r.Teilung = 0.1f;
    r.Nachkomma = 90;
    r.Strichlaenge = 0.2f;
    r.FSkala = {{0.1f, 0.8f, 0}, {0.9f, 0.2f, 100}};
    r.Position1 = 50;
    // Value 50 interpolates the two rows to shares (0.1 + 0.9)/2 = 0.5 of the width and (0.8 +
    // 0.2)/2 = 0.5 of the height, giving the point 50,25. The line drawn from it is 10 long, which
    // is 0.2 of the height 50.
    r.Zeichnen();
    EXPECT_EQ(canvas.mit("line"), std::vector<std::string>{"line 50,25-50,35 pen 16777215/5"});
}

TEST_F(InstrumentZeichnen, EigeneBitmapZwingtNurZeigerUndWirdUeberDenHintergrundGelegt) {
    TemporaererProgrammordner ordner;
    ordner.write("Loks/Tacho.bmp", "BM");
    r.FBitmapDatei = "Loks\\Tacho.bmp";
    // The stored path uses backslashes and resolves against the program folder. Finding the file
    // forces needle-only drawing.
    r.BitmapPruefen(ordner.programm);
    EXPECT_TRUE(r.FNurZeiger);
    r.Paint();
    ASSERT_GE(canvas.aufrufe.size(), 3u);
    // Paint first copies a 128 by 128 background region onto the bounds, then lays the bitmap over
    // it, and draws no ellipse of the dial.
    EXPECT_EQ(canvas.aufrufe[1], "hintergrund (0,0,128,128) -> (0,0,100,100)");
    EXPECT_EQ(canvas.aufrufe[2], "bitmap Tacho.bmp (0,0,100,100)");
    EXPECT_TRUE(canvas.mit("ellipse").empty());
}

} // namespace
