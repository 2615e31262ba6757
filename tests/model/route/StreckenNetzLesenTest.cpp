/*
 * Tests how a route list reads a route text file: the header, start points, viewing points,
 * elements placed in slots by their number, the layout chosen by the version string, signal
 * records with their block names, and the 3D read that mirrors coordinates and hangs one scene
 * frame per signal model. The fixture turns bytes into a reader named Test.str, wires in its own
 * landscape and block-name set, and loads into one shared route list, so a second read in a test
 * replaces the first. Malformed, truncated or foreign files must end in a DataError that names the
 * line, keeping the elements read before it. Messages shown during a read are recorded so warnings
 * can be counted.
 */
#include "model/route/StreckenNetz.h"

#include "model/scenery/LandschaftsZustand.h"
#include "platform/DataError.h"
#include "platform/TextFile.h"
#include "support/LandschaftsDateiBauer.h"
#include "support/RecordingDialogs.h"
#include "support/SignalDatensaetze.h"
#include "support/StreckenDateiBauer.h"
#include "support/TemporaererProgrammordner.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavo {
namespace {

using testing::einfachesSignal;
using testing::ElementZeilen;
using testing::hauptsignalBfA;
using testing::StreckenDateiBauer;

// Element n runs along x from 50(n-1) to 50n, so every element is 50 m long; element(3) spans 100
// to 150. Only the first successor number is set, and the register number equals the element
// number.
ElementZeilen element(int nummer, int nachfolger = 0) {
    ElementZeilen e;
    e.nummer = std::to_string(nummer);
    e.anfang = {std::to_string(50 * (nummer - 1)), "0", "0"};
    e.ende = {std::to_string(50 * nummer), "0", "0"};
    e.nachfolger = {std::to_string(nachfolger), "0", "0"};
    e.registerNr = std::to_string(nummer);
    return e;
}

// Plain data read: no models are loaded and no scene is built.
const Leseart nurDaten{.ModelleWeglassen = true};

class StreckenDateiLesen : public ::testing::Test {
protected:
    // The landscape and block-name pointers are always overwritten with the fixture's own,
    // whatever the caller passed.
    void lesen(const std::string& bytes, Leseart art = nurDaten) {
        art.Landschaft = &landschaft;
        art.Blocknamen = &blocknamen;
        TextFileReader datei = TextFileReader::fromBytes(bytes, "Test.str");
        strecke.Laden(datei, art);
    }
    void lesen(const StreckenDateiBauer& datei, const Leseart& art = nurDaten) { lesen(datei.bytes(), art); }

    // Numbers of the occupied slots, in the order the route list visits them; the tests expect
    // ascending order.
    std::vector<std::int32_t> belegteSlots() const {
        std::vector<std::int32_t> nummern;
        strecke.FuerAlleElemente([&](const TStrElement& e) { nummern.push_back(e.Nummer); });
        return nummern;
    }

