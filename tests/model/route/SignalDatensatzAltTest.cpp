/*
 * Checks how the three old signal records are read into the current signal classes. Small builders
 * lay out the lines of each record after its first line, which the element reader would take.
 * datei joins them with CRLF into a reader, and LesenAlt or VorsignalLesenAlt consume them, with
 * the first line's value passed in as the position along the element. The tests compare models,
 * rows, columns, mask bits and the bounds on rows and columns, and show how a main record followed
 * by a distant record on the same signal combine. A whole route of version 2.1 is then loaded to
 * see its distant columns completed after reading.
 */
#include "model/route/Signal.h"

#include "model/route/StreckenNetz.h"
#include "model/scenery/LandschaftsZustand.h"
#include "platform/Conversions.h"
#include "platform/DataError.h"
#include "platform/TextFile.h"
#include "support/LandschaftsDateiBauer.h"
#include "support/RecordingDialogs.h"
#include "support/StreckenDateiBauer.h"
#include "support/TemporaererProgrammordner.h"

#include <gtest/gtest.h>

namespace tavo {
namespace {

using testing::ElementZeilen;
using testing::StreckenDateiBauer;

// With models left out no scene is needed, and the readers only fill the data fields.
const Leseart nurDaten{.ModelleWeglassen = true};

// One state of an old record, written as three lines; a speed of -1 is carried through as
// unlimited and 0 as stop.
struct Zustand {
    std::string modell;
    int ereignis;
    int geschwindigkeit;
};

const std::vector<std::string> platzierung{"-3", "0", "0", "0", "0"}; // y, z and the three angles

// The old main-signal record after its first line: states become columns.
std::vector<std::string> hauptsignalAlt(const std::string& basis, const std::vector<Zustand>& zustaende,
                                        const std::string& flag = "False") {
    // Layout: five placement lines, the base model, three lines per state, then "#" and the flag;
    // dreiZustaende thus gives 5 + 1 + 9 + 2 = 17 lines.
    std::vector<std::string> z = platzierung;
    z.push_back(basis);
    for (const Zustand& s : zustaende)
        z.insert(z.end(), {s.modell, std::to_string(s.ereignis), std::to_string(s.geschwindigkeit)});
    z.insert(z.end(), {"#", flag});
    return z;
}

struct Fahrweg {
    std::string block, gleis;
    int geschwindigkeit;
};

// The old distant-signal record after its first line: states become rows, routes name them.
std::vector<std::string> vorsignalAlt(const std::string& basis, const std::vector<Zustand>& zustaende,
                                      const std::vector<Fahrweg>& fahrwege = {},
                                      const std::vector<std::string>& vorsignale = {}) {
    std::vector<std::string> z = platzierung;
    z.push_back(basis);
    for (const Zustand& s : zustaende)
        z.insert(z.end(), {s.modell, std::to_string(s.ereignis), std::to_string(s.geschwindigkeit)});
    // After the states come a "0", the block name and the track, which the reader keeps as
    // Blockname "Bf A" and Gleis "1".
    z.insert(z.end(), {"#", "0", "Bf A", "1"});
    for (const Fahrweg& f : fahrwege)
        z.insert(z.end(), {f.block, f.gleis, "0", std::to_string(f.geschwindigkeit), "alt", "#"});
    // This "#" closes the routes, the distant-signal numbers follow, and two more "#" close the
    // record.
    z.push_back("#");
    z.insert(z.end(), vorsignale.begin(), vorsignale.end());
    z.insert(z.end(), {"#", "#"});
    return z;
}

// The old simple-signal record after its first line.
std::vector<std::string> einfachesSignalAlt(const std::string& basis,
                                            const std::vector<std::string>& zustaende) {
    std::vector<std::string> z = platzierung;
    z.push_back(basis);
    for (const std::string& modell : zustaende)
        z.insert(z.end(), {modell, "x", "y"});
    // Read back as Ereignis 3001 and Wert2 60.
    z.insert(z.end(), {"#", "3001", "60"});
    return z;
}

TextFileReader datei(const std::vector<std::string>& zeilen) {
    std::string text;
    for (const std::string& zeile : zeilen)
        text += zeile + "\r\n";
    return TextFileReader::fromBytes(text, "Alt.str");
}

// The mask of every cell in one row, in column order.
std::vector<std::uint64_t> masken(const TKombiSignal& signal, std::int32_t zeile) {
    std::vector<std::uint64_t> m;
    for (const TSignalBild& bild : signal.Matrix[zeile])
        m.push_back(bild.Bildmaske);
    return m;
}

const std::vector<Zustand> dreiZustaende{{"Hp0.ls", 500, 0}, {"Hp1.ls", 0, -1}, {"Hp2.ls", 1000, 40}};

TEST(AlterHauptsignalDatensatz, StatesBecomeColumnsShowingTheBaseModelAndTheirOwn) {
    TKombiSignal signal;
    TextFileReader d = datei(hauptsignalAlt("Mast.ls", dreiZustaende));
    // 250 stands for the record's first line and becomes Position1.x.
    signal.LesenAlt(d, 250, nurDaten);

    EXPECT_TRUE(d.atEnd());
    EXPECT_FLOAT_EQ(signal.Position1.x, 250);
    EXPECT_FLOAT_EQ(signal.Position1.y, -3);
    EXPECT_EQ(signal.Modelle, (std::vector<std::string>{"Mast.ls", "Hp0.ls", "Hp1.ls", "Hp2.ls"}));
    EXPECT_EQ(signal.HoechsteZeile(), 0);
    EXPECT_EQ(signal.Spalten, (std::vector<std::int32_t>{0, -1, 40}));
    // Bit i shows model i: each cell keeps bit 0 for the base model and adds its own state's
    // model, so 1|2, 1|4 and 1|8.
    EXPECT_EQ(masken(signal, 0), (std::vector<std::uint64_t>{3, 5, 9}));
    EXPECT_EQ(signal.Matrix[0][0].Ereignis1, 500);
    EXPECT_EQ(signal.Matrix[0][2].Ereignis1, 1000);
    EXPECT_EQ(signal.Grundbild, (TSignalBild{0, -1, 0, 0, 0}));
    EXPECT_EQ(signal.AktGeschw, -1);
    EXPECT_EQ(signal.AbstandHauptsignal, 0);
    EXPECT_FALSE(signal.ZusatzFlag);
    // The fields make it a distant function, whatever the record was called.
    EXPECT_TRUE(signal.IstVorsignal());
    EXPECT_FALSE(signal.IstHauptsignal());
}

TEST(AlterHauptsignalDatensatz, WithoutStatesTheSignalHasNoModelsAtAll) {
    TKombiSignal signal;
    // With no states even the base model is dropped, and the flag "True" sets ZusatzFlag.
    TextFileReader d = datei(hauptsignalAlt("Mast.ls", {}, "True"));
    signal.LesenAlt(d, 250, nurDaten);
    EXPECT_TRUE(signal.Modelle.empty());
    EXPECT_TRUE(signal.ZusatzFlag);
}

TEST(AlterHauptsignalDatensatz, ColumnsBeyondTheBoundAreRefused) {
    // 300 states would make 300 columns, and the reader throws DataError instead.
    std::vector<Zustand> zustaende(300, {"Hp.ls", 0, 0});
    TKombiSignal signal;
    TextFileReader d = datei(hauptsignalAlt("Mast.ls", zustaende));
    EXPECT_THROW(signal.LesenAlt(d, 250, nurDaten), DataError);
}

TEST(AlterVorsignalDatensatz, StatesBecomeRowsAndRoutesNameTheRowOfTheirSpeed) {
    TKombiSignal signal;
    TextFileReader d =
        datei(vorsignalAlt("VMast.ls", {{"Vr0.ls", 1000, 0}, {"Vr1.ls", 0, -1}},
                           {{"Bf B", "1", 0}, {"Bf C", "2", 0}, {"Bf D", "3", 80}}, {"7", "12"}));
    signal.VorsignalLesenAlt(d, 240, nurDaten);

    EXPECT_TRUE(d.atEnd());
    EXPECT_FLOAT_EQ(signal.Position2.x, 240);
    // The base model and both state models sit at the second placement.
    EXPECT_EQ(signal.ModellPlatz2, (std::vector<bool>{true, true, true}));
    // No main signal on the element (C = 0, F = 0): the base model and the state's own.
    EXPECT_EQ(masken(signal, 0), std::vector<std::uint64_t>{3});
    EXPECT_EQ(masken(signal, 1), std::vector<std::uint64_t>{5});
    EXPECT_EQ(signal.Matrix[0][0].Ereignis2, 1000);
    EXPECT_EQ(signal.Matrix[1][0].Geschwindigkeit, -1);
    EXPECT_EQ(signal.Blockname, "Bf A");
    EXPECT_EQ(signal.Gleis, "1");
    // "Bf C" finds the stop row taken by "Bf B" and gets a copy of it; 80 finds the unlimited row.
    ASSERT_EQ(signal.HoechsteZeile(), 2);
    EXPECT_EQ(signal.Zeilen[0], (THSigFahrziel{"Bf B", "1", 0}));
    EXPECT_EQ(signal.Zeilen[1], (THSigFahrziel{"Bf D", "3", -1}));
    EXPECT_EQ(signal.Zeilen[2], (THSigFahrziel{"Bf C", "2", 0}));
    EXPECT_EQ(signal.Matrix[2][0], signal.Matrix[0][0]);
    // The two distant numbers after the routes are read as integers.
    EXPECT_EQ(signal.VorsignalNummern, (std::vector<std::int32_t>{7, 12}));
    EXPECT_EQ(signal.AktGeschw, 0);
    EXPECT_EQ(signal.AbstandHauptsignal, -1);
    EXPECT_TRUE(signal.IstHauptsignal());
}

TEST(AlterVorsignalDatensatz, ItsMasksCountItsModelsAfterThoseOfTheMainSignal) {
    struct Fall {
        std::string flag;
        std::vector<std::uint64_t> zeile0, zeile1;
    };
    // Main signal: base and two states (models 0-2, columns of speed 0 and 60); distant signal: base
    // and two states (models 3-5).
    const Fall faelle[] = {
        {"False", {3 | 8 | 16, 3 | 8 | 16}, {1 | 2 | 8 | 32, 1 | 4 | 8 | 32}},
        {"True", {1 | 8 | 16, 1 | 8 | 16}, {1 | 2 | 8 | 32, 1 | 4 | 8 | 32}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.flag);
        TKombiSignal signal;
        TextFileReader haupt =
            datei(hauptsignalAlt("Mast.ls", {{"Hp0.ls", 500, 0}, {"Hp1.ls", 0, 60}}, f.flag));
        signal.LesenAlt(haupt, 250, nurDaten);
        TextFileReader vor = datei(vorsignalAlt("VMast.ls", {{"Vr0.ls", 1000, 0}, {"Vr1.ls", 0, 60}}));
        signal.VorsignalLesenAlt(vor, 240, nurDaten);

        EXPECT_EQ(masken(signal, 0), f.zeile0);
        EXPECT_EQ(masken(signal, 1), f.zeile1);
        EXPECT_EQ(signal.Matrix[1][0].Ereignis1, 500) << "from the main signal's column";
        EXPECT_EQ(signal.Matrix[1][1].Geschwindigkeit, 60);
        EXPECT_EQ(signal.ModellPlatz2, (std::vector<bool>{false, false, false, true, true, true}));
    }
}

TEST(AlterVorsignalDatensatz, WithoutStatesTheWholeSignalLosesItsModels) {
    TKombiSignal signal;
    TextFileReader haupt = datei(hauptsignalAlt("Mast.ls", dreiZustaende));
    signal.LesenAlt(haupt, 250, nurDaten);
    TextFileReader vor = datei(vorsignalAlt("VMast.ls", {}));
    signal.VorsignalLesenAlt(vor, 240, nurDaten);
    // A distant record without states also empties the Modelle of the main signal read before it.
    EXPECT_TRUE(signal.Modelle.empty());
    EXPECT_TRUE(vor.atEnd());
}

TEST(AlterVorsignalDatensatz, MaskBitsBeyondTheSixtyFourthModelAreLeftOut) {
    // 62 states of the main signal: F = 63, so the distant signal's states would need bits 64 and 65.
    std::vector<Zustand> viele(62, {"Hp.ls", 0, 0});
    TKombiSignal signal;
    TextFileReader haupt = datei(hauptsignalAlt("Mast.ls", viele));
    signal.LesenAlt(haupt, 250, nurDaten);
    TextFileReader vor = datei(vorsignalAlt("VMast.ls", {{"Vr0.ls", 0, 0}, {"Vr1.ls", 0, -1}}));
    signal.VorsignalLesenAlt(vor, 240, nurDaten);

    const std::uint64_t bit63 = std::uint64_t{1} << 63;
    // Column 5's own main model is model 6, and VMast lands on bit 63. Row 0 keeps bits 0, 1 and
    // 63, and row 1 keeps bits 0, 6 and 63, while Vr0 and Vr1 would need bits 64 and 65 and are
    // dropped.
    EXPECT_EQ(signal.Matrix[0][5].Bildmaske, 3 | bit63);
    EXPECT_EQ(signal.Matrix[1][5].Bildmaske, 1 | ModellBit(6) | bit63);
}

TEST(AlterVorsignalDatensatz, RoutesBeyondTheRowBoundAreRefused) {
    // Every route asks for speed 0, so once the first takes the stop row each further one needs a
    // copied row, as "Bf C" did above; the refusal names row index 256.
    std::vector<Fahrweg> fahrwege(300, {"Bf", "1", 0});
    TKombiSignal signal;
    TextFileReader d = datei(vorsignalAlt("VMast.ls", {{"Vr0.ls", 0, 0}}, fahrwege));
    try {
        signal.VorsignalLesenAlt(d, 240, nurDaten);
        FAIL();
    } catch (const DataError& fehler) {
        EXPECT_EQ(std::string(fehler.what()), "'256' ist kein gültiger Zeilenindex");
    }
}

TEST(AlterEinfachesSignal, StateModelsFollowTheBaseModelAndShowState1) {
    struct Fall {
        std::string basis;
        std::vector<std::string> zustaende;
        std::vector<std::string> modelle;
        std::int32_t stellung;
    };
    // A base model alone shows state 0, any state model makes the signal show state 1, and a base
    // of "#" stays in the list as a model name.
    const Fall faelle[] = {
        {"Tafel.ls", {}, {"Tafel.ls"}, 0},
        {"Tafel.ls", {"An.ls", "Aus.ls"}, {"Tafel.ls", "An.ls", "Aus.ls"}, 1},
        {"#", {"An.ls"}, {"#", "An.ls"}, 1},
    };
    for (const Fall& f : faelle) {
        TSignal signal;
        TextFileReader d = datei(einfachesSignalAlt(f.basis, f.zustaende));
        signal.LesenAlt(d, 12, nurDaten);
        EXPECT_TRUE(d.atEnd());
        EXPECT_EQ(signal.Modelle, f.modelle);
        EXPECT_EQ(signal.Stellung, f.stellung);
        EXPECT_EQ(signal.Ereignis, 3001);
        EXPECT_EQ(signal.Wert2, 60);
        EXPECT_EQ(signal.MasterNr, 0);
    }
}

TEST(AlteDatensaetze, ABaseModelHashKeepsItsSlotSoThatTheMasksStillShowTheRightModels) {
    testing::TemporaererProgrammordner ordner;
    testing::ScriptedMissingFilePolicy suche;
    scene::Scene szene;
    TLandschaftsZustand landschaft;
    // Reading in 3D needs a scene root, the landscape state and a program folder in which the
    // models are looked for.
    const Leseart dreiD{.Szene = &szene.root(),
                        .Dreidimensional = true,
                        .Landschaft = &landschaft,
                        .Programmverzeichnis = ordner.programm};

    TKombiSignal signal;
    TextFileReader d = datei(hauptsignalAlt("#", dreiZustaende));
    // The masks 3, 5 and 9 point at the state models only because "#" keeps slot 0 of the model
    // list.
    signal.LesenAlt(d, 250, dreiD);

    EXPECT_EQ(signal.Modelle.front(), "#");
    EXPECT_EQ(signal.Frames.size(), 4u) << "one frame per model slot";
    EXPECT_EQ(masken(signal, 0), (std::vector<std::uint64_t>{3, 5, 9}));
    EXPECT_EQ(signal.Modelle[1], "Hp0.ls") << "the first state's model is model 1";
    EXPECT_EQ(suche.gefragt(), (std::vector<std::string>{"Hp0.ls", "Hp1.ls", "Hp2.ls"}))
        << "the placeholder builds nothing";
    EXPECT_FLOAT_EQ(signal.Position1.y, 3) << "mirrored for the 3D view";
}

// A route of version 2.1 with all three old records: 1 carries a simple signal and the old main-signal
// record (a distant function with columns -1, 80, 0); 3 the old distant-signal record (a main function
// with rows 0, 60, 50).
class AlteStrecke : public ::testing::Test {
protected:
    // Element 1 takes the simple record with first line "12" and the main record with "50".
    // Element 3 takes the distant record with "150", one route to "Bf B" at 60 and distant number
    // 1.
    AlteStrecke() {
        ElementZeilen eins;
        eins.nachfolger = {"2", "0", "0"};
        eins.signal = {"12"};
        const auto einfach = einfachesSignalAlt("Tafel.ls", {"An.ls"});
        eins.signal.insert(eins.signal.end(), einfach.begin(), einfach.end());
        eins.kombisignal = {"50"};
        const auto haupt = hauptsignalAlt("Mast.ls", {{"A.ls", 0, -1}, {"B.ls", 0, 80}, {"C.ls", 0, 0}});
        eins.kombisignal.insert(eins.kombisignal.end(), haupt.begin(), haupt.end());
        ElementZeilen drei;
        drei.nummer = "3";
        drei.vorsignalAlt = {"150"};
        const auto vor = vorsignalAlt("VMast.ls", {{"X.ls", 0, 0}, {"Y.ls", 0, 60}, {"Z.ls", 0, 50}},
                                      {{"Bf B", "1", 60}}, {"1"});
        drei.vorsignalAlt.insert(drei.vorsignalAlt.end(), vor.begin(), vor.end());
        // The builder writes the start point, element 1, a straight and element 3, in that order.
        datei.startpunkt(1, 1, "").element(eins).gerade(2, 50, 50, 3).element(drei);
    }
    void lesen(Leseart art) {
        // The fixture's landscape, block-name list and program folder are set on every read,
        // whatever Leseart the test passes.
        art.Landschaft = &landschaft;
        art.Blocknamen = &blocknamen;
        art.Programmverzeichnis = ordner.programm;
        // Each call reads afresh from the builder's bytes into the same TStrListe.
        TextFileReader d = TextFileReader::fromBytes(datei.bytes(), "Alt.str");
        strecke.Laden(d, art);
    }

