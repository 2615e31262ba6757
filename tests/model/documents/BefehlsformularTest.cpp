/*
 * Tests finding, filling and showing order forms. A form for a letter is searched in the route's
 * Formulare folder under names that add the block, track, destination block and destination track,
 * most specific first, and falls back to the program's Formulare folder. Values from train,
 * signal, clock and user fill the template's placeholders as RTF text. A train shows forms when
 * the main signal ahead carries the matching event codes. The fixtures build a temporary program
 * folder with a simulation on it, and a display that records each RTF text it is given.
 */
#include "model/documents/Befehlsformular.h"
#include "model/common/WinFunctions.h"
#include "model/route/Ereigniscodes.h"
#include "model/route/Signal.h"
#include "model/train/Zug.h"
#include "support/RecordingDialogs.h"
#include "support/StreckeBauer.h"
#include "support/TemporaererProgrammordner.h"

#include "model/train/Simulation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavo {
namespace {

using testing::RecordingDialogs;
using testing::StreckeBauer;

class AufgezeichneteBefehle : public Befehlsanzeige {
public:
    // Installed for the object's whole life and removed in the destructor. The recording therefore
    // ends with the fixture.
    AufgezeichneteBefehle() { installBefehlsanzeige(this); }
    ~AufgezeichneteBefehle() override { installBefehlsanzeige(nullptr); }
    void BefehlAnzeigen(const std::string& rtf) override { gezeigt.push_back(rtf); }
    std::vector<std::string> gezeigt;
};

// A program folder with the general forms and a route folder with forms of its own.
class Formularordner : public ::testing::Test {
protected:
    testing::TemporaererProgrammordner ordner;
    // Declared after ordner so that the program folder exists before the simulation is built on
    // it.
    TSimulation simulation{ordner.programm};

    Formularordner() {
        simulation.Streckenverzeichnis = ordner.path() / "Strecken" / "Demo";
        ordner.write("Formulare/BefehlA.rtf", "{\\rtf1 Programm A}");
        ordner.write("Formulare/BefehlB.rtf", "{\\rtf1 Programm B}");
        std::filesystem::create_directories(simulation.Streckenverzeichnis / "Formulare");
        // The file names the tests expect spell the destination as "Bf Sued", with the umlaut
        // written out.
        signal.Blockname = "Bf Nord";
        signal.Gleis = "2";
        zug->Fahrweg.ZielBlockname = "Bf Süd";
        zug->Fahrweg.ZielGleis = "3";
    }

    std::filesystem::path routenformular(const std::string& name) const {
        return ordner.write("Strecken/Demo/Formulare/" + name, "{\\rtf1 " + name + "}");
    }

