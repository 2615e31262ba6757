#include "model/train/Zug.h"

#include "model/route/StreckenNetz.h"
#include "model/train/Simulation.h"
#include "platform/SettingsStore.h"
#include "support/FahrtAufzeichnung.h"
#include "support/StreckeBauer.h"
#include "support/ZugBauer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace tavo {
namespace {

using testing::FahrtAufzeichnung;
using testing::StreckeBauer;

constexpr int kPositionszeile = 0;
constexpr int kUnfall = 1;
constexpr int kHaltsignalUeberfahren = 2;
constexpr int kAbfahrtOhneAuftrag = 4;
constexpr int kScharfAngehalten = 9;
constexpr int kTraktionsfehler = 10;

// A point `abstand` metres into an element.
TVektor punktAuf(const TStrElement& e, double abstand) {
    const double f = abstand / e.Laenge;
    return {static_cast<float>(e.Anfang.x + (double(e.Ende.x) - e.Anfang.x) * f),
            static_cast<float>(e.Anfang.y + (double(e.Ende.y) - e.Anfang.y) * f),
            static_cast<float>(e.Anfang.z + (double(e.Ende.z) - e.Anfang.z) * f)};
}

// The test train (two coaches: 164 t, 72.3 m, drag area 10 + 2 + 2 + 2 + 2 = 18 m², the ends counting
// twice) on routes built in code. P = 6.4 MW, Fmax = 250 kN; adhesion 84000 * 9.81 * 0.4 * 0.9 = 296654 N on
// dry rails, above the greatest force. Steps of 0.1 s.
class ZugSchrittTest : public ::testing::Test {
protected:
    TSimulation simulation;

    ZugSchrittTest() {
        simulation.Schrittweite = 100;
        simulation.Streckenversion = "2.3";
        installClock([this] { return jetzt; });
        installUtcClock([this] { return utc; });
        testing::ZugBauer::drehstromzug(2).einrichten(zug);
    }
    ~ZugSchrittTest() override {
        installClock({});
        installUtcClock({});
        installSettingsStore(nullptr);
    }

    // Puts the train's rear `abstand` metres into element `nummer` and builds it forward from there, with
    // its brakes released. The whole route is electrified.
    void aufgleisen(std::int32_t nummer, double abstand) {
        bauer.strecke().FuerAlleElemente([](TStrElement& e) { e.Oberleitung = true; });
        testing::aufgleisen(zug, bauer[nummer], punktAuf(bauer[nummer], abstand));
        testing::bremsenLoesen(zug);
    }

    void vollgas() {
        lok.Bedienung.Fahrstufe = 10;
        lok.Bedienung.FahrstufeSoll = 10;
    }

    void schritt() { zug.SchrittRechnen(); }
    void schritte(int n) {
        for (int i = 0; i < n; ++i)
            schritt();
    }

    float v() const { return zug.Bewegung.Geschwindigkeit; }

