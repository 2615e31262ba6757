#include "model/route/Streckensuche.h"

#include "model/route/Ereigniscodes.h"
#include "support/StreckeBauer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavo {
namespace {

using testing::StreckeBauer;

// Stations A, B and C on a line that forks behind A into track 1 and the non-electrified track 2 of B;
// both tracks lead on to C. Between A and B a halt Hdorf; before C the platform of C. Behind C a stub
// with a reversal point, whose opposite-direction element leads to D and into a loop without signals.
//
//     1 → 2 A1 → 3 Hdorf → 4 ┬→ 5 B1 → 6 (C) ─┬→ 7 C1 → 10 ⟲ 11 → 12 D1 → 13 → 14 → 15 → 13
//                            └→ 8 B2 → 9 ─────┘
class StreckensucheTest : public ::testing::Test {
protected:
    StreckensucheTest() {
        // A stop row only.
        const std::vector<THSigFahrziel> halt{{"", "", 0}};
        bauer.gerade(100).gerade(100).hauptsignal("A", "1", halt).gerade(100);
        bauer.betriebsstelle("Hdorf").ereignis(ereignis::BahnhofAnfang).gerade(100);
        bauer.gerade(100).hauptsignal("B", "1", halt).gerade(100);
        bauer.betriebsstelle("C").ereignis(ereignis::BahnhofAnfang).gerade(100).hauptsignal("C", "1", halt);
        bauer.bei(4).gerade(100, 0.3).hauptsignal("B", "2", halt).gerade(100).verbinden(9, 7);
        bauer.bei(7).gerade(100).ereignis(ereignis::Wendepunkt);
        bauer.element(11, bauer[10].Ende, bauer[10].Anfang).gerade(100, 2).hauptsignal("D", "1", halt);
        bauer.gerade(100).gerade(100, 3).gerade(100, 4).verbinden(15, 13);
        bauer.verknuepfen();
        bauer.strecke().FuerAlleElemente(
            [](const TStrElement& e) { const_cast<TStrElement&>(e).Oberleitung = true; });
        bauer[8].Oberleitung = false;
    }

    TStreckensuche suche(TSuchoptionen optionen = {}, TSuchanzeige* anzeige = nullptr) {
        return TStreckensuche(bauer.strecke(), optionen, anzeige);
    }

