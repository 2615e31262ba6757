#include "model/train/Zug.h"

#include "model/train/Simulation.h"
#include "support/FahrtAufzeichnung.h"
#include "support/Fahrversuch.h"
#include "support/StreckeBauer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace tavo {
namespace {

using testing::FahrtAufzeichnung;
using testing::Fahrversuch;
using testing::StreckeBauer;
using testing::ZugBauer;

constexpr int kHaltsignalUeberfahren = 2;
constexpr int kScharfAngehalten = 9;

// What a run showed, step by step.
struct Verlauf {
    double hoechsteUeberschreitung = -1000; // km/h above the allowed speed
    double hoechsteGeschwindigkeit = 0;     // km/h
    float hoechsterHLLDruck = 0;
    bool zwangsbremsung = false;
};

// A straight route along x from the origin, so that the head's x is its distance from the start, with a
// train under the autopilot at its start.
class AutopilotFahrt : public ::testing::Test {
protected:
    void strecke(int elemente, std::int32_t vmax = 120) {
        for (int i = 0; i < elemente; ++i)
            bauer.gerade(100).vmax(vmax);
    }
    // A board announcing a lower speed 1000 m ahead, at the end of the current element.
    void geschwindigkeitstafel(std::int32_t kmh) {
        bauer.einfachesSignal(1);
        bauer.aktuelles().Signal->Wert2 = kmh;
    }
    // A main signal at stop at the end of element `nummer`, 100 m long, with its distant signal 1000 m
    // before it; the route goes on for another 2 km.
    void signalstrecke(int nummer, std::int32_t vmax = 120) {
        strecke(nummer - 11, vmax);
        bauer.gerade(100).vmax(vmax).vorsignal({0, -1}, nummer);
        strecke(9, vmax);
        bauer.gerade(100).vmax(vmax).hauptsignal("B", "1", {{"", "", 0}, {"C", "1", -1}});
        strecke(20, vmax);
    }
    void losfahren(const ZugBauer& zugBauer = ZugBauer::reisezug(), bool autopilot = true) {
        bauer.verknuepfenUndStellen();
        zug = zugBauer.bauen();
        Fahrversuch::aufgleisen(*zug, bauer[1], autopilot);
    }
    double kopf() const { return zug->PositionVorn.x; }
    double kmh() const { return zug->Bewegung.Geschwindigkeit * 3.6; }

    // Steps until `fertig` holds or the simulated time runs out; false when it ran out.
    bool fahren(
        double sekunden, const std::function<bool()>& fertig = [] { return false; }) {
        for (int i = 0; i < std::lround(sekunden * 1000 / versuch.simulation.Schrittweite); ++i) {
            versuch.schritt(*zug);
            const TZugBewegung& b = zug->Bewegung;
            verlauf.hoechsteUeberschreitung =
                std::max(verlauf.hoechsteUeberschreitung, kmh() - b.ErlaubteGeschwindigkeit);
            verlauf.hoechsteGeschwindigkeit = std::max(verlauf.hoechsteGeschwindigkeit, kmh());
            verlauf.hoechsterHLLDruck = std::max(verlauf.hoechsterHLLDruck, zug->Bremsen.HLLDruck);
            verlauf.zwangsbremsung |= zug->Betriebsende.ZwangsbremsungAktiv;
            if (fertig())
                return true;
        }
        return false;
    }
    bool steht() const { return zug->Bewegung.Geschwindigkeit == 0; }