    StreckeBauer bauer;
    TDateTime jetzt = EncodeDate(2024, 5, 1) + EncodeTime(10, 0, 0);
    TDateTime utc = jetzt;
    TZug zug;
    TLok& lok = *zug.Lok;
};

TEST_F(ZugSchrittTest, EinSchrittMitVollerZugkraftAufEbenerStrecke) {
    bauer.gerade(1000).gerade(1000);
    bauer.verknuepfen();
    aufgleisen(1, 100);
    vollgas();
    lok.Antrieb.FahrstufeWirksam = 10;
    zug.Bewegung.Geschwindigkeit = 10;

    const TVektor kopfVorher = zug.PositionVorn;
    schritt();

    // Below P / Fmax = 25.6 m/s the full 250000 N. Rolling 164000 * 9.81 * 0.002 = 3217.68 N, air
    // 18 * 0.625 * 10² = 1125 N: a = (250000 - 3217.68 - 1125) / 164000 = 1.4979105 m/s²;
    // v = 10 + 0.1 * a = 10.1497910 m/s, s = 0.1² * a / 2 + 10 * 0.1 = 1.0074896 m.
    EXPECT_EQ(zug.Bremsen.Bremskraft, 0);
    EXPECT_FLOAT_EQ(zug.Antrieb.Zugkraft, 250000);
    EXPECT_NEAR(zug.Bewegung.Rollwiderstand, 3217.68, 0.01);
    EXPECT_NEAR(zug.Bewegung.Luftwiderstand, 1125, 0.01);
    EXPECT_EQ(zug.Bewegung.Steigungswiderstand, 0);
    EXPECT_NEAR(zug.Bewegung.Beschleunigung, 1.4979105, 1e-6);
    EXPECT_NEAR(v(), 10.1497910, 1e-5);
    EXPECT_NEAR(zug.Bewegung.GefahreneMeter, 1.0074896, 1e-5);
    EXPECT_NEAR(zug.PositionVorn.x - kopfVorher.x, 1.0074896, 1e-4);
    EXPECT_NEAR(lok.PositionVorn.x - kopfVorher.x, 1.0074896, 1e-4);
    EXPECT_NEAR(zug.Waggons[1]->PositionHinten.x, 101.0074896, 1e-4);
}

TEST_F(ZugSchrittTest, AnfahrenMitVollerLeistungHaeltDieEnergiebilanz) {
    bauer.gerade(5000);
    bauer.verknuepfen();
    aufgleisen(1, 0);
    vollgas();
    FahrtAufzeichnung aufzeichnung(zug);

    double arbeit = 0; // J, the net force times the distance, step by step
    bool immerSchneller = true;
    double vorher = 0;
    for (int i = 0; i < 300; ++i) {
        vorher = v();
        const double wegVorher = zug.Bewegung.GefahreneMeter;
        schritt();
        const TZugBewegung& b = zug.Bewegung;
        arbeit += (double(zug.Antrieb.Zugkraft) - b.Rollwiderstand - b.Luftwiderstand) *
                  (double(b.GefahreneMeter) - wegVorher);
        immerSchneller = immerSchneller && v() > vorher;
        ASSERT_FALSE(lok.Antrieb.Schleudern);
    }

    // Speed rises in every step; above P / Fmax = 25.6 m/s the power limits the force: F = P / v, with the
    // speed at the start of the step.
    EXPECT_TRUE(immerSchneller);
    ASSERT_GT(vorher, 25.6);
    EXPECT_NEAR(zug.Antrieb.Zugkraft, 6.4e6 / vorher, 1);
    // The kinetic energy is the work of the net force (explicit Euler keeps this balance step by step).
    const double kinetisch = 0.5 * 164000 * double(v()) * v();
    EXPECT_NEAR(kinetisch, arbeit, arbeit * 2e-3);
    // The energy drawn (through the efficiency 0.9) covers it and the resistances.
    EXPECT_GT(lok.Antrieb.Energieverbrauch * 0.9 * 1e6, kinetisch);
    // The start from the stand is a position line of its own.
    ASSERT_FALSE(aufzeichnung.eintraege().empty());
    EXPECT_EQ(aufzeichnung.eintraege()[0].art, kPositionszeile);
    EXPECT_NEAR(aufzeichnung.eintraege()[0].kmh, 0.5, 0.5);
}

class SteigungTest : public ZugSchrittTest {
protected:
    // 2 km rising by 25 per mille.
    void steigung() {
        bauer.element(1, {0, 0, 0}, {1000, 0, 25}).element(2, {1000, 0, 25}, {2000, 0, 50});
        bauer.verbinden(1, 2);
        bauer.verknuepfen();
        aufgleisen(1, 100);
    }
};

TEST_F(SteigungTest, DieSteigungBremstDenZug) {
    steigung();
    vollgas();
    lok.Antrieb.FahrstufeWirksam = 10;
    zug.Bewegung.Geschwindigkeit = 10;
    schritt();
    // Head and rear 72.3 m apart along the slope differ by 72.3 * 25 / 1000.3124 = 1.806935 m in height:
    // sin(atan2(1.806935, 72.3)) * 9.81 * 164000 = 40195.89 N. a = (250000 - 3217.68 - 1125 - 40195.89) /
    // 164000 = 1.2528136 m/s².
    EXPECT_NEAR(zug.Bewegung.Steigungswiderstand, 40195.89, 0.5);
    EXPECT_NEAR(zug.Bewegung.Beschleunigung, 1.2528136, 1e-5);
}

TEST_F(SteigungTest, OhneBremseRolltDerZugNichtZurueckAberDieHaltekraftFehlt) {
    steigung();
    const TVektor kopf = zug.PositionVorn;
    schritte(5);
    // Standing: rolling resistance doubled, 6435.36 N, against 40196 N of the slope.
    EXPECT_EQ(v(), 0);
    EXPECT_EQ(zug.Bewegung.Beschleunigung, 0);
    EXPECT_TRUE(zug.Bewegung.HaltekraftFehlt);
    EXPECT_EQ(zug.PositionVorn.x, kopf.x);

    // Cylinders at 3.5 bar: 164 t braked weight give 164000 * 9.81 / 15 * 1.48 = 158758 N at a stand.
    zug.Bremse1.Zylinderdruck = 3.5f;
    lok.Fuehrerbremsventil.Hebelstellung = kD5D2Mittel;
    zug.Bremsen.HLLDruck = 3.5f;
    zug.Bremse1.Vorratsdruck = 3.5f;
    schritt();
    EXPECT_FALSE(zug.Bewegung.HaltekraftFehlt);
}

TEST_F(ZugSchrittTest, AufNassenSchienenSchleudertDieLokBisGesandetWird) {
    bauer.gerade(5000);
    bauer.verknuepfen();
    aufgleisen(1, 0);
    vollgas();
    // Friction 0.3: adhesion 84000 * 9.81 * 0.4 * 0.9 * 0.3 = 88996 N, slipping wheels carry
    // 84000 * 9.81 * 0.07 * 0.3 = 17304.84 N. The notch in force passes 88996 N at notch 3.6.
    simulation.Schienenreibwert = 0.3f;
    FahrtAufzeichnung aufzeichnung(zug);
    schritte(20);
    EXPECT_TRUE(lok.Antrieb.Schleudern);
    EXPECT_NEAR(zug.Antrieb.Zugkraft, 17304.84, 0.01);
    const float langsam = v();

    lok.Bedienung.Sanden = true;
    schritte(20);
    EXPECT_FALSE(lok.Antrieb.Schleudern);
    // Sand triples the adhesion to 266988 N, above the full 250000 N.
    EXPECT_FLOAT_EQ(zug.Antrieb.Zugkraft, 250000);
    EXPECT_GT(v(), langsam);
    EXPECT_EQ(aufzeichnung.eintraege(kTraktionsfehler).size(), 1u);
}

TEST_F(ZugSchrittTest, ZuSchnellUeberEineEntgleisungsgeschwindigkeit) {
    struct Fall {
        const char* name;
        double kmh;
        float kruemmung;
        int utcMinute;
        bool entgleist;
    };
    // Code 60 on straight track: threshold Max(15, -20) + (60 + 15) * 1.4 = 120 km/h. In a curve of
    // 1/500 m the threshold falls with the UTC minute u: Max(15 - 150 * 0.002 * (u + 25), -20) + 105,
    // 111 km/h at minute 5 and 102 km/h at minute 35.
    const Fall faelle[] = {
        {"gerade, 121 km/h", 121, 0, 0, true},
        {"gerade, 119 km/h", 119, 0, 0, false},
        {"Bogen, 105 km/h zur Minute 5", 105, 0.002f, 5, false},
        {"Bogen, 105 km/h zur Minute 35", 105, 0.002f, 35, true},
    };
    bauer.gerade(200).gerade(200).ereignis(60).gerade(200).gerade(200);
    bauer.verknuepfen();
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        for (std::int32_t n = 1; n <= 4; ++n)
            bauer[n].Vmax = 160;
        zug.Betriebsende = {};
        // The head 0.5 m before the end of the element with the code.
        aufgleisen(2, 127.2);
        ASSERT_EQ(zug.ElementVorn, &bauer[2]);
        zug.Bewegung.Geschwindigkeit = static_cast<float>(fall.kmh / 3.6);
        lok.Bogenkruemmung = fall.kruemmung;
        utc = EncodeDate(2024, 5, 1) + EncodeTime(8, fall.utcMinute, 30);
        FahrtAufzeichnung aufzeichnung(zug);

        schritt();

        ASSERT_EQ(zug.ElementVorn, &bauer[3]);
        EXPECT_EQ(zug.Betriebsende.ZwangsbremsungAktiv, fall.entgleist);
        const auto unfaelle = aufzeichnung.eintraege(kUnfall);
        ASSERT_EQ(unfaelle.size(), fall.entgleist ? 1u : 0u);
        if (fall.entgleist) {
            EXPECT_EQ(unfaelle[0].meldung, "Crash Zu schnell: Entgleist!");
            EXPECT_EQ(zug.Betriebsende.ZwangsbremsungArt, TZwangsbremsungArt::Sonstige);
        }
    }
}

