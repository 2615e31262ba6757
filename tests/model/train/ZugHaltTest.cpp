#include "model/train/Zug.h"

#include "model/route/StreckenNetz.h"
#include "model/train/Simulation.h"
#include "support/FahrtAufzeichnung.h"
#include "support/Fahrversuch.h"
#include "support/SkriptZufall.h"
#include "support/StreckeBauer.h"

#include <gtest/gtest.h>

#include <optional>

namespace tavo {
namespace {

using testing::StreckeBauer;

constexpr double kMinute = 1.0 / 1440;

// The station "Bf B" on a line along x: 1 the approach (1000 m), 2 its platform start (200 m, 3008), 3 the
// platform end (300 m, 3009), 4 a departure indicator (10 m, 3022, a simple signal), 5 the exit signal of
// track 1 (50 m), 6 the line on (2000 m) to the signal 7 of "Bf C". A passenger train of 150 m runs from
// "Bf A" over "Bf B" (arrival 10:00, departure 10:01) to "Bf C".
class HaltTest : public ::testing::Test {
protected:
    TSimulation simulation;

    HaltTest() {
        b.gerade(1000).vmax(100);
        b.gerade(200).ereignis(3008);
        b.gerade(300).ereignis(3009);
        b.gerade(10).ereignis(3022).einfachesSignal(3);
        b.gerade(50).hauptsignal("Bf B", "1", {{"", "", 0}, {"Bf C", "1", 80}});
        b.gerade(2000);
        b.gerade(100).hauptsignal("Bf C", "1", {{"", "", 0}, {"Bf D", "1", 80}});
        b.verknuepfenUndStellen();
        zug->Reisezug = true;
        zug->Prioritaet = 3000;
        zug->Fahrplan = {{"Bf A", 0, ankunft - 10 * kMinute, {"1"}, {}},
                         {"Bf B", ankunft, ankunft + kMinute, {"1"}, {}},
                         {"Bf C", ankunft + 10 * kMinute, ankunft + 11 * kMinute, {"1"}, {}}};
        zug->Halt.AktFahrplanZeile = 1;
        zug->Halt.HaltZeile = 1;
    }

    // The train with its rear `abstand` metres into element `nummer`.
    void aufstellen(std::int32_t nummer, float abstand = 0) {
        zug->ElementHinten = &b[nummer];
        zug->PositionHinten = b[nummer].Anfang;
        zug->PositionHinten.x += abstand;
        zug->ZugNeuAufbauen();
    }

    // Lets the standing train's doors and departure run, a second at a time, as the train step does at a
    // stand; the door states passed, one digit at each change. The driver presses the door button once in
    // state 3 when asked to.
    std::string tueren(int sekunden, bool druecktBei3 = false) {
        std::string folge;
        for (int i = 0; i < sekunden; ++i) {
            uhr.weiter(1);
            zug->TuerenSchritt();
            if (zug->Bewegung.Geschwindigkeit == 0)
                zug->AbfahrtPruefen();
            merken(folge);
            if (druecktBei3 && zug->Halt.Tuerzustand == TTuerzustand::SchliessenAngefordert) {
                zug->TuerenDruecken();
                druecktBei3 = false;
                merken(folge);
            }
        }
        return folge;
    }

    void merken(std::string& folge) const {
        const char zustand = static_cast<char>('0' + static_cast<int>(zug->Halt.Tuerzustand));
        if (folge.empty() || folge.back() != zustand)
            folge += zustand;
    }

