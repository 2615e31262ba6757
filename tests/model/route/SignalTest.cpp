/*
 * Checks the current signal record and how signals behave on a route. datensatzLesen feeds a
 * record, minus its first line, to Lesen, and geschrieben writes the signal back, so one set of
 * lines checks both the fields read and the bytes written. zeilenSetzen and spaltenSetzen shape a
 * TKombiSignal's matrix for the row and column lookups and for setting aspects. StreckeBauer
 * builds short routes in which distant functions take their aspect from the main signal ahead, and
 * simple signals count requests and pass them to their masters. The last tests place a signal's
 * model frames in a scene and remove them again.
 */
#include "model/route/Signal.h"

#include "model/route/StreckenNetz.h"
#include "model/scenery/Tavo3DXOperationen.h"
#include "platform/Codepage1252.h"
#include "platform/Conversions.h"
#include "platform/TextFile.h"
#include "support/SignalDatensaetze.h"
#include "support/StreckeBauer.h"

#include <gtest/gtest.h>

#include <numbers>

namespace tavo {
namespace {

using testing::StreckeBauer;

// With models left out no scene is needed, and only the data fields are read.
const Leseart nurDaten{.ModelleWeglassen = true};

// Encodes each line as CP1252 and ends it with CRLF, starting at line ab; ab = 1 drops the first
// line, which the element reader would take.
std::string alsBytes(const std::vector<std::string>& zeilen, std::size_t ab = 0) {
    std::string text;
    for (std::size_t i = ab; i < zeilen.size(); ++i)
        text += encodeCp1252(zeilen[i]) + "\r\n";
    return text;
}

// Reads a record whose first line the element reader would have taken.
void datensatzLesen(TGrundSignal& signal, const std::vector<std::string>& zeilen) {
    TextFileReader datei = TextFileReader::fromBytes(alsBytes(zeilen, 1), "Signal");
    // The first line holds a number with a decimal comma such as "-1,250", converted here and
    // passed as the position along the element.
    signal.Lesen(datei, StrToFloat(zeilen[0]), nurDaten);
    EXPECT_TRUE(datei.atEnd()) << "the record ends where the reader stops";
}

std::string geschrieben(const TGrundSignal& signal) {
    TextFileWriter datei("nicht gespeichert");
    signal.Schreiben(datei);
    return datei.bytes();
}

// Resizes to one row per speed while keeping the columns, then sets each row's speed; {0, 60, 60}
// gives highest row 2.
void zeilenSetzen(TKombiSignal& signal, const std::vector<std::int32_t>& geschwindigkeiten) {
    signal.MatrixSetzen(static_cast<std::int32_t>(geschwindigkeiten.size()) - 1, signal.HoechsteSpalte());
    for (std::size_t i = 0; i < geschwindigkeiten.size(); ++i)
        signal.Zeilen[i].Geschwindigkeit = geschwindigkeiten[i];
}

// Resizes to one column per speed while keeping the rows, then replaces Spalten with the speeds.
void spaltenSetzen(TKombiSignal& signal, const std::vector<std::int32_t>& geschwindigkeiten) {
    signal.MatrixSetzen(signal.HoechsteZeile(), static_cast<std::int32_t>(geschwindigkeiten.size()) - 1);
    signal.Spalten = geschwindigkeiten;
}

TEST(SignalDatensatz, ASimpleSignalIsReadAndWrittenBackByteForByte) {
    TSignal signal;
    datensatzLesen(signal, testing::einfachesSignal());

    EXPECT_FLOAT_EQ(signal.Position1.x, 12.5f);
    EXPECT_FLOAT_EQ(signal.Position1.y, 4);
    EXPECT_EQ(signal.Modelle.size(), 2u);
    EXPECT_EQ(signal.ModellPlatz2, (std::vector<bool>{false, true}));
    EXPECT_EQ(signal.Ereignis, 3020);
    EXPECT_EQ(signal.Wert2, 40);
    EXPECT_EQ(signal.MasterNr, 0);
    EXPECT_EQ(signal.Stellung, 1) << "two or more models";
    EXPECT_EQ(geschrieben(signal), alsBytes(testing::einfachesSignal()));
}

TEST(SignalDatensatz, ASimpleSignalWithOneModelShowsState0) {
    std::vector<std::string> zeilen = testing::einfachesSignal();
    // Removing these two lines leaves the record with a single model.
    zeilen.erase(zeilen.begin() + 14, zeilen.begin() + 16);
    TSignal signal;
    datensatzLesen(signal, zeilen);
    EXPECT_EQ(signal.Stellung, 0);
}

TEST(SignalDatensatz, ACombinedSignalIsReadIntoRowsColumnsAndCells) {
    TKombiSignal signal;
    // "12" and "20" are the numbers of the distant signals this main signal informs.
    datensatzLesen(signal, testing::hauptsignalBfA({"12", "20"}));

    EXPECT_EQ(signal.Modelle.size(), 3u);
    EXPECT_EQ(signal.Blockname, "Bf A");
    EXPECT_EQ(signal.Gleis, "1");
    ASSERT_EQ(signal.HoechsteZeile(), 1);
    ASSERT_EQ(signal.HoechsteSpalte(), 0);
    // Row 0 is the stop row, with no block, no track and speed 0.
    EXPECT_EQ(signal.Zeilen[0], (THSigFahrziel{"", "", 0}));
    EXPECT_EQ(signal.Zeilen[1], (THSigFahrziel{"Bf B", "1", 60}));
    EXPECT_EQ(signal.Spalten, std::vector<std::int32_t>{-1});
    EXPECT_FALSE(signal.ZusatzFlag);
    // Mask 5 shows models 0 and 2, and the cell shows 60 like its row; the default aspect shows
    // models 0 and 1 at stop.
    EXPECT_EQ(signal.Matrix[1][0], (TSignalBild{5, 60, 0, 0, 0}));
    EXPECT_EQ(signal.Grundbild, (TSignalBild{3, 0, 0, 0, 0}));
    EXPECT_EQ(signal.VorsignalNummern, (std::vector<std::int32_t>{12, 20}));
    EXPECT_TRUE(signal.IstHauptsignal());
    EXPECT_FALSE(signal.IstVorsignal());
    EXPECT_EQ(signal.AktGeschw, 0);
    EXPECT_EQ(signal.AbstandHauptsignal, -1);
    EXPECT_EQ(geschrieben(signal), alsBytes(testing::hauptsignalBfA({"12", "20"})));
}

TEST(SignalDatensatz, AllFieldsOfACombinedSignalSurviveTheRoundTrip) {
    // Two rows, two columns, a model at the second placement, the flag set, a 64-bit mask, events, a
    // fault factor and two distant signals.
    const std::vector<std::string> zeilen{"-1,250",
                                          "3,500",
                                          "0,125",
                                          "0,10000",
                                          "-0,20000",
                                          "3,14159",
                                          "2,000",
                                          "0,000",
                                          "4,500",
                                          "0,00000",
                                          "0,00000",
                                          "-1,57080",
                                          "Signale\\KS\\Schirm.ls",
                                          "1",
                                          "Signale\\KS\\Vorsignal.ls",
                                          "2",
                                          "#",
                                          "Bf Süd",
                                          "3a",
                                          "1",
                                          "1",
                                          "",
                                          "",
                                          "0",
                                          "#",
                                          "#",
                                          "Bf Nord",
                                          "2",
                                          "-1",
                                          "#",
                                          "#",
                                          "0",
                                          "-1",
                                          "True",
                                          "1",
                                          "0",
                                          "0",
                                          "500",
                                          "0",
                                          "#",
                                          "1",
                                          "0",
                                          "0",
                                          "500",
                                          "0",
                                          "#",
                                          "-9223372036854775808",
                                          "40",
                                          "1",
                                          "3001",
                                          "1000",
                                          "#",
                                          "9",
                                          "-1",
                                          "2",
                                          "0",
                                          "2000",
                                          "#",
                                          "1",
                                          "0",
                                          "0",
                                          "0",
                                          "0",
                                          "#",
                                          "250",
                                          "4",
                                          "17",
                                          "#",
                                          "#"};
    TKombiSignal signal;
    datensatzLesen(signal, zeilen);

    EXPECT_FLOAT_EQ(signal.Drehung1.z, 3.14159f);
    EXPECT_EQ(signal.ModellPlatz2, (std::vector<bool>{false, true}));
    EXPECT_TRUE(signal.ZusatzFlag);
    // The line "-9223372036854775808" is bit 63 written as a signed 64-bit number.
    EXPECT_EQ(signal.Matrix[1][0].Bildmaske, std::uint64_t{1} << 63);
    EXPECT_EQ(signal.Stoerfaktor, 250);
    EXPECT_TRUE(signal.IstHauptsignal());
    EXPECT_TRUE(signal.IstVorsignal());
    EXPECT_TRUE(signal.Hat500HzMagnet());
    // A route is found only by its whole block name; a prefix such as "Bf" matches nothing.
    EXPECT_TRUE(signal.FahrstrasseNach("Bf Nord"));
    EXPECT_FALSE(signal.FahrstrasseNach("Bf"));
    // The written bytes match the lines exactly, including "Süd" encoded in CP1252.
    EXPECT_EQ(geschrieben(signal), alsBytes(zeilen));
}

TEST(SignalDatensatz, FreeBlocksAreSkippedAndWrittenAsASingleMark) {
    std::vector<std::string> zeilen = testing::hauptsignalBfA();
    // The two extra lines fall inside a block that is read past and written back as the single
    // mark the original record has there.
    zeilen.insert(zeilen.begin() + 26, {"alte Angabe", "noch eine"});
    TKombiSignal signal;
    datensatzLesen(signal, zeilen);
    EXPECT_EQ(signal.Zeilen[1].Blockname, "Bf B");
    EXPECT_EQ(geschrieben(signal), alsBytes(testing::hauptsignalBfA()));
}

TEST(SignalBild, ZeileSuchenFindsTheRowForASpeed) {
    struct Fall {
        std::vector<std::int32_t> zeilen;
        std::int32_t s;
        std::int32_t zeile;
    };
    // The rule the cases trace: the slowest row at or above the speed asked, otherwise the fastest
    // below it; -1 ranks above every speed, and among equals the first row wins.
    const Fall faelle[] = {
        {{0, 60, 80, -1}, 40, 1},  // the slowest above
        {{0, 60, 80, -1}, 0, 0},   // the stop row
        {{0, 60, 80, -1}, 100, 2}, // the fastest below
        {{0, 60, 80, -1}, -1, 3},  // exactly
        {{0, 60, 80}, -1, 2},      // unlimited asked: the fastest that does not stop
        {{0, 60, 60}, 100, 1},     // the first of equals
        {{60, 80}, 0, 0},          // no stop row
        {{-1, 40, 60}, 20, 1},     // unlimited ranks above every speed
        {{0, -1}, 40, 1},          {{0, 0}, 40, 0},
    };
    for (const Fall& f : faelle) {
        TKombiSignal signal;
        zeilenSetzen(signal, f.zeilen);
        EXPECT_EQ(signal.ZeileSuchen(f.s), f.zeile) << ::testing::PrintToString(f.zeilen) << " s=" << f.s;
    }
}

TEST(SignalBild, SpalteSuchenFindsTheColumnForTheNextMainSignalsSpeed) {
    struct Fall {
        std::vector<std::int32_t> spalten;
        std::int32_t s, variante;
        std::int32_t spalte;
    };
    // The first three cases at variante 0: 50 finds 40 in column 3, -1 finds itself in column 1,
    // and 20 falls to column 0 since no running column is slower. A higher variante picks a later
    // column of the same speed.
    const Fall faelle[] = {
        {{0, -1, 30, 40, 60}, 50, 0, 3}, {{0, -1, 30, 40, 60}, -1, 0, 1},
        {{0, -1, 30, 40, 60}, 20, 0, 0}, {{0, -1, 30, 40, 60}, 0, 1, 0}, // only one column of speed 0
        {{0, 40, 40}, 40, 1, 2},                                         // the second column of that speed
        {{0, 40, 40}, 40, 2, 0},  // no third one, and nothing slower that runs
        {{-1, 60, 80}, 40, 0, 0}, // below every speed: column 0, whatever it shows
    };
    for (const Fall& f : faelle) {
        TKombiSignal signal;
        spaltenSetzen(signal, f.spalten);
        EXPECT_EQ(signal.SpalteSuchen(f.s, f.variante), f.spalte)
            << ::testing::PrintToString(f.spalten) << " s=" << f.s << " variante=" << f.variante;
    }
}

TEST(SignalBild, MatrixSetzenKeepsTheCellsThereAreAndZeileAnhaengenCopiesARow) {
    TKombiSignal signal;
    EXPECT_EQ(signal.HoechsteZeile(), 0);
    EXPECT_EQ(signal.HoechsteSpalte(), 0);
    signal.Matrix[0][0] = {7, 40, 1, 2, 3};
    signal.Zeilen[0] = {"Bf A", "1", 40};

    // Growing keeps every existing cell and row; new cells are default pictures at speed -1, and
    // new rows and columns get speed -1.
    signal.MatrixSetzen(1, 2);

    EXPECT_EQ(signal.Matrix[0][0], (TSignalBild{7, 40, 1, 2, 3}));
    EXPECT_EQ(signal.Matrix[1][2], TSignalBild{});
    EXPECT_EQ(signal.Matrix[1][2].Geschwindigkeit, -1);
    EXPECT_EQ(signal.Zeilen[1], (THSigFahrziel{"", "", -1}));
    EXPECT_EQ(signal.Spalten, (std::vector<std::int32_t>{-1, -1, -1}));

    // The copy is appended as row 2 with row 0's cells and speed but without its block and track.
    EXPECT_EQ(signal.ZeileAnhaengen(0), 2);
    EXPECT_EQ(signal.Matrix[2][0], (TSignalBild{7, 40, 1, 2, 3}));
    EXPECT_EQ(signal.Zeilen[2], (THSigFahrziel{"", "", 40}));
}

class SignalStellen : public ::testing::Test {
protected:
    // A main signal with a stop row, a route at 60 and one at 60 to another block, and its default aspect.
    SignalStellen() {
        // Row z's cell shows model bit z, the row's speed and events z, 100 + z and 200 + z; the
        // default aspect shows mask 9 at 20 with events 7 and 8.
        zeilenSetzen(signal, {0, 60, 60});
        for (std::int32_t z = 0; z < 3; ++z)
            signal.Matrix[z][0] = {ModellBit(z), signal.Zeilen[z].Geschwindigkeit, z, 100 + z, 200 + z};
        signal.Grundbild = {9, 20, 0, 7, 8};
    }
    TKombiSignal signal;
};

TEST_F(SignalStellen, ARowTakesItsCellAndTheStopRowIsFoundForMinus1) {
    // Row 1: mask ModellBit(1) = 2, speed 60, and events 101 and 201 from its cell.
    signal.Stellen(1);
    EXPECT_EQ(signal.AktZeile, 1);
    EXPECT_EQ(signal.AktGeschw, 60);
    EXPECT_EQ(signal.AktBildmaske, 2u);
    EXPECT_EQ(signal.Ereignis, 101);
    EXPECT_EQ(signal.Ereignis2, 201);
    EXPECT_EQ(signal.ZeilenGeschw(), 60);

    // -1 asks for the stop row, which ZeileSuchen finds at row 0.
    signal.Stellen(-1);
    EXPECT_EQ(signal.AktZeile, 0);
    EXPECT_EQ(signal.AktGeschw, 0);
}

TEST_F(SignalStellen, TheDefaultAspectAlwaysCountsAsAChangeAndKeepsTheRow) {
    signal.Stellen(1);
    signal.Geaendert = false;

    // -2 applies the default aspect: its mask, speed and events are shown while AktZeile stays at
    // 1.
    signal.Stellen(-2);

    EXPECT_TRUE(signal.Geaendert);
    EXPECT_EQ(signal.AktZeile, 1);
    EXPECT_EQ(signal.AktGeschw, 20);
    EXPECT_EQ(signal.AktBildmaske, 9u);
    EXPECT_EQ(signal.Ereignis, 7);
    EXPECT_EQ(signal.Ereignis2, 8);
    EXPECT_TRUE(signal.ZeileSetzen(-2));
}

TEST_F(SignalStellen, ARowOfTheSameSpeedIsNoChangeThoughItsCellIsTaken) {
    signal.Stellen(1);
    signal.Geaendert = false;

    // Row 2 runs at the same 60 as row 1, so its cell (mask 4) is taken without flagging a change.
    signal.Stellen(2);

    EXPECT_FALSE(signal.Geaendert);
    EXPECT_EQ(signal.AktZeile, 2);
    EXPECT_EQ(signal.AktBildmaske, 4u);
}

TEST_F(SignalStellen, ARowOutsideTheMatrixChangesNothing) {
    signal.Stellen(1);
    // Rows 3 and -3 lie outside the three rows, so both requests return false and leave row 1.
    EXPECT_FALSE(signal.ZeileSetzen(3));
    EXPECT_FALSE(signal.ZeileSetzen(-3));
    EXPECT_EQ(signal.AktZeile, 1);
}

TEST(SignalSpalte, SpalteSetzenTakesTheCellOfTheRowShownAndKeepsItsSpeed) {
    TKombiSignal signal;
    // Row 0's cell in column s shows model bit s and event 10 + s; column 2 is unlimited.
    spaltenSetzen(signal, {0, 40, -1});
    for (std::int32_t s = 0; s < 3; ++s)
        signal.Matrix[0][s] = {ModellBit(s), -1, 0, s, 10 + s};

    // 40 picks column 1, whose mask and second event are taken; a second identical request finds
    // nothing to change and returns false.
    EXPECT_TRUE(signal.SpalteSetzen(40, 0));
    EXPECT_EQ(signal.AktSpalte, 1);
    EXPECT_EQ(signal.AktBildmaske, 2u);
    EXPECT_EQ(signal.Ereignis2, 11);
    EXPECT_EQ(signal.VorsignalGeschw, 40);
    EXPECT_EQ(signal.AktGeschw, 0) << "the speed shown stays";
    EXPECT_FALSE(signal.SpalteSetzen(40, 0));
}

// 1: distant signal for 3, 2, 3: main signal "Bf A" (stop, route to "Bf B" at 60) and distant signal for
// 5, 4, 5: main signal "Bf B" (stop, route on unlimited). The route at 3 runs at 40 while 5 shows stop.
class Signalkette : public ::testing::Test {
protected:
    Signalkette() {
        // Element 1 is the distant signal, with columns for 0, 40, 60 and unlimited, repeating
        // element 3.
        bauer.gerade(100).vorsignal({0, 40, 60, -1}, 3);
        bauer.gerade(900);
        bauer.gerade(50).kombisignal("Bf A", "1", {{"", "", 0}, {"Bf B", "1", 60}}, {0, -1}).wiederholt(5);
        bauer.gerade(1000);
        bauer.gerade(50).hauptsignal("Bf B", "1", {{"", "", 0}, {"", "", -1}});
        bauer.kombi(3).Matrix[1][0].Geschwindigkeit = 40;
        // Links the elements and sets every signal to its starting aspect before the tests run.
        bauer.verknuepfenUndStellen();
    }
    // Clears the change flags on the three signals, so the assertions see only what the next
    // request changes.
    void aenderungenVergessen() {
        for (int e : {1, 3, 5})
            bauer.kombi(e).Geaendert = false;
    }
    StreckeBauer bauer;
};

TEST_F(Signalkette, InitiallyMainSignalsShowStopAndDistantSignalsAnnounceIt) {
    EXPECT_EQ(bauer.kombi(3).AktGeschw, 0);
    EXPECT_EQ(bauer.kombi(5).AktGeschw, 0);
    EXPECT_EQ(bauer.kombi(1).AktSpalte, 0);
    // The distance from the distant signal at 1 to the main signal at 3 is taken over into
    // AbstandHauptsignal.
    EXPECT_EQ(bauer.kombi(1).AbstandHauptsignal, 950);
    EXPECT_EQ(bauer.kombi(3).AktSpalte, 0);
}

TEST_F(Signalkette, AChangeOfTheFarMainSignalIsPassedAlongTheDistantSignalsBeforeIt) {
    // With 5 at stop, 3's distant function stays in column 0 (speed 0), whose row 1 cell runs at
    // 40; 1 then takes column 1, the one for 40.
    bauer.kombi(3).Stellen(1);
    EXPECT_EQ(bauer.kombi(3).AktGeschw, 40) << "5 still shows stop";
    EXPECT_EQ(bauer.kombi(1).AktSpalte, 1);
    aenderungenVergessen();

    // 5 now runs unlimited, so 3's distant function moves to column 1 (-1). Row 1's cell there
    // keeps the row's 60, which sends 1 to column 2, the one for 60; every signal on the way is
    // flagged as changed.
    bauer.kombi(5).Stellen(1);

    EXPECT_TRUE(bauer.kombi(5).Geaendert);
    EXPECT_EQ(bauer.kombi(3).AktSpalte, 1);
    EXPECT_EQ(bauer.kombi(3).AktGeschw, 60);
    EXPECT_TRUE(bauer.kombi(3).Geaendert);
    EXPECT_EQ(bauer.kombi(1).AktSpalte, 2);
    EXPECT_TRUE(bauer.kombi(1).Geaendert);
}

TEST_F(Signalkette, ADistantFunctionUnderItsOwnMainSignalAtStopKeepsItsAspect) {
    // 3 is still at stop, so its distant function stays in column 0 however 5 is set.
    bauer.kombi(5).Stellen(1);
    EXPECT_EQ(bauer.kombi(3).AktSpalte, 0) << "3 shows stop itself";
    EXPECT_EQ(bauer.kombi(3).VorsignalGeschw, 0);
}

TEST_F(Signalkette, TheDefaultAspectAndAPathLeadingElsewhereInformNoDistantSignal) {
    bauer.kombi(3).Stellen(1);
    // The default aspect is not passed back, so 1 stays in column 1.
    bauer.kombi(3).Stellen(-2);
    EXPECT_EQ(bauer.kombi(1).AktSpalte, 1);

    // The path from 1 now turns off before 3.
    bauer.bei(2).gerade(100, 0.1);
    // Element 2 now leads to the new element 6, so 3's return to stop is not passed back to 1.
    bauer[2].AktNachfolger = bauer[2].Nachfolger2 = &bauer[6];
    bauer[6].Vorgaenger = &bauer[2];
    bauer.kombi(3).Stellen(-1);
    EXPECT_EQ(bauer.kombi(1).AktSpalte, 1);
}

TEST(Signalschleife, TwoSignalsRepeatingEachOtherAroundALoopDoNotPassAChangeRoundForEver) {
    // 1 and 3 on a ring, each the main signal the other's distant function repeats. Each shows the
    // speed the other does not: there is no aspect both can settle on.
    StreckeBauer bauer;
    bauer.gerade(100).kombisignal("Bf A", "1", {{"", "", 0}, {"", "", 60}}, {40, 60}).wiederholt(3);
    bauer.gerade(100, std::numbers::pi / 2);
    bauer.gerade(100, std::numbers::pi)
        .kombisignal("Bf B", "1", {{"", "", 0}, {"", "", 60}}, {40, 60})
        .wiederholt(1);
    bauer.gerade(100, -std::numbers::pi / 2);
    bauer.verbinden(4, 1);
    TKombiSignal& a = bauer.kombi(1);
    TKombiSignal& b = bauer.kombi(3);
    // Each shows 60 when the other shows 40 and 40 when it shows 60, so any change flips the other
    // back; the test asks only that setting ends with valid speeds.
    a.Matrix[1] = {{0, 60, 0, 0, 0}, {0, 40, 0, 0, 0}};
    b.Matrix[1] = {{0, 40, 0, 0, 0}, {0, 60, 0, 0, 0}};
    bauer.verknuepfenUndStellen();
    b.Stellen(1);

    a.Stellen(1);

    EXPECT_TRUE(a.AktGeschw == 40 || a.AktGeschw == 60);
    EXPECT_TRUE(b.AktGeschw == 40 || b.AktGeschw == 60);
}

TEST(EinfachesSignal, RequestsAreCountedAndTheLastReleaseSetsTheSignalBack) {
    struct Schritt {
        std::int32_t zustand;
        std::int32_t stellung, zaehler;
        bool geaendert;
    };
    // Two requests for state 2 count to 2, and only the first changes the signal; releases count
    // down, and only the release reaching 0 sets state 1 back; a further release stays at 0.
    const Schritt schritte[] = {
        {2, 2, 1, true}, {2, 2, 2, false}, {1, 2, 1, false}, {1, 1, 0, true}, {1, 1, 0, false}};
    StreckeBauer bauer;
    bauer.gerade(10).einfachesSignal(3);
    TSignal& signal = *bauer[1].Signal;
    for (const Schritt& s : schritte) {
        signal.Geaendert = false;
        signal.Stellen(s.zustand);
        EXPECT_EQ(signal.Stellung, s.stellung);
        EXPECT_EQ(signal.Zaehler, s.zaehler);
        EXPECT_EQ(signal.Geaendert, s.geaendert);
    }
}

TEST(EinfachesSignal, AStateWithoutItsModelFrameChangesNothing) {
    StreckeBauer bauer;
    bauer.gerade(10).einfachesSignal(1).gerade(10).einfachesSignal(2);
    // Neither signal built here has a frame for state 2, so the request changes neither Stellung
    // nor Zaehler.
    bauer[1].Signal->Stellen(2);
    EXPECT_EQ(bauer[1].Signal->Stellung, 0);
    EXPECT_EQ(bauer[1].Signal->Zaehler, 0);
    bauer[2].Signal->Stellen(2);
    EXPECT_EQ(bauer[2].Signal->Stellung, 1);
    EXPECT_EQ(bauer[2].Signal->Zaehler, 0);

    // Read without 3D, a signal has no frames and never switches.
    TSignal ohneFrames;
    datensatzLesen(ohneFrames, testing::einfachesSignal());
    ohneFrames.Stellen(2);
    EXPECT_EQ(ohneFrames.Stellung, 1);
    EXPECT_EQ(ohneFrames.Zaehler, 0);
}

TEST(EinfachesSignal, ASlaveForwardsEveryRequestToTheEndOfItsChainOfMasters) {
    StreckeBauer bauer;
    // Signal 3's master is 2 and 2's master is 1, so a request at 3 travels to 1.
    bauer.gerade(10).einfachesSignal(3).gerade(10).einfachesSignal(3, 1).gerade(10).einfachesSignal(3, 2);
    bauer.verknuepfen();

    bauer[3].Signal->Stellen(2);

    EXPECT_EQ(bauer[1].Signal->Stellung, 2);
    EXPECT_EQ(bauer[1].Signal->Zaehler, 1);
    for (int sklave : {2, 3}) {
        EXPECT_EQ(bauer[sklave].Signal->Stellung, 1);
        EXPECT_EQ(bauer[sklave].Signal->Zaehler, 0);
    }
}

TEST(EinfachesSignal, MastersThatCloseACircleOrLackASignalSetNothing) {
    StreckeBauer bauer;
    bauer.gerade(10).einfachesSignal(3, 1);                                  // its own master
    bauer.gerade(10).einfachesSignal(3, 3).gerade(10).einfachesSignal(3, 2); // each other's
    bauer.gerade(10).einfachesSignal(3, 5).gerade(10);                       // a master without signal
    bauer.verknuepfen();

    // None of the four signals switches or counts, whether its chain closes a circle or ends at an
    // element without a signal.
    for (int e : {1, 2, 3, 4}) {
        bauer[e].Signal->Stellen(2);
        EXPECT_EQ(bauer[e].Signal->Stellung, 1) << e;
        EXPECT_EQ(bauer[e].Signal->Zaehler, 0) << e;
    }
}

// Compares each coordinate with a tolerance of 1e-4.
void erwarteNahe(const scene::Vec3& ist, const scene::Vec3& soll) {
    EXPECT_NEAR(ist.x, soll.x, 1e-4);
    EXPECT_NEAR(ist.y, soll.y, 1e-4);
    EXPECT_NEAR(ist.z, soll.z, 1e-4);
}

TEST(SignalDarstellen, ACombinedSignalShowsTheModelsOfItsMaskAtTheirPlacementsAndHidesTheRest) {
    scene::Scene szene;
    TKombiSignal signal;
    signal.Position1 = {10, -3, 0};
    signal.Position2 = {20, -3, 1};
    signal.Drehung1 = {0, 0, std::numbers::pi_v<float> / 2};
    // Three frames, only the third at the second placement.
    for (bool platz2 : {false, false, true}) {
        signal.Frames.push_back(szene.root().createChild());
        signal.ModellPlatz2.push_back(platz2);
    }
    // Mask 5 shows frames 0 and 2; frame 1 is hidden by moving it 12000 down in z from its
    // placement, 0 - 12000 = -12000.
    signal.AktBildmaske = 5;

    signal.Darstellen(szene.root());

    erwarteNahe(signal.Frames[0]->position(szene.root()), {10, -3, 0});
    erwarteNahe(signal.Frames[1]->position(szene.root()), {10, -3, -12000});
    erwarteNahe(signal.Frames[2]->position(szene.root()), {20, -3, 1});
    // Turned a quarter about Z: the up vector (y) now points along -x; the direction (z) stays.
    const scene::Orientation gedreht = signal.Frames[0]->orientation(szene.root());
    erwarteNahe(gedreht.direction, {0, 0, 1});
    erwarteNahe(gedreht.up, {-1, 0, 0});
    erwarteNahe(signal.Frames[2]->orientation(szene.root()).up, {0, 1, 0});
}

TEST(SignalDarstellen, ModelsBeyondTheMaskNeverShow) {
    scene::Scene szene;
    TKombiSignal signal;
    for (int i = 0; i < 66; ++i) {
        signal.Frames.push_back(szene.root().createChild());
        signal.ModellPlatz2.push_back(false);
    }
    // Frames 64 and 65 have no bit in the 64-bit mask, so they stay hidden beside frame 2.
    signal.AktBildmaske = 1 | ModellBit(1) | ModellBit(63);

    signal.Darstellen(szene.root());

    for (int i : {0, 1, 63})
        EXPECT_EQ(signal.Frames[i]->position(szene.root()).z, 0) << i;
    for (int i : {2, 64, 65})
        EXPECT_EQ(signal.Frames[i]->position(szene.root()).z, -12000) << i;
}

TEST(SignalDarstellen, ASimpleSignalShowsModel0AndItsStateModel) {
    StreckeBauer bauer;
    bauer.gerade(10).einfachesSignal(3);
    TSignal& signal = *bauer[1].Signal;
    signal.Position1 = {5, 6, 7};

    // State 1 shows frames 0 and 1 at the placement, and frame 2 is moved down to 7 - 12000 =
    // -11993.
    signal.Darstellen(bauer.szene().root());

    erwarteNahe(signal.Frames[0]->position(bauer.szene().root()), {5, 6, 7});
    erwarteNahe(signal.Frames[1]->position(bauer.szene().root()), {5, 6, 7});
    erwarteNahe(signal.Frames[2]->position(bauer.szene().root()), {5, 6, -11993});
}

TEST(SignalFreigeben, AFreedSignalTakesItsFramesOutOfTheScene) {
    scene::Scene szene;
    const std::size_t vorher = szene.root().children().size();
    {
        TSignal signal;
        signal.Frames.push_back(szene.root().createChild());
        signal.Frames.push_back(szene.root().createChild());
    }
    EXPECT_EQ(szene.root().children().size(), vorher);
}

} // namespace
} // namespace tavo