TEST_F(ZugSchrittTest, AufDerStreckeEntgleistDerZugUeberDerGrenzeVonStreckeUndZug) {
    // Limit 60 km/h under the whole train, no event: the same 120 km/h as code 60.
    bauer.gerade(1000).vmax(60);
    bauer.verknuepfen();
    aufgleisen(1, 100);
    zug.Bewegung.Geschwindigkeit = 125 / 3.6f;
    schritt();
    EXPECT_TRUE(zug.Betriebsende.ZwangsbremsungAktiv);
    EXPECT_EQ(zug.Betriebsende.ZwangsbremsungText, "Crash Zu schnell: Entgleist!");
}

TEST_F(ZugSchrittTest, AmEndeDerStreckeVerunglueckt) {
    bauer.gerade(100).gerade(100).gerade(100);
    bauer.verknuepfen();
    // The head 1 m before the end of the line.
    aufgleisen(3, 26.7);
    ASSERT_EQ(zug.ElementVorn, &bauer[3]);
    zug.Bewegung.Geschwindigkeit = 20;
    FahrtAufzeichnung aufzeichnung(zug);

    schritt();

    EXPECT_TRUE(zug.Betriebsende.ZwangsbremsungAktiv);
    EXPECT_EQ(zug.Betriebsende.ZwangsbremsungArt, TZwangsbremsungArt::Sonstige);
    const auto unfaelle = aufzeichnung.eintraege(kUnfall);
    ASSERT_EQ(unfaelle.size(), 1u);
    EXPECT_EQ(unfaelle[0].meldung, "Crash Strecke zu Ende!");
    // The head stays at the end of the line while the emergency braking stops the train.
    for (int i = 0; i < 1000 && v() > 0; ++i) {
        schritt();
        EXPECT_EQ(zug.ElementVorn, &bauer[3]);
        EXPECT_FLOAT_EQ(zug.PositionVorn.x, 300);
    }
    EXPECT_EQ(v(), 0);
    // The forced braking of a crash ends at the stand; the crash was recorded once.
    EXPECT_FALSE(zug.Betriebsende.ZwangsbremsungAktiv);
    EXPECT_EQ(zug.Betriebsende.ZwangsbremsungArt, TZwangsbremsungArt::Keine);
    EXPECT_EQ(aufzeichnung.eintraege(kUnfall).size(), 1u);
}

