/*
 * Tests a single train TZug in three groups. The sums (drag area, top speed, traction, braked
 * weights, door system) are checked on vehicles set directly in code, including a train of 301
 * vehicles whose sums must stop at the int32 maximum. The composition tests write locomotive and
 * waggon files into a temporary program folder, then insert, detach and replace vehicles, counting
 * the messages RecordingDialogs collects for unreadable files. RichtungswechselTest adds a
 * six-element network with a placed train holding its route for the change of direction.
 * ZugNeuAufbauenTest reuses it to rebuild the train from its rear and check the LZB look-ahead.
 */
#include "model/train/Zug.h"

#include "model/route/StreckenNetz.h"
#include "model/train/Simulation.h"
#include "support/FahrzeugDateiTexte.h"
#include "support/RecordingDialogs.h"
#include "support/TemporaererProgrammordner.h"

#include <gtest/gtest.h>

#include <limits>

namespace tavo {
namespace {

using testing::LokText;
using testing::WaggonText;
using testing::Zeilen;
using testing::operator+;

// Builds a default waggon and lets the lambda set only the fields a case needs.
std::unique_ptr<TWaggon> waggon(std::function<void(TWaggon&)> setzen) {
    auto w = std::make_unique<TWaggon>();
    setzen(*w);
    return w;
}

// Sums and braked weights over vehicles set up in code.
TEST(ZugSummenTest, DieEndenZaehlenBeimLuftwiderstandDoppelt) {
    struct Fall {
        std::vector<float> flaechen;
        float erwartet;
    };
    // The empty train gives the locomotive's 10 alone, and the middle waggon of {6, 1, 4} adds
    // exactly 1 over {6, 4}, so only the end vehicles carry extra weight.
    for (const Fall& fall : {Fall{{}, 10}, Fall{{6}, 28}, Fall{{6, 4}, 30}, Fall{{6, 1, 4}, 31}}) {
        TZug zug;
        zug.Lok->Widerstandsflaeche = 10;
        for (const float f : fall.flaechen)
            zug.Waggons.push_back(waggon([f](TWaggon& w) { w.Widerstandsflaeche = f; }));
        EXPECT_FLOAT_EQ(zug.WiderstandsflaecheBerechnen(), fall.erwartet) << fall.flaechen.size();
    }
}

TEST(ZugSummenTest, DieGrenzeDesZugesDeckeltDieHoechstgeschwindigkeit) {
    struct Fall {
        std::int32_t grenze, erwartet;
    };
    // The lowest top speed of the vehicles is 120. A limit of 0 means none, 80 caps it, and limits
    // of 120 or 160 do not raise it.
    for (const Fall& fall : {Fall{0, 120}, Fall{80, 80}, Fall{120, 120}, Fall{160, 120}}) {
        TZug zug;
        zug.Lok->Vmax = 140;
        zug.Waggons.push_back(waggon([](TWaggon& w) { w.Vmax = 120; }));
        zug.Waggons.push_back(waggon([](TWaggon& w) { w.Vmax = 160; }));
        zug.VmaxGrenze = fall.grenze;
        EXPECT_EQ(zug.VmaxBerechnen(), fall.erwartet) << fall.grenze;
    }
}

TEST(ZugSummenTest, DieTraktionSummiertDieAngetriebenenFahrzeuge) {
    struct Fahrzeug {
        std::int32_t leistung, maxStrom, ebremse;
    };
    struct Fall {
        const char* name;
        Fahrzeug lok;
        std::vector<Fahrzeug> waggons;
        std::int32_t maxStrom;
        float leistungsanteil, elBremsanteil;
    };
    // MaxStrom sums the currents of the powered vehicles, 300 + 400 = 700, but one powered vehicle
    // with 0 makes the whole sum 0. The locomotive's power share is 4000 / (4000 + 2000), its
    // electric braking share is 150 / (150 + 50) = 0.75, and a zero braking total gives a share of
    // 1. When the locomotive has no power, the expected 0.5 and 1 equal 2000 / 4000 and 50 / 50,
    // the shares of the first powered waggon.
    const Fall faelle[] = {
        {"zwei Loks", {4000, 300, 150}, {{2000, 400, 50}}, 700, 4000.0f / 6000, 0.75f},
        {"dazu ein Triebwagen ohne Grenze",
         {4000, 300, 150},
         {{2000, 400, 50}, {1000, 0, 0}},
         0,
         4000.0f / 7000,
         0.75f},
        {"ein Wagen ohne Antrieb zaehlt nicht", {4000, 300, 0}, {{0, 0, 0}}, 300, 1, 1},
        {"ein Steuerwagen fuehrt zwei Loks", {0, 0, 0}, {{2000, 400, 50}, {2000, 300, 0}}, 700, 0.5f, 1},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        TZug zug;
        zug.Lok->Leistung = fall.lok.leistung;
        zug.Lok->MaxStrom = fall.lok.maxStrom;
        zug.Lok->EBremskraftMax = fall.lok.ebremse;
        zug.Lok->Anfahrzugkraft = 100;
        zug.Lok->Achsen = 4;
        for (const Fahrzeug& f : fall.waggons)
            zug.Waggons.push_back(waggon([f](TWaggon& w) {
                w.Leistung = f.leistung;
                w.MaxStrom = f.maxStrom;
                w.EBremskraftMax = f.ebremse;
                w.Anfahrzugkraft = 10;
                w.Achsen = 2;
            }));
        zug.TraktionSummieren();
        EXPECT_EQ(zug.MaxStrom, fall.maxStrom);
        EXPECT_FLOAT_EQ(zug.LeistungsanteilLok, fall.leistungsanteil);
        EXPECT_FLOAT_EQ(zug.ElBremsanteilLok, fall.elBremsanteil);
        // Starting tractive effort and axles add up over every vehicle, powered or not.
        EXPECT_EQ(zug.Anfahrzugkraft, 100 + 10 * static_cast<int>(fall.waggons.size()));
        EXPECT_EQ(zug.Achsen, 4 + 2 * static_cast<int>(fall.waggons.size()));
    }
}

TEST(ZugSummenTest, DieBremsgewichteFolgenDerBremsstellung) {
    struct Fall {
        std::uint8_t stellung;
        bool RNachP;
        std::int32_t bremse1, bremse2, mg, hundertstel;
    };
    // Locomotive (multi-release, block brake) G 50 P 60 R 70 Mg 10; waggon 1 (multi-release) G 20 P 30 R 0
    // Mg 5; waggon 2 (single-release, block brake) G 25 P 35 R 45; all in tonnes.
    for (const Fall& fall :
         {Fall{kBremsstellungG, true, 70, 25, 0, 48}, Fall{kBremsstellungP, true, 90, 35, 0, 62},
          Fall{kBremsstellungR, true, 100, 45, 0, 72}, Fall{kBremsstellungR, false, 70, 45, 0, 58},
          Fall{kBremsstellungRMg, true, 100, 45, 15, 80}, Fall{kBremsstellungPMg, true, 90, 35, 15, 70}}) {
        // Multi-release vehicles sum into Bremse1 and the single-release waggon into Bremse2. In
        // R, waggon 1 has no R weight and adds its P weight only when RNachP is set (70 + 30 =
        // 100, otherwise 70); the Mg positions add Mg 10 + 5. Hundredths are total braked weight
        // over mass: 95 t of 200 t is 47.5 and gives 48, while 125 t gives 62.5 and 62, so half
        // values go to the even neighbour.
        SCOPED_TRACE(std::to_string(fall.stellung) + (fall.RNachP ? " R nach P" : ""));
        TZug zug;
        zug.Masse = 200000;
        zug.Laenge = 100;
        zug.Bremse1.Bremsstellung = fall.stellung;
        TLok& lok = *zug.Lok;
        lok.Loesebauart = TLoesebauart::MehrloesigHBL;
        lok.Klotzbremse = true;
        lok.BremsgewichtG = 50000;
        lok.BremsgewichtP = 60000;
        lok.BremsgewichtR = 70000;
        lok.MgBremsgewicht = 10000;
        lok.Bremsvolumen = 100;
        zug.Waggons.push_back(waggon([](TWaggon& w) {
            w.Loesebauart = TLoesebauart::Mehrloesig;
            w.BremsgewichtG = 20000;
            w.BremsgewichtP = 30000;
            w.MgBremsgewicht = 5000;
            w.Bremsvolumen = 80;
        }));
        zug.Waggons.push_back(waggon([](TWaggon& w) {
            w.Loesebauart = TLoesebauart::Einloesig;
            w.Klotzbremse = true;
            w.BremsgewichtG = 25000;
            w.BremsgewichtP = 35000;
            w.BremsgewichtR = 45000;
            w.Bremsvolumen = 70;
            // This file name under Loks makes the waggon count into LokBremsgewicht alongside the
            // locomotive.
            w.Dateiname = "Loks\\Demo\\e99.LoK";
        }));
        for (int mal = 0; mal < 2; ++mal)
            zug.BremsgewichteBerechnen(fall.RNachP);

        EXPECT_EQ(zug.Bremse1.Bremsgewicht, fall.bremse1 * 1000);
        EXPECT_EQ(zug.Bremse2.Bremsgewicht, fall.bremse2 * 1000);
        EXPECT_EQ(zug.MgBremsgewicht, fall.mg * 1000);
        EXPECT_EQ(zug.Bremshundertstel, fall.hundertstel);
        // Summed anew on every call: the second call gives the same volumes.
        EXPECT_EQ(zug.Bremse1.Vorratsvolumen, 180);
        EXPECT_EQ(zug.Bremse2.Vorratsvolumen, 70);
        EXPECT_EQ(zug.Bremse1.Zylindervolumen, 77);
        EXPECT_EQ(zug.Bremse2.Zylindervolumen, 30);
        EXPECT_EQ(zug.Leitungsvolumen, 13);
        EXPECT_FLOAT_EQ(zug.Bremse2.Reibwertanteil, 1);
        const double lokGewicht = fall.stellung == kBremsstellungG ? 50000
                                  : fall.stellung == kBremsstellungP || fall.stellung == kBremsstellungPMg
                                      ? 60000
                                      : 70000;
        // Bremse1's friction share is the locomotive's block-braked weight in the current position
        // over Bremse1's total, e.g. 60 / 90 in P, because waggon 1 has no block brake.
        EXPECT_FLOAT_EQ(zug.Bremse1.Reibwertanteil, static_cast<float>(lokGewicht / (fall.bremse1 * 1000)));
        // Bremse2 holds only block-braked weight, so its share is 1. Waggon 1 is multi-release
        // without the HBL kind, which keeps Bremse1 off the HBL connection.
        EXPECT_FALSE(zug.Bremse1.HBLAnschluss);
        EXPECT_FALSE(zug.Bremse2.HBLAnschluss);
        // The locomotive braked weight is taken in P whatever the position: 60 t from the
        // locomotive plus 35 t from the waggon loaded from a Loks file.
        EXPECT_EQ(zug.LokBremsgewicht, 60000 + 35000);
    }
}

TEST(ZugSummenTest, HundertstelUndHBLAnschluss) {
    TZug zug;
    zug.Masse = 400000;
    zug.Bremse1.Bremsstellung = kBremsstellungP;
    zug.Lok->Loesebauart = TLoesebauart::MehrloesigHBL;
    zug.Lok->BremsgewichtP = 300000;
    zug.Waggons.push_back(waggon([](TWaggon& w) {
        w.Loesebauart = TLoesebauart::MehrloesigHBL;
        w.BremsgewichtP = 40000;
    }));
    zug.BremsgewichteBerechnen(true);
    // 340 t braked over 400 t of mass gives 85. Both vehicles are of the HBL kind, so Bremse1 gets
    // the HBL connection, and with no block brake its friction share is 0.
    EXPECT_EQ(zug.Bremshundertstel, 85);
    EXPECT_TRUE(zug.Bremse1.HBLAnschluss);
    EXPECT_FLOAT_EQ(zug.Bremse1.Reibwertanteil, 0);
}

// Each vehicle's values are bounded by its reader, but not the number of vehicles: three hundred at the
// bounds once summed past 2^31 into negative braked weights, and the train ran away.
TEST(ZugSummenTest, SummenUeberVieleSchwereFahrzeugeLaufenNichtUeber) {
    constexpr std::int32_t kGrenze = std::numeric_limits<std::int32_t>::max();
    const auto schwer = [](TFahrzeugWerte& f) {
        f.Masse = f.Reibungsmasse = 10'000'000;
        f.BremsgewichtP = f.MgBremsgewicht = 10'000'000;
        f.Bremsvolumen = 1'000'000;
        f.Loesebauart = TLoesebauart::MehrloesigHBL;
        f.Klotzbremse = true;
        f.Leistung = 1'000'000'000;
        f.MaxStrom = 1'000'000;
        f.Anfahrzugkraft = f.EBremskraftMax = 100'000'000;
        f.Achsen = 1000;
    };
    TZug zug;
    zug.Bremse1.Bremsstellung = kBremsstellungPMg;
    schwer(*zug.Lok);
    for (int i = 0; i < 300; ++i)
        zug.Waggons.push_back(waggon([&](TWaggon& w) {
            schwer(w);
            // The Loks file name makes every waggon count into LokBremsgewicht, so that sum
            // reaches the bound too.
            w.Dateiname = "Loks\\Demo\\e99.lok";
        }));

    zug.Masse = zug.MasseBerechnen();
    zug.TraktionSummieren();
    zug.BremsgewichteBerechnen(true);

    // Sums that would pass the int32 maximum stop at it. MaxStrom (301 × 1 000 000), axles (301 ×
    // 1000) and the reserve volume (301 × 1 000 000) still fit and come out exact.
    EXPECT_EQ(zug.Masse, kGrenze);
    for (const std::int32_t summe : {zug.Reibungsmasse, zug.Leistung, zug.Anfahrzugkraft, zug.EBremskraftMax,
                                     zug.Bremse1.Bremsgewicht, zug.MgBremsgewicht, zug.LokBremsgewicht})
        EXPECT_EQ(summe, kGrenze);
    EXPECT_EQ(zug.MaxStrom, 301'000'000);
    EXPECT_EQ(zug.Achsen, 301'000);
    EXPECT_EQ(zug.Bremse1.Vorratsvolumen, 301'000'000);
    // Cylinder volume and hundredths only have to stay positive; the friction share is 1 because
    // every vehicle is block-braked.
    EXPECT_GT(zug.Bremse1.Zylindervolumen, 0);
    EXPECT_FLOAT_EQ(zug.Bremse1.Reibwertanteil, 1);
    EXPECT_GT(zug.Bremshundertstel, 0);
}

TEST(ZugSummenTest, DasTuersystemIstDasNiedrigsteDerFahrzeuge) {
    TZug zug;
    zug.Lok->TuerSystem = TTuerSystem::Selbstabfertigung;
    zug.Waggons.push_back(waggon([](TWaggon& w) { w.TuerSystem = TTuerSystem::ICE; }));
    zug.Waggons.push_back(waggon([](TWaggon& w) { w.TuerSystem = TTuerSystem::TB0; }));
    // The train takes the lowest system over the locomotive and all waggons; the expectation ranks
    // TB0 lowest of the three.
    zug.TuersystemErmitteln();
    EXPECT_EQ(zug.TuerSystem, TTuerSystem::TB0);
}

} // namespace

// Composition from vehicle files.
class ZugZusammenstellungTest : public ::testing::Test {
protected:
    testing::TemporaererProgrammordner ordner;
    TSimulation simulation{ordner.programm};