    testing::Testuhr uhr{EncodeDate(2024, 5, 1) + EncodeTime(10, 0, 0, 0)};
    const TDateTime ankunft = uhr.jetzt();
    StreckeBauer b;
    std::unique_ptr<TZug> zug = testing::ZugBauer::reisezug().bauen();
};

// The stopping point: the station's end, or half a train length past its start, the nearer.
TEST_F(HaltTest, DerHaltepunktLiegtImBahnsteig) {
    struct Fall {
        const char* name;
        int wagen;
        std::int32_t kopfElement;
        float kopfImElement; // m from the element's start
        const char* bahnhof;
        std::optional<float> haltepunkt; // m ahead of the head
    };
    const Fall faelle[] = {
        // From the head at 900 m: the platform starts 300 m ahead and ends 600 m ahead.
        {"kurzer Zug: halbe Zuglänge nach dem Anfang", 5, 1, 900, "Bf B", 300 + 75},
        {"langer Zug: am Bahnsteigende", 30, 1, 900, "Bf B", 600},
        {"anderer Bahnhof", 5, 1, 900, "Bf X", std::nullopt},
        // The head stands right at the end of the platform's start element.
        {"Bahnsteiganfang genau am Kopf", 5, 2, 200, "Bf B", 75},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        zug = testing::ZugBauer::reisezug(fall.wagen).bauen();
        zug->Reisezug = true;
        zug->Fahrplan = {{"Bf A", 0, 0, {"1"}, {}}, {fall.bahnhof, ankunft, ankunft, {"1"}, {}}};
        zug->Halt.HaltZeile = 1;
        zug->ElementVorn = &b[fall.kopfElement];
        zug->PositionVorn = b[fall.kopfElement].Anfang;
        zug->PositionVorn.x += fall.kopfImElement;

        zug->HaltepunktSuchen();

        EXPECT_EQ(zug->Halt.HaltepunktBekannt, fall.haltepunkt.has_value());
        if (fall.haltepunkt) {
            EXPECT_NEAR(zug->Halt.HaltepunktAbstand, *fall.haltepunkt, 1e-3);
        } else {
            EXPECT_EQ(zug->Halt.HaltepunktAbstand, -1);
        }
    }
}

// Arrival at the stop: the delay is recorded with a decimal comma, and a late train keeps a short stop.
TEST_F(HaltTest, DieVerspaetungVerschiebtDieAbfahrt) {
    struct Fall {
        double verspaetung; // min
        double haltezeit;   // min, as planned
        const char* text;
        double abfahrt; // min after the planned arrival
    };
    const Fall faelle[] = {
        // Delays of whole binary fractions of a day, so that the record's digits are exact.
        {22.5, 1, "22,5", 22.8},
        {22.5, 1.5, "22,5", 22.5 + 0.3 + 0.2},
        {23.90625, 3, "23,90625", 23.90625 + 0.3 + 0.1},
        {-22.5, 2, "0", 2},
        {0, 0, "0", 0.3},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.text);
        aufstellen(2);
        zug->Lok->Bedienung.Autopilot = true;
        const TDateTime an = uhr.jetzt() - fall.verspaetung / 1440;
        zug->Fahrplan[1].Ankunft = an;
        zug->Fahrplan[1].Abfahrt = an + fall.haltezeit * kMinute;
        testing::FahrtAufzeichnung aufzeichnung(*zug);

        zug->HaltPruefen();

        EXPECT_TRUE(zug->Halt.PlanhaltAktiv);
        const auto verspaetung = aufzeichnung.eintraege(13);
        ASSERT_EQ(verspaetung.size(), 1u);
        EXPECT_EQ(verspaetung[0].meldung, fall.text);
        EXPECT_NEAR((zug->Fahrplan[1].Abfahrt - an) / kMinute, fall.abfahrt, 1e-6);
    }
}

TEST_F(HaltTest, HaltUndTuerfreigabeWerdenAufgezeichnet) {
    struct Fall {
        const char* name;
        std::int32_t schlussElement;
        std::uint8_t tuersystem;
        std::uint8_t tuerzustand;
        bool planhalt;
        const char* meldung; // of the type 11 record; none when empty
    };
    const Fall faelle[] = {
        {"Türen nicht freigegeben", 2, 2, 7, true, "Türfreigabe"},
        {"Türen freigegeben", 2, 2, 0, true, ""},
        // Without doors to release, the train must not be held for that.
        {"ohne Türsystem", 2, 0, 7, true, ""},
        {"freigegeben auf freier Strecke", 6, 2, 0, false, "Halt mit Türfreigabe auf freier Strecke"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        aufstellen(fall.schlussElement);
        zug->TuerSystem = TTuerSystem(fall.tuersystem);
        zug->Halt.Tuerzustand = TTuerzustand(fall.tuerzustand);
        zug->Halt.PlanhaltAktiv = false;
        testing::FahrtAufzeichnung aufzeichnung(*zug);

        zug->HaltPruefen();

        EXPECT_EQ(zug->Halt.PlanhaltAktiv, fall.planhalt);
        const auto tueren = aufzeichnung.eintraege(11);
        ASSERT_EQ(tueren.size(), std::string(fall.meldung).empty() ? 0u : 1u);
        if (!tueren.empty()) {
            EXPECT_EQ(tueren[0].meldung, fall.meldung);
        }
        // Arrival and departure lines with their planned times.
        EXPECT_EQ(aufzeichnung.eintraege(0).size(), fall.planhalt ? 2u : 0u);
    }
}

// The door procedure of each door system at a stop, with no whistle and door sounds: the doors stay
// open while the exit signal shows stop, then close and the train may depart at its departure time.
TEST_F(HaltTest, DieTuerenJedesSystemsBisZurAbfahrt) {
    struct Fall {
        const char* name;
        std::uint8_t tuersystem;
        bool autopilot;
        bool freigabeVorHalt; // the driver released the doors while running
        bool druecktBei3;     // and closes them with the button
        const char* vorSignal;
        const char* nachSignal;
        const char* beiFahrt;
    };
    const Fall faelle[] = {
        {"ICE mit Autopilot", 2, true, false, false, "1", "12346", "7"},
        {"ICE, Türen freigegeben", 2, false, true, false, "1", "12346", "7"},
        {"TB0, Türen freigegeben", 1, false, true, false, "1", "12346", "7"},
        {"Selbstabfertigung", 3, false, true, true, "1", "13456", "7"},
        {"ohne Türsystem", 0, false, false, false, "1", "12346", "0"},
        // Doors never released: the train waits, its departure pushed on minute by minute.
        {"ICE, Türen nie freigegeben", 2, false, false, false, "7", "7", "7"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        testing::SkriptZufall zufall({}, 0);
        zug = testing::ZugBauer::reisezug().bauen();
        zug->Reisezug = true;
        zug->Prioritaet = 3000;
        zug->Fahrplan = {{"Bf A", 0, 0, {"1"}, {}},
                         {"Bf B", uhr.jetzt(), uhr.jetzt() + kMinute, {"1"}, {}},
                         {"Bf C", uhr.jetzt() + 10 * kMinute, uhr.jetzt() + 11 * kMinute, {"1"}, {}}};
        zug->Halt.AktFahrplanZeile = 1;
        zug->Halt.HaltZeile = 1;
        zug->TuerSystem = TTuerSystem(fall.tuersystem);
        zug->Lok->TuerSystem = TTuerSystem(fall.tuersystem);
        zug->Lok->Bedienung.Autopilot = fall.autopilot;
        b.kombi(5).Stellen(-1);
        b[4].Signal->Stellung = 1;
        b[4].Signal->Zaehler = 0;
        aufstellen(2);
        if (fall.freigabeVorHalt) {
            zug->TuerenDruecken();
            zug->TuerenLoslassen();
        }
        const TDateTime abfahrt = zug->Fahrplan[1].Abfahrt;

        zug->HaltPruefen();
        EXPECT_EQ(tueren(40), fall.vorSignal);
        b.kombi(5).Stellen(1);
        EXPECT_EQ(tueren(60, fall.druecktBei3), fall.nachSignal);
        zug->Bewegung.Geschwindigkeit = 1;
        EXPECT_EQ(tueren(1), fall.beiFahrt);

        const bool abgefahren = std::string(fall.nachSignal).back() == '6';
        EXPECT_EQ(zug->Halt.PlanhaltAktiv, !abgefahren);
        EXPECT_EQ(zug->Halt.HaltZeile, abgefahren ? 2 : 1);
        // The departure indicator is switched at the departure, unless the driver dispatches the train.
        EXPECT_EQ(b[4].Signal->Stellung, abgefahren && fall.tuersystem != 3 ? 2 : 1);
        if (abgefahren) {
            EXPECT_NEAR(zug->Fahrplan[1].Abfahrt, abfahrt, 1e-9);
        } else {
            EXPECT_GT(zug->Fahrplan[1].Abfahrt, abfahrt + 30 * kMinute / 60);
        }
    }
}

// Through the train step: a train braking to a stand in the platform stops there, and the step works the
// doors and lets it depart once the exit signal clears and the departure time has come.
TEST_F(HaltTest, DerZugSchrittHaeltUndFaehrtAb) {
    testing::SkriptZufall zufall({}, 0);
    simulation.Schrittweite = 1000;
    zug->TuerSystem = TTuerSystem::ICE;
    b.kombi(5).Stellen(-1);
    aufstellen(2);
    testing::FahrtAufzeichnung aufzeichnung(*zug);
    zug->TuerenDruecken();
    zug->Bewegung.Geschwindigkeit = 0.05f;
    zug->Bremsen.Bremskraft = 1e6f;

    zug->SchrittRechnen();
    ASSERT_EQ(zug->Bewegung.Geschwindigkeit, 0);
    EXPECT_TRUE(zug->Halt.PlanhaltAktiv);
    zug->Bremsen.Bremskraft = 0;
    for (int i = 0; i < 30; ++i) {
        uhr.weiter(1);
        zug->SchrittRechnen();
    }
    EXPECT_EQ(zug->Halt.Tuerzustand, TTuerzustand::Offen);
    b.kombi(5).Stellen(1);
    for (int i = 0; i < 40; ++i) {
        uhr.weiter(1);
        zug->SchrittRechnen();
    }

    EXPECT_EQ(zug->Halt.Tuerzustand, TTuerzustand::Abfahrbereit);
    EXPECT_FALSE(zug->Halt.PlanhaltAktiv);
    EXPECT_EQ(zug->Halt.HaltZeile, 2);
    EXPECT_EQ(aufzeichnung.eintraege(13).size(), 1u);
    EXPECT_TRUE(aufzeichnung.eintraege(4).empty());
    EXPECT_TRUE(aufzeichnung.eintraege(11).empty());
}

// With the whistle and door sounds, the closing begins that much earlier.
TEST_F(HaltTest, DasSchliessenBeginntVorDerAbfahrt) {
    testing::SkriptZufall zufall({}, 0);
    simulation.PfiffDauer = 3;
    simulation.TuerSchliesszeit = 5;
    zug->TuerSystem = TTuerSystem::ICE;
    zug->Lok->Bedienung.Autopilot = true;
    b.kombi(5).Stellen(1);
    aufstellen(2);
    zug->Fahrplan[1].Abfahrt = ankunft + 60.5 / 86400;
    zug->HaltPruefen();
    // 60.5 s to the departure; whistle, doors and 4 s make 12 s.
    EXPECT_EQ(tueren(48), "1");
    EXPECT_EQ(tueren(1), "2");
}

// A goods train, or any train at its last row, ends its run at the last row's stop signal within 180 m.
TEST_F(HaltTest, AmLetztenSignalEndetDerZuglauf) {
    struct Fall {
        const char* name;
        std::int32_t schlussElement;
        float abstand;
        const char* gleis;
        bool erreicht;
    };
    // Measured from the end of the head's element: signal 7 lies 100 m beyond the line 6, while from the
    // platform the exit signal of "Bf B" comes first.
    const Fall faelle[] = {
        {"vor dem Zielsignal", 6, 1500, "1", true},
        {"anderes Gleis", 6, 1500, "2", false},
        {"vor dem Signal eines anderen Bahnhofs", 2, 0, "1", false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        zug = testing::ZugBauer::reisezug().bauen();
        zug->Fahrplan = {{"Bf A", 0, 0, {"1"}, {}}, {"Bf C", 0, uhr.jetzt() + kMinute, {fall.gleis}, {}}};
        zug->Halt.AktFahrplanZeile = 1;
        aufstellen(fall.schlussElement, fall.abstand);

        zug->ZielPruefen();
        EXPECT_EQ(zug->Halt.ZielErreicht, fall.erreicht);
        EXPECT_FALSE(zug->Betriebsende.EntfernenMarkiert);

        uhr.weiter(61);
        zug->ZielPruefen();
        EXPECT_EQ(zug->Betriebsende.EntfernenMarkiert, fall.erreicht);
    }
}

// The station events of the head and the rear.
TEST_F(HaltTest, BahnhofsereignisseVonKopfUndSchluss) {
    testing::FahrtAufzeichnung aufzeichnung(*zug);
    aufstellen(2, 10);
    zug->Sicherung.ZUBZuschlag = 10;
    zug->Bewegung.SignalGeschwindigkeitGilt = true;

    // 3035 at the head: the line speed of the head's element, with the ZUB allowance.
    zug->ElementVorn = &b[1];
    zug->StreckenEreignis(true, 3035);
    EXPECT_EQ(zug->Bewegung.ErlaubteGeschwindigkeit, 110);
    EXPECT_FALSE(zug->Bewegung.SignalGeschwindigkeitGilt);
    EXPECT_EQ(zug->Bewegung.SignalGeschwindigkeit, -1);

    // 3008 at the head records the station.
    zug->ElementVorn = &b[2];
    zug->StreckenEreignis(true, 3008);
    ASSERT_FALSE(aufzeichnung.eintraege(0).empty());
    EXPECT_EQ(aufzeichnung.eintraege(0).back().text, "Bf B");

    // 3007 at the head looks for the stopping point.
    zug->PositionVorn = b[1].Anfang;
    zug->ElementVorn = &b[1];
    zug->StreckenEreignis(true, 3007);
    EXPECT_TRUE(zug->Halt.HaltepunktBekannt);

    // 3009 at the rear leaving the stop station without a stop.
    zug->ElementHinten = &b[3];
    zug->StreckenEreignis(false, 3009);
    EXPECT_EQ(zug->Halt.HaltZeile, 2);
    const auto verfehlt = aufzeichnung.eintraege(3);
    ASSERT_EQ(verfehlt.size(), 1u);
    EXPECT_EQ(verfehlt[0].meldung, "Planhalt im Bahnhof verfehlt");
}

// 3006 at the rear: a stop row whose station's signal has no route into the station is not served.
TEST_F(HaltTest, EinNichtBedienterHaltWirdUebergangen) {
    struct Fall {
        const char* name;
        const char* betriebsstelle;
        const char* zeile; // the signal's route row
        std::int32_t haltZeile;
    };
    const Fall faelle[] = {
        {"kein Fahrweg in den Bahnhof", "", "Bf C", 2},
        {"Fahrweg in den Bahnhof", "", "Bf B", 1},
        {"Element mit Namen", "Bk", "Bf C", 1},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        b[4].Betriebsstelle = fall.betriebsstelle;
        b.kombi(5).Zeilen[1].Blockname = fall.zeile;
        zug->Halt.HaltZeile = 1;
        zug->ElementHinten = &b[4];
        zug->StreckenEreignis(false, 3006);
        EXPECT_EQ(zug->Halt.HaltZeile, fall.haltZeile);
    }
}

} // namespace
} // namespace tavo