TEST_F(ZugSchrittTest, EinHartesAnhaltenWirdAufgezeichnetEinSanftesNicht) {
    struct Fall {
        const char* name;
        double kmh;
        bool schnellbremsung;
        bool scharf;
    };
    // The emergency application brakes 164 t with 164 t braked weight at well over 0.75 m/s²; rolling and
    // air alone slow the train by about 0.02 m/s².
    for (const Fall& fall : {Fall{"Schnellbremsung", 50, true, true}, Fall{"ausrollen", 1, false, false}}) {
        SCOPED_TRACE(fall.name);
        bauer.gerade(2000);
        bauer.verknuepfen();
        aufgleisen(1, 0);
        zug.Bewegung.Geschwindigkeit = static_cast<float>(fall.kmh / 3.6);
        zug.Bewegung.WegSeitHalt = 500;
        lok.Fuehrerbremsventil.Hebelstellung = fall.schnellbremsung ? kD5D2Schnell : kD5D2Fahrt;
        lok.Fuehrerbremsventil.SollDruckSetzen();
        FahrtAufzeichnung aufzeichnung(zug);
        for (int i = 0; i < 2000 && v() > 0; ++i)
            schritt();
        ASSERT_EQ(v(), 0);

        const auto eintraege = aufzeichnung.eintraege();
        ASSERT_GE(eintraege.size(), 1u);
        EXPECT_EQ(eintraege.back().art, kPositionszeile);
        EXPECT_EQ(aufzeichnung.eintraege(kScharfAngehalten).size(), fall.scharf ? 1u : 0u);
        if (fall.scharf) {
            ASSERT_GE(eintraege.size(), 2u);
            EXPECT_EQ(eintraege[eintraege.size() - 2].art, kScharfAngehalten);
            EXPECT_EQ(eintraege[eintraege.size() - 2].meldung, "Scharf angehalten");
        }
        // Counted from the stand, which the last step passed by a few millimetres.
        EXPECT_LT(zug.Bewegung.WegSeitHalt, 0.01);
    }
}