    // Writes one locomotive file of each kind: e99 with the default text, a control car bt whose
    // drive lines give power 0 and the Zugkraft control type, and a diesel 218 with a hydraulic
    // drive block. The four waggon files a to d put their name into the description field, which
    // reihe shows.
    ZugZusammenstellungTest() {
        ordner.write("Loks/e99.lok", LokText{}.text());
        LokText steuerwagen;
        steuerwagen.antrieb[3] = "0";
        steuerwagen.antrieb[5] = "Zugkraft";
        steuerwagen.kennung[2] = "Bt";
        ordner.write("Loks/bt.lok", steuerwagen.text());
        LokText diesel;
        diesel.kennung[2] = "218";
        // The control-car test checks the drive data taken from this block; 0,7 is written with a
        // decimal comma.
        diesel.antrieb = LokText::kopf("Dieselhydraulisch") +
                         Zeilen{"600", "1800", "#IF", "40", "80", "#IF"} + testing::mal(4, "#IF") +
                         Zeilen{"0,7", "1000", "3", "0,85", "2", "#IF"} + testing::mal(2, "#IF");
        ordner.write("Loks/218.lok", diesel.text());
        for (const char* name : {"a", "b", "c", "d"}) {
            WaggonText text;
            text.daten[8] = name;
            ordner.write(std::string("Waggons/") + name + ".wag", text.text());
        }
    }

