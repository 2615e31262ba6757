/*
 * Checks how a route's elements are tied together and what is derived from those ties. Verknuepfen
 * turns successor, master and distant-signal numbers into pointers and reports what it cannot
 * resolve; AnfangsstellungSetzen marks signals for the first frame; VorsignaleErgaenzen fills
 * distant-signal columns from the main signal ahead; WeichenErkennen flags elements that fork off
 * another within the gauge. Most tests build a route with StreckeBauer, whose element numbers are
 * the slots the code indexes by, then link it and inspect the fields. RecordingDialogs captures
 * the error dialogs so their texts and order can be compared.
 */
#include "model/route/StreckenNetz.h"

#include "platform/TextFile.h"
#include "support/LandschaftsDateiBauer.h"
#include "support/RecordingDialogs.h"
#include "support/StreckeBauer.h"
#include "support/StreckenDateiBauer.h"
#include "support/Warten.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>

namespace tavo {
namespace {

using testing::StreckeBauer;

// Collects the recorded texts in the order they were shown. Every message must be an error titled
// "Tavo"; a message that is not adds a failure but is still collected.
std::vector<std::string> texte(const testing::RecordingDialogs& dialoge) {
    std::vector<std::string> t;
    for (const auto& meldung : dialoge.messages()) {
        EXPECT_EQ(meldung.title, "Tavo");
        EXPECT_EQ(meldung.icon, MessageIcon::Error);
        t.push_back(meldung.text);
    }
    return t;
}

TEST(Verknuepfen, SuccessorsBecomeReferencesAndTheFirstSuccessorKnowsItsPredecessor) {
    StreckeBauer bauer;
    // Elements 1, 2 and 3 follow each other, and the branch at 2 becomes element 4. So element 2
    // has two successors and element 3 has none.
    bauer.gerade(10).gerade(10).gerade(10);
    bauer.bei(2).gerade(10, 0.1);

    bauer.verknuepfen();

    EXPECT_EQ(bauer[1].Nachfolger1, &bauer[2]);
    EXPECT_EQ(bauer[2].Nachfolger1, &bauer[3]);
    EXPECT_EQ(bauer[2].Nachfolger2, &bauer[4]);
    EXPECT_EQ(bauer[2].Nachfolger3, nullptr);
    EXPECT_EQ(bauer[2].AktNachfolger, &bauer[3]);
    EXPECT_EQ(bauer[3].Vorgaenger, &bauer[2]);
    EXPECT_EQ(bauer[4].Vorgaenger, nullptr) << "only the first successor names its predecessor";
    EXPECT_EQ(bauer[1].Vorgaenger, nullptr);
    EXPECT_EQ(bauer[3].AktNachfolger, nullptr);
}

TEST(Verknuepfen, OfTwoElementsLeadingToTheSameOneTheLaterSlotIsItsPredecessor) {
    StreckeBauer bauer;
    // Elements 1 and 2 both name 3 as their successor, so linking sets the predecessor of 3 twice.
    bauer.element(1, {0, 0, 0}, {10, 0, 0})
        .element(2, {0, 5, 0}, {10, 0, 0})
        .element(3, {10, 0, 0}, {20, 0, 0});
    bauer.verbinden(1, 3).verbinden(2, 3);
    bauer.verknuepfen();
    EXPECT_EQ(bauer[3].Vorgaenger, &bauer[2]);
}

TEST(Verknuepfen, WhatCannotBeLinkedIsReportedAndStaysUnlinked) {
    testing::RecordingDialogs dialoge;
    StreckeBauer bauer;
    for (int i = 0; i < 8; ++i)
        bauer.gerade(10);
    bauer.bei(8).gerade(10);
    bauer.element(12, {0, 0, 0}, {1, 0, 0});
    bauer.bei(1).verbinden(1, 99);                // beyond the list
    bauer.verbinden(2, 11);                       // first successor in an empty slot
    bauer.verbinden(3, 11, 2);                    // second successor in an empty slot: no message
    bauer.verbinden(4, 50, 2).verbinden(4, 5, 3); // second beyond the list: the third stays unlinked
    bauer.verbinden(5, -2);                       // a negative number is outside the list too
    bauer.bei(6).einfachesSignal(2, 99);
    bauer.bei(7).einfachesSignal(2, 10); // master in an empty slot: none, no message
    // Elements 12 and 1 get combined signals so they can be linked as distant signals of the main
    // signal on 8.
    bauer.bei(12)
        .kombisignal("", "", {{"", "", -1}}, {0, -1})
        .bei(1)
        .kombisignal("", "", {{"", "", -1}}, {0, -1});
    bauer.bei(8).hauptsignal("Bf A", "1", {{"", "", 0}});
    // Worked through: 12 links, 11 is an empty slot and is left out, 1 links, and 200 lies beyond
    // the list and ends the linking, so the last 12 is never reached.
    bauer.kombi(8).VorsignalNummern = {12, 11, 1, 200, 12};

    bauer.verknuepfen();

    // There is one message per failing element, in element order. Elements 3 and 7 fail only on an
    // empty second successor or master, and those produce no message.
    EXPECT_EQ(texte(dialoge), (std::vector<std::string>{
                                  "Folge-Elemente konnten nicht verknüpft werden. (Element 1). Verknüpfen "
                                  "sie das Streckennetz ohne "
                                  "den Haken \"Verknüpfungn beibehalten\" neu.",
                                  "Folge-Elemente konnten nicht verknüpft werden. (Element 2). Verknüpfen "
                                  "sie das Streckennetz ohne "
                                  "den Haken \"Verknüpfungn beibehalten\" neu.",
                                  "Folge-Elemente konnten nicht verknüpft werden. (Element 4). Verknüpfen "
                                  "sie das Streckennetz ohne "
                                  "den Haken \"Verknüpfungn beibehalten\" neu.",
                                  "Folge-Elemente konnten nicht verknüpft werden. (Element 5). Verknüpfen "
                                  "sie das Streckennetz ohne "
                                  "den Haken \"Verknüpfungn beibehalten\" neu.",
                                  "Master/Slave-Signal konnte nicht verknüpft werden. (Element 6)",
                                  "Vorsignal konnten nicht verknüpft werden (Hauptsignal-Element 8). "
                                  "Erstellen Sie die Signallogik neu!",
                              }));
    EXPECT_EQ(bauer[1].Nachfolger1, nullptr);
    EXPECT_EQ(bauer[1].AktNachfolger, nullptr);
    EXPECT_EQ(bauer[2].Nachfolger1, nullptr);
    // The chained link from 3 to 4 survives even though 3's second successor could not be linked.
    EXPECT_EQ(bauer[3].Nachfolger1, &bauer[4]);
    EXPECT_EQ(bauer[3].Nachfolger2, nullptr);
    EXPECT_EQ(bauer[4].Nachfolger1, &bauer[5]);
    EXPECT_EQ(bauer[4].Nachfolger2, nullptr);
    EXPECT_EQ(bauer[4].Nachfolger3, nullptr);
    EXPECT_EQ(bauer[6].Signal->Master, nullptr);
    EXPECT_EQ(bauer[7].Signal->Master, nullptr);
    // The empty slot is left out, and everything from the number outside the list on.
    EXPECT_EQ(bauer.kombi(8).Vorsignale, (std::vector<TStrElement*>{&bauer[12], &bauer[1]}));
    EXPECT_EQ(bauer.kombi(8).VorsignalNummern.size(), 5u) << "the numbers as read stay for writing";
}

TEST(Verknuepfen, ElementsOfOneRegisterNumberShareOneFreeByte) {
    StreckeBauer bauer;
    // Elements 1 and 3 carry register 4, element 2 carries register 2 and element 4 none. The list
    // spans up to the highest number, so register 4 needs five slots.
    bauer.gerade(10).registerNr(4).gerade(10).registerNr(2).gerade(10).registerNr(4).gerade(10);

    bauer.verknuepfen();

    const TRegisterliste& register_ = bauer.registerliste();
    ASSERT_EQ(register_.size(), 5u);
    for (int leer : {0, 1, 3})
        EXPECT_EQ(register_[leer], nullptr) << leer;
    EXPECT_EQ(bauer[1].Register, register_[4].get());
    EXPECT_EQ(bauer[3].Register, bauer[1].Register);
    EXPECT_EQ(bauer[2].Register, register_[2].get());
    EXPECT_EQ(bauer[4].Register, nullptr);

    *bauer[1].Register = 1;
    EXPECT_EQ(*bauer[3].Register, 1);
    bauer.strecke().Verknuepfen(bauer.registerliste());
    EXPECT_EQ(*bauer[3].Register, 0) << "linking frees every register";
}

TEST(Verknuepfen, TheSignalListHoldsEveryElementWithASignalInSlotOrder) {
    StreckeBauer bauer;
    // Element 5 is added before 2, and element 3 has no signal. The list {2, 5} shows that the
    // order comes from the slot numbers and that elements without a signal are left out.
    bauer.element(5, {0, 0, 0}, {1, 0, 0}).einfachesSignal(1);
    bauer.element(2, {0, 0, 0}, {1, 0, 0}).hauptsignal("Bf A", "1", {{"", "", 0}});
    bauer.element(3, {0, 0, 0}, {1, 0, 0});
    bauer.verknuepfen();
    EXPECT_EQ(bauer.signalliste(), (TSignale{&bauer[2], &bauer[5]}));
}

TEST(Anfangsstellung, EverySignalIsMarkedForTheFirstFrame) {
    StreckeBauer bauer;
    bauer.gerade(10).einfachesSignal(2).gerade(10).hauptsignal("Bf A", "1", {{"", "", 0}, {"Bf B", "1", 60}});
    bauer.verknuepfen();
    bauer[1].Signal->Geaendert = false;
    bauer.kombi(2).Geaendert = false;

    AnfangsstellungSetzen(bauer.signalliste());

    EXPECT_TRUE(bauer[1].Signal->Geaendert);
    EXPECT_TRUE(bauer.kombi(2).Geaendert);
    EXPECT_EQ(bauer.kombi(2).AktZeile, 0);
}

TEST(VorsignaleErgaenzen, ColumnsTakeTheRouteSpeedsOfTheMainSignalAheadThroughAWebOfSwitchesAndLoops) {
    // A distant signal, then forty pairs of tracks that part and meet again (2^40 paths), one of them
    // leading back into the web, then a main signal.
    StreckeBauer bauer;
    bauer.gerade(100).kombisignal("", "", {{"", "", -1}}, {-1, -1, 0});
    std::int32_t vorher = 1;
    // Each stage splits the previous element into a left and a right branch and joins them again
    // behind the left one, which doubles the number of paths.
    for (int stufe = 0; stufe < 40; ++stufe) {
        const std::int32_t links = bauer.bei(vorher).gerade(50, 0.1).aktuelles().Nummer;
        const std::int32_t rechts = bauer.bei(vorher).gerade(50, -0.1).aktuelles().Nummer;
        const std::int32_t zusammen = bauer.bei(links).gerade(50).aktuelles().Nummer;
        bauer.verbinden(rechts, zusammen);
        vorher = zusammen;
    }
    // The second successor of the last join leads back to element 2, the first left branch, which
    // closes a loop inside the web.
    bauer.verbinden(vorher, 2, 2);
    bauer.bei(vorher).gerade(50).hauptsignal("Bf A", "1", {{"", "", 0}, {"", "", 40}, {"", "", -1}});

    // Following every path would never end; one pass takes far less than a test's generous wait on any
    // machine.
    const auto anfang = std::chrono::steady_clock::now();
    bauer.strecke().VorsignaleErgaenzen();
    EXPECT_LT(std::chrono::steady_clock::now() - anfang, testing::kWartezeit);

    // Column 0 was unlimited and takes row 0's stop; column 1 takes row 1's 40; the last column is left.
    EXPECT_EQ(bauer.kombi(1).Spalten, (std::vector<std::int32_t>{0, 40, 0}));
}

// Worked through: column 30 against row 60 stays 30, 80 against 60 drops to 60, 50 against the
// unlimited -1 stays 50, and 0 against 0 stays 0.
TEST(VorsignaleErgaenzen, ALowerColumnSpeedStaysAndAnUnlimitedRowChangesNothing) {
    StreckeBauer bauer;
    bauer.gerade(100).kombisignal("", "", {{"", "", -1}}, {30, 80, 50, 0});
    bauer.gerade(100).hauptsignal("Bf A", "1", {{"", "", 60}, {"", "", 60}, {"", "", -1}, {"", "", 0}});
    bauer.strecke().VorsignaleErgaenzen();
    EXPECT_EQ(bauer.kombi(1).Spalten, (std::vector<std::int32_t>{30, 60, 50, 0}));
}

TEST(VorsignaleErgaenzen, ALoopWithoutMainSignalEndsTheSearch) {
    StreckeBauer bauer;
    // Element 3 leads back to 1, so the search from the distant signal meets only elements without
    // a main signal, and the columns keep their -1.
    bauer.gerade(100).kombisignal("", "", {{"", "", -1}}, {-1, -1}).gerade(100).gerade(100, 1);
    bauer.verbinden(3, 1);
    bauer.strecke().VorsignaleErgaenzen();
    EXPECT_EQ(bauer.kombi(1).Spalten, (std::vector<std::int32_t>{-1, -1}));
}

TEST(WeichenErkennen, ElementsThatForkWithinTheGaugeAreMarkedAsSwitches) {
    StreckeBauer bauer;
    bauer.element(1, {0, 0, 0}, {50, 0, 0});
    bauer.element(2, {50, 0, 0}, {100, 0, 0});
    // Element 3 starts within the gauge of 2 and ends beyond it, so both count as switches.
    // Element 4 runs beside 1 but never comes that close.
    bauer.element(3, {60, 0.5f, 0}, {110, 6, 0}); // leaves 2 half a metre beside it
    bauer.element(4, {0, 4, 0}, {50, 4, 0});      // a parallel track
    bauer.element(5, {100, 0, 0}, {100, 0, 0});   // no length

    bauer.strecke().WeichenErkennen();

    EXPECT_FALSE(bauer[1].Weiche);
    EXPECT_TRUE(bauer[2].Weiche);
    EXPECT_TRUE(bauer[3].Weiche);
    EXPECT_FALSE(bauer[4].Weiche);
    EXPECT_FALSE(bauer[5].Weiche);
}

TEST(WeichenErkennen, CostFollowsTheElementsNotTheirHighestNumber) {
    // 2,700 elements numbered near ten million once took 22 seconds: every element was compared with every
    // slot below it. One pass over the slots is the least any work on the route costs; the detection may
    // take a few such passes, not one per element.
    StreckeBauer bauer;
    constexpr std::int32_t kErste = 997'000;
    for (std::int32_t i = 0; i < 2700; ++i)
        bauer.element(kErste + i, {i * 10.0f, 0, 0}, {i * 10.0f + 10, 0, 0});
    // This element starts half a metre beside the first one and leaves it, so both must come out
    // as switches.
    bauer.element(kErste + 2700, {5, 0.5f, 0}, {55, 6, 0});
    const auto dauer = [](auto&& arbeit) {
        const auto anfang = std::chrono::steady_clock::now();
        arbeit();
        return std::chrono::steady_clock::now() - anfang;
    };

    const auto durchlauf = dauer([&] {
        std::size_t elemente = 0;
        bauer.strecke().FuerAlleElemente([&](const TStrElement&) { ++elemente; });
        EXPECT_EQ(elemente, 2701u);
    });
    const auto erkennung = dauer([&] { bauer.strecke().WeichenErkennen(); });

    // The bound scales with a plain pass over the same route, so it holds on slow and fast
    // machines alike. The fixed 500 ms leaves room when a pass is too short to time well.
    EXPECT_LT(erkennung, 50 * durchlauf + std::chrono::milliseconds(500));
    EXPECT_TRUE(bauer[kErste].Weiche);
    EXPECT_TRUE(bauer[kErste + 2700].Weiche);
    EXPECT_FALSE(bauer[kErste + 1000].Weiche);
}

// Comparing every pair, as the detection is defined.
bool gabelt(const TStrElement& linie, const TStrElement& andere) {
    // Projects both ends of andere onto the line through linie. The length of each foot vector
    // serves as that end's distance, and t1 and t2 tell where along linie the feet fall.
    float t1 = 0, t2 = 0;
    bool rechts = false;
    TVektor fuss;
    LotAufGerade(andere.Anfang, linie.Anfang, linie.Ende, t1, rechts, fuss);
    const double d1 = Betrag(fuss);
    LotAufGerade(andere.Ende, linie.Anfang, linie.Ende, t2, rechts, fuss);
    const double d2 = Betrag(fuss);
    const double g = 1.435;
    // A fork needs one end within the gauge but more than 0.1 off, the other end beyond the gauge,
    // and a foot inside the segment. For element 3 against element 2 from the first switch test:
    // the start lies 0.5 away, the end 6 away, and the start's foot falls between x 50 and 100, so
    // they fork.
    return ((d1 < g && d2 > g && d1 > 0.1) || (d1 > g && d2 < g && d2 > 0.1)) &&
           ((0 < t1 && t1 < 1) || (0 < t2 && t2 < 1));
}

TEST(WeichenErkennen, FindsTheSwitchesThatComparingEveryPairFinds) {
    // Short and long elements, crossing and running side by side, some far out or without length.
    std::mt19937 zufall(23);
    std::uniform_real_distribution<float> ort(-200, 200);
    std::uniform_real_distribution<float> schritt(-3, 3);
    StreckeBauer bauer;
    std::vector<std::int32_t> nummern;
    for (std::int32_t i = 0; i < 1500; ++i) {
        const TVektor anfang{ort(zufall), ort(zufall), 0};
        TVektor ende{anfang.x + 8 * schritt(zufall), anfang.y + schritt(zufall), schritt(zufall)};
        // Every 50th element reaches far out, every 97th has no length, and every 211th starts at
        // x = 3e6. Numbers step by seven, so most slots between them stay empty.
        if (i % 50 == 0)
            ende = {ort(zufall) * 10, ort(zufall) * 10, 0};
        if (i % 97 == 0)
            ende = anfang;
        const std::int32_t nummer = 1 + 7 * i;
        bauer.element(nummer, i % 211 == 0 ? TVektor{3e6f, 0, 0} : anfang, ende);
        nummern.push_back(nummer);
    }
    bauer.strecke().WeichenErkennen();

    std::vector<bool> erwartet(nummern.size(), false);
    // Checks each element against every earlier one in both directions, since gabelt is not
    // symmetric, and marks both elements of the first pair found.
    for (std::size_t i = 0; i < nummern.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (gabelt(bauer[nummern[i]], bauer[nummern[j]]) ||
                gabelt(bauer[nummern[j]], bauer[nummern[i]])) {
                erwartet[i] = erwartet[j] = true;
                break;
            }
    std::size_t weichen = 0;
    for (std::size_t i = 0; i < nummern.size(); ++i) {
        EXPECT_EQ(bauer[nummern[i]].Weiche, erwartet[i]) << nummern[i];
        weichen += erwartet[i];
    }
    // Requiring more than a hundred switches keeps the comparison from passing on a route where
    // nothing forks.
    EXPECT_GT(weichen, 100u);
}

TEST(WeichenErkennen, RunsWhenAskedForOnRoutesOlderThanVersion2AndShowsItsProgress) {
    struct Fall {
        std::string version;
        bool gefragt;
        bool weichen;
    };
    // Detection runs only when asked for and only for the 1.5 file; the 2.0 file leaves element 3
    // unmarked even when asked.
    for (const Fall& f : {Fall{"1.5", true, true}, Fall{"1.5", false, false}, Fall{"2.0", true, false}}) {
        SCOPED_TRACE(f.version + (f.gefragt ? " gefragt" : ""));
        testing::RecordingProgress fortschritt;
        testing::StreckenDateiBauer datei(f.version);
        testing::ElementZeilen abzweig;
        abzweig.nummer = "3";
        abzweig.anfang = {"60", "0,5", "0"};
        abzweig.ende = {"110", "6", "0"};
        datei.gerade(1, 0, 50, 2).gerade(2, 50, 50, 0).element(abzweig);
        TextFileReader d = TextFileReader::fromBytes(datei.bytes(), "Alt.str");
        TStrListe strecke;

        strecke.Laden(d, {.ModelleWeglassen = true, .Weichenerkennung = f.gefragt});

        EXPECT_EQ(strecke.Element(3)->Weiche, f.weichen);
        // Progress is checked only in the case that detects switches. There it must be labelled
        // once and run to its maximum.
        if (f.weichen) {
            EXPECT_EQ(fortschritt.labels, std::vector<std::string>{"Weichenerkennung"});
            EXPECT_EQ(fortschritt.maxima, std::vector<int>{4});
            EXPECT_EQ(fortschritt.schritte, 4);
        }
    }
}

} // namespace
} // namespace tavo