TEST_F(ZugSchrittTest, UngefaehrAlleDreissigMeterEinePositionszeile) {
    bauer.gerade(2000);
    bauer.verknuepfen();
    aufgleisen(1, 0);
    vollgas();
    lok.Antrieb.FahrstufeWirksam = 10;
    zug.Bewegung.Geschwindigkeit = 20;
    FahrtAufzeichnung aufzeichnung(zug);
    while (zug.Bewegung.GefahreneMeter < 100)
        schritt();
    // Distance / 30 rounded changes at 15 m, 45 m and 75 m.
    EXPECT_EQ(aufzeichnung.eintraege(kPositionszeile).size(), 3u);
}

TEST_F(ZugSchrittTest, EinWechselDerStreckengeschwindigkeitGibtZweiPositionszeilen) {
    struct Fall {
        std::int32_t von, nach;
        std::size_t zeilen;
    };
    for (const Fall& fall : {Fall{80, 120, 2}, Fall{120, 120, 0}}) {
        StreckeBauer strecke;
        strecke.gerade(100).vmax(fall.von).gerade(100).vmax(fall.nach);
        strecke.verknuepfen();
        TStrElement* kopf = &strecke[1];
        TVektor position = punktAuf(strecke[1], 90);
        FahrtAufzeichnung aufzeichnung(zug);
        zug.PunktVerschieben(kopf, position, 20, true, false, false);
        EXPECT_EQ(kopf, &strecke[2]);
        EXPECT_EQ(aufzeichnung.eintraege(kPositionszeile).size(), fall.zeilen)
            << fall.von << "/" << fall.nach;
    }
}

TEST_F(ZugSchrittTest, EinSchrittUeberDreiKurzeElementeLoestIhreEreignisseDerReiheNachAus) {
    bauer.gerade(30).ereignis(3006).betriebsstelle("Adorf");
    bauer.gerade(30).ereignis(3006).betriebsstelle("Bdorf");
    bauer.gerade(30).ereignis(3006).betriebsstelle("Cdorf");
    bauer.gerade(100);
    bauer.verknuepfen();
    TStrElement* kopf = &bauer[1];
    TVektor position = punktAuf(bauer[1], 5);
    zug.ElementVorn = kopf;
    FahrtAufzeichnung aufzeichnung(zug);

    zug.PunktVerschieben(zug.ElementVorn, position, 100, true, false, false);

    const auto zeilen = aufzeichnung.eintraege(kPositionszeile);
    ASSERT_EQ(zeilen.size(), 3u);
    EXPECT_EQ(zeilen[0].text, "Adorf");
    EXPECT_EQ(zeilen[1].text, "Bdorf");
    EXPECT_EQ(zeilen[2].text, "Cdorf");
    EXPECT_EQ(zug.Bewegung.LetzterOrtsname, "Cdorf");
    // 5 + 100 = 105 m from the start: 15 m into the fourth element.
    EXPECT_EQ(zug.ElementVorn, &bauer[4]);
    EXPECT_NEAR(position.x, 105, 1e-4);
}

TEST_F(ZugSchrittTest, WeichenWerdenNurVonDenEndenDerLokGezaehlt) {
    bauer.gerade(100).gerade(20).gerade(500);
    bauer[2].Weiche = true;
    bauer.verknuepfen();
    aufgleisen(1, 0);
    zug.Bewegung.Geschwindigkeit = 20;
    // Both ends of the locomotive and of every coach, and both ends of the train, pass the switch.
    schritte(80);
    EXPECT_EQ(zug.Bewegung.Weichenueberfahrten, 2);
}

