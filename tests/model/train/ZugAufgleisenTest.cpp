#include "model/train/Zug.h"

#include "model/route/StreckenNetz.h"
#include "model/train/Simulation.h"
#include "support/FahrtAufzeichnung.h"
#include "support/Fahrversuch.h"
#include "support/RecordingDialogs.h"
#include "support/SkriptZufall.h"
#include "support/StreckeBauer.h"

#include <gtest/gtest.h>

namespace tavo {
namespace {

using testing::StreckeBauer;

// A start element 1 (100 m) before the platform of "Bf A": 2 (200 m, station start 3008), 3 (150 m,
// station end 3009), 4 (50 m) with the exit signal of track 1; beyond it the line to "Bf B". From the end
// of the start element: D = 400 m, D1 = 200 m, D2 = 350 m. Every element has the register of its number.
class AufgleisenTest : public ::testing::Test {
protected:
    TSimulation simulation;

    AufgleisenTest() {
        b.gerade(100).registerNr(1).vmax(60);
        b.gerade(200).registerNr(2).ereignis(3008);
        b.gerade(150).registerNr(3).ereignis(3009);
        b.gerade(50).registerNr(4).hauptsignal("Bf A", "1", {{"", "", 0}, {"Bf B", "1", 80}});
        b.gerade(2000).registerNr(5);
        b.gerade(100).registerNr(6).hauptsignal("Bf B", "1", {{"", "", 0}, {"Bf C", "1", 80}});
        b.verknuepfenUndStellen();
    }

    // A train of 18 m locomotive and `wagen` coaches of 26.4 m starting at "Bf A" track 1.
    std::unique_ptr<TZug> zug(int wagen, bool reisezug, const std::string& bahnhof = "Bf A") {
        auto z = testing::ZugBauer::reisezug(wagen).bauen();
        z->Gattung = "RB";
        z->Zugnummer = "12";
        z->Reisezug = reisezug;
        z->TuerSystem = TTuerSystem::ICE;
        z->Prioritaet = 3000;
        z->Halt.AktFahrplanZeile = -1;
        z->Fahrplan = {{bahnhof, 0, uhr.jetzt(), {"1"}, {}}, {"Bf B", uhr.jetzt(), uhr.jetzt(), {"1"}, {}}};
        return z;
    }

    std::uint8_t belegt(std::int32_t nummer) { return *b[nummer].Register; }

