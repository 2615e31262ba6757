#include "editors/Fahrplanbearbeitung.h"

#include "model/route/Streckensuche.h"
#include "model/train/Zug.h"
#include "model/train/ZugFahrzeit.h"
#include "support/RecordingDialogs.h"
#include "support/StreckeBauer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tavo {
namespace {

using testing::StreckeBauer;

constexpr TDateTime kMinute = 1.0 / 1440;
const TDateTime kTag = EncodeDate(2024, 6, 3);

TEST(ZeitRundenTest, GanzeMinutenAbEinerMinuteHaltzeit) {
    struct Fall {
        double minuten;  // of the day
        double haltzeit; // s
        double erwartet; // minutes
    };
    for (const Fall& fall : {
             Fall{485.4, 60, 485},
             Fall{485.5, 60, 486}, // halves to the even neighbour
             Fall{486.5, 60, 486},
             Fall{485.5, 30, 485.5}, // shorter standard stops leave the times as they are
             Fall{485.7, 120, 486},
         }) {
        const TDateTime x = kTag + fall.minuten * kMinute;
        EXPECT_NEAR((ZeitRunden(x, fall.haltzeit / kSecondsPerDay) - kTag) / kMinute, fall.erwartet, 1e-6)
            << fall.minuten << " " << fall.haltzeit;
    }
    // Fifteen digits: what a picker is given reads back as it was given.
    EXPECT_EQ(ZeitNormieren(ZeitNormieren(kTag + 0.1)), ZeitNormieren(kTag + 0.1));
    EXPECT_NEAR(ZeitNormieren(kTag + 0.1), kTag + 0.1, 1e-9);
}

TEST(FahrplanVerschiebenTest, DurchfahrtenBleibenOhneAnkunft) {
    std::vector<TFahrplanEintrag> fahrplan(3);
    fahrplan[0].Ankunft = kTag + 0.25;
    fahrplan[0].Abfahrt = kTag + 0.26;
    fahrplan[1].Abfahrt = kTag + 0.27; // passed
    fahrplan[2].Ankunft = kTag + 0.28;
    fahrplan[2].Abfahrt = kTag + 0.29;
    FahrplanVerschieben(fahrplan, 0.5);
    EXPECT_DOUBLE_EQ(fahrplan[0].Ankunft, kTag + 0.75);
    EXPECT_DOUBLE_EQ(fahrplan[0].Abfahrt, kTag + 0.76);
    EXPECT_EQ(fahrplan[1].Ankunft, 0);
    EXPECT_DOUBLE_EQ(fahrplan[1].Abfahrt, kTag + 0.77);
    EXPECT_DOUBLE_EQ(fahrplan[2].Ankunft, kTag + 0.78);
}

TEST(AktionenLesenTest, NummernWerdenGeprueft) {
    std::vector<std::string> fehler;
    const auto aktionen =
        AktionenLesen({.Richtungswechsel = 2,
                       .Einfuegen = {{"-2", "Waggons\\Bm.wag"}, {"", ""}, {"drei", "Waggons\\Eaos.wag"}},
                       .Entfernen = {"4", "", "x"}},
                      fehler);
    ASSERT_EQ(aktionen.size(), 3u);
    EXPECT_EQ(aktionen[0].Art, 2);
    EXPECT_EQ(aktionen[1].Art, 3);
    EXPECT_EQ(aktionen[1].Nummer, -2);
    EXPECT_EQ(aktionen[1].Datei, "Waggons\\Bm.wag");
    EXPECT_EQ(aktionen[2].Art, 4);
    EXPECT_EQ(aktionen[2].Nummer, 4);
    EXPECT_EQ(fehler, (std::vector<std::string>{"drei", "x"}));
}

// A line 1 → 2 A1 → 3 Hdorf (halt) → 4 B1 → 5 C2, and from B1 the stub 6 to track 2 of B.
class FahrplanUeberStreckeTest : public ::testing::Test {
protected:
    FahrplanUeberStreckeTest() {
        const std::vector<THSigFahrziel> halt{{"", "", 0}};
        bauer.gerade(100).gerade(100).hauptsignal("A", "1", halt).gerade(1000);
        bauer.betriebsstelle("Hdorf").ereignis(3008).gerade(1000).hauptsignal("B", "1", halt);
        bauer.gerade(2000).hauptsignal("C", "2", halt);
        bauer.bei(4).gerade(100, 0.5).hauptsignal("B", "2", halt);
        bauer.verknuepfen();
        bauer.strecke().FuerAlleElemente([](const TStrElement& e) { const_cast<TStrElement&>(e).Vmax = 72; });
        zug.Masse = 100000;
        zug.Reibungsmasse = 100000;
        zug.Lok->Haftwert = 0.25f;
        zug.Leistung = 1'000'000;
        zug.Widerstandsflaeche = 10;
        zug.Vmax = 160;
        zug.Bremse1.Bremsgewicht = 80000;
    }
    std::vector<std::string> zeilen() const {
        std::vector<std::string> z;
        for (const TFahrplanEintrag& e : zug.Fahrplan) {
            std::string gleise;
            for (const std::string& g : e.Gleise)
                gleise += " " + g;
            z.push_back(e.Bahnhof + gleise);
        }
        return z;
    }