TEST_F(ZugSchrittTest, EinHaltsignalWirdUeberfahrenEinFahrtsignalGibtSeineGeschwindigkeit) {
    bauer.gerade(200).hauptsignal("Bf A", "1", {{"", "", 0}, {"Bf B", "1", 60}}).gerade(200).gerade(2000);
    bauer.verknuepfenUndStellen();
    for (const int zeile : {0, 1}) {
        SCOPED_TRACE(zeile == 0 ? "Halt" : "Fahrt 60");
        bauer.kombi(1).Stellen(zeile);
        zug.Bewegung.SignalGeschwindigkeitGilt = false;
        zug.Bewegung.SignalGeschwindigkeit = -1;
        // The head 0.5 m before the signal at the end of the element.
        aufgleisen(1, 127.2);
        zug.Bewegung.Geschwindigkeit = 10;
        FahrtAufzeichnung aufzeichnung(zug);

        schritt();

        EXPECT_TRUE(zug.Bewegung.SignalGeschwindigkeitGilt);
        const auto ueberfahren = aufzeichnung.eintraege(kHaltsignalUeberfahren);
        if (zeile == 0) {
            // The signal's speed 0 holds from here: the allowed speed becomes 0.
            EXPECT_EQ(zug.Bewegung.SignalGeschwindigkeit, 0);
            EXPECT_EQ(zug.Bewegung.ErlaubteGeschwindigkeit, 0);
            ASSERT_EQ(ueberfahren.size(), 1u);
            EXPECT_EQ(ueberfahren[0].meldung, "Haltsignal überfahren");
        } else {
            // Min(Vmax 160, signal 60, route 100).
            EXPECT_EQ(zug.Bewegung.SignalGeschwindigkeit, 60);
            EXPECT_EQ(zug.Bewegung.ErlaubteGeschwindigkeit, 60);
            EXPECT_TRUE(ueberfahren.empty());
        }
    }
}

TEST_F(ZugSchrittTest, AufAltenStreckenFaelltDasHauptsignalHinterDemZugAufHalt) {
    struct Fall {
        const char* version;
        bool aufHalt;
    };
    for (const Fall& fall : {Fall{"1.1", true}, Fall{"2.3", false}}) {
        SCOPED_TRACE(fall.version);
        StreckeBauer strecke;
        strecke.gerade(200).hauptsignal("Bf A", "1", {{"", "", 0}, {"Bf B", "1", 60}}).gerade(2000);
        strecke.verknuepfenUndStellen();
        strecke.kombi(1).Stellen(1);
        simulation.Streckenversion = fall.version;
        TStrElement* schluss = &strecke[1];
        TVektor position = punktAuf(strecke[1], 199);
        zug.ElementHinten = &strecke[1];
        zug.Fahrweg.AufloesungsElement = &strecke[1];

        zug.PunktVerschieben(schluss, position, 2, false, true, false);

        EXPECT_EQ(strecke.kombi(1).AktGeschw, fall.aufHalt ? 0 : 60);
        // Released up to the signal's element, the route behind the train ends there.
        EXPECT_EQ(zug.Fahrweg.AufloesungsElement, fall.aufHalt ? &strecke[2] : &strecke[1]);
    }
}

TEST_F(ZugSchrittTest, AnfahrenOhneAuftragWirdAufgezeichnet) {
    bauer.gerade(1000);
    bauer.verknuepfen();
    aufgleisen(1, 0);
    zug.Halt.PlanhaltAktiv = true;
    vollgas();
    FahrtAufzeichnung aufzeichnung(zug);
    schritte(3);
    EXPECT_FALSE(zug.Halt.PlanhaltAktiv);
    const auto eintraege = aufzeichnung.eintraege(kAbfahrtOhneAuftrag);
    ASSERT_EQ(eintraege.size(), 1u);
    EXPECT_EQ(eintraege[0].meldung, "Abfahrt ohne Auftrag");
}