    // ASSERT_TRUE inside a void helper only leaves the helper. After a failed load the calling
    // test goes on, with the failure recorded.
    void lokLaden(TZug& zug, const std::string& datei) {
        zug.Lok->Dateiname = datei;
        ASSERT_TRUE(zug.Lok->LadeLok(ordner.programm, datei, {}, false));
    }
    static std::string reihe(const TZug& zug) {
        std::string r;
        for (const auto& w : zug.Waggons)
            r += w->Beschreibung.empty() ? w->Dateiname : w->Beschreibung + (w->Gedreht ? "'" : "");
        return r;
    }

    // Collects the messages shown for unreadable files, so tests can count them.
    testing::RecordingDialogs dialoge;
};

// Position 99 lies beyond the end and appends. From "abc", position 3 appends the turned d, and
// from "abcd'" position 2 puts d second. An unreadable file changes nothing and shows one message.
// Detaching at 99 removes the last vehicle and at 2 the second; positions 0 and -1 detach nothing.
TEST_F(ZugZusammenstellungTest, DiePositionBestimmtDenPlatzImZug) {
    TZug zug;
    lokLaden(zug, "Loks\\e99.lok");
    for (const char* name : {"a", "b", "c"})
        zug.FahrzeugEinfuegen(99, std::string("Waggons\\") + name + ".wag", false, {});
    EXPECT_EQ(reihe(zug), "abc");
    zug.FahrzeugEinfuegen(3, "Waggons\\d.wag", true, {});
    EXPECT_EQ(reihe(zug), "abcd'");
    zug.FahrzeugEinfuegen(2, "Waggons\\d.wag", false, {});
    EXPECT_EQ(reihe(zug), "adbcd'");
    zug.FahrzeugEinfuegen(1, "Waggons\\fehlt.wag", false, {});
    EXPECT_EQ(reihe(zug), "adbcd'");
    EXPECT_EQ(dialoge.messages().size(), 1u);

    zug.FahrzeugAbhaengen(99);
    EXPECT_EQ(reihe(zug), "adbc");
    zug.FahrzeugAbhaengen(2);
    EXPECT_EQ(reihe(zug), "abc");
    zug.FahrzeugAbhaengen(0);
    zug.FahrzeugAbhaengen(-1);
    EXPECT_EQ(reihe(zug), "abc");
}

// The return value is the inserted file's series, empty for a waggon. The diesel joins as a turned
// vehicle with its own power and mass. The leading control car takes over the diesel's drive data
// but keeps power 0.
TEST_F(ZugZusammenstellungTest, EineLokAlsFahrzeugGibtDemSteuerwagenIhrenAntrieb) {
    TZug zug;
    lokLaden(zug, "Loks\\bt.lok");
    ASSERT_EQ(zug.Lok->Leistung, 0);
    EXPECT_EQ(zug.Lok->FahrschalterTyp, TFahrschalterTyp::Zugkraft);

    EXPECT_EQ(zug.FahrzeugEinfuegen(1, "Waggons\\a.wag", false, {}), "");
    EXPECT_EQ(zug.FahrzeugEinfuegen(2, "Loks\\218.lok", true, {}), "218");

    ASSERT_EQ(zug.Waggons.size(), 2u);
    const TWaggon& lokAlsWagen = *zug.Waggons[1];
    EXPECT_EQ(lokAlsWagen.Dateiname, "Loks\\218.lok");
    EXPECT_TRUE(lokAlsWagen.Gedreht);
    EXPECT_EQ(lokAlsWagen.Leistung, 4200000);
    EXPECT_EQ(lokAlsWagen.Masse, 84000);
    EXPECT_FALSE(lokAlsWagen.Klotzbremse);
    EXPECT_EQ(zug.Lok->Antriebsart, TAntriebsart::Dieselhydraulisch);
    EXPECT_EQ(zug.Lok->FahrschalterTyp, TFahrschalterTyp::Standard);
    EXPECT_EQ(zug.Lok->DrehzahlLeerlauf, 600);
    EXPECT_EQ(zug.Lok->Stufenliste, (std::vector<float>{40, 80}));
    EXPECT_FLOAT_EQ(zug.Lok->Antriebsfaktor, 0.7f);
    EXPECT_EQ(zug.Lok->EBremsStufen, 3);
    EXPECT_EQ(zug.Lok->Leistung, 0);
}

// Position 0 replaces the leading vehicle and returns the series it had, E 99. The old locomotive
// moves to the front of the waggons, shown by its file name, and the autopilot setting carries
// over.
TEST_F(ZugZusammenstellungTest, PositionNullMachtDieDateiZumFuehrendenFahrzeug) {
    TZug zug;
    lokLaden(zug, "Loks\\e99.lok");
    zug.Lok->Bedienung.Autopilot = true;
    zug.FahrzeugEinfuegen(1, "Waggons\\a.wag", false, {});
    zug.FahrzeugEinfuegen(2, "Waggons\\b.wag", false, {});

    EXPECT_EQ(zug.FahrzeugEinfuegen(0, "Loks\\218.lok", false, {}), "E 99");
    EXPECT_EQ(zug.Lok->Baureihe, "218");
    EXPECT_EQ(zug.Lok->Dateiname, "Loks\\218.lok");
    EXPECT_TRUE(zug.Lok->Bedienung.Autopilot);
    EXPECT_EQ(reihe(zug), "Loks\\e99.lokab");

    // A file that cannot be read leaves the train as it was.
    zug.FahrzeugEinfuegen(0, "Loks\\fehlt.lok", false, {});
    EXPECT_EQ(zug.Lok->Dateiname, "Loks\\218.lok");
    EXPECT_EQ(reihe(zug), "Loks\\e99.lokab");
    EXPECT_EQ(dialoge.messages().size(), 1u);
}

// The change of direction on a small route: a line 1 -> 2 -> 3 along x with a reversal event on 3, and
// the opposite line 13 -> 12 -> 11 on the same points.
class RichtungswechselTest : public ZugZusammenstellungTest {
protected:
    // Element numbers double as register numbers, so each element gets its own register; registers
    // are created and the network linked only after all six elements exist. The train is 160 m
    // long, with its head on 2 at x = 180 and its rear on 1 at x = 20. It stands at row 1 of a
    // three-row timetable with a planned stop, and registers 1 to 3 hold its route.
    RichtungswechselTest() {
        auto element = [this](std::int32_t nummer, float von, float bis, std::int32_t nach) {
            auto e = std::make_unique<TStrElement>();
            e->Nummer = nummer;
            e->Anfang = {von, 0, 0};
            e->Ende = {bis, 0, 0};
            e->Laenge = std::abs(bis - von);
            e->NachfolgerNr1 = nach;
            e->RegisterNr = nummer;
            simulation.StreckenNetzListe.ElementSetzen(std::move(e));
        };
        element(1, 0, 100, 2);
        element(2, 100, 200, 3);
        element(3, 200, 300, 0);
        element(13, 300, 200, 12);
        element(12, 200, 100, 11);
        element(11, 100, 0, 0);
        simulation.StreckenNetzListe.Element(3)->Ereignis = 3037;
        simulation.StreckenNetzListe.RegisterAnlegen(register_);
        simulation.StreckenNetzListe.Verknuepfen(register_);

        lokLaden(zug, "Loks\\e99.lok");
        zug.ElementVorn = simulation.StreckenNetzListe.Element(2);
        zug.PositionVorn = {180, 0, 0};
        zug.ElementHinten = simulation.StreckenNetzListe.Element(1);
        zug.PositionHinten = {20, 0, 0};
        zug.Fahrplan.resize(3);
        zug.Halt.AktFahrplanZeile = 1;
        zug.Halt.HaltZeile = 1;
        zug.Halt.PlanhaltAktiv = true;
        // The route is set from the rear's element to the end of the line.
        zug.Fahrweg.AufloesungsElement = simulation.StreckenNetzListe.Element(1);
        for (std::int32_t nummer : {1, 2, 3})
            *simulation.StreckenNetzListe.Element(nummer)->Register = 1;
    }