    StreckeBauer b;
    testing::Testuhr uhr;
    testing::RecordingDialogs dialoge;
};

TEST_F(AufgleisenTest, DerZugStehtNachDemAufgleisenAmStartpunkt) {
    struct Fall {
        const char* name;
        bool reisezug;
        const char* bahnhof;
        float kopf; // m from the start element's start point
        std::int32_t aktZeile;
        bool planhalt;
        std::uint8_t tuerzustand;
        std::size_t bahnhofszeilen;
    };
    // 150 m of train; at its first station a passenger train stands with its head at
    // min(D2, L / 2 + D1) = 275 m.
    const Fall faelle[] = {
        {"Reisezug am ersten Bahnhof", true, "Bf A", 275, 0, true, 1, 1},
        {"Güterzug am ersten Bahnhof", false, "Bf A", 150, 0, false, 7, 1},
        {"Startsignal eines anderen Bahnhofs", true, "Bf X", 150, -1, false, 7, 0},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        auto z = zug(5, fall.reisezug, fall.bahnhof);
        for (std::int32_t i = 1; i <= 6; ++i)
            *b[i].Register = 0;
        testing::FahrtAufzeichnung aufzeichnung(*z);

        ASSERT_TRUE(z->Aufgleisen(b[1]));

        EXPECT_NEAR(z->PositionVorn.x, fall.kopf, 1e-3);
        EXPECT_NEAR(z->PositionHinten.x, fall.kopf - 150, 1e-3);
        EXPECT_NEAR(z->Lok->PositionHinten.x, fall.kopf - 18, 1e-3);
        EXPECT_NEAR(z->Waggons.back()->PositionHinten.x, fall.kopf - 150, 1e-3);
        EXPECT_EQ(z->Halt.AktFahrplanZeile, fall.aktZeile);
        EXPECT_EQ(z->Halt.PlanhaltAktiv, fall.planhalt);
        EXPECT_EQ(int(z->Halt.Tuerzustand), fall.tuerzustand);
        // The ICE door switch released the doors.
        EXPECT_EQ(z->Halt.TuerFreigabe, fall.planhalt);
        for (std::int32_t i = 1; i <= 4; ++i)
            EXPECT_EQ(belegt(i), 1) << i;
        EXPECT_EQ(belegt(5), 0);
        EXPECT_EQ(z->Fahrweg.AufloesungsElement, &b[1]);
        EXPECT_TRUE(z->Bewegung.FahrwegAnforderung);
        EXPECT_EQ(z->Bewegung.GefahreneMeter, 0);
        std::size_t bahnhofszeilen = 0;
        for (const auto& e : aufzeichnung.eintraege(0))
            bahnhofszeilen += e.text == "Bf A";
        EXPECT_EQ(bahnhofszeilen, fall.bahnhofszeilen);
        if (fall.aktZeile == 0) {
            EXPECT_EQ(z->Bewegung.ErlaubteGeschwindigkeit, 60);
        }
    }
    EXPECT_TRUE(dialoge.messages().empty());
}

// Placed, the train asks for its first route, which the train list sets: out of its first station towards
// the next row's track.
TEST_F(AufgleisenTest, NachDemAufgleisenFolgtDerErsteFahrweg) {
    testing::SkriptZufall zufall({}, 99);
    TZuege zuege;
    zuege.Liste.push_back(zug(5, true));
    TZug& z = *zuege.Liste.back();
    ASSERT_TRUE(z.Aufgleisen(b[1]));

    zuege.SchrittRechnen(nullptr);

    EXPECT_FALSE(z.Bewegung.FahrwegAnforderung);
    EXPECT_EQ(b.kombi(4).AktGeschw, 80);
    EXPECT_EQ(belegt(5), 1);
    EXPECT_EQ(belegt(6), 1);
    EXPECT_EQ(z.Halt.AktFahrplanZeile, 1);
    // Still at its stop until the departure time.
    EXPECT_TRUE(z.Halt.PlanhaltAktiv);
}

// While another train's route or body reserves the track up to the next main signal, the train waits,
// frame after frame, without a message.
TEST_F(AufgleisenTest, AufBesetztemGleisWartetDerZug) {
    auto z = zug(5, true);
    *b[3].Register = 1;
    EXPECT_FALSE(z->Aufgleisen(b[1]));
    EXPECT_FALSE(z->Aufgleisen(b[1]));
    EXPECT_EQ(z->ElementVorn, nullptr);
    EXPECT_EQ(belegt(1), 0);
    EXPECT_FALSE(z->Betriebsende.EntfernenMarkiert);
    EXPECT_TRUE(dialoge.messages().empty());

    *b[3].Register = 0;
    EXPECT_TRUE(z->Aufgleisen(b[1]));
}

TEST_F(AufgleisenTest, ZuLangeZuegeVerlierenWaggonsVonHinten) {
    // 18 + 20 * 26.4 = 546 m before 400 m: six coaches go.
    auto z = zug(20, false);
    ASSERT_TRUE(z->Aufgleisen(b[1]));
    EXPECT_EQ(z->Waggons.size(), 14u);
    EXPECT_NEAR(z->Laenge, 18 + 14 * 26.4, 1e-3);
    ASSERT_EQ(dialoge.messages().size(), 1u);
    EXPECT_EQ(dialoge.messages()[0].text,
              "Beim RB 12 werden Waggons abgehängt, da die Aufgleisstrecke bis zum "
              "nächsten Hauptsignal zu kurz ist.");
    EXPECT_EQ(dialoge.messages()[0].icon, MessageIcon::Warning);
}

TEST_F(AufgleisenTest, OhneGleisImErstenFahrplaneintragWirdDerZugEntfernt) {
    auto z = zug(5, true);
    z->Fahrplan[0].Gleise.clear();
    EXPECT_FALSE(z->Aufgleisen(b[1]));
    EXPECT_TRUE(z->Betriebsende.EntfernenMarkiert);
    EXPECT_EQ(z->ElementVorn, nullptr);
    ASSERT_EQ(dialoge.messages().size(), 1u);
    EXPECT_EQ(dialoge.messages()[0].text,
              "Beim RB 12 ist im ersten Fahrplaneintrag kein Gleis angegeben. Der "
              "Zug kann so nicht gefahren werden und wird entfernt.");
    EXPECT_EQ(dialoge.messages()[0].icon, MessageIcon::Error);
}

// A start element carrying the main signal leaves no room: every coach goes, and a locomotive longer
// than the element stands past the signal at stop without having run over it.
TEST_F(AufgleisenTest, AmSignalSelbstBleibtNurDieLok) {
    StreckeBauer kurz;
    kurz.gerade(10).registerNr(1).hauptsignal("Bf A", "1", {{"", "", 0}, {"Bf B", "1", 80}});
    kurz.gerade(1000).registerNr(2);
    kurz.verknuepfenUndStellen();
    auto z = zug(3, false);
    testing::FahrtAufzeichnung aufzeichnung(*z);

    ASSERT_TRUE(z->Aufgleisen(kurz[1]));

    EXPECT_TRUE(z->Waggons.empty());
    EXPECT_EQ(dialoge.messages().size(), 1u);
    EXPECT_EQ(z->ElementVorn, &kurz[2]);
    EXPECT_NEAR(z->PositionVorn.x, 18, 1e-3);
    EXPECT_TRUE(aufzeichnung.eintraege(2).empty());
}

} // namespace
} // namespace tavo