TEST_F(ZugSchrittTest, DasAnfahrenStartetDasStartprogrammDerPZB) {
    bauer.gerade(1000);
    bauer.verknuepfen();
    aufgleisen(1, 0);
    lok.PZBTyp = TPZBTyp::PZB90Version15;
    zug.Sicherung.PZBStartprogramm = true;
    vollgas();
    schritt();
    ASSERT_GT(v(), 0);
    // 549 m of 1000 Hz monitoring, less the distance of the starting step itself.
    EXPECT_NEAR(zug.Sicherung.PZB1000HzWeg, 549 - zug.Bewegung.GefahreneMeter, 1e-4);
    EXPECT_TRUE(zug.Sicherung.PZBRestriktiv);
    EXPECT_FALSE(zug.Sicherung.PZBStartprogramm);
}

TEST_F(ZugSchrittTest, MitZufallNullWirdDerFahrwegAlle700MeterOder35SekundenAngefordert) {
    bauer.gerade(5000);
    bauer.verknuepfen();
    aufgleisen(1, 0);
    simulation.ZufallsFahrwegProzent = 0;
    zug.Bewegung.NaechsteAnforderungMeter = 0;
    zug.Bewegung.Geschwindigkeit = 20;

    // Due by distance: the next one 2.5 * 280 = 700 m on.
    schritt();
    EXPECT_TRUE(zug.Bewegung.FahrwegAnforderung);
    const float weg = zug.Bewegung.GefahreneMeter;
    EXPECT_EQ(zug.Bewegung.NaechsteAnforderungMeter, static_cast<std::int32_t>(std::nearbyint(700 + weg)));

    // Due by time while the distance is not reached: the next one 2.5 * 14 = 35 s on.
    zug.Bewegung.FahrwegAnforderung = false;
    zug.Bewegung.NaechsteAnforderungZeit = jetzt - 1 / kSecondsPerDay;
    schritt();
    EXPECT_TRUE(zug.Bewegung.FahrwegAnforderung);
    EXPECT_NEAR((zug.Bewegung.NaechsteAnforderungZeit - jetzt) * kSecondsPerDay, 35, 1e-3);
    zug.Bewegung.FahrwegAnforderung = false;
    jetzt += 34 / kSecondsPerDay;
    schritt();
    EXPECT_FALSE(zug.Bewegung.FahrwegAnforderung);
    jetzt += 2 / kSecondsPerDay;
    schritt();
    EXPECT_TRUE(zug.Bewegung.FahrwegAnforderung);
}

// Keeps what is written, and has the key of the distance run.
class AufzeichnenderSpeicher : public SettingsStore {
public:
    void writeStringIfKeyExists(std::string_view keyPath, std::string_view name,
                                std::string_view value) override {
        geschrieben.push_back(std::string(keyPath) + "|" + std::string(name) + "|" + std::string(value));
    }
    std::optional<std::string> readString(std::string_view, std::string_view) const override { return {}; }
    void writeString(std::string_view, std::string_view, std::string_view) override {}
    void holdWrites() override {}
    void writeHeldValues() override {}
    std::vector<std::string> geschrieben;
};

TEST_F(ZugSchrittTest, DieGefahrenenMeterKommenInDieEinstellungenWoDerKopfEinElementVerlaesst) {
    AufzeichnenderSpeicher speicher;
    installSettingsStore(&speicher);
    bauer.gerade(100).gerade(100).gerade(100);
    bauer.verknuepfen();
    for (const bool autopilot : {false, true}) {
        speicher.geschrieben.clear();
        aufgleisen(1, 0);
        lok.Bedienung.Autopilot = autopilot;
        zug.Bewegung.GefahreneMeter = 1234.5f;
        TStrElement* kopf = &bauer[1];
        TVektor position = punktAuf(bauer[1], 50);
        zug.PunktVerschieben(kopf, position, 100, true, false, false);
        if (autopilot) {
            EXPECT_TRUE(speicher.geschrieben.empty());
        } else {
            EXPECT_EQ(speicher.geschrieben,
                      std::vector<std::string>{"Software\\Tavo\\Tavo|gefahrene_m|1234,50"});
        }
    }
}

