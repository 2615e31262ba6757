/*
 * Checks FuehrerstandLaden, which reads a cab file below a program folder into a TFuehrerstand of
 * lamps, round instruments and their drawing order, across three layouts: marked records after a
 * "2.3" line, the fixed layout of "2.2" and "1.2" with 8 instruments and 51 lamps, and the oldest
 * one without a version line. Missing or outside files give an empty stand and a recorded message;
 * broken ones throw DataError with file and line. FuehrerstandText and FuehrerstandSpeichern write
 * a stand back, with unchanged records byte for byte. The tests share the fixture's folder,
 * recorded dialogs and passenger train.
 */
#include "driving/cab/FstFunktionen.h"

#include "FuehrerstandTestdaten.h"
#include "platform/DataError.h"
#include "support/RecordingDialogs.h"
#include "support/ZugBauer.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>

using namespace tavo;
using namespace tavo::testing;

namespace {

// Lists the function number of each lamp in file order, so that whole sequences can be compared at
// once.
std::vector<std::int32_t> funktionen(const TFuehrerstand& stand) {
    std::vector<std::int32_t> f;
    for (const auto& m : stand.Melder)
        f.push_back(m->FFunktion);
    return f;
}

// Each test gets a fresh program folder, a recorder that catches messages instead of showing them,
// and a passenger train; tests pass zug->Lok when scales should follow the locomotive, and nullptr
// otherwise.
class CabDatei : public ::testing::Test {
protected:
    TemporaererProgrammordner ordner;
    RecordingDialogs dialoge;
    std::unique_ptr<TZug> zug = ZugBauer::reisezug().bauen();
};

TEST_F(CabDatei, MarkierteSaetzeBisZumEndeUndAllesAndereUebersprungen) {
    ordner.write("Pulte/Pult.bmp", "BM");
    ordner.write("Pulte/LM_Sifa00.bmp", "BM");
    ordner.write("Pulte/LM_Sifa01.bmp", "BM");
    // Read in order: the header, a lamp for 17, three lines no reader takes (X, empty, Kommentar),
    // a lamp for 36 with Instrument_1 over it, an instrument 1, an instrument 5 with its own range
    // from -10 to 10, and a bitmap lamp for 61.
    ordner.write("Pulte/Test.fst", zeilen({"2.3", "255", "Pulte\\Pult.bmp", "M"}) +
                                       melderSatz(17, "Fenster") + zeilen({"X", "", "Kommentar"}) + "M\r\n" +
                                       melderSatz(36, "Sifa", "", "0|0|0,1|0,1", {"Instrument_1"}) + "R\r\n" +
                                       instrumentSatz(1) + "R\r\n" + instrumentSatz(5, "-10", "10", 1) +
                                       "M\r\n" + melderSatz(61, "", "Pulte\\LM_Sifa01"));
    // The name differs from the written file in case and uses backslashes, yet the file is found.
    const TFuehrerstand stand = FuehrerstandLaden(ordner.programm, "pulte\\test.FST", zug->Lok.get());
    EXPECT_EQ(stand.Farbe, 255);
    EXPECT_EQ(std::filesystem::path(stand.HintergrundDatei).filename(), "Pult.bmp");
    EXPECT_EQ(funktionen(stand), (std::vector<std::int32_t>{17, 36, 61}));
    ASSERT_EQ(stand.Instrumente.size(), 2u);
    // Reihenfolge holds all five elements in file order, so index 2 is the first instrument and
    // index 4 the third lamp.
    ASSERT_EQ(stand.Reihenfolge.size(), 5u);
    EXPECT_EQ(stand.Reihenfolge[2], stand.Instrumente[0].get());
    EXPECT_EQ(stand.Reihenfolge[4], stand.Melder[2].get());
    // A text lamp takes its function's highest state; the bitmap lamp draws from its bitmaps.
    EXPECT_EQ(stand.Melder[1]->FMaxIndex, 1);
    EXPECT_FALSE(stand.Melder[1]->BitmapModus());
    EXPECT_TRUE(stand.Melder[2]->BitmapModus());
    EXPECT_EQ(stand.Melder[1]->FUeberdeckendeElemente, std::vector<std::string>{"Instrument_1"});
    // The speedometer takes the locomotive's range; the forced scale keeps its own.
    EXPECT_EQ(stand.Instrumente[0]->FSkala[1].Wert, float(zug->Lok->Vmax + 10));
    EXPECT_EQ(stand.Instrumente[1]->FSkala[0].Wert, -10);
    EXPECT_EQ(stand.Instrumente[1]->FSkala[1].Wert, 10);
    // The skipped lines raise no message.
    EXPECT_TRUE(dialoge.messages().empty());
}

TEST_F(CabDatei, OhneSaetzeNurFarbeUndBild) {
    // The colour line's value is expected to come out as kFarbeButtonFace, and Fehlt.bmp is never
    // written, so the background stays empty.
    ordner.write("Leer.fst", zeilen({"2.3", "-2147483633", "Fehlt.bmp"}));
    const TFuehrerstand stand = FuehrerstandLaden(ordner.programm, "Leer.fst", nullptr);
    EXPECT_EQ(stand.Farbe, kFarbeButtonFace);
    EXPECT_TRUE(stand.HintergrundDatei.empty());
    EXPECT_TRUE(stand.Reihenfolge.empty());
}

// A file of the fixed layout before "2.3", written with the records' own writers.
std::string festesLayout(const std::string& version, bool erweitert) {
    TextFileWriter f("unbenutzt.fst");
    f.writeLine(version);
    f.writeInt(0);
    f.writeLine("Pult.bmp");
    for (int i = 0; i < 8; ++i) {
        TRundinstrument r;
        r.AnzahlZeiger = 1;
        // The old numbering: the speedometer's needle is function 0, the traction gauge's 4.
        r.FZeigerFunktion1 = i == 1 ? 4 : 0;
        if (i == 0)
            r.FUeberdeckendeElemente = {"Fahrstufenschalter"};
        // erweitert decides whether the records carry their extended fields such as the overlay
        // lists; the 1.2 test expects none of them to survive.
        r.Speichern(f, erweitert);
    }
    for (int i = 0; i < 51; ++i) {
        TLeuchte m;
        m.FFunktion = 77; // the place decides
        if (i == 1)
            m.FUeberdeckendeElemente = {"Tacho", "Schalter_AFBein", "Unbekannt"};
        m.Speichern(f, erweitert);
    }
    return f.bytes();
}

TEST_F(CabDatei, FestesLayoutVersion22MitAltenNamenUndVerschobenenZeigerfunktionen) {
    ordner.write("Alt.fst", festesLayout("2.2", true));
    // A braking force this large gives the traction gauge a range below zero as well as above it.
    zug->Lok->EBremskraftMax = 150000;
    const TFuehrerstand stand = FuehrerstandLaden(ordner.programm, "Alt.fst", zug->Lok.get());
    ASSERT_EQ(stand.Instrumente.size(), 8u);
    ASSERT_EQ(stand.Melder.size(), 51u);
    // Every lamp was written with function 77, so 17, 52 and 56 at places 0, 3 and 50 come from
    // the position alone.
    EXPECT_EQ(funktionen(stand).front(), 17);
    EXPECT_EQ(funktionen(stand)[3], 52);
    EXPECT_EQ(funktionen(stand).back(), 56);
    EXPECT_EQ(stand.Instrumente[0]->FZeigerFunktion1, 1);
    // Old names of overlaid elements are turned into element names such as Melder_2, and the three
    // names of lamp 1 keep their order.
    EXPECT_EQ(stand.Instrumente[0]->FUeberdeckendeElemente, std::vector<std::string>{"Melder_2"});
    EXPECT_EQ(stand.Melder[1]->FUeberdeckendeElemente,
              (std::vector<std::string>{"Instrument_1", "Melder_51", "Instrument_0"}));
    // The traction gauge's range crosses zero: its zero stands at the top.
    const TSkalaArray& skala = stand.Instrumente[1]->FSkala;
    // A range that crosses zero gives three rows: negative first, zero at 180 degrees, positive
    // last.
    ASSERT_EQ(skala.size(), 3u);
    EXPECT_EQ(skala[1].Winkel, 180);
    EXPECT_EQ(skala[1].Wert, 0);
    EXPECT_LT(skala[0].Wert, 0);
    EXPECT_GT(skala[2].Wert, 0);
}

TEST_F(CabDatei, FestesLayoutVersion12OhneErweiterung) {
    ordner.write("Alt.fst", festesLayout("1.2", false));
    const TFuehrerstand stand = FuehrerstandLaden(ordner.programm, "Alt.fst", nullptr);
    EXPECT_EQ(stand.Instrumente.size(), 8u);
    EXPECT_EQ(stand.Melder.size(), 51u);
    // Without the extension, the overlay list set for lamp 1 is not stored, so it reads back
    // empty.
    EXPECT_TRUE(stand.Melder[1]->FUeberdeckendeElemente.empty());
}

TEST_F(CabDatei, AeltestesLayoutOhneVersionszeile) {
    TextFileWriter f("unbenutzt.fst");
    // There is no version line: the file opens straight with the colour line, followed by groups
    // of lines, each closed by "#".
    for (const char* z : {"0", "frei", "#", "0,125", "0,0625", "0,75", "0,375"})
        f.writeLine(z);
    for (int i = 0; i < 2; ++i)
        for (const char* z : {"0,1", "0,7", "0,05", "0,05", "Bild", "x", "#"})
            f.writeLine(z);
    for (const char* z : {"1", "2", "3", "4", "0,3", "0,7", "0,05", "0,05", "0,3", "0,8", "0,1", "0,1", "#"})
        f.writeLine(z);
    for (int i = 0; i < 7; ++i)
        TRundinstrument().Speichern(f, false);
    for (int i = 0; i < 38; ++i)
        TLeuchte().Speichern(f, false);
    // This line comes after the last record, and loading still succeeds.
    f.writeLine("nicht mehr gelesen");
    ordner.write("Uralt.fst", f.bytes());

    const TFuehrerstand stand = FuehrerstandLaden(ordner.programm, "Uralt.fst", zug->Lok.get());
    // Each lamp's function comes from its position, 32 in all.
    EXPECT_EQ(funktionen(stand),
              (std::vector<std::int32_t>{17, 53, 51, 15, 20, 21, 23, 24, 25, 39, 40, 36, 66, 48, 49, 50,
                                         52, 16, 62, 22, 32, 34, 27, 26, 28, 29, 30, 31, 33, 35, 47, 38}));
    EXPECT_EQ(stand.Melder[0]->FMaxIndex, 0);
    EXPECT_EQ(stand.Melder[0]->Text(), "Fenster");
    EXPECT_FLOAT_EQ(stand.Melder[0]->VerhLeft, 0.125f);
    EXPECT_FLOAT_EQ(stand.Melder[0]->VerhHeight, 0.375f);
    EXPECT_EQ(stand.Melder[1]->FMaxIndex, 10);
    EXPECT_EQ(stand.Melder[2]->FMaxIndex, 44);
    EXPECT_EQ(stand.Melder[3]->FMaxIndex, 70);
    ASSERT_EQ(stand.Instrumente.size(), 8u);
    const std::vector<std::array<std::int32_t, 3>> zeiger = {{15, 0, 0},   {1, 0, 0}, {2, 0, 0}, {3, 4, 0},
                                                             {10, 11, 12}, {5, 0, 0}, {8, 0, 0}, {7, 0, 0}};
    for (std::size_t i = 0; i < zeiger.size(); ++i) {
        const TRundinstrument& r = *stand.Instrumente[i];
        EXPECT_EQ((std::array<std::int32_t, 3>{r.FZeigerFunktion1, r.FZeigerFunktion2, r.FZeigerFunktion3}),
                  zeiger[i])
            << i;
    }
    // The standard scales of this layout are those without a train.
    EXPECT_EQ(stand.Instrumente[1]->FSkala[1].Wert, 150);
    EXPECT_TRUE(stand.HintergrundDatei.empty());
}

TEST_F(CabDatei, FehlendeOderAusserhalbLiegendeDateiWirdGemeldetUndGibtEinenLeerenStand) {
    ordner.write("../Draussen.fst", zeilen({"2.3", "0", ""}));
    // Three names are tried: a missing file, one that exists but lies above the program folder,
    // and an empty name; each gives an empty stand and a message of its own.
    for (const std::string name : {"Fehlt.fst", "..\\Draussen.fst", ""}) {
        const TFuehrerstand stand = FuehrerstandLaden(ordner.programm, name, nullptr);
        EXPECT_TRUE(stand.Reihenfolge.empty());
    }
    // Only the first message has its wording, title and icon checked.
    ASSERT_EQ(dialoge.messages().size(), 3u);
    EXPECT_EQ(dialoge.messages()[0].text, "Fehler: Führerstand-Datei Fehlt.fst nicht gefunden!");
    EXPECT_EQ(dialoge.messages()[0].title, "Tavo");
    EXPECT_EQ(dialoge.messages()[0].icon, MessageIcon::Error);
}

TEST_F(CabDatei, FehlerhafteDateienEndenMitDateiUndZeile) {
    struct Fall {
        std::string inhalt;
        int zeile;
    };
    const std::string satz = melderSatz(36, "Sifa");
    const Fall faelle[] = {
        {zeilen({"2.3", "rot"}), 2},
        {zeilen({"2.3", "0", "", "M"}) + satz.substr(0, 40), 12},
        {zeilen({"2.3", "0", "", "R"}) + instrumentSatz(1).substr(0, 60), 19},
        {zeilen({"2.2", "0", ""}) + instrumentSatz(1), 45},
        // A file that declares version 1.1 is read as the oldest layout, whose first line is the colour.
        {zeilen({"1.1", "0"}), 1},
    };
    for (const Fall& f : faelle) {
        ordner.write("Kaputt.fst", f.inhalt);
        try {
            FuehrerstandLaden(ordner.programm, "Kaputt.fst", nullptr);
            // Reaching this line means that a broken file loaded without error.
            ADD_FAILURE() << f.inhalt;
        } catch (const DataError& fehler) {
            // The error names the file and the line where reading stopped.
            EXPECT_EQ(std::filesystem::path(fehler.fileName()).filename(), "Kaputt.fst");
            EXPECT_EQ(fehler.lineNumber(), f.zeile) << f.inhalt;
        }
    }
}

// A cab as written by hand: numbers in formats of its own, lines no reader takes, a scale of three rows
// left to the train, and no line end after the last line.
std::string handgeschrieben() {
    std::string text = zeilen({"2.3", "255", "Pult.bmp", "; Pult von Hand"}) + "M\r\n" +
                       melderSatz(36, "Sifa", "", "0,50|0,1250|0,0625|0,125") + "R\r\n" +
                       instrumentMitSkala(1, {"30", "0,7", "0", "180,0", "0,80", "0", "330", "0,7", "0"}) +
                       zeilen({"X", ""}) + "R\r\n" +
                       instrumentMitSkala(2, {"45", "0,7", "0", "315", "0,7", "10,0"}, "0", "10") + "M\r\n" +
                       melderSatz(61, "Frei");
    // Removes the two characters \r\n that end the last lamp record's final line.
    text.erase(text.size() - 2);
    return text;
}

TEST_F(CabDatei, EinUnveraenderterFuehrerstandWirdByteGleichZurueckgeschrieben) {
    std::string nurLF = handgeschrieben();
    // Removes each \r and leaves a bare \n; the search resumes at that \n, which no longer matches
    // \r\n, so the loop moves on.
    for (std::size_t i = 0; (i = nurLF.find("\r\n", i)) != std::string::npos;)
        nurLF.erase(i, 1);
    // Each case must come through load, save and reload unchanged: both the rewritten file and the
    // text of the first stand equal the input byte for byte, including the end-of-file character
    // and the bytes after it.
    const struct {
        const char* name;
        std::string inhalt;
    } faelle[] = {
        {"von Hand", handgeschrieben()},
        {"nur LF", nurLF},
        {"mit Dateiende-Zeichen", handgeschrieben() + "\r\n\x1A" + "Rest"},
        {"2.2", festesLayout("2.2", true)},
        {"1.2", festesLayout("1.2", false)},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        ordner.write("Pult.fst", fall.inhalt);
        const TFuehrerstand stand = FuehrerstandLaden(ordner.programm, "Pult.fst", nullptr);
        // The stand must hold elements, so that an empty result from a failed load cannot pass the
        // comparison.
        ASSERT_FALSE(stand.Reihenfolge.empty());
        FuehrerstandSpeichern(ordner.programm, stand, "Pult.fst");
        EXPECT_EQ(FuehrerstandText(FuehrerstandLaden(ordner.programm, "Pult.fst", nullptr)), fall.inhalt);
        EXPECT_EQ(FuehrerstandText(stand), fall.inhalt);
    }
}

TEST_F(CabDatei, EinGeaenderterSatzWirdNeuGeschriebenUndDerRestBleibtWieGelesen) {
    const std::string vorher = handgeschrieben();
    ordner.write("Pult.fst", vorher);
    TFuehrerstand stand = FuehrerstandLaden(ordner.programm, "Pult.fst", zug->Lok.get());
    ASSERT_EQ(stand.Instrumente.size(), 2u);
    // tacho refers into the stand, so the edits below change the stand whose text is taken.
    TRundinstrument& tacho = *stand.Instrumente[0];
    // The train's range on the first two rows; the third is kept for the file.
    ASSERT_EQ(tacho.FSkala.size(), 2u);
    EXPECT_EQ(tacho.FSkala[1].Wert, float(zug->Lok->Vmax + 10));
    // FSkalaWeitere holds the file's row at 330 degrees, for which the two-row train scale has no
    // place.
    EXPECT_EQ(tacho.FSkalaWeitere, (TSkalaArray{{330, 0.7f, 0}}));

    // Only these two records change: the instrument's position and the first lamp's shape.
    tacho.VerhLeft = 0.25f;
    stand.Melder[0]->Rund = true;
    const std::string nachher = FuehrerstandText(stand);
    // The untouched records, the lines between them and the missing last line end stay as they were.
    const std::string unberuehrt[] = {
        zeilen({"2.3", "255", "Pult.bmp", "; Pult von Hand"}),
        zeilen({"X", ""}) + "R\r\n" +
            instrumentMitSkala(2, {"45", "0,7", "0", "315", "0,7", "10,0"}, "0", "10") + "M\r\n",
        melderSatz(61, "Frei").substr(0, melderSatz(61, "Frei").size() - 2),
    };
    for (const std::string& teil : unberuehrt)
        EXPECT_NE(nachher.find(teil), std::string::npos) << teil;
    // "0,1250" was written only in the lamp record that changed; since that record is written
    // anew, the number no longer appears in that form.
    EXPECT_EQ(nachher.find("0,1250"), std::string::npos);
    EXPECT_EQ(nachher.substr(nachher.size() - 3), "\r\n#");

    ordner.write("Neu.fst", nachher);
    const TFuehrerstand neu = FuehrerstandLaden(ordner.programm, "Neu.fst", nullptr);
    ASSERT_EQ(neu.Instrumente.size(), 2u);
    // SkalaDerDatei gives the rows as the file holds them, three here, while FSkala follows the
    // train.
    const TSkalaArray zeilenNeu = neu.Instrumente[0]->SkalaDerDatei();
    ASSERT_EQ(zeilenNeu.size(), 3u);
    EXPECT_EQ(zeilenNeu[1].Winkel, 180);
    // The row length written by hand as 0,80 survives the rewrite of its record.
    EXPECT_EQ(zeilenNeu[1].Laenge, 0.8f);
    EXPECT_EQ(zeilenNeu[2].Winkel, 330);
    EXPECT_FALSE(neu.Instrumente[0]->FWerteErzwingen);
    EXPECT_FLOAT_EQ(neu.Instrumente[0]->VerhLeft, 0.25f);
    EXPECT_TRUE(neu.Melder[0]->Rund);
    EXPECT_EQ(neu.Instrumente[1]->FSkala, (TSkalaArray{{45, 0.7f, 0}, {315, 0.7f, 10}}));
}

TEST_F(CabDatei, KaputteVariantenBleibenSicherUndWerdenUnveraendertZurueckgeschrieben) {
    // Every line of the hand-written cab dropped, replaced by a word, or the file cut after it.
    std::vector<std::string> zeilenListe;
    const std::string text = handgeschrieben();
    // Splits the text at each \r\n; the last line has none, so find returns npos, bis becomes the
    // size, and von moves past the end, which ends the loop.
    for (std::size_t von = 0; von < text.size();) {
        const std::size_t bis = std::min(text.find("\r\n", von), text.size());
        zeilenListe.push_back(text.substr(von, bis - von));
        von = bis + 2;
    }
    // Builds the file again from the lines, each ending in \r\n: line i is left out or replaced by
    // ersatz, or, with abschneiden, kept as the last line written.
    const auto zusammen = [&](std::size_t i, std::optional<std::string> ersatz, bool abschneiden) {
        std::string s;
        for (std::size_t k = 0; k < zeilenListe.size() && !(abschneiden && k > i); ++k) {
            if (k != i)
                s += zeilenListe[k] + "\r\n";
            else if (ersatz)
                s += *ersatz + "\r\n";
        }
        return s;
    };
    int gelesen = 0;
    for (std::size_t i = 0; i < zeilenListe.size(); ++i) {
        for (const std::string& variante :
             {zusammen(i, std::nullopt, false), zusammen(i, "x", false), zusammen(i, zeilenListe[i], true)}) {
            ordner.write("Kaputt.fst", variante);
            TFuehrerstand stand;
            try {
                stand = FuehrerstandLaden(ordner.programm, "Kaputt.fst", nullptr);
            } catch (const DataError&) {
                // Files that fail with DataError are skipped, and only those that load are
                // checked.
                continue;
            }
            ++gelesen;
            // A variant that loads is written back as its exact bytes, even though every line in
            // it now ends in \r\n.
            EXPECT_EQ(FuehrerstandText(stand), variante) << "Zeile " << i;
            // Written anew, every element reads back as it was.
            for (TFuehrerstandElement* element : stand.Reihenfolge)
                element->VerhTop += 0.125f;
            ordner.write("Neu.fst", FuehrerstandText(stand));
            const TFuehrerstand neu = FuehrerstandLaden(ordner.programm, "Neu.fst", nullptr);
            ASSERT_EQ(neu.Reihenfolge.size(), stand.Reihenfolge.size()) << "Zeile " << i;
            // A rewritten instrument keeps as many file scale rows as it had before.
            for (std::size_t k = 0; k < neu.Instrumente.size(); ++k)
                EXPECT_EQ(neu.Instrumente[k]->SkalaDerDatei().size(),
                          stand.Instrumente[k]->SkalaDerDatei().size())
                    << "Zeile " << i;
        }
    }
    // Lines no reader takes, and those that read as something else, leave loadable files.
    EXPECT_GT(gelesen, 20);
}

} // namespace

