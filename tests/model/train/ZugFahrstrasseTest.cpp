#include "model/train/Zug.h"

#include "model/route/StreckenNetz.h"
#include "model/train/Simulation.h"
#include "support/Fahrversuch.h"
#include "support/SkriptZufall.h"
#include "support/StreckeBauer.h"

#include <gtest/gtest.h>

#include <optional>

namespace tavo {
namespace {

using testing::SkriptZufall;
using testing::StreckeBauer;

// A station "Bf B" with three tracks behind an entry signal: 1 the approach, 2 the entry signal, 3 a
// three-way switch, 4, 5 and 6 tracks 1 to 3 each ending at an exit signal. The entry signal has rows to
// tracks 1 and 2 only. A second approach 7 with its signal 8 joins the switch too. Every element has the
// register of its number.
class FahrstrasseTest : public ::testing::Test {
protected:
    TSimulation simulation;

    FahrstrasseTest() {
        b.gerade(500).registerNr(1);
        b.gerade(100).registerNr(2).hauptsignal("Bf A", "E",
                                                {{"", "", 0}, {"Bf B", "1", 60}, {"Bf B", "2", 40}});
        b.gerade(100).registerNr(3);
        const THSigFahrziel halt{"", "", 0};
        const THSigFahrziel weiter{"Bf C", "1", 100};
        b.gerade(300).registerNr(4).hauptsignal("Bf B", "1", {halt, weiter});
        b.bei(3).gerade(300, 0.05).registerNr(5).hauptsignal("Bf B", "2", {halt, weiter});
        b.bei(3).gerade(300, -0.05).registerNr(6).hauptsignal("Bf B", "3", {halt, weiter});
        b.element(7, {500, 200, 0}, {500, 100, 0}).registerNr(7);
        b.gerade(100).registerNr(8).hauptsignal("Bf A", "W", {{"", "", 0}, {"Bf B", "1", 40}});
        b.verbinden(8, 3);
        b.verknuepfenUndStellen();
        zugAufstellen(zug, 1, {"1", "2"});
    }

    // The train's head at the start of `element`, running from "Bf A", passed without a stop, to the
    // tracks of "Bf B".
    void zugAufstellen(TZug& z, std::int32_t element, std::vector<std::string> gleise) {
        z.Initialisieren();
        z.ElementVorn = &b[element];
        z.PositionVorn = b[element].Anfang;
        z.Prioritaet = 3000;
        z.Halt.AktFahrplanZeile = 0;
        z.Fahrplan = {{"Bf A", 0, 0, {"E"}, {}}, {"Bf B", 0, 0, std::move(gleise), {}}};
        z.Bewegung.FahrwegAnforderung = true;
    }

    std::uint8_t belegt(std::int32_t nummer) { return *b[nummer].Register; }

    // The route from the entry signal into track element `gleis` (4 to 6) is set and reserved.
    void wegGestellt(std::int32_t gleis, std::int32_t geschw) {
        EXPECT_EQ(b.kombi(2).AktGeschw, geschw);
        EXPECT_EQ(b[2].AktNachfolger, &b[3]);
        EXPECT_EQ(b[3].AktNachfolger, &b[gleis]);
        EXPECT_EQ(b[gleis].Vorgaenger, &b[3]);
        EXPECT_EQ(belegt(3), 1);
        EXPECT_EQ(belegt(gleis), 1);
        EXPECT_EQ(zug.Halt.AktFahrplanZeile, 1);
        EXPECT_EQ(zug.Fahrweg.ZielBlockname, "Bf B");
        EXPECT_EQ(zug.Fahrweg.ZielGleis, b.kombi(gleis).Gleis);
    }

    void nichtsGestellt() {
        EXPECT_EQ(b.kombi(2).AktGeschw, 0);
        for (std::int32_t nummer : {3, 4, 5, 6})
            EXPECT_EQ(belegt(nummer), 0) << nummer;
        EXPECT_EQ(b[3].AktNachfolger, &b[4]);
        EXPECT_EQ(zug.Halt.AktFahrplanZeile, 0);
    }