    // The preview models are looked for in an empty program folder and skipped.
    testing::TemporaererProgrammordner ordner;
    testing::RecordingDialogs dialoge;
    StreckenDateiBauer datei{"2.1"};
    TStrListe strecke;
    TLandschaftsZustand landschaft;
    TBlocknamen blocknamen;
};

TEST_F(AlteStrecke, IsReadIntoTheCurrentClassesAndItsDistantColumnsAreCompleted) {
    // Leseart{} reads models too, and only then are the distant columns completed; the next test
    // reads without them.
    lesen(Leseart{});

    const TStrElement& eins = *strecke.Element(1);
    ASSERT_NE(eins.Signal, nullptr);
    EXPECT_EQ(eins.Signal->Stellung, 1);
    ASSERT_NE(eins.KombiSignal, nullptr);
    EXPECT_TRUE(eins.HatVorsignal());
    const TStrElement& drei = *strecke.Element(3);
    ASSERT_TRUE(drei.HatHauptsignal());
    EXPECT_EQ(drei.KombiSignal->Zeilen[1].Blockname, "Bf B");
    EXPECT_EQ(drei.KombiSignal->VorsignalNummern, std::vector<std::int32_t>{1});
    // Reading enters "Bf A" exactly once in the block names.
    EXPECT_EQ(blocknamen.count("Bf A"), 1u);
    // Column 0 was unlimited and takes row 0's speed; column 1 takes the lower of 80 and 60; the last
    // column is left as it was.
    EXPECT_EQ(eins.KombiSignal->Spalten, (std::vector<std::int32_t>{0, 60, 0}));
    // Preview models missing from the empty program folder raise no dialog.
    EXPECT_EQ(dialoge.messages().size(), 0u);
}

TEST_F(AlteStrecke, WithoutModelsTheColumnsStayAsRead) {
    // With models left out the completion does not run, so element 1 keeps -1, 80, 0.
    lesen(nurDaten);
    EXPECT_EQ(strecke.Element(1)->KombiSignal->Spalten, (std::vector<std::int32_t>{-1, 80, 0}));
}

} // namespace
} // namespace tavo