    Fahrversuch versuch;
    StreckeBauer bauer;
    std::unique_ptr<TZug> zug;
    Verlauf verlauf;
};

TEST_F(AutopilotFahrt, HaeltSichAnEineLangsamstelle) {
    strecke(40, 120);
    geschwindigkeitstafel(60);
    strecke(10, 120);
    strecke(10, 60);
    strecke(40, 120);
    losfahren();
    ASSERT_TRUE(fahren(600, [&] { return kopf() > 4800; }));
    EXPECT_GT(verlauf.hoechsteGeschwindigkeit, 115);
    double langsam = 0;
    ASSERT_TRUE(fahren(300, [&] {
        if (kopf() >= 5000)
            langsam = std::max(langsam, kmh());
        return kopf() > 6000;
    }));
    EXPECT_LE(langsam, 62);
    // Behind the restriction it speeds up again.
    ASSERT_TRUE(fahren(300, [&] { return kmh() > 100; }));
    EXPECT_LE(verlauf.hoechsteUeberschreitung, 3);
    EXPECT_LE(verlauf.hoechsterHLLDruck, 5.5f);
    EXPECT_FALSE(verlauf.zwangsbremsung);
}

TEST_F(AutopilotFahrt, HaeltVorEinemHaltzeigendenSignalUndFaehrtNachDemFreiwerden) {
    signalstrecke(21); // the main signal stands at 2100 m
    losfahren();
    FahrtAufzeichnung aufzeichnung(*zug);
    ASSERT_TRUE(fahren(600, [&] { return steht() && kopf() > 1000; }));
    // The autopilot stops about 45 m before the signal.
    EXPECT_GE(kopf(), 2100 - 50);
    EXPECT_LE(kopf(), 2100 - 40);
    EXPECT_TRUE(aufzeichnung.eintraege(kScharfAngehalten).empty());

    // It waits as long as the signal shows stop.
    fahren(60);
    EXPECT_TRUE(steht());
    bauer.kombi(21).Stellen(1);
    ASSERT_TRUE(fahren(120, [&] { return kopf() > 2300; }));
    EXPECT_TRUE(aufzeichnung.eintraege(kHaltsignalUeberfahren).empty());
    EXPECT_LE(verlauf.hoechsteUeberschreitung, 3);
    EXPECT_LE(verlauf.hoechsterHLLDruck, 5.5f);
}

TEST_F(AutopilotFahrt, OhneAbruptesHaltenBremstErBisVorDasSignal) {
    versuch.simulation.AutopilotAbruptHalten = false;
    signalstrecke(21);
    losfahren();
    ASSERT_TRUE(fahren(600, [&] { return steht() && kopf() > 1000; }));
    EXPECT_GE(kopf(), 2100 - 60);
    EXPECT_LT(kopf(), 2100);
    fahren(60);
    EXPECT_TRUE(steht());
}

TEST_F(AutopilotFahrt, EinSignalDasBeiDerAnnaeherungFreiWirdLaesstIhnDurchfahren) {
    signalstrecke(21);
    losfahren();
    ASSERT_TRUE(fahren(600, [&] { return kopf() > 1700; }));
    ASSERT_GT(kmh(), 30);
    bauer.kombi(21).Stellen(1);
    ASSERT_TRUE(fahren(300, [&] { return kopf() > 2500; }));
    EXPECT_FALSE(steht());
}

TEST_F(AutopilotFahrt, HaeltAmHaltepunktDesBahnhofsUndWartetAufDieAbfahrt) {
    strecke(40);
    losfahren();
    // The stop logic has found the stopping point 2000 m from the route's start.
    zug->Halt.HaltepunktBekannt = true;
    zug->Halt.HaltepunktAbstand = static_cast<float>(2000 - kopf());
    ASSERT_TRUE(fahren(600, [&] { return steht() && kopf() > 1000; }));
    EXPECT_NEAR(kopf(), 2000, 10);
    EXPECT_NEAR(zug->Halt.HaltepunktAbstand, 0, 10);

    // Held by the timetable, then sent off.
    zug->Halt.PlanhaltAktiv = true;
    fahren(60);
    EXPECT_TRUE(steht());
    zug->Halt.PlanhaltAktiv = false;
    zug->Halt.HaltepunktBekannt = false;
    ASSERT_TRUE(fahren(120, [&] { return kopf() > 2200; }));
    EXPECT_LE(verlauf.hoechsterHLLDruck, 5.5f);
}

TEST_F(AutopilotFahrt, HaeltVorDemEndeDerStrecke) {
    strecke(15);
    losfahren();
    ASSERT_TRUE(fahren(600, [&] { return steht() && kopf() > 500; }));
    EXPECT_GE(kopf(), 1500 - 50);
    EXPECT_LE(kopf(), 1500 - 40);
    fahren(60);
    EXPECT_TRUE(zug->Betriebsende.ZwangsbremsungText.empty());
    EXPECT_FALSE(verlauf.zwangsbremsung);
}

TEST_F(AutopilotFahrt, InGBremstErFruehGenugUndHaeltVorDemSignal) {
    signalstrecke(31, 80); // the main signal stands at 3100 m
    losfahren(ZugBauer::reisezug().bremsstellung(kBremsstellungG).fuehrerbremsventil(TVentilbauart::Knorr));
    ASSERT_TRUE(fahren(900, [&] { return steht() && kopf() > 1000; }));
    EXPECT_GE(kopf(), 3100 - 50);
    EXPECT_LE(kopf(), 3100 - 40);
    EXPECT_LE(verlauf.hoechsteUeberschreitung, 3);
}

TEST_F(AutopilotFahrt, EineAFBLokHaeltDieGeschwindigkeitDesStellers) {
    strecke(60, 120);
    losfahren(ZugBauer::reisezug().lok([](TLok& lok) {
        lok.AFBStufen = 14; // 10 km/h a step
        lok.EBremsStufen = 6;
        lok.EBremskraftMax = 150000;
    }),
              false);
    TLok& lok = *zug->Lok;
    lok.AFBEin();
    for (int i = 0; i < 8; ++i)
        lok.AFBHochschalten();
    for (int i = 0; i < lok.Fahrstufen; ++i)
        lok.FahrstufeHoch();
    // The brakes are released by the driver first.
    zug->Bremsen.HLLDruck = 5;
    for (TFahrzeugBremse* gruppe : {&zug->Bremse1, &zug->Bremse2}) {
        gruppe->Vorratsdruck = 5;
        gruppe->Zylinderdruck = 0;
    }
    ASSERT_TRUE(fahren(300, [&] { return kmh() > 78; }));
    fahren(120);
    EXPECT_NEAR(kmh(), 80, 3);
    EXPECT_LE(verlauf.hoechsteGeschwindigkeit, 83);
    EXPECT_FLOAT_EQ(lok.Bedienung.AFBSollgeschwindigkeit, 80 / 3.6f);
}

// A diesel-mechanical locomotive of 1 MW whose gears allow 56, 97, 151 and 226 km/h at 1800 1/min.
ZugBauer dieselmechanisch() {
    return ZugBauer::reisezug(2).lok([](TLok& lok) { lok.Antriebsart = TAntriebsart::Dieselmechanisch; });
}

TEST_F(AutopilotFahrt, DieselmechanischRolltOhneUebertourung) {
    strecke(60, 80);
    bauer.gerade(2000).vmax(60);
    strecke(10, 60);
    losfahren(dieselmechanisch());
    TLok& lok = *zug->Lok;
    lok.Stufenliste = {12, 7, 4.5f, 3};
    lok.DrehzahlMax = 1800;
    lok.DrehzahlLeerlauf = 600;
    lok.DrehzahlSchalten = 1500;
    zug->Leistung = 1'000'000;
    // Up to 80 km/h in second gear, then down to 60 km/h, coasting and braking.
    ASSERT_TRUE(fahren(600, [&] { return kopf() > 7000; }));
    EXPECT_GT(verlauf.hoechsteGeschwindigkeit, 70);
    EXPECT_FALSE(verlauf.zwangsbremsung);
    EXPECT_GE(lok.Antrieb.GangEingelegt, 1);
}

TEST_F(AutopilotFahrt, DieZusatzbremseBleibtUnterIhremHoechstdruck) {
    strecke(10);
    losfahren(ZugBauer::reisezug(), false);
    TLok& lok = *zug->Lok;
    lok.Zusatzbremsventil.StufeZurueck();
    lok.Zusatzbremsventil.StufeZurueck(); // "Bremsen": the valve aims at 5 bar
    float hoechster = 0;
    fahren(30, [&] {
        hoechster = std::max(hoechster, lok.Bremsen.Zusatzbremsdruck);
        return false;
    });
    EXPECT_LE(hoechster, lok.ZusatzbremsdruckMax);
    EXPECT_NEAR(hoechster, lok.ZusatzbremsdruckMax, 0.05);
    // Let go, the handle stays in "Mittel" and the cylinder keeps its pressure.
    zug->ZusatzbremseLoslassen();
    fahren(10);
    EXPECT_NEAR(lok.Bremsen.Zusatzbremsdruck, hoechster, 0.05);
}

TEST_F(AutopilotFahrt, NachDemAuslosenDesHauptschaltersFuehrtDerFahrschalterAufNullZurueck) {
    strecke(40);
    losfahren(ZugBauer::reisezug(), false);
    TLok& lok = *zug->Lok;
    zug->Bremsen.HLLDruck = 5;
    for (int i = 0; i < 5; ++i)
        lok.FahrstufeHoch();
    ASSERT_TRUE(fahren(30, [&] { return lok.Antrieb.FahrstufeWirksamGanz == 5; }));

    lok.HauptschalterUmschalten();
    ASSERT_TRUE(lok.Bedienung.Traktionssperre);
    // The driver notches down with the keys, not with the zero-notch command.
    for (int i = 0; i < 5; ++i)
        lok.FahrstufeRunter();
    fahren(10);
    EXPECT_EQ(lok.Antrieb.FahrstufeWirksamGanz, 0);
    EXPECT_FALSE(lok.Bedienung.Traktionssperre);
    lok.HauptschalterUmschalten();
    EXPECT_TRUE(lok.Bedienung.Hauptschalter);
}

// The zero-notch command interrupts traction until the notch in force is back at 0. A driver who takes a
// notch up again before that sees the notch run down first and then come back with its force.
TEST_F(AutopilotFahrt, NachDerUnterbrechungKommtDieZugkraftAuchBeiFruehAufgeschaltetemHebelZurueck) {
    strecke(40);
    losfahren(ZugBauer::reisezug(), false);
    TLok& lok = *zug->Lok;
    zug->Bremsen.HLLDruck = 5;
    for (int i = 0; i < 10; ++i)
        lok.FahrstufeHoch();
    ASSERT_TRUE(fahren(30, [&] { return lok.Antrieb.FahrstufeWirksamGanz == 10; }));

    // What the zero-notch key does, and half a second later one notch up.
    lok.ZugkraftAbschalten();
    lok.Bedienung.Fahrstufe = 0;
    fahren(0.5);
    ASSERT_GT(lok.Antrieb.FahrstufeWirksamGanz, 1);
    lok.FahrstufeHoch();
    std::int32_t tiefste = lok.Antrieb.FahrstufeWirksamGanz;
    ASSERT_TRUE(fahren(20,
                       [&] {
                           tiefste = std::min(tiefste, lok.Antrieb.FahrstufeWirksamGanz);
                           return !lok.Antrieb.ZugkraftUnterbrochen && lok.Antrieb.FahrstufeWirksamGanz == 1;
                       }))
        << "notch in force " << lok.Antrieb.FahrstufeWirksam;
    EXPECT_EQ(tiefste, 0);
    EXPECT_EQ(lok.Bedienung.Fahrstufe, 1);
    EXPECT_GT(zug->Antrieb.Zugkraft, 0);
}

// The application of the controls in one step, without the rest of the step.
class BedienungAnwendenTest : public ::testing::Test {
protected:
    TSimulation simulation;