TEST_F(ZugSchrittTest, InBoegenLaufenDiePunkteAufDemKreisbogen) {
    // Two 20 m elements turning by 0.04 rad: radius 20 / 0.04 = 500 m, sagitta
    // 500 - 500 * cos(20 / 500 / 2) = 0.099997 m. Midway along the first element the point lies that far
    // to the right of the chord (the arc bulges away from the centre on the left).
    bauer.gerade(20, 0).gerade(20, 0.04);
    bauer.verknuepfen();
    for (const bool ausgerundet : {true, false}) {
        simulation.KurvenAusgerundet = ausgerundet;
        TStrElement* e = &bauer[1];
        TVektor position = bauer[1].Anfang;
        zug.PunktVerschieben(e, position, 10, false, false, false);
        EXPECT_NEAR(position.x, 10, 1e-4);
        EXPECT_NEAR(position.y, ausgerundet ? -0.099997 : 0, 1e-5);
    }
}

TEST_F(ZugSchrittTest, EinNichtEndlicherWegBewegtNichtsUndHaengtNicht) {
    // A closed loop of four elements, and a loop of elements without length.
    bauer.element(1, {0, 0, 0}, {100, 0, 0})
        .element(2, {100, 0, 0}, {100, 100, 0})
        .element(3, {100, 100, 0}, {0, 100, 0})
        .element(4, {0, 100, 0}, {0, 0, 0})
        .element(5, {500, 0, 0}, {500, 0, 0})
        .element(6, {500, 0, 0}, {500, 0, 0});
    bauer.verbinden(1, 2).verbinden(2, 3).verbinden(3, 4).verbinden(4, 1).verbinden(5, 6).verbinden(6, 5);
    bauer.verknuepfen();
    for (const float weg :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -5.0f}) {
        TStrElement* e = &bauer[1];
        TVektor position = punktAuf(bauer[1], 50);
        zug.PunktVerschieben(e, position, weg, true, true, true);
        EXPECT_EQ(e, &bauer[1]);
        EXPECT_FLOAT_EQ(position.x, 50);
    }
    // Round the loop twice and a bit: 850 m.
    TStrElement* e = &bauer[1];
    TVektor position = bauer[1].Anfang;
    zug.PunktVerschieben(e, position, 850, false, false, false);
    EXPECT_EQ(e, &bauer[1]);
    EXPECT_NEAR(position.x, 50, 1e-3);

    TStrElement* leer = &bauer[5];
    TVektor punkt = bauer[5].Anfang;
    zug.PunktVerschieben(leer, punkt, 10, false, false, false);
    EXPECT_FLOAT_EQ(punkt.x, 500);
}

TEST_F(ZugSchrittTest, EinZugOhneMasseBleibtStehen) {
    bauer.gerade(1000);
    bauer.verknuepfen();
    lok.Masse = 0;
    for (auto& w : zug.Waggons)
        w->Masse = 0;
    aufgleisen(1, 0);
    vollgas();
    schritte(10);
    EXPECT_EQ(v(), 0);
    EXPECT_TRUE(std::isfinite(zug.PositionVorn.x));
}

TEST_F(ZugSchrittTest, DieLageDerLokUndDasAugeDesFuehrers) {
    // Heading +y, rising 10 per mille, cant 0.1 rad.
    bauer.element(1, {0, 0, 0}, {0, 1000, 10});
    bauer.verknuepfen();
    bauer[1].Ueberhoehung = 0.1f;
    aufgleisen(1, 100);
    schritt();
    EXPECT_NEAR(zug.Bewegung.Kurs, std::numbers::pi / 2, 1e-6);
    EXPECT_NEAR(zug.Bewegung.Neigung, std::atan(0.01), 1e-5);
    EXPECT_FLOAT_EQ(zug.Bewegung.Querneigung, 0.1f);
    // The eye: the offset (-2, 0, 3.5) turned by cant, pitch and heading, from the train's head.
    const TVektor auge = zug.Bewegung.Augpunkt;
    const TVektor kopf = zug.PositionVorn;
    EXPECT_NEAR(auge.x - kopf.x, 3.5 * std::sin(0.1), 0.05);
    EXPECT_NEAR(auge.y - kopf.y, -2, 0.05);
    EXPECT_NEAR(auge.z - kopf.z, 3.5 * std::cos(0.1), 0.05);
}

} // namespace
} // namespace tavo