    // Records every message the read shows, so a test can assert that there was exactly one
    // warning or none.
    testing::RecordingDialogs dialoge;
    TStrListe strecke;
    TLandschaftsZustand landschaft;
    TBlocknamen blocknamen;
};

TEST_F(StreckenDateiLesen, ReadsHeaderStartPointsViewingPointsAndElementsOfTheCurrentVersion) {
    ElementZeilen erstes = element(1, 2);
    erstes.km = "1250,5";
    erstes.richtung = "-";
    erstes.text = "Einfahrt";
    erstes.ereignis = "3006";
    erstes.anfang = {"0", "0", "100"};
    erstes.ende = {"30", "40", "100"};
    erstes.ueberhoehung = "0,02";
    erstes.nachfolger = {"2", "3", "0"};
    erstes.vmax = "120";
    erstes.betriebsstelle = "Bärenstein";
    erstes.buchstaben = "T";
    erstes.oberleitung = "0";
    erstes.registerNr = "7";
    StreckenDateiBauer datei;
    datei.autor("Jörg")
        .zusatzzeilen({"eins", "zwei"}, {"drei"})
        .landschaft("Strecken\\Test\\Test.ls")
        .startpunkt(4, 1, "Bf A Gleis 1")
        .standort({10, 20, 3, 0, 0.1, 1.5}, "Brücke")
        .element(erstes)
        .element(element(2, 3))
        .element(element(3));

    // Besides the fields set above, the builder writes version 2.3, latitude 50 and route search
    // depth 5 in the header.
    lesen(datei);

    EXPECT_EQ(strecke.Version, "2.3");
    EXPECT_EQ(strecke.Autor, "Jörg");
    EXPECT_EQ(strecke.Breitengrad, 50);
    EXPECT_EQ(strecke.Fahrwegsuchtiefe, 5);
    EXPECT_EQ(strecke.Zusatzzeilen1, (std::vector<std::string>{"eins", "zwei"}));
    EXPECT_EQ(strecke.Zusatzzeilen2, std::vector<std::string>{"drei"});
    EXPECT_EQ(strecke.Landschaftsdatei, "Strecken\\Test\\Test.ls");
    ASSERT_EQ(strecke.Aufgleispunkte.size(), 1u);
    EXPECT_EQ(strecke.Aufgleispunkte[0].Id, 4);
    EXPECT_EQ(strecke.Aufgleispunkte[0].ElementNr, 1);
    EXPECT_EQ(strecke.Aufgleispunkte[0].Name, "Bf A Gleis 1");
    ASSERT_EQ(strecke.Standorte.size(), 1u);
    EXPECT_FLOAT_EQ(strecke.Standorte[0].Y, 20);
    EXPECT_FLOAT_EQ(strecke.Standorte[0].DrehungZ, 1.5f);
    EXPECT_EQ(strecke.Standorte[0].Name, "Brücke");

    // Numbered 1..3: slot 0 stays empty and the list has four slots.
    EXPECT_EQ(strecke.Anzahl(), 4);
    EXPECT_EQ(strecke.Element(0), nullptr);
    EXPECT_EQ(belegteSlots(), (std::vector<std::int32_t>{1, 2, 3}));
    const TStrElement& e = *strecke.Element(1);
    EXPECT_EQ(e.Nummer, 1);
    EXPECT_FLOAT_EQ(e.Km, 1250.5f);
    EXPECT_FALSE(e.KmSteigend);
    EXPECT_EQ(e.Text, "Einfahrt");
    EXPECT_EQ(e.Ereignis, 3006);
    EXPECT_FLOAT_EQ(e.Ende.y, 40);
    EXPECT_FLOAT_EQ(e.Anfang.z, 100);
    EXPECT_FLOAT_EQ(e.Ueberhoehung, 0.02f);
    EXPECT_EQ(e.NachfolgerNr1, 2);
    EXPECT_EQ(e.NachfolgerNr2, 3);
    EXPECT_EQ(e.NachfolgerNr3, 0);
    EXPECT_EQ(e.Vmax, 120);
    EXPECT_EQ(e.Betriebsstelle, "Bärenstein");
    EXPECT_TRUE(e.Tunnel);
    EXPECT_FALSE(e.Oberleitung);
    EXPECT_EQ(e.RegisterNr, 7);
    // The length comes from the end points: (0,0,100) to (30,40,100) is a 3-4-5 triangle, 50 m.
    EXPECT_FLOAT_EQ(e.Laenge, 50);
    EXPECT_EQ(e.Signal, nullptr);
    EXPECT_EQ(e.KombiSignal, nullptr);
    // Successor pointers stay null until the elements are linked; reading only stores the numbers.
    EXPECT_EQ(e.Nachfolger1, nullptr) << "references come with linking";
    EXPECT_TRUE(dialoge.messages().empty());
}

TEST_F(StreckenDateiLesen, DirectionLettersAndElectrificationAreReadByTheirExactKeywords) {
    struct Fall {
        std::string richtung, buchstaben, oberleitung;
        bool kmSteigend, tunnel, weiche, kennungS, kennungB, kennungK, elektrisch;
    };
    // Only the exact keyword counts: "+ " with a trailing space is not rising km, lowercase "w" is
    // no switch, and "0 " or an empty line still means electrified. "K S-B" sets K, S and B at
    // once.
    const Fall faelle[] = {
        {"+", "", "15", true, false, false, false, false, false, true},
        {"-", "WT", "0", false, true, true, false, false, false, false},
        {"", "w", "", false, false, false, false, false, false, true},
        {"+ ", "K S-B", "0 ", false, false, false, true, true, true, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE("'" + f.richtung + "' '" + f.buchstaben + "' '" + f.oberleitung + "'");
        ElementZeilen e = element(1);
        e.richtung = f.richtung;
        e.buchstaben = f.buchstaben;
        e.oberleitung = f.oberleitung;
        lesen(StreckenDateiBauer().element(e));
        const TStrElement& gelesen = *strecke.Element(1);
        EXPECT_EQ(gelesen.KmSteigend, f.kmSteigend);
        EXPECT_EQ(gelesen.Tunnel, f.tunnel);
        EXPECT_EQ(gelesen.Weiche, f.weiche);
        EXPECT_EQ(gelesen.KennungS, f.kennungS);
        EXPECT_EQ(gelesen.KennungB, f.kennungB);
        EXPECT_EQ(gelesen.KennungK, f.kennungK);
        EXPECT_EQ(gelesen.Oberleitung, f.elektrisch);
    }
}

TEST_F(StreckenDateiLesen, GapsInTheNumbersLeaveEmptySlots) {
    lesen(StreckenDateiBauer().element(element(1)).element(element(2)).element(element(5)));

    // Numbers 1, 2 and 5 give six slots (0 to 5), with 0, 3 and 4 empty.
    EXPECT_EQ(strecke.Anzahl(), 6);
    EXPECT_EQ(belegteSlots(), (std::vector<std::int32_t>{1, 2, 5}));
    for (int leer : {0, 3, 4})
        EXPECT_EQ(strecke.Element(leer), nullptr) << leer;
    // Indices past the end and negative ones also give null, not an error.
    EXPECT_EQ(strecke.Element(6), nullptr);
    EXPECT_EQ(strecke.Element(-1), nullptr);
}

TEST_F(StreckenDateiLesen, AFileEndingAfterTheViewingPointsHasNoElements) {
    lesen(StreckenDateiBauer().startpunkt(1, 1, "A"));

    EXPECT_EQ(strecke.Anzahl(), 0);
    EXPECT_EQ(strecke.Aufgleispunkte.size(), 1u);
}

TEST_F(StreckenDateiLesen, ANumberReadAgainReplacesItsElementWithoutTouchingOtherSlotsAndWarnsOnce) {
    ElementZeilen zweitesMal = element(2);
    zweitesMal.text = "neu";
    StreckenDateiBauer datei;
    for (int n = 1; n <= 5; ++n)
        datei.element(element(n));
    // Numbers 2 and 4 appear twice; each later record replaces the earlier one in place.
    datei.element(zweitesMal).element(element(4));

    lesen(datei);

    EXPECT_EQ(belegteSlots(), (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(strecke.Element(2)->Text, "neu");
    ASSERT_EQ(dialoge.messages().size(), 1u);
    EXPECT_EQ(dialoge.messages()[0].icon, MessageIcon::Warning);
    // One warning covers all repeats, naming the first repeated number and the total count.
    EXPECT_NE(dialoge.messages()[0].text.find("zuerst Nummer 2, insgesamt 2 Elemente"), std::string::npos)
        << dialoge.messages()[0].text;
}

TEST_F(StreckenDateiLesen, BlankLinesAfterTheLastElementAreIgnoredButNotBetweenElements) {
    lesen(StreckenDateiBauer().element(element(1)).anhaengen({"", "", " "}));
    EXPECT_EQ(belegteSlots(), std::vector<std::int32_t>{1});

    try {
        lesen(StreckenDateiBauer().element(element(1)).anhaengen({""}).element(element(2)));
        FAIL() << "a blank line before an element is a malformed number";
    } catch (const DataError& fehler) {
        EXPECT_EQ(fehler.lineNumber(), 35);
        EXPECT_EQ(std::string(fehler.what()), "'' ist kein gültiger Integerwert");
    }
}

TEST_F(StreckenDateiLesen, TheLayoutFollowsTheVersionComparedAsAString) {
    // 2.1: no second header block, start points of one number, no second speed, three signal lines.
    const std::vector<std::string> version21{
        "2.1", "Autor", "50", "5", "0", "#", "0", "Test.ls", "7", "#",  "#", "7", "0",  "+", "",  "0", "0",
        "0",   "0",     "50", "0", "0", "0", "0", "0",       "0", "80", "",  "",  "15", "#", "#", "#", "1"};
    // 2.2: the second block, start points of id, element and name, the second speed, two signal lines.
    const std::vector<std::string> version22{
        "2.2", "Autor", "50", "5", "0",  "#",  "Block 2", "#", "0",  "Test.ls", "7",  "3", "Start",
        "#",   "#",     "3",  "0", "+",  "",   "0",       "0", "0",  "0",       "50", "0", "0",
        "0",   "0",     "0",  "0", "80", "60", "",        "",  "15", "#",       "#",  "1"};
    const auto bytes = [](const std::vector<std::string>& zeilen) {
        std::string text;
        for (const std::string& zeile : zeilen)
            text += zeile + "\r\n";
        return text;
    };

    lesen(bytes(version21));
    EXPECT_TRUE(strecke.Zusatzzeilen2.empty());
    ASSERT_EQ(strecke.Aufgleispunkte.size(), 1u);
    EXPECT_EQ(strecke.Aufgleispunkte[0].Id, 7);
    EXPECT_EQ(strecke.Aufgleispunkte[0].ElementNr, 7);
    EXPECT_EQ(strecke.Aufgleispunkte[0].Name, "");
    EXPECT_EQ(belegteSlots(), std::vector<std::int32_t>{7});
    EXPECT_EQ(strecke.Element(7)->RegisterNr, 1);

    lesen(bytes(version22));
    EXPECT_EQ(strecke.Zusatzzeilen2, std::vector<std::string>{"Block 2"});
    ASSERT_EQ(strecke.Aufgleispunkte.size(), 1u);
    EXPECT_EQ(strecke.Aufgleispunkte[0].ElementNr, 3);
    EXPECT_EQ(strecke.Aufgleispunkte[0].Name, "Start");
    EXPECT_EQ(belegteSlots(), std::vector<std::int32_t>{3});
    EXPECT_EQ(strecke.Element(3)->Vmax, 80);
    EXPECT_EQ(strecke.Element(3)->RegisterNr, 1);

    // "2.10" sorts before "2.2": the old layout.
    std::vector<std::string> version210 = version21;
    // The version is compared as a string: "2.10" sorts before "2.2" (since '1' < '2'), so the
    // older start-point layout applies, yet after "2.1", so the signal part has two lines.
    version210[0] = "2.10";
    // Removes one of the three signal lines of the 2.1 layout.
    version210.erase(version210.end() - 4); // "2.10" is later than "2.1": two signal lines
    lesen(bytes(version210));
    EXPECT_TRUE(strecke.Aufgleispunkte[0].Name.empty());
    EXPECT_EQ(strecke.Element(7)->RegisterNr, 1);
}

TEST_F(StreckenDateiLesen, SignalRecordsAreReadIntoTheElementsAndMainSignalsNameTheirBlocks) {
    ElementZeilen mitSignalen = element(1);
    mitSignalen.signal = einfachesSignal();
    mitSignalen.kombisignal = hauptsignalBfA({"4", "9"});
    ElementZeilen gleicherBlock = element(2);
    gleicherBlock.kombisignal = hauptsignalBfA();
    // The same block name spelled with different case.
    gleicherBlock.kombisignal[19] = "BF A";

    lesen(StreckenDateiBauer().element(mitSignalen).element(gleicherBlock).element(element(3)));

    const TStrElement& e = *strecke.Element(1);
    ASSERT_NE(e.Signal, nullptr);
    EXPECT_FLOAT_EQ(e.Signal->Position1.x, 12.5f);
    EXPECT_EQ(e.Signal->Modelle,
              (std::vector<std::string>{"Signale\\Ra\\Tafel.ls", "Signale\\Ra\\Licht.ls"}));
    EXPECT_EQ(e.Signal->ModellPlatz2, (std::vector<bool>{false, true}));
    EXPECT_EQ(e.Signal->Ereignis, 3020);
    EXPECT_EQ(e.Signal->Wert2, 40);
    EXPECT_EQ(e.Signal->MasterNr, 0);
    EXPECT_EQ(e.Signal->Stellung, 1);
    ASSERT_NE(e.KombiSignal, nullptr);
    EXPECT_TRUE(e.HatHauptsignal());
    EXPECT_FALSE(e.HatVorsignal());
    EXPECT_EQ(e.KombiSignal->VorsignalNummern, (std::vector<std::int32_t>{4, 9}));
    // A register number of 2 shows that the whole signal record was consumed and the next element
    // started on the right line.
    EXPECT_EQ(strecke.Element(2)->RegisterNr, 2) << "the record ends where it should";
    // Sorted without regard to case: "BF A" is the same block.
    EXPECT_EQ(blocknamen.size(), 1u);
    // The set compares names without regard to case, so the first spelling is kept and the second
    // adds nothing.
    EXPECT_EQ(*blocknamen.begin(), "Bf A");
}

TEST_F(StreckenDateiLesen, AReadForThe3DViewMirrorsYAndTheAnglesAboutXAndZAndBuildsOneFramePerModel) {
    testing::TemporaererProgrammordner ordner;
    testing::ScriptedMissingFilePolicy keineSuche;
    testing::LandschaftsDateiBauer lampe;
    // One polygon, so every model built from these files has exactly one face.
    lampe.polygon({{-0.1f, 0.2f, 4}, {-0.1f, -0.2f, 4}, {-0.1f, -0.2f, 4.4f}}, 255);
    for (const char* name : {"Signale/HS/Mast.ls", "Signale/HS/Rot.ls", "Signale/HS/Gruen.ls"})
        ordner.write(name, lampe.text());

    ElementZeilen e = element(1);
    e.anfang = {"10", "5", "1"};
    e.ende = {"60", "5", "1"};
    e.ueberhoehung = "0,02";
    e.kombisignal = hauptsignalBfA();
    e.kombisignal[3] = "0,1";
    e.kombisignal[5] = "0,3";
    e.kombisignal[7] = "2,5";
    e.kombisignal[8] = "-0,25";
    StreckenDateiBauer datei;
    datei.standort({1, 2, 3, 0.1, 0.2, 0.3}, "Blick").element(e);

    scene::Scene szene;
    lesen(datei, {.Szene = &szene.root(), .Dreidimensional = true, .Programmverzeichnis = ordner.programm});

    const TStrElement& gelesen = *strecke.Element(1);
    // In the 3D read y is negated (5 becomes -5) and so is the superelevation; x and z are kept.
    EXPECT_FLOAT_EQ(gelesen.Anfang.y, -5);
    EXPECT_FLOAT_EQ(gelesen.Anfang.x, 10);
    EXPECT_FLOAT_EQ(gelesen.Anfang.z, 1);
    EXPECT_FLOAT_EQ(gelesen.Ende.y, -5);
    EXPECT_FLOAT_EQ(gelesen.Ueberhoehung, -0.02f);
    const TStandort& blick = strecke.Standorte.at(0);
    EXPECT_FLOAT_EQ(blick.Y, -2);
    // For viewing points the rotations about X and Z change sign, while the one about Y keeps it.
    EXPECT_FLOAT_EQ(blick.DrehungX, -0.1f);
    EXPECT_FLOAT_EQ(blick.DrehungY, 0.2f);
    EXPECT_FLOAT_EQ(blick.DrehungZ, -0.3f);
    const TKombiSignal& signal = *gelesen.KombiSignal;
    EXPECT_FLOAT_EQ(signal.Position1.y, 3);
    EXPECT_FLOAT_EQ(signal.Drehung1.x, -0.1f);
    EXPECT_FLOAT_EQ(signal.Drehung1.z, -0.3f);
    EXPECT_FLOAT_EQ(signal.Position2.y, -2.5f);
    EXPECT_FLOAT_EQ(signal.Position2.z, -0.25f) << "only y is mirrored";

    // One frame per model under the scene, each holding its built model.
    ASSERT_EQ(signal.Frames.size(), 3u);
    for (const auto& frame : signal.Frames) {
        EXPECT_EQ(frame->parent(), &szene.root());
        ASSERT_EQ(frame->visuals().size(), 1u);
        EXPECT_EQ(frame->visuals()[0]->faceCount(), 1u);
    }
    // All three model files exist, so the missing-file handling is never asked.
    EXPECT_TRUE(keineSuche.gefragt().empty());

    // Emptying the route takes the frames out of the scene again.
    const std::size_t mitSignal = szene.root().children().size();
    // Emptying removes exactly the signal's three frames from the scene root.
    strecke.Leeren();
    EXPECT_EQ(szene.root().children().size(), mitSignal - 3);
}

TEST_F(StreckenDateiLesen, WithoutModelsA3DReadMakesEmptyFramesAndAPreviewReadLoadsNothing) {
    ElementZeilen e = element(1);
    e.kombisignal = hauptsignalBfA();
    scene::Scene szene;

    lesen(StreckenDateiBauer().element(e),
          {.Szene = &szene.root(), .Dreidimensional = true, .ModelleWeglassen = true});
    ASSERT_EQ(strecke.Element(1)->KombiSignal->Frames.size(), 3u);
    for (const auto& frame : strecke.Element(1)->KombiSignal->Frames)
        EXPECT_TRUE(frame->visuals().empty());

    // The default data read builds no frames and no preview models, yet still keeps the three
    // model names.
    lesen(StreckenDateiBauer().element(e));
    EXPECT_TRUE(strecke.Element(1)->KombiSignal->Frames.empty());
    EXPECT_TRUE(strecke.Element(1)->KombiSignal->Vorschaumodelle.empty());
    EXPECT_EQ(strecke.Element(1)->KombiSignal->Modelle.size(), 3u);
}

TEST_F(StreckenDateiLesen, AModelNameLeavingTheProgramFolderIsAMissingFileAndNothingOutsideIsRead) {
    testing::TemporaryFolder aussen;
    testing::TemporaererProgrammordner ordner;
    aussen.write("geheim.ls", testing::LandschaftsDateiBauer().quadrat().text());
    testing::ScriptedMissingFilePolicy suche;
    // One name climbs out of the program folder with "..", the other is an absolute path to the
    // same file.
    const std::string flucht = "..\\" + aussen.path().filename().string() + "\\geheim.ls";
    std::vector<std::string> record = einfachesSignal();
    record[12] = flucht;
    record[14] = aussen.path().string() + "/geheim.ls";
    ElementZeilen e = element(1);
    e.signal = record;
    scene::Scene szene;

    lesen(StreckenDateiBauer().element(e),
          {.Szene = &szene.root(), .Dreidimensional = true, .Programmverzeichnis = ordner.programm});
    // Neither name is read from outside the folder; both go to the missing-file handling, and the
    // frames stay empty.
    EXPECT_EQ(suche.gefragt().size(), 2u) << "each name goes to the missing-file handling";
    ASSERT_EQ(strecke.Element(1)->Signal->Frames.size(), 2u);
    for (const auto& frame : strecke.Element(1)->Signal->Frames)
        EXPECT_TRUE(frame->visuals().empty());

    // A preview read, neither 3D nor without models, asks about both names again (4 in total) and
    // gets empty preview models.
    lesen(StreckenDateiBauer().element(e), Leseart{.Programmverzeichnis = ordner.programm});
    EXPECT_EQ(suche.gefragt().size(), 4u);
    ASSERT_EQ(strecke.Element(1)->Signal->Vorschaumodelle.size(), 2u);
    for (const auto& vorschau : strecke.Element(1)->Signal->Vorschaumodelle)
        EXPECT_TRUE(vorschau->Elemente.empty());
}

// One way to break the second element: a lambda that changes its lines, the line where the error
// must be reported, and the expected message, which is not checked when empty.
struct Fehlerfall {
    std::string name;
    std::function<void(ElementZeilen&)> verderben;
    int zeile;
    std::string meldung;
};

// Prints a case by its name in gtest output.
void PrintTo(const Fehlerfall& fall, std::ostream* out) {
    *out << fall.name;
}

// The second element starts at line 35, after the header (11 lines) and a first element of 23 lines.
class FehlerhafteStreckendatei : public StreckenDateiLesen,
                                 public ::testing::WithParamInterface<Fehlerfall> {};

TEST_P(FehlerhafteStreckendatei, EndsTheLoadWithAnErrorNamingTheLineAndKeepsWhatWasRead) {
    ElementZeilen kaputt = element(2);
    kaputt.kombisignal = hauptsignalBfA();
    GetParam().verderben(kaputt);

    try {
        lesen(StreckenDateiBauer().element(element(1)).element(kaputt).element(element(3)));
        FAIL() << "no error";
    } catch (const DataError& fehler) {
        EXPECT_EQ(fehler.fileName(), "Test.str");
        EXPECT_EQ(fehler.lineNumber(), GetParam().zeile);
        if (!GetParam().meldung.empty()) {
            EXPECT_EQ(std::string(fehler.what()), GetParam().meldung);
        }
    }
    // Element 1, read before the error, stays; the broken element and element 3 are not added.
    EXPECT_EQ(belegteSlots(), std::vector<std::int32_t>{1});
}

// Line of the combined-signal record's index i in the second element (its signal line is line 55).
constexpr int kombi(int i) {
    return 56 + i;
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, FehlerhafteStreckendatei,
    ::testing::Values(
        Fehlerfall{"PunktAlsDezimaltrenner", [](ElementZeilen& e) { e.km = "12.5"; }, 36,
                   "'12.5' ist kein gültiger Gleitkommawert"},
        Fehlerfall{"LeereZahlzeile", [](ElementZeilen& e) { e.ereignis = ""; }, 39,
                   "'' ist kein gültiger Integerwert"},
        Fehlerfall{"KommazahlImGanzzahlfeld", [](ElementZeilen& e) { e.vmax = "80,0"; }, 50, ""},
        Fehlerfall{"NegativeElementnummer", [](ElementZeilen& e) { e.nummer = "-1"; }, 35,
                   "'-1' ist keine gültige Elementnummer"},
        Fehlerfall{"RiesigeElementnummer", [](ElementZeilen& e) { e.nummer = "2000000000"; }, 35,
                   "'2000000000' ist keine gültige Elementnummer"},
        Fehlerfall{"NegativeRegisternummer", [](ElementZeilen& e) { e.registerNr = "-3"; }, kombi(56),
                   "'-3' ist keine gültige Registernummer"},
        Fehlerfall{"SignalzeileWederRauteNochZahl", [](ElementZeilen& e) { e.signal = {"Signal"}; }, 55,
                   "'Signal' ist kein gültiger Gleitkommawert"},
        Fehlerfall{"NegativeZeilenzahl", [](ElementZeilen& e) { e.kombisignal[21] = "-1"; }, kombi(21),
                   "'-1' ist kein gültiger Zeilenindex"},
        Fehlerfall{"RiesigeSpaltenzahl", [](ElementZeilen& e) { e.kombisignal[22] = "100000"; }, kombi(22),
                   "'100000' ist kein gültiger Spaltenindex"},
        Fehlerfall{"MaskeKeineZahl", [](ElementZeilen& e) { e.kombisignal[35] = "rot"; }, kombi(35), ""}),
    [](const ::testing::TestParamInfo<Fehlerfall>& info) { return info.param.name; });

TEST_F(StreckenDateiLesen, TheFileEndingInsideABlockOrARecordIsAnError) {
    const std::string anfang = "2.3\r\nA\r\n50\r\n5\r\n0\r\n";
    // The second element's signal record, cut in its model list and in the free block after a row.
    ElementZeilen imModell = element(2);
    imModell.kombisignal = hauptsignalBfA();
    // Cuts the record at its 16th line, inside the model list.
    imModell.kombisignal.resize(16);
    ElementZeilen imBlock = element(2);
    imBlock.kombisignal = hauptsignalBfA();
    // Cuts it after 27 lines and adds a free-text line, so the file ends inside a free block.
    imBlock.kombisignal.resize(27);
    imBlock.kombisignal.push_back("frei");
    const auto abgeschnitten = [](const ElementZeilen& e) {
        std::vector<std::string> zeilen = StreckenDateiBauer().element(e).zeilen();
        // Drops the 11 header lines the builder writes, leaving only the element's lines to append
        // after element 1.
        zeilen.erase(zeilen.begin(), zeilen.begin() + 11);
        // Also drops the element's last line, so the file ends inside the shortened record.
        zeilen.pop_back();
        return StreckenDateiBauer().element(element(1)).anhaengen(zeilen).bytes();
    };
    // The first three inputs are raw headers that stop inside the first block, the start points
    // and the first element.
    for (const std::string& bytes : {anfang + "frei\r\nfrei\r\n", anfang + "#\r\n#\r\n0\r\nT.ls\r\n1\r\n",
                                     anfang + "#\r\n#\r\n0\r\nT.ls\r\n#\r\n#\r\n1\r\n0\r\n+\r\n",
                                     abgeschnitten(imModell), abgeschnitten(imBlock)}) {
        SCOPED_TRACE(bytes);
        try {
            lesen(bytes);
            ADD_FAILURE() << "no error";
        } catch (const DataError& fehler) {
            EXPECT_EQ(std::string(fehler.what()), "Lesefehler: Dateiende überschritten");
        }
    }
}

TEST_F(StreckenDateiLesen, AFileThatIsNoRouteEndsInAnError) {
    // A landscape file and a short binary byte sequence are both rejected as routes.
    EXPECT_THROW(lesen(testing::LandschaftsDateiBauer().quadrat().text()), DataError);
    EXPECT_THROW(lesen(std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)), DataError);
}

} // namespace
} // namespace tavo