    TRegisterliste register_;
    TZug zug;
};

// The order a, b', c, d reversed with every turn flag flipped gives d', c', b, a'. Head and rear
// swap their x positions and move onto the opposite line at the same points, elements 11 and 12.
TEST_F(RichtungswechselTest, DieWagenfolgeKehrtSichUmUndJederWagenDrehtSich) {
    for (const char* name : {"a", "b", "c", "d"})
        zug.FahrzeugEinfuegen(99, std::string("Waggons\\") + name + ".wag", false, {});
    zug.Waggons[1]->Gedreht = true;

    zug.Richtungswechsel(false, nullptr);

    EXPECT_EQ(reihe(zug), "d'c'ba'");
    EXPECT_TRUE(zug.Lok->Gedreht);
    EXPECT_EQ(zug.ElementVorn, simulation.StreckenNetzListe.Element(11));
    EXPECT_EQ(zug.ElementHinten, simulation.StreckenNetzListe.Element(12));
    EXPECT_FLOAT_EQ(zug.PositionVorn.x, 20);
    EXPECT_FLOAT_EQ(zug.PositionHinten.x, 180);
    // The route ahead of the old head was released up to the end of the line.
    EXPECT_EQ(*simulation.StreckenNetzListe.Element(3)->Register, 0);
    // The new rear and the elements ahead of it are occupied.
    EXPECT_EQ(*simulation.StreckenNetzListe.Element(12)->Register, 1);
    EXPECT_EQ(*simulation.StreckenNetzListe.Element(11)->Register, 1);
    // Element 2, held before under the old head, is free now.
    EXPECT_EQ(*simulation.StreckenNetzListe.Element(2)->Register, 0);
    EXPECT_EQ(zug.Fahrweg.AufloesungsElement, simulation.StreckenNetzListe.Element(12));
    // The reversal element carries 3037: the train goes on with its next row.
    EXPECT_EQ(zug.Halt.AktFahrplanZeile, 2);
    EXPECT_EQ(zug.Halt.HaltZeile, 2);
    EXPECT_TRUE(zug.Sicherung.PZBStartprogramm);
}

// With a locomotive at the rear, that locomotive takes the lead after the reversal. The old
// leader, turned, becomes the last vehicle and keeps its own mass.
TEST_F(RichtungswechselTest, DieLokAmNeuenKopfUebernimmtDieFuehrung) {
    zug.FahrzeugEinfuegen(99, "Waggons\\a.wag", false, {});
    zug.FahrzeugEinfuegen(99, "Loks\\218.lok", false, {});

    zug.Richtungswechsel(false, nullptr);

    EXPECT_EQ(zug.Lok->Dateiname, "Loks\\218.lok");
    EXPECT_EQ(zug.Lok->Baureihe, "218");
    EXPECT_TRUE(zug.Lok->Gedreht);
    ASSERT_EQ(zug.Waggons.size(), 2u);
    EXPECT_EQ(zug.Waggons[0]->Beschreibung, "a");
    EXPECT_EQ(zug.Waggons[1]->Dateiname, "Loks\\e99.lok");
    EXPECT_TRUE(zug.Waggons[1]->Gedreht);
    EXPECT_EQ(zug.Waggons[1]->Masse, 84000);
}

TEST_F(RichtungswechselTest, MitLokBehaltenBleibtDieLokVorn) {
    zug.FahrzeugEinfuegen(99, "Waggons\\a.wag", false, {});
    zug.FahrzeugEinfuegen(99, "Loks\\218.lok", false, {});

    // Keeping the locomotive still reverses the waggons, so 218 now follows the leader directly.
    zug.Richtungswechsel(true, nullptr);

    EXPECT_EQ(zug.Lok->Dateiname, "Loks\\e99.lok");
    EXPECT_EQ(zug.Waggons[0]->Dateiname, "Loks\\218.lok");
}

TEST_F(RichtungswechselTest, OhneGegengleisGeschiehtNichts) {
    // KennungK on the rear's element stops the reversal before anything changes: the head stays on
    // 2 and the route ahead stays held.
    simulation.StreckenNetzListe.Element(1)->KennungK = true;
    zug.Richtungswechsel(false, nullptr);
    EXPECT_EQ(zug.ElementVorn, simulation.StreckenNetzListe.Element(2));
    EXPECT_EQ(*simulation.StreckenNetzListe.Element(3)->Register, 1);
}

// ZugNeuAufbauen places every vehicle from the train's rear.
class ZugNeuAufbauenTest : public RichtungswechselTest {};

// The locomotive is 19.5 m and each waggon 26.4 m, 72.3 m in all. From the rear at x = 50 on
// element 1 the vehicles sit end to end, so the head reaches x = 122.3, past the joint at 100 and
// onto element 2.
TEST_F(ZugNeuAufbauenTest, DerZugWirdVonHintenNeuAufgestellt) {
    zug.FahrzeugEinfuegen(99, "Waggons\\a.wag", false, {});
    zug.FahrzeugEinfuegen(99, "Waggons\\b.wag", false, {});
    zug.PositionHinten = {50, 0, 0};
    zug.Bewegung.SignalGeschwindigkeit = 80;
    zug.Betriebsende.ZwangsbremsungAktiv = true;
    zug.Bewegung.NaechsteAnforderungMeter = 500;
    zug.Sicherung.PZBStartprogramm = false;
    zug.Sicherung.PZB1000HzWeg = 300;
    simulation.StreckenNetzListe.Element(1)->Vmax = 80;
    simulation.StreckenNetzListe.Element(2)->Vmax = 120;

    zug.ZugNeuAufbauen();

    const float laenge = 19.5f + 2 * 26.4f;
    EXPECT_FLOAT_EQ(zug.Laenge, laenge);
    EXPECT_EQ(zug.ElementVorn, simulation.StreckenNetzListe.Element(2));
    EXPECT_NEAR(zug.PositionVorn.x, 50 + laenge, 1e-3);
    EXPECT_NEAR(zug.Lok->PositionVorn.x, 50 + laenge, 1e-3);
    EXPECT_NEAR(zug.Lok->PositionHinten.x, 50 + laenge - 19.5f, 1e-3);
    EXPECT_NEAR(zug.Waggons[0]->PositionVorn.x, 50 + laenge - 19.5f, 1e-3);
    EXPECT_NEAR(zug.Waggons[1]->PositionHinten.x, 50, 1e-3);
    EXPECT_EQ(zug.Waggons[1]->ElementHinten, simulation.StreckenNetzListe.Element(1));
    // Signal speed, forced braking and the next request distance all start afresh.
    EXPECT_EQ(zug.Bewegung.SignalGeschwindigkeit, -1);
    EXPECT_FALSE(zug.Betriebsende.ZwangsbremsungAktiv);
    EXPECT_EQ(zug.Bewegung.NaechsteAnforderungMeter, 0);
    EXPECT_FLOAT_EQ(zug.Bewegung.Streckenkilometer, simulation.StreckenNetzListe.Element(2)->Km);
    // The lower limit of the elements under the head and the rear.
    EXPECT_EQ(zug.Bewegung.StreckenVmax, 80);
    // The protection starts afresh, with the start programme armed.
    EXPECT_TRUE(zug.Sicherung.PZBStartprogramm);
    EXPECT_EQ(zug.Sicherung.PZB1000HzWeg, 0);
    // The look-ahead scanned again from the head.
    EXPECT_NE(zug.Vorschau.ScanElement, nullptr);
}

// Each case rebuilds the same train, so the look-ahead comes from the current values alone.
// Position P selects BremsgewichtP: 84000 kg gives 100 hundredths and 4000, 42000 kg gives 50 and
// 9900, and capping the speed at 100 km/h with 50 hundredths gives 7000.
TEST_F(ZugNeuAufbauenTest, DieLZBVorschauFolgtBremshundertstelnUndGeschwindigkeit) {
    struct Fall {
        std::int32_t vmaxGrenze;
        std::int32_t bremsgewicht;
        std::int32_t vorschau;
    };
    // The locomotive alone: 84000 kg, 140 km/h.
    for (const Fall& fall : {Fall{0, 84000, 4000}, Fall{100, 42000, 7000}, Fall{0, 42000, 9900}}) {
        zug.VmaxGrenze = fall.vmaxGrenze;
        zug.Lok->BremsgewichtP = fall.bremsgewicht;
        zug.Bremse1.Bremsstellung = kBremsstellungP;
        zug.ZugNeuAufbauen();
        EXPECT_EQ(zug.LZBVorschau, fall.vorschau) << fall.vmaxGrenze << "/" << fall.bremsgewicht;
    }
}

} // namespace tavo