    StreckeBauer bauer;
};

const TSuchoptionen Elektrisch{.NurElektrifiziert = true};
const TSuchoptionen MitWendepunkten{.Wendepunkte = true};

TEST_F(StreckensucheTest, ErreichbareBahnhoefe) {
    struct Fall {
        std::int32_t von;
        TSuchoptionen optionen;
        TBlocknamen erwartet;
    };
    for (const Fall& fall : {
             Fall{1, {}, {"A", "B", "C"}}, Fall{2, {}, {"B", "C"}}, // the element itself is not looked at
             Fall{1, Elektrisch, {"A", "B", "C"}}, Fall{1, MitWendepunkten, {"A", "B", "C", "D"}},
             Fall{12, {}, {}}, // the loop behind D ends
         }) {
        EXPECT_EQ(suche(fall.optionen).ErreichbareBahnhoefe(bauer[fall.von]), fall.erwartet) << fall.von;
    }
}

TEST_F(StreckensucheTest, ElementSuchenFindetBahnhofUndHaltOderNichts) {
    struct Fall {
        std::string bahnhof, gleis;
        TSuchoptionen optionen;
        std::int32_t erwartet; // 0 none
    };
    for (const Fall& fall : {
             Fall{"B", "2", {}, 8},
             Fall{"C", "1", {}, 7},
             Fall{"Hdorf", "", {}, 3},
             Fall{"C", "", {}, 0}, // the platform of a station is no halt
             // Where a place lies does not depend on the catenary: the path search judges the way.
             Fall{"B", "2", Elektrisch, 8},
             Fall{"X", "1", {}, 0},
             Fall{"D", "1", {}, 0},
             Fall{"D", "1", MitWendepunkten, 12},
         }) {
        TStrElement* gefunden = suche(fall.optionen).ElementSuchen(&bauer[1], fall.bahnhof, fall.gleis);
        EXPECT_EQ(gefunden ? gefunden->Nummer : 0, fall.erwartet) << fall.bahnhof << " " << fall.gleis;
    }
    EXPECT_EQ(suche().ElementSuchen(nullptr, "A", "1"), nullptr);
}

TEST_F(StreckensucheTest, FahrwegSuchenZaehltDieHauptsignale) {
    struct Fall {
        std::string bahnhof, gleis;
        std::int32_t hauptsignale;
        std::int32_t erwartet;
    };
    for (const Fall& fall : {
             Fall{"C", "1", 2, 7}, // A and B lie between
             Fall{"C", "1", 1, 0},
             Fall{"B", "2", 1, 8},
             Fall{"Hdorf", "", 1, 3},
             Fall{"D", "1", 99, 0},
         }) {
        TStrElement* gefunden = suche().FahrwegSuchen(&bauer[1], fall.bahnhof, fall.gleis, fall.hauptsignale);
        EXPECT_EQ(gefunden ? gefunden->Nummer : 0, fall.erwartet) << fall.bahnhof << " " << fall.hauptsignale;
    }
    EXPECT_EQ(suche(MitWendepunkten).FahrwegSuchen(&bauer[13], "D", "1", 99), nullptr); // the loop ends
}

TEST_F(StreckensucheTest, GleiseErmitteln) {
    EXPECT_EQ(suche().GleiseErmitteln(bauer[1], "B", false, "C"), (TBlocknamen{"1", "2"}));
    // The way to a track is one the train may use; from the track on, any way to the target counts.
    EXPECT_EQ(suche(Elektrisch).GleiseErmitteln(bauer[1], "B", false, "C"), TBlocknamen{"1"});
    EXPECT_TRUE(suche(Elektrisch).ZielErreichbar(bauer[8], "C"));
    // Both tracks of B under the wire, the line beyond them without.
    bauer[8].Oberleitung = true;
    bauer[6].Oberleitung = false;
    bauer[9].Oberleitung = false;
    EXPECT_EQ(suche(Elektrisch).GleiseErmitteln(bauer[1], "B", false, "C"), (TBlocknamen{"1", "2"}));
    // No track of B leads to D without reversing.
    EXPECT_EQ(suche().GleiseErmitteln(bauer[1], "B", false, "D"), TBlocknamen{});
    EXPECT_EQ(suche().GleiseErmitteln(bauer[1], "Hdorf", true, "C"), TBlocknamen{"Bahnsteig"});
    EXPECT_EQ(suche().GleiseErmitteln(bauer[1], "C", true, "C"), TBlocknamen{});
}

// The tree as the user sees it: one line per node, indented by its depth, with its image and its tick.
void zeilen(const TBaumknoten& knoten, int ebene, std::vector<std::string>& aus) {
    aus.push_back(std::string(2 * ebene, ' ') + std::to_string(static_cast<int>(knoten.Bild)) + " " +
                  knoten.Text + (knoten.Markiert ? " [x]" : ""));
    for (const auto& kind : knoten.Kinder)
        zeilen(*kind, ebene + 1, aus);
}

std::vector<std::string> baum(TStreckensuche& suche, TStrElement& wurzel, const TBaumvorgabe& vorgabe) {
    std::vector<std::string> aus;
    if (const auto knoten = suche.BahnhofsbaumAufbauen(wurzel, vorgabe))
        zeilen(*knoten, 0, aus);
    return aus;
}

TEST_F(StreckensucheTest, BahnhofsbaumZeigtDieWegeZumZiel) {
    TBaumvorgabe vorgabe;
    vorgabe.Zielbahnhof = "C";
    vorgabe.Tiefe = 10;
    vorgabe.GleisImFahrplan = [](const std::string& bahnhof, const std::string& gleis) {
        return bahnhof == "B" && gleis == "1";
    };
    struct Fall {
        std::string name;
        TSuchoptionen optionen;
        TBaumvorgabe vorgabe;
        std::vector<std::string> erwartet;
    };
    TBaumvorgabe flach = vorgabe;
    flach.Tiefe = 0;
    TBaumvorgabe gueterzug = vorgabe;
    gueterzug.Reisezug = false;
    TBaumvorgabe nachD = vorgabe;
    nachD.Zielbahnhof = "D";
    for (const Fall& fall : {
             Fall{"beide Gleise von B",
                  {},
                  vorgabe,
                  {"3 (A, Gleis 1)", "  0 A, Gleis 1", "  4 Haltepunkt: Hdorf", "  2  ", "    0 B, Gleis 2",
                   "    0 C, Gleis 1", "  0 B, Gleis 1 [x]", "  1 (Bahnsteig)", "  0 C, Gleis 1"}},
             Fall{"nur elektrifiziert",
                  Elektrisch,
                  vorgabe,
                  {"3 (A, Gleis 1)", "  0 A, Gleis 1", "  4 Haltepunkt: Hdorf", "  0 B, Gleis 1 [x]",
                   "  1 (Bahnsteig)", "  0 C, Gleis 1"}},
             Fall{"erste Ebene", {}, flach, {"3 (A, Gleis 1)", "  0 A, Gleis 1"}},
             Fall{"ohne Bahnsteige",
                  {},
                  gueterzug,
                  {"3 (A, Gleis 1)", "  0 A, Gleis 1", "  2  ", "    0 B, Gleis 2", "    0 C, Gleis 1",
                   "  0 B, Gleis 1 [x]", "  0 C, Gleis 1"}},
             Fall{"Ziel nur über den Wendepunkt", {}, nachD, {"3 (A, Gleis 1)"}},
             Fall{"über den Wendepunkt",
                  MitWendepunkten,
                  nachD,
                  {"3 (A, Gleis 1)", "  0 A, Gleis 1", "  4 Haltepunkt: Hdorf", "  2  ", "    0 B, Gleis 2",
                   "    0 C, Gleis 1", "  0 B, Gleis 1 [x]", "  1 (Bahnsteig)", "  0 C, Gleis 1",
                   "  5 Wendepunkt", "    0 D, Gleis 1"}},
         }) {
        TStreckensuche s = suche(fall.optionen);
        EXPECT_EQ(baum(s, bauer[1], fall.vorgabe), fall.erwartet) << fall.name;
    }
}

// Stops after a number of looks and records the stations shown.
class Anzeige : public TSuchanzeige {
public:
    explicit Anzeige(int erlaubt) : erlaubt_(erlaubt) {}
    bool Fortsetzen(std::string_view ort) override {
        if (!ort.empty())
            orte.emplace_back(ort);
        return --erlaubt_ >= 0;
    }
    std::vector<std::string> orte;

private:
    int erlaubt_;
};

TEST_F(StreckensucheTest, AbgebrocheneSucheLiefertNichtsUndLaesstSichNeuStarten) {
    TBaumvorgabe vorgabe;
    vorgabe.Zielbahnhof = "C";
    vorgabe.Tiefe = 10;
    Anzeige kurz(3);
    TStreckensuche s = suche({}, &kurz);
    EXPECT_EQ(s.BahnhofsbaumAufbauen(bauer[1], vorgabe), nullptr);
    EXPECT_TRUE(s.Abgebrochen());
    EXPECT_EQ(s.ElementSuchen(&bauer[1], "C", "1"), nullptr);

    Anzeige lang(1000);
    TStreckensuche neu = suche({}, &lang);
    ASSERT_NE(neu.BahnhofsbaumAufbauen(bauer[1], vorgabe), nullptr);
    EXPECT_FALSE(neu.Abgebrochen());
    EXPECT_NE(std::find(lang.orte.begin(), lang.orte.end(), "B, Gleis 2"), lang.orte.end());
    EXPECT_EQ(neu.ElementSuchen(&bauer[1], "C", "1"), &bauer[7]);
}

} // namespace
} // namespace tavo