    TKombiSignal signal;
    std::unique_ptr<TZug> zug = std::make_unique<TZug>();
};

TEST_F(Formularordner, TheMostSpecificRouteFormThatExistsIsTaken) {
    struct Fall {
        std::vector<std::string> vorhanden;
        std::string erwartet;
    };
    // Taken together, the cases give the order full name, then "…_Bf Sued", then "…_Bf Sued_",
    // then "_Bf Nord_2", then "_Bf Nord", then the letter alone. Forms for another block, such as
    // Bf West, are never taken.
    const Fall faelle[] = {
        {{"BefehlA.rtf", "BefehlA_Bf Nord.rtf", "BefehlA_Bf Nord_2.rtf", "BefehlA_Bf Nord_2_Bf Sued_.rtf",
          "BefehlA_Bf Nord_2_Bf Sued.rtf", "BefehlA_Bf Nord_2_Bf Sued_3.rtf"},
         "BefehlA_Bf Nord_2_Bf Sued_3.rtf"},
        {{"BefehlA.rtf", "BefehlA_Bf Nord_2_Bf Sued.rtf", "BefehlA_Bf Nord_2_Bf Sued_.rtf"},
         "BefehlA_Bf Nord_2_Bf Sued.rtf"},
        {{"BefehlA.rtf", "BefehlA_Bf Nord_2_Bf Sued_.rtf", "BefehlA_Bf Nord_2.rtf"},
         "BefehlA_Bf Nord_2_Bf Sued_.rtf"},
        {{"BefehlA.rtf", "BefehlA_Bf Nord.rtf", "BefehlA_Bf Nord_2.rtf"}, "BefehlA_Bf Nord_2.rtf"},
        {{"BefehlA.rtf", "BefehlA_Bf Nord.rtf", "BefehlA_Bf West.rtf"}, "BefehlA_Bf Nord.rtf"},
        {{"BefehlA.rtf", "BefehlA_Bf West.rtf"}, "BefehlA.rtf"},
        // Route packages made on Windows spell names in any case.
        {{"befehla_BF NORD.RTF"}, "befehla_BF NORD.RTF"},
    };
    for (const Fall& fall : faelle) {
        // Cleared before each case so that files written for an earlier case cannot win a later
        // one.
        std::filesystem::remove_all(simulation.Streckenverzeichnis / "Formulare");
        for (const std::string& name : fall.vorhanden)
            routenformular(name);
        EXPECT_EQ(BefehlsformularDatei('A', signal, *zug),
                  simulation.Streckenverzeichnis / "Formulare" / fall.erwartet)
            << fall.erwartet;
    }
}

TEST_F(Formularordner, WithoutARouteFormTheProgramFormOfTheLetterIsTaken) {
    EXPECT_EQ(BefehlsformularDatei('B', signal, *zug), ordner.path() / "Formulare" / "BefehlB.rtf");

    std::filesystem::remove(ordner.path() / "Formulare" / "BefehlB.rtf");
    EXPECT_EQ(BefehlsformularDatei('B', signal, *zug), ordner.path() / "Formulare" / "BefehlB.rtf")
        << "the general form is named even when it is missing, for the message";
}

TEST_F(Formularordner, BlockAndTrackNamesCannotLeadOutOfTheFormFolder) {
    // Taken as a folder part, "BefehlA_..\..\..\Geheim" would climb from the form folder into the route
    // folder once a folder "BefehlA_.." exists.
    std::filesystem::create_directories(simulation.Streckenverzeichnis / "Formulare" / "BefehlA_..");
    ordner.write("Strecken/Demo/Geheim.rtf", "{\\rtf1 geheim}");
    routenformular("BefehlA.rtf");
    // The three spellings climb with backslashes, with slashes and after a drive colon. Each must
    // fall back to the plain route form.
    for (const char* name : {"..\\..\\..\\Geheim", "../../../Geheim", "C:..\\..\\..\\Geheim"}) {
        signal.Blockname = name;
        EXPECT_EQ(BefehlsformularDatei('A', signal, *zug),
                  simulation.Streckenverzeichnis / "Formulare" / "BefehlA.rtf")
            << name;
    }
}

TEST(BefehlAusfuellen, EveryPlaceholderGetsItsValueTheLongerNamesFirst) {
    // ###BLOCKNAME is a prefix of ###BLOCKNAMEZIEL, and ###GLEIS of ###GLEISZIEL. Replacing the
    // short names first would leave "Bf NordZIEL" in the text.
    const std::string vorlage = "{\\rtf1 ###BLOCKNAME ###GLEIS nach ###BLOCKNAMEZIEL ###GLEISZIEL, "
                                "v ###VMAX, Zug ###ZUGNUMMER, ###DATUM ###ZEIT ###NUTZER; ###BLOCKNAME}";
    // The value order is destination block, destination track, speed, train number, block, track,
    // date, time, user. The expectation below shows ü written as \'fc.
    const BefehlWerte werte = {"Bf Süd", "3", "40", "4711", "Bf Nord", "2", "2024-05-01", "08:00", "Tf"};
    EXPECT_EQ(BefehlAusfuellen(vorlage, werte),
              "{\\rtf1 Bf Nord 2 nach Bf S\\'fcd 3, v 40, Zug 4711, 2024-05-01 08:00 Tf; Bf Nord}");
}

TEST(BefehlAusfuellen, ValuesAreWrittenAsRtfText) {
    EXPECT_EQ(RtfText("a\\b{c}"), "a\\\\b\\{c\\}");
    EXPECT_EQ(RtfText("Gleis Öst €"), "Gleis \\'d6st \\'80");
    EXPECT_EQ(RtfText("\xE2\x86\x92"), "\\u8594?") << "an arrow is not in the code page";
    // U+FFFD is 65533, and 65533 − 65536 = −3.
    EXPECT_EQ(RtfText("\xEF\xBF\xBD"), "\\u-3?") << "\\u takes a signed 16-bit number";
}

TEST(BefehlAusfuellen, AValueHoldingItsOwnPlaceholderIsNotReplacedAgain) {
    std::string text = "Zug ###ZUGNUMMER und ###ZUGNUMMER";
    // Scanning goes on after the inserted value, so its own ###ZUGNUMMER is left as it stands.
    PlatzhalterErsetzen(text, "###ZUGNUMMER", "x###ZUGNUMMERx");
    EXPECT_EQ(text, "Zug x###ZUGNUMMERx und x###ZUGNUMMERx");
}

TEST_F(Formularordner, TheValuesComeFromTrainSignalClockAndUser) {
    zug->Zugnummer = "4711";
    zug->Fahrweg.ZielBlockname = "Bf|Süd...Ost";
    signal.Blockname = "@Bf Nord";
    signal.AktGeschw = -1;
    const TDateTime zeit = EncodeDate(2024, 5, 1) + EncodeTime(8, 5, 30);
    // The bar and the tail after "..." go from the destination, and the at sign from the block. A
    // speed of −1 reads " unbegrenzt  ", and the time is given in minutes, without the seconds.
    const BefehlWerte erwartet = {"Bf Süd",     "3",     " unbegrenzt  ",        "4711", "Bf Nord", "2",
                                  "2024-05-01", "08:05", RegistrierterBesitzer()};
    EXPECT_EQ(BefehlWerteBilden(*zug, signal, zeit), erwartet);

    signal.AktGeschw = 40;
    EXPECT_EQ(BefehlWerteBilden(*zug, signal, zeit)[2], "40");
}

// A main signal on element 2, behind an element of 160 m; the head stands on element 1 (160 m before
// the signal) or on the signal's own element (0 m).
class BefehlAmSignal : public Formularordner {
protected:
    BefehlAmSignal() {
        bauer.gerade(160).gerade(100).hauptsignal("Bf Nord", "2", {{"", "", 0}, {"Bf Süd", "3", 40}});
        bauer.gerade(100);
        bauer.verknuepfenUndStellen();
        zug->Zugnummer = "4711";
        routenformular("BefehlA.rtf");
    }