    BedienungAnwendenTest() {
        simulation.Schrittweite = 100;
        zug->Bremsen.HLLDruck = 5;
    }

    std::unique_ptr<TZug> zug = testing::ZugBauer::reisezug(3).bauen();
    TLok& lok = *zug->Lok;
    TLokBedienung& b = lok.Bedienung;
};

TEST_F(BedienungAnwendenTest, DieMagnetschienenbremseWirktVonSelbstNurImNotfallUeber55kmh) {
    struct Fall {
        std::uint8_t stellung;
        bool manuell;
        float hll;
        double kmh;
        bool an;
    };
    const Fall faelle[] = {
        {kBremsstellungRMg, false, 3.0f, 60, true},  {kBremsstellungPMg, false, 3.0f, 60, true},
        {kBremsstellungRMg, false, 3.0f, 50, false}, {kBremsstellungRMg, false, 3.5f, 60, false},
        {kBremsstellungR, false, 3.0f, 60, false},   {kBremsstellungP, true, 5.0f, 0, false},
        {kBremsstellungPMg, true, 5.0f, 0, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(::testing::Message()
                     << int(f.stellung) << " " << f.manuell << " " << f.hll << " " << f.kmh);
        zug->Bremse1.Bremsstellung = f.stellung;
        b.MgBremseManuell = f.manuell;
        zug->Bremsen.HLLDruck = f.hll;
        zug->Bewegung.Geschwindigkeit = static_cast<float>(f.kmh / 3.6);
        zug->BedienungAnwenden(0, 0, 0);
        EXPECT_EQ(zug->Bremsen.MgBremseAn, f.an);
    }
}

TEST_F(BedienungAnwendenTest, EineZwangsbremsungEntlueftetUndDerAutopilotLegtSchnellUndDieEBremseEin) {
    lok.EBremsStufen = 4;
    zug->EBremskraftMax = 100000;
    zug->Bewegung.Geschwindigkeit = 20;
    zug->Betriebsende.ZwangsbremsungAktiv = true;
    zug->BedienungAnwenden(0, 0, 0);
    EXPECT_EQ(lok.Fuehrerbremsventil.Luftstrom, kLuftstromSchnellentlueften);
    EXPECT_EQ(lok.Fuehrerbremsventil.Hebelstellung, kD5D2Fahrt);

    b.Autopilot = true;
    zug->BedienungAnwenden(0, -5, 0);
    EXPECT_EQ(lok.Fuehrerbremsventil.Hebelstellung, kD5D2Schnell);
    EXPECT_EQ(b.EBremsStufe, 4);
    EXPECT_EQ(lok.Fuehrerbremsventil.Luftstrom, kLuftstromSchnellentlueften);
}

TEST_F(BedienungAnwendenTest, NiedrigerLeitungsdruckSperrtDieTraktion) {
    b.Fahrstufe = 5;
    zug->Bremsen.HLLDruck = 3.1f;
    zug->BedienungAnwenden(0, 0, 0);
    EXPECT_TRUE(lok.Antrieb.ZugkraftUnterbrochen);
    EXPECT_EQ(b.FahrstufeSoll, 0);
    EXPECT_TRUE(b.Traktionssperre);

    // At the beginner level traction is cut but not locked.
    b.Traktionssperre = false;
    simulation.Anfaenger = true;
    zug->BedienungAnwenden(0, 0, 0);
    EXPECT_FALSE(b.Traktionssperre);
}

TEST_F(BedienungAnwendenTest, DerDieselmechanischeAutopilotWaehltAuchBeimRollenDenPassendenGang) {
    // At 60 km/h the first gear would turn the engine at 1910 1/min, above its 1500.
    lok.Antriebsart = TAntriebsart::Dieselmechanisch;
    lok.Stufenliste = {12, 7, 4.5f, 3};
    b.Autopilot = true;
    zug->Bewegung.Geschwindigkeit = 60 / 3.6f;
    for (const float aZ : {0.0f, -0.5f}) {
        b.AFBSollgeschwindigkeit = 0;
        zug->BedienungAnwenden(60 / 3.6f, aZ, 0);
        EXPECT_EQ(b.AFBSollgeschwindigkeit, 1) << aZ;
        EXPECT_EQ(b.AFBStufe, 1) << aZ;
    }
}

TEST_F(BedienungAnwendenTest, OhneAutopilotWaehltDieDieselmechanischeLokIhrenGangSelbst) {
    lok.Antriebsart = TAntriebsart::Dieselmechanisch;
    lok.Stufenliste = {12, 7, 4.5f, 3};
    lok.DrehzahlMax = 1800;
    zug->Bewegung.Geschwindigkeit = 60 / 3.6f;
    zug->BedienungAnwenden(0, 0, 0);
    EXPECT_EQ(b.AFBSollgeschwindigkeit, 1);
}

// A locomotive with an AFB of 16 steps up to its 160 km/h, switched on, the driver's valve releasing.
class AFBTest : public BedienungAnwendenTest {
protected:
    AFBTest() {
        lok.AFBStufen = 16;
        lok.Vmax = 160;
        lok.AFBBeschleunigung = 0.5f;
        b.AFBAn = true;
    }
};

TEST_F(AFBTest, StehendMitSollNullHaeltSieGegenDieSteigungUndLegtDieBremseAn) {
    zug->Bewegung.Steigungswiderstand = 20000;
    b.AFBStufe = 0;
    zug->BedienungAnwenden(0, 0, 0);
    EXPECT_EQ(b.FahrstufeSoll, 0);
    EXPECT_FLOAT_EQ(lok.Fuehrerbremsventil.Zieldruck, 4.2f);
    // The AFB works the air directly: the pipe is above the target, so it vents.
    EXPECT_EQ(lok.Fuehrerbremsventil.Luftstrom, kLuftstromEntlueften);
    EXPECT_EQ(lok.Fuehrerbremsventil.Hebelstellung, kD5D2Fahrt);
}

TEST_F(AFBTest, DieSollgeschwindigkeitFolgtDemSteller) {
    b.AFBStufe = 8;
    zug->BedienungAnwenden(0, 0, 0);
    EXPECT_FLOAT_EQ(b.AFBSollgeschwindigkeit, 80 / 3.6f);
    // Above 160 km/h only under cab signalling.
    lok.Vmax = 250;
    b.AFBStufe = 16;
    zug->BedienungAnwenden(0, 0, 0);
    EXPECT_FLOAT_EQ(b.AFBSollgeschwindigkeit, 160 / 3.6f);
}

TEST_F(AFBTest, InGPlantSieNieMehrAls06Verzoegerung) {
    const auto zieldruck = [&](std::uint8_t stellung, float afbBeschleunigung) {
        zug->Bremse1.Bremsstellung = stellung;
        lok.AFBBeschleunigung = afbBeschleunigung;
        zug->Bewegung.Geschwindigkeit = 100 / 3.6f;
        b.AFBStufe = 0;
        b.Fahrstufe = 0;
        zug->BedienungAnwenden(0, 0, 0);
        return lok.Fuehrerbremsventil.Zieldruck;
    };
    EXPECT_FLOAT_EQ(zieldruck(kBremsstellungG, 2), zieldruck(kBremsstellungG, 0.6f));
    EXPECT_LT(zieldruck(kBremsstellungP, 2), zieldruck(kBremsstellungG, 2));
}

TEST_F(AFBTest, EinAufAbSchalterInStellungZweiLaesstSieNurBremsen) {
    lok.FahrschalterTyp = TFahrschalterTyp::AufAb;
    b.AFBStufe = 8;
    b.Fahrstufe = 2;
    zug->Antrieb.Zugkraft = 0;
    zug->BedienungAnwenden(0, 0, 0);
    EXPECT_EQ(b.FahrstufeSoll, 0);
    b.Fahrstufe = 3;
    zug->BedienungAnwenden(0, 0, 0);
    EXPECT_EQ(b.FahrstufeSoll, 1);
}

TEST_F(AFBTest, EineEBremsStufeOderEinBremsenderHebelBeendetSieImSelbenSchritt) {
    b.AFBStufe = 8;
    b.Fahrstufe = 4;
    zug->BedienungAnwenden(0, 0, 0);
    EXPECT_EQ(b.FahrstufeSoll, 1); // the AFB pulls by itself
    b.EBremsStufe = 2;
    zug->BedienungAnwenden(0, 0, 0);
    EXPECT_EQ(b.EBremsStufeWirksam, 2);
    EXPECT_EQ(b.FahrstufeSoll, 4); // the driver's notch again

    b.EBremsStufe = 0;
    lok.Fuehrerbremsventil.Hebelstellung = 4;
    zug->BedienungAnwenden(0, 0, 0);
    EXPECT_EQ(b.FahrstufeSoll, 0);
    EXPECT_EQ(lok.Fuehrerbremsventil.Luftstrom, kLuftstromEntlueften); // the valve steers again
}

} // namespace
} // namespace tavo