namespace tavo {
namespace {

// Real lines run to thousands of elements between two stations: the searches go that deep without
// running out of stack.
TEST(StreckensucheTiefeTest, LangeStreckenOhneVerzweigung) {
    testing::StreckeBauer bauer;
    const std::vector<THSigFahrziel> halt{{"", "", 0}};
    bauer.gerade(10).hauptsignal("A", "1", halt);
    for (int i = 0; i < 7900; ++i)
        bauer.gerade(10);
    bauer.hauptsignal("Z", "1", halt);
    bauer.verknuepfen();
    TStreckensuche suche(bauer.strecke(), {});
    TStrElement& start = bauer[1];
    EXPECT_EQ(suche.ErreichbareBahnhoefe(start), TBlocknamen{"Z"});
    EXPECT_TRUE(suche.ZielErreichbar(start, "A"));
    EXPECT_NE(suche.ElementSuchen(&start, "Z", "1"), nullptr);
    EXPECT_NE(suche.FahrwegSuchen(&start, "Z", "1", 5), nullptr);
    EXPECT_EQ(suche.GleiseErmitteln(start, "Z", false, "Z"), TBlocknamen{"1"});
    TBaumvorgabe vorgabe;
    vorgabe.Zielbahnhof = "Z";
    vorgabe.Tiefe = 5;
    const auto baum = suche.BahnhofsbaumAufbauen(start, vorgabe);
    ASSERT_NE(baum, nullptr);
    EXPECT_EQ(baum->Kinder.size(), 2u);
}

} // namespace
} // namespace tavo