    StreckeBauer b;
    testing::Testuhr uhr;
    TZug zug;
};

TEST_F(FahrstrasseTest, EineAnforderungStelltDenWegZumGleisDesNaechstenHalts) {
    struct Fall {
        const char* name;
        bool zwingend;
        std::int32_t zufallProzent;
        std::vector<std::string> gleise;
        std::vector<std::int32_t> wuerfe; // then 99 for every further draw
        std::optional<std::int32_t> besetzt;
        std::optional<std::int32_t> gleis; // none: no route
    };
    const Fall faelle[] = {
        {"3001 nimmt das erste Gleis", true, 30, {"1", "2"}, {0, 0}, {}, 4},
        {"3001 nimmt bei besetztem ersten Gleis das zweite", true, 30, {"1", "2"}, {}, 4, 5},
        // Z = 100 and two tracks: a track is tried when the draw is at least 50.
        {"das erste Gleis wird zufällig übergangen", false, 100, {"1", "2"}, {10, 70}, {}, 5},
        {"beide Gleise werden übergangen", false, 100, {"1", "2"}, {10, 20}, {}, std::nullopt},
        // The first track's exit signal is skipped (draw below Z / 2); the others do not lead to
        // track 1, so the next track is tried.
        {"ein Signal wird zufällig übersprungen", false, 100, {"1", "2"}, {60, 10}, {}, 5},
        {"mit einem Gleis wird nichts übergangen", false, 100, {"1"}, {0, 99}, {}, 4},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        b.strecke().FuerAlleElemente([](TStrElement& e) {
            if (e.Register)
                *e.Register = 0;
            if (e.HatHauptsignal())
                e.KombiSignal->Stellen(-1);
            e.AktNachfolger = e.Nachfolger1;
        });
        zugAufstellen(zug, 1, fall.gleise);
        if (fall.besetzt)
            *b[*fall.besetzt].Register = 1;
        simulation.ZufallsFahrwegProzent = fall.zufallProzent;
        SkriptZufall zufall(fall.wuerfe, 99);

        zug.FahrstrasseAnfordern(fall.zwingend);

        EXPECT_FALSE(zug.Bewegung.FahrwegAnforderung);
        if (fall.gleis)
            wegGestellt(*fall.gleis, *fall.gleis == 4 ? 60 : 40);
        else
            nichtsGestellt();
    }
}

// The entry signal has no row to track 3: the path set to it is taken back, so that it does not stay
// reserved for the rest of the run, and the next track is tried.
TEST_F(FahrstrasseTest, EinWegOhneSignalzeileBleibtNichtReserviert) {
    SkriptZufall zufall({}, 99);
    zugAufstellen(zug, 1, {"3"});
    zug.FahrstrasseAnfordern(true);
    nichtsGestellt();
    EXPECT_EQ(belegt(6), 0);

    zugAufstellen(zug, 1, {"3", "1"});
    zug.FahrstrasseAnfordern(true);
    wegGestellt(4, 60);
    EXPECT_EQ(belegt(6), 0);
}

// Two trains want track 1: the second waits until the first has left the track and released it.
TEST_F(FahrstrasseTest, ZweiZuegeUmEinGleisDerZweiteFaehrtNachDerAufloesung) {
    SkriptZufall zufall({}, 99);
    zugAufstellen(zug, 1, {"1"});
    TZug zweiter;
    zugAufstellen(zweiter, 7, {"1"});

    zug.FahrstrasseAnfordern(false);
    zweiter.FahrstrasseAnfordern(false);
    wegGestellt(4, 60);
    EXPECT_EQ(b.kombi(8).AktGeschw, 0);
    EXPECT_EQ(zweiter.Halt.AktFahrplanZeile, 0);

    // The first train's rear has passed the switch; its body still covers track 1.
    zug.Fahrweg.AufloesungsElement = &b[2];
    zug.ElementHinten = &b[3];
    zug.FahrstrasseHintenAufloesen();
    EXPECT_EQ(b.kombi(2).AktGeschw, 0);
    EXPECT_EQ(belegt(3), 0);
    EXPECT_EQ(zug.Fahrweg.AufloesungsElement, &b[4]);
    zweiter.FahrstrasseAnfordern(false);
    EXPECT_EQ(b.kombi(8).AktGeschw, 0);

    zug.ElementHinten = &b[4];
    zug.FahrstrasseHintenAufloesen();
    EXPECT_EQ(belegt(4), 0);
    zweiter.FahrstrasseAnfordern(false);
    EXPECT_EQ(b.kombi(8).AktGeschw, 40);
    EXPECT_EQ(b[3].AktNachfolger, &b[4]);
    EXPECT_EQ(b[4].Vorgaenger, &b[3]);
    EXPECT_EQ(zweiter.Halt.AktFahrplanZeile, 1);
}

// A train waiting at a stop, or with actions due, gets no route beyond its station.
TEST_F(FahrstrasseTest, DieAktuelleZeileMussErledigtSein) {
    struct Fall {
        const char* name;
        double ankunftSekunden; // relative to now; 0 no stop
        double abfahrtSekunden;
        bool aktionen;
        bool gestellt;
    };
    const Fall faelle[] = {
        {"Durchfahrt", 0, 0, false, true},
        {"Abfahrt in zwei Minuten", -60, 120, false, false},
        {"Abfahrt in 30 Sekunden", -60, 30, false, true},
        {"fällige Aktionen", 0, 0, true, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        zugAufstellen(zug, 1, {"1"});
        b.kombi(2).Stellen(-1);
        *b[3].Register = 0;
        *b[4].Register = 0;
        TFahrplanEintrag& erste = zug.Fahrplan[0];
        const TDateTime jetzt = uhr.jetzt();
        erste.Ankunft = fall.ankunftSekunden == 0 ? 0 : jetzt + fall.ankunftSekunden / kSecondsPerDay;
        erste.Abfahrt = jetzt + fall.abfahrtSekunden / kSecondsPerDay;
        if (fall.aktionen)
            erste.Aktionen = std::vector<TSpezialaktion>{{1, 0, ""}};
        zug.Halt.AktFahrplanZeile = 0;
        SkriptZufall zufall({}, 99);

        zug.FahrstrasseAnfordern(true);

        EXPECT_EQ(b.kombi(2).AktGeschw, fall.gestellt ? 60 : 0);
        EXPECT_EQ(zug.Halt.AktFahrplanZeile, fall.gestellt ? 1 : 0);
        EXPECT_FALSE(zug.Bewegung.FahrwegAnforderung);
    }
}

// A signal fault shows the signal's default aspect: likelihood Stoerfaktor * Z / 10000, never at the
// easier levels.
TEST_F(FahrstrasseTest, SignalstoerungZeigtDasGrundbild) {
    struct Fall {
        std::int32_t stoerfaktor;
        bool fortgeschritten;
        std::int32_t wurf;
        std::int32_t geschw;
    };
    b.kombi(2).Grundbild.Geschwindigkeit = 20;
    for (const Fall& fall : {Fall{0, false, 0, 60}, Fall{50, false, 1499, 20}, Fall{50, false, 1500, 60},
                             Fall{50, true, 0, 60}}) {
        SCOPED_TRACE(::testing::Message()
                     << fall.stoerfaktor << " " << fall.fortgeschritten << " " << fall.wurf);
        zugAufstellen(zug, 1, {"1"});
        b.kombi(2).Stellen(-1);
        *b[3].Register = 0;
        *b[4].Register = 0;
        b.kombi(2).Stoerfaktor = fall.stoerfaktor;
        simulation.Fortgeschritten = fall.fortgeschritten;
        // The track draw, the draw at the exit signal, the fault draw.
        SkriptZufall zufall({99, 99, fall.wurf});

        zug.FahrstrasseAnfordern(true);

        EXPECT_EQ(b.kombi(2).AktGeschw, fall.geschw);
        EXPECT_EQ(zufall.gezogen, (std::vector<std::int32_t>{100, 100, 10000}));
    }
}

// Event 3026 limits route setting to 1000 m ahead: track 1, whose element ends 1200 m ahead, is not
// usable.
TEST_F(FahrstrasseTest, HinterDerReichweiteWirdKeinWegGestellt) {
    SkriptZufall zufall({}, 99);
    b[4].Ereignis = 3026;
    b[4].Laenge = 1000;
    zug.FahrstrasseAnfordern(true);
    wegGestellt(5, 40);
}

TEST_F(FahrstrasseTest, DieAufloesungEndetAmEndeDesWeges) {
    *b[4].Register = 1;
    zug.Fahrweg.AufloesungsElement = &b[4];
    zug.ElementHinten = &b[1];
    zug.FahrstrasseHintenAufloesen();
    EXPECT_EQ(belegt(4), 0);
    EXPECT_EQ(zug.Fahrweg.AufloesungsElement, nullptr);
}

// Elements of one register number share its byte: releasing one releases all of them, even one that
// another train's route still covers. That is how route files mark elements that exclude each other.
TEST_F(FahrstrasseTest, EinGeteiltesRegisterWirdGanzFreigegeben) {
    std::uint8_t geteilt = 1;
    b[4].Register = &geteilt;
    b[7].Register = &geteilt;
    zug.Fahrweg.AufloesungsElement = &b[4];
    zug.ElementHinten = &b[4];
    zug.FahrstrasseHintenAufloesen();
    EXPECT_EQ(*b[7].Register, 0);
}

TEST_F(FahrstrasseTest, StreckeBisHaltMessen) {
    struct Fall {
        const char* name;
        std::int32_t start;
        bool einfahrtFrei;
        std::int16_t ereignis2; // on the entry signal's element
        bool ereignisseBeachten;
        float maxWeg;
        bool halt;
        bool fahrt;
        std::int32_t ende;
        float weg;
    };
    const Fall faelle[] = {
        {"Halt am Einfahrsignal", 1, false, 0, true, 3000, true, false, 2, 100},
        {"Start auf dem Haltsignal", 2, false, 0, true, 3000, true, false, 2, 0},
        {"Einfahrt frei, Halt am Ausfahrsignal", 1, true, 0, true, 3000, true, true, 4, 500},
        {"der Weg endet vor dem Ziel", 1, true, 0, true, 150, false, true, 3, 200},
        {"3021 beendet den Scan", 1, true, 3021, true, 3000, false, true, 2, 100},
        {"3021 ohne Ereignisse", 1, true, 3021, false, 3000, true, true, 4, 500},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        b.kombi(2).Stellen(fall.einfahrtFrei ? 1 : -1);
        b[2].Ereignis = fall.ereignis2;
        TStrElement* e = &b[fall.start];
        bool halt = false;
        bool fahrt = false;
        const float weg = StreckeBisHaltMessen(e, halt, fahrt, true, fall.ereignisseBeachten, fall.maxWeg);
        EXPECT_EQ(halt, fall.halt);
        EXPECT_EQ(fahrt, fall.fahrt);
        EXPECT_EQ(e, &b[fall.ende]);
        EXPECT_FLOAT_EQ(weg, fall.weg);
    }
}

// Routes over block signals: a route ends at the first main signal from which the station can be
// reached within the route's search depth; the timetable row advances only with the station's own signal.
TEST(FahrstrasseBlockTest, DerWegEndetAmBlocksignalInnerhalbDerSuchtiefe) {
    for (std::int32_t suchtiefe : {0, 1}) {
        SCOPED_TRACE(suchtiefe);
        TSimulation simulation;
        StreckeBauer b;
        b.gerade(500).registerNr(1);
        b.gerade(100).registerNr(2).hauptsignal("Bf A", "E", {{"", "", 0}, {"Blk", "1", 80}});
        b.gerade(300).registerNr(3).hauptsignal("Blk", "1", {{"", "", 0}, {"Bf B", "1", 60}});
        b.gerade(300).registerNr(4).hauptsignal("Bf B", "1", {{"", "", 0}, {"Bf C", "1", 60}});
        b.verknuepfenUndStellen();
        simulation.StreckenNetzListe.Fahrwegsuchtiefe = suchtiefe;
        SkriptZufall zufall({}, 99);
        testing::Testuhr uhr;
        TZug zug;
        zug.Initialisieren();
        zug.ElementVorn = &b[1];
        zug.PositionVorn = {400, 0, 0};
        zug.Prioritaet = 3000;
        zug.Halt.AktFahrplanZeile = 0;
        zug.Fahrplan = {{"Bf A", 0, 0, {"E"}, {}}, {"Bf B", 0, 0, {"1"}, {}}};

        zug.FahrstrasseAnfordern(true);

        EXPECT_EQ(b.kombi(2).AktGeschw, suchtiefe == 0 ? 0 : 80);
        EXPECT_EQ(*b[3].Register, suchtiefe == 0 ? 0 : 1);
        EXPECT_EQ(*b[4].Register, 0);
        EXPECT_EQ(b.kombi(3).AktGeschw, 0);
        EXPECT_EQ(zug.Halt.AktFahrplanZeile, 0);
        EXPECT_EQ(zug.Fahrweg.ZielBlockname, suchtiefe == 0 ? "" : "Blk");
    }
}

// Route data may hold a loop without a main signal and very long lines between two signals: the search
// ends, and it needs no deep call stack.
TEST(FahrstrasseGraphTest, SchleifenUndLangeStreckenBeendenDieSuche) {
    TSimulation simulation;
    StreckeBauer b;
    b.gerade(500);
    b.gerade(100).hauptsignal("Bf A", "E", {{"", "", 0}, {"Bf B", "1", 60}});
    b.gerade(100);
    // 4 and 5 run in a circle; 6 starts a line of 50000 elements to the station's signal.
    b.gerade(100).gerade(100);
    b.verbinden(5, 4);
    b.bei(3).gerade(10);
    for (int i = 0; i < 50000; ++i)
        b.gerade(10);
    b.hauptsignal("Bf B", "1", {{"", "", 0}, {"Bf C", "1", 60}});
    const std::int32_t signal = b.aktuelles().Nummer;
    b.verknuepfenUndStellen();
    SkriptZufall zufall({}, 99);
    testing::Testuhr uhr;
    TZug zug;
    zug.Initialisieren();
    zug.ElementVorn = &b[1];
    zug.PositionVorn = {400, 0, 0};
    zug.Prioritaet = 3000;
    zug.Halt.AktFahrplanZeile = 0;
    zug.Fahrplan = {{"Bf A", 0, 0, {"E"}, {}}, {"Bf B", 0, 0, {"1"}, {}}};

    zug.FahrstrasseAnfordern(true);

    EXPECT_EQ(b.kombi(2).AktGeschw, 60);
    EXPECT_EQ(b[3].AktNachfolger, &b[6]);
    EXPECT_EQ(b[signal].Vorgaenger, &b[signal - 1]);
    EXPECT_EQ(zug.Halt.AktFahrplanZeile, 1);
}

} // namespace
} // namespace tavo