    StreckeBauer bauer;
    TZug zug;
};

TEST_F(FahrplanUeberStreckeTest, BahnhoefeKommenAnIhrenPlatz) {
    TStreckensuche suche(bauer.strecke(), {});
    const TDateTime anfang = kTag + 8.0 / 24;
    ASSERT_TRUE(BahnhofUebernehmen(zug, suche, &bauer[1], bauer[5], anfang)); // C
    EXPECT_EQ(zug.Fahrplan[0].Ankunft, anfang);
    EXPECT_NEAR((zug.Fahrplan[0].Abfahrt - anfang) * kSecondsPerDay, 60, 1e-6);
    ASSERT_TRUE(BahnhofUebernehmen(zug, suche, &bauer[1], bauer[2], anfang)); // A, before C
    ASSERT_TRUE(BahnhofUebernehmen(zug, suche, &bauer[1], bauer[4], anfang)); // B 1, between
    ASSERT_TRUE(BahnhofUebernehmen(zug, suche, &bauer[1], bauer[6], anfang)); // B 2 joins the row of B
    ASSERT_TRUE(BahnhofUebernehmen(zug, suche, &bauer[1], bauer[6], anfang)); // only once
    ASSERT_TRUE(BahnhofUebernehmen(zug, suche, &bauer[1], bauer[3], anfang)); // the halt
    EXPECT_EQ(zeilen(), (std::vector<std::string>{"A 1", "Hdorf", "B 1 2", "C 2"}));
    EXPECT_EQ(zug.Fahrplan[1].Ankunft, 0);
    EXPECT_TRUE(GleisImFahrplan(zug.Fahrplan, "B", "2"));
    EXPECT_TRUE(GleisImFahrplan(zug.Fahrplan, "Hdorf", ""));
    EXPECT_FALSE(GleisImFahrplan(zug.Fahrplan, "C", "1"));

    // From C nothing of A is met: not taken.
    TZug anders;
    EXPECT_FALSE(BahnhofUebernehmen(anders, suche, &bauer[5], bauer[2], anfang));
    EXPECT_TRUE(anders.Fahrplan.empty());
}

TEST_F(FahrplanUeberStreckeTest, ZeitvorschlaegeVonHandGerechnet) {
    // From the halt (element 3) to the end of B (element 4), as the calculation gives it: the proposals
    // scale, round and add to it.
    const TDateTime abfahrt = kTag + 8.0 / 24;
    const TDateTime minute = kMinute;
    struct Fall {
        std::string name;
        bool halten;
        double faktor;
        TDateTime haltzeit, standard;
        double ankunft, abfahrt; // s after the departure at A; -1 no arrival
    };
    TFahrzeit roh;
    ASSERT_TRUE(FahrzeitBerechnen(zug, bauer.strecke(), &bauer[3], &bauer[4], 0, roh));
    const double halt = roh.ZeitHalt;
    const double durch = roh.ZeitDurchfahrt;
    for (const Fall& fall : {
             Fall{"Halt, Sekunden", true, 1, 0, 30.0 / kSecondsPerDay, halt, halt + 30},
             Fall{"Durchfahrt", false, 1, 0, 30.0 / kSecondsPerDay, -1, durch},
             Fall{"halbe Zeit", false, 0.5, 0, 30.0 / kSecondsPerDay, -1, durch / 2},
             Fall{"Halt von zwei Minuten", true, 1, 2 * minute, minute, std::round(halt / 60) * 60,
                  std::round(halt / 60) * 60 + 120},
         }) {
        const auto v = ZeitVorschlagen(zug, bauer.strecke(), &bauer[3], &bauer[4], abfahrt, fall.halten,
                                       fall.faktor, fall.haltzeit, fall.standard);
        ASSERT_TRUE(v) << fall.name;
        if (fall.ankunft < 0) {
            EXPECT_EQ(v->Ankunft, 0) << fall.name;
        } else {
            EXPECT_NEAR((v->Ankunft - abfahrt) * kSecondsPerDay, fall.ankunft, 1e-3) << fall.name;
        }
        EXPECT_NEAR((v->Abfahrt - abfahrt) * kSecondsPerDay, fall.abfahrt, 1e-3) << fall.name;
    }
    EXPECT_FALSE(ZeitVorschlagen(zug, bauer.strecke(), &bauer[5], &bauer[2], abfahrt, true, 1, 0, minute));
}

// An arrival at half past a minute and a departure a minute later used to round to the same minute.
TEST_F(FahrplanUeberStreckeTest, RundenVerschluecktKeinenHalt) {
    TFahrzeit roh;
    ASSERT_TRUE(FahrzeitBerechnen(zug, bauer.strecke(), &bauer[3], &bauer[4], 0, roh));
    // The departure at A chosen so that the arrival falls on 08:05:30 exactly.
    const TDateTime ankunft = kTag + (8 * 60 + 5.5) * kMinute;
    const TDateTime abfahrt = ankunft - roh.ZeitHalt / kSecondsPerDay;
    const auto v = ZeitVorschlagen(zug, bauer.strecke(), &bauer[3], &bauer[4], abfahrt, true, 1, 0, kMinute);
    ASSERT_TRUE(v);
    EXPECT_NEAR((v->Abfahrt - v->Ankunft) / kMinute, 1, 1e-6);
}

} // namespace
} // namespace tavo