    // Sets signal 2 to state 1 and writes the codes into the picture it now shows. The codes
    // therefore belong to the current aspect.
    void aspekt(std::int32_t code1, std::int32_t code2) {
        TKombiSignal& s = bauer.kombi(2);
        s.Stellen(1);
        TSignalBild& bild = s.Matrix[s.AktZeile][s.AktSpalte];
        bild.Ereignis1 = code1;
        bild.Ereignis2 = code2;
    }

    StreckeBauer bauer;
    AufgezeichneteBefehle anzeige;
    RecordingDialogs dialoge;
};

TEST_F(BefehlAmSignal, TheAspectOfTheMainSignalAheadDecidesTheForms) {
    struct Fall {
        std::int32_t code1, code2;
        float geschwindigkeit; // m/s
        std::int32_t kopfelement;
        bool planhalt;
        std::vector<std::string> erwartet;
    };
    const std::string a = "{\\rtf1 BefehlA.rtf}";
    const std::string b = "{\\rtf1 Programm B}";
    // The codes work from either event slot, and both together show both forms. The "ImStand"
    // codes show only at speed 0, so 1 m/s shows nothing.
    const Fall faelle[] = {
        {ereignis::BefehlA, 0, 20, 1, false, {a}},
        {0, ereignis::BefehlB, 20, 1, false, {b}},
        {ereignis::BefehlA, ereignis::BefehlB, 20, 1, false, {a, b}},
        {0, 0, 0, 2, false, {}},
        {ereignis::BefehlAImStand, 0, 0, 2, false, {a}},
        {ereignis::BefehlBImStand, 0, 0, 2, false, {b}},
        {ereignis::BefehlAImStand, 0, 1, 2, false, {}},
        // 160 m before the signal only at a scheduled stop, which reaches up to 1000 m.
        {ereignis::BefehlAImStand, 0, 0, 1, false, {}},
        {ereignis::BefehlAImStand, 0, 0, 1, true, {a}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(::testing::Message()
                     << fall.code1 << "/" << fall.code2 << " head on " << fall.kopfelement << " v "
                     << fall.geschwindigkeit << " stop " << fall.planhalt);
        anzeige.gezeigt.clear();
        aspekt(fall.code1, fall.code2);
        zug->ElementVorn = &bauer[fall.kopfelement];
        zug->Bewegung.Geschwindigkeit = fall.geschwindigkeit;
        zug->Halt.PlanhaltAktiv = fall.planhalt;
        zug->BefehlZeigen();
        EXPECT_EQ(anzeige.gezeigt, fall.erwartet);
    }
    // Every form used here exists, so no case may raise a message.
    EXPECT_TRUE(dialoge.messages().empty());
}

TEST_F(BefehlAmSignal, NoOrderForATrainOnAutopilot) {
    aspekt(ereignis::BefehlA, 0);
    zug->ElementVorn = &bauer[1];
    zug->Lok->Bedienung.Autopilot = true;
    zug->BefehlZeigen();
    EXPECT_TRUE(anzeige.gezeigt.empty());
}

TEST_F(BefehlAmSignal, AMissingTemplateIsReportedAndLeavesTheOrderEmpty) {
    aspekt(ereignis::BefehlB, 0);
    std::filesystem::remove(ordner.path() / "Formulare" / "BefehlB.rtf");
    zug->ElementVorn = &bauer[1];
    zug->BefehlZeigen();
    // The display still gets one, empty, text. The message names the general form's path.
    EXPECT_EQ(anzeige.gezeigt, std::vector<std::string>{""});
    ASSERT_EQ(dialoge.messages().size(), 1u);
    EXPECT_EQ(dialoge.messages()[0].text,
              "Befehlsvorlage: " + (ordner.path() / "Formulare" / "BefehlB.rtf").string() +
                  " nicht gefunden");
    EXPECT_EQ(dialoge.messages()[0].icon, MessageIcon::Error);
}

TEST_F(BefehlAmSignal, TheSignalWhoseRouteWasSetCanBeNamed) {
    // A cleared main signal on element 1 lies between the head and the signal the route was set at.
    bauer.bei(1).hauptsignal("Bk 1", "1", {{"", "", 0}, {"Bf Nord", "2", -1}});
    bauer.kombi(1).Stellen(1);
    aspekt(ereignis::BefehlA, 0);
    zug->ElementVorn = &bauer[1];
    zug->BefehlZeigen();
    EXPECT_TRUE(anzeige.gezeigt.empty()) << "the first main signal ahead carries no order";
    // Naming element 2 points past the cleared signal on element 1 to the signal that carries the
    // order.
    zug->BefehlZeigen(&bauer[2]);
    EXPECT_EQ(anzeige.gezeigt, std::vector<std::string>{"{\\rtf1 BefehlA.rtf}"});
}

} // namespace
} // namespace tavo