namespace {

// Every demo cab reads without a message and shows the functions of the locomotives that name it.
TEST(DemoFuehrerstaende, ZeigenJedeFunktionIhrerLokomotiven) {
    RecordingDialogs dialoge;
    // The cabs are read from the demo program folder given by TAVO_DEMO_PROGRAMM.
    const Programmordner demo(TAVO_DEMO_PROGRAMM);
    // Functions that each of the three demo cabs must show.
    const std::set<std::int32_t> alle = {1,  2,  3,  4,  5,  10, 11, 12, 16, 17, 20, 21, 22,
                                         23, 24, 25, 36, 39, 40, 41, 43, 48, 49, 50, 51, 52,
                                         54, 58, 59, 60, 61, 64, 65, 66, 72, 73, 77, 78};
    // Functions that only the named cab must show, in addition to those in alle.
    const std::map<std::string, std::set<std::int32_t>> eigene = {
        {"Fuehrerstaende\\Demo\\E99.fst",
         {7, 8, 13, 15, 27, 30, 32, 33, 34, 37, 42, 47, 53, 55, 56, 62, 75, 76, 79, 80, 81, 82}},
        {"Fuehrerstaende\\Demo\\V90.fst", {9, 38, 63, 71}},
        {"Fuehrerstaende\\Demo\\ET25.fst", {7, 18, 37, 42, 47, 53, 55, 56, 62, 67, 74}},
    };
    for (const auto& [datei, funktionen] : eigene) {
        const TFuehrerstand stand = FuehrerstandLaden(demo, datei, nullptr);
        std::set<std::int32_t> gezeigt;
        for (const auto& m : stand.Melder)
            gezeigt.insert(m->FFunktion);
        // All three pointer functions of each instrument go into the set, whatever their value.
        for (const auto& r : stand.Instrumente)
            for (const std::int32_t f : {r->FZeigerFunktion1, r->FZeigerFunktion2, r->FZeigerFunktion3})
                gezeigt.insert(f);
        for (const std::set<std::int32_t>* soll : {&alle, &funktionen})
            for (const std::int32_t f : *soll)
                EXPECT_TRUE(gezeigt.count(f)) << datei << ": Funktion " << f;
        EXPECT_FALSE(stand.HintergrundDatei.empty()) << datei;
        // A lamp that has a file stem must draw from bitmaps and not as text.
        for (const auto& m : stand.Melder)
            EXPECT_TRUE(m->FDateiStamm.empty() || m->BitmapModus()) << datei << " " << m->FDateiStamm;
    }
    // None of the demo cabs raises a message.
    EXPECT_TRUE(dialoge.messages().empty());
}

} // namespace
