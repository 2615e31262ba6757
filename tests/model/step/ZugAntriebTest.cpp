#include "model/train/Zug.h"

#include "model/route/StreckenNetz.h"
#include "model/train/Simulation.h"
#include "support/FahrtAufzeichnung.h"
#include "support/ZugBauer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace tavo {
namespace {

using testing::FahrtAufzeichnung;

constexpr int kTraktionsfehler = 10;

// The locomotive every traction test starts from: adhesive mass 80 t with the adhesion value 1, 10 notches
// run up in 10 s, 160 km/h.
void versuchslok(TLok& lok) {
    lok.Reibungsmasse = 80000;
    lok.Haftwert = 1;
    lok.Fahrstufen = 10;
    lok.Aufschaltzeit = 10;
    lok.Vmax = 160;
}

// The traction figures of each kind of locomotive used below.
void dieselelektrisch(TLok& lok) {
    lok.Antriebsart = TAntriebsart::DieselelektrischDrehstrom;
    lok.Leistung = 2'000'000;
    lok.Anfahrzugkraft = 240'000;
    lok.Wirkungsgrad = 0.8f;
    lok.Antriebsfaktor = 0.9f;
    lok.Nennspannung = 1000;
    lok.DrehzahlLeerlauf = 600;
    lok.DrehzahlMax = 1500;
    lok.DrehzahlSchalten = 1400;
}

void drehstrom(TLok& lok) {
    lok.Antriebsart = TAntriebsart::ElektrischDrehstrom;
    lok.Leistung = 6'400'000;
    lok.Anfahrzugkraft = 250'000;
    lok.Wirkungsgrad = 0.9f;
    lok.Antriebsfaktor = 0.9f;
    lok.Nennspannung = 15000;
    lok.Stufenliste = {4.5f};
}

void gleichstrom(TLok& lok) {
    drehstrom(lok);
    lok.Antriebsart = TAntriebsart::ElektrischGleichstrom;
}

void reihenschluss(TLok& lok) {
    lok.Antriebsart = TAntriebsart::ElektrischReihenschluss;
    lok.Leistung = 4'000'000;
    lok.Anfahrzugkraft = 300'000;
    lok.Nenngeschwindigkeit = 80;
    lok.Kennlinienexponent = 0;
    lok.Antriebsfaktor = 0.9f;
    lok.Nennspannung = 15000;
    lok.Stufenliste = {4.0f};
}

void dieselReihenschluss(TLok& lok) {
    lok.Antriebsart = TAntriebsart::DieselelektrischKonventionell;
    lok.Leistung = 1'500'000;
    lok.Anfahrzugkraft = 250'000;
    lok.Nenngeschwindigkeit = 60;
    lok.Kennlinienexponent = 0;
    lok.Wirkungsgrad = 0.85f;
    lok.Antriebsfaktor = 0.9f;
    lok.Nennspannung = 800;
    lok.DrehzahlLeerlauf = 600;
    lok.DrehzahlMax = 1500;
    lok.Vmax = 100;
}

void akku(TLok& lok) {
    lok.Antriebsart = TAntriebsart::Akkumulator;
    lok.Leistung = 1'000'000;
    lok.Anfahrzugkraft = 150'000;
    lok.Nenngeschwindigkeit = 40;
    lok.Kennlinienexponent = 0;
    lok.Antriebsfaktor = 0.9f;
    lok.Nennspannung = 600;
    lok.Stufenliste = {5.0f};
    lok.Vmax = 80;
}

void getriebe(TLok& lok) {
    lok.Antriebsart = TAntriebsart::Dieselmechanisch;
    lok.Leistung = 500'000;
    lok.DrehzahlLeerlauf = 600;
    lok.DrehzahlMax = 2000;
    lok.DrehzahlSchalten = 1800;
    lok.Antriebsfaktor = 0.9f;
    lok.Stufenliste = {0, 40, 25, 15};
    lok.Bedienung.AFBSollgeschwindigkeit = 3;
    lok.Antrieb.GangEingelegt = 3;
}

void wandler(TLok& lok) {
    lok.Antriebsart = TAntriebsart::Dieselhydraulisch;
    lok.Leistung = 1'000'000;
    lok.Anfahrzugkraft = 200'000;
    lok.DrehzahlLeerlauf = 600;
    lok.DrehzahlMax = 1800;
    lok.Wirkungsgrad = 0.85f;
    lok.Antriebsfaktor = 0.9f;
    lok.Stufenliste = {60, 120};
    lok.Antrieb.Motordrehzahl = 1800;
}

// A locomotive on one element, stepped through its traction alone. Step 0.1 s, dry rails, adhesive mass
// 80 t with the adhesion value 1: H = 80000 * 9.81 * 0.4 = 313920 N, far above every force below.
class AntriebTest : public ::testing::Test {
protected:
    TSimulation simulation;

    AntriebTest() {
        simulation.Schrittweite = 100;
        gleis.Oberleitung = true;
        neueLok();
    }

    // A train of one locomotive of this kind on the test's track, in place of the one before.
    void neueLok(const testing::Lokart& art = {}) {
        testing::ZugBauer bauer;
        bauer.lok(versuchslok);
        if (art)
            bauer.lok(art);
        zugHalter = bauer.bauen();
        zugHalter->ElementVorn = &gleis;
        zugHalter->ElementHinten = &gleis;
        zug = zugHalter.get();
        lok = zug->Lok.get();
    }
    std::unique_ptr<TZug> neuerZug(const testing::Lokart& art) {
        auto z = testing::ZugBauer().lok(versuchslok).lok(art).bauen();
        z->ElementVorn = &gleis;
        return z;
    }

    // The notch in force stands at n and the controller asks for it.
    void stufe(float n) {
        lok->Antrieb.FahrstufeWirksam = n;
        lok->Antrieb.FahrstufeWirksamGanz = static_cast<std::int32_t>(std::nearbyint(n));
        lok->Bedienung.FahrstufeSoll = static_cast<std::int32_t>(n);
        lok->Bedienung.Fahrstufe = static_cast<std::int32_t>(n);
    }
    void geschwindigkeit(double v) { zug->Bewegung.Geschwindigkeit = static_cast<float>(v); }
    float zugkraft() const { return zug->Antrieb.Zugkraft; }

    TStrElement gleis;
    std::unique_ptr<TZug> zugHalter;
    TZug* zug = nullptr;
    TLok* lok = nullptr;
};

TEST_F(AntriebTest, DieHaftkraftFolgtReibwertUeberhoehungTunnelSchleudernUndSanden) {
    struct Fall {
        const char* name;
        float reibwert, ueberhoehung;
        bool tunnel, schleudern, sanden;
        double erwartet;
    };
    // Adhesive mass 80 t, adhesion value 0.9: H = 80000 * 9.81 * 0.4 * 0.9 * f = 282528 * f, with
    // f = Max(1 - |3 * cant|, 0.4) * friction; slipping wheels grip with 0.07 instead of 0.4 * 0.9.
    const Fall faelle[] = {
        {"trocken", 1, 0, false, false, false, 282528},
        {"nass", 0.5f, 0, false, false, false, 141264},
        {"Ueberhoehung 0,1: f = 0,7", 1, 0.1f, false, false, false, 197769.6},
        {"starke Ueberhoehung: f = 0,4", 1, -0.25f, false, false, false, 113011.2},
        {"im Tunnel ist es trocken", 0.5f, 0, true, false, false, 282528},
        {"schleudernd: 80000 * 9,81 * 0,07 * 0,5", 0.5f, 0, false, true, false, 27468},
        {"Sanden verdreifacht", 0.5f, 0, false, false, true, 423792},
    };
    lok->Haftwert = 0.9f;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        simulation.Schienenreibwert = fall.reibwert;
        gleis.Ueberhoehung = fall.ueberhoehung;
        gleis.Tunnel = fall.tunnel;
        lok->Antrieb.Schleudern = fall.schleudern;
        lok->Bedienung.Sanden = fall.sanden;
        EXPECT_NEAR(zug->Haftkraft(), fall.erwartet, 0.05);
    }
}

TEST_F(AntriebTest, DieLeistungsbegrenzteZugkraftFolgtDerStufeUndDerGeschwindigkeit) {
    struct Fall {
        const char* name;
        double v;
        float stufe;
        std::function<void(TZug&)> aendern;
        double erwartet;
    };
    // P = 2 MW, Fmax = 240 kN: the power limit takes over above P / Fmax = 8.33 m/s.
    const Fall faelle[] = {
        {"Anfahren mit voller Stufe", 5, 10, {}, 240000},
        {"Anfahren mit halber Stufe", 5, 5, {}, 120000},
        {"volle Leistung: 2 MW / 20 m/s", 20, 10, {}, 100000},
        {"halbe Leistung", 20, 5, {}, 50000},
        {"Hauptschalter aus", 5, 10, [](TZug& z) { z.Lok->Bedienung.Hauptschalter = false; }, 0},
        {"Zugkraft unterbrochen", 5, 10, [](TZug& z) { z.Lok->Antrieb.ZugkraftUnterbrochen = true; }, 0},
        // Friction 0.2: H = 80000 * 9.81 * 0.4 * 0.2 = 62784 N, and 0.98 * H = 61528.32 N.
        {"elektronischer Schleuderschutz", 5, 10,
         [](TZug& z) {
             z.Lok->Schleuderschutz = TSchleuderschutz::Elektronisch;
             Simulation().Schienenreibwert = 0.2f;
         },
         61528.32},
        {"eine Lok ohne Fahrstufen zieht nicht", 5, 10, [](TZug& z) { z.Lok->Fahrstufen = 0; }, 0},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        auto z = neuerZug([](TLok& l) {
            l.Leistung = 2'000'000;
            l.Anfahrzugkraft = 240'000;
        });
        z->Lok->Antrieb.FahrstufeWirksam = fall.stufe;
        z->Bewegung.Geschwindigkeit = static_cast<float>(fall.v);
        simulation.Schienenreibwert = 1;
        if (fall.aendern)
            fall.aendern(*z);
        EXPECT_NEAR(z->ZugkraftAusFahrstufe(), fall.erwartet, 0.05);
    }
}

TEST_F(AntriebTest, DieWirksameStufeLaeuftMitDerAufschaltzeitHoch) {
    neueLok(drehstrom);
    lok->Fahrstufen = 20;
    lok->Bedienung.FahrstufeSoll = 20;
    // T = 10 s for N = 20 notches: 2 notches a second, 0.2 a step.
    for (int i = 0; i < 10; ++i)
        zug->AntriebRechnen();
    EXPECT_NEAR(lok->Antrieb.FahrstufeWirksam, 2, 1e-5);
    EXPECT_EQ(lok->Antrieb.FahrstufeWirksamGanz, 2);
    // The whole notch changed from 0 to 1 (at 0.6) and from 1 to 2.
    EXPECT_EQ(lok->Antrieb.SchaltstufenWechsel, 2);

    // Never beyond the set notch.
    lok->Bedienung.FahrstufeSoll = 1;
    for (int i = 0; i < 10; ++i)
        zug->AntriebRechnen();
    EXPECT_FLOAT_EQ(lok->Antrieb.FahrstufeWirksam, 1);
}

TEST_F(AntriebTest, MotordrosselungNimmtDieStufeBeimSchleudernSchnellZurueck) {
    neueLok(drehstrom);
    lok->Fahrstufen = 20;
    lok->Schleuderschutz = TSchleuderschutz::Motordrosselung;
    stufe(20);
    lok->Antrieb.Schleudern = true;
    zug->Antrieb.Zugkraft = 400000; // above the adhesion: the wheels go on slipping
    zug->AntriebRechnen();
    // 16 notches a second from the throttling and 2 more from the ramp toward the set notch, now 0:
    // 20 - 0.1 * 20 / 10 * 8 - 0.1 * 20 / 10 = 18.2.
    EXPECT_NEAR(lok->Antrieb.FahrstufeWirksam, 18.2, 1e-5);
    EXPECT_EQ(lok->Bedienung.FahrstufeSoll, 0);
}

TEST_F(AntriebTest, DieUnterbrechungEndetErstBeiStufeNull) {
    neueLok(drehstrom);
    geschwindigkeit(10);
    stufe(1);
    lok->ZugkraftAbschalten();
    zug->AntriebRechnen();
    EXPECT_TRUE(lok->Antrieb.ZugkraftUnterbrochen);
    EXPECT_EQ(zugkraft(), 0);
    // 1 notch a second down: within 0.6 s the whole notch is 0.
    for (int i = 0; i < 5; ++i)
        zug->AntriebRechnen();
    EXPECT_FALSE(lok->Antrieb.ZugkraftUnterbrochen);
}

TEST_F(AntriebTest, EineNegativeAufschaltzeitSchaltetSofort) {
    neueLok(drehstrom);
    geschwindigkeit(10);
    lok->Aufschaltzeit = -1;
    lok->Bedienung.FahrstufeSoll = 10;
    zug->AntriebRechnen();
    EXPECT_EQ(lok->Antrieb.FahrstufeWirksamGanz, 10);
    EXPECT_FLOAT_EQ(zugkraft(), 250000);

    lok->ZugkraftAbschalten();
    zug->AntriebRechnen();
    EXPECT_EQ(zugkraft(), 0);
    EXPECT_FALSE(lok->Antrieb.ZugkraftUnterbrochen);
}

TEST_F(AntriebTest, JedeAntriebsartRechnetIhreZugkraftUndAnzeigen) {
    struct Erwartet {
        double zugkraft, drehzahl, moment, strom, spannung, wirkungsgrad, energie;
    };
    struct Fall {
        const char* name;
        void (*einrichten)(TLok&);
        double v;
        Erwartet erwartet;
    };
    const Fall faelle[] = {
        // Diesel-electric: F = P / v = 2e6 / 20 = 100000 N (above P / Fmax = 8.33 m/s), times the
        // efficiency 0.8 = 80000 N. Engine speed Nearest(80000 * 20 * 1400 / (2e6 * 0.8)) = 1400, torque
        // 80000 * 20 / (0.10472 * 1400) = 10913.46, current Nearest(2e6 * 80000 / (1000 * 240000)) = 667,
        // voltage Nearest(80000 * 20 / (667 * 0.8)) = Nearest(2998.5007) = 2999, overall efficiency
        // 0.9 * 0.8 = 0.72. Energy: idle 2 * 30 * 4 / 3600 * 0.1 = 0.0066667 MJ and traction
        // 80000 * 20 / 1e6 * 0.1 = 0.16 MJ, both through 0.72: 0.2314815 MJ.
        {"Typ 4", dieselelektrisch, 20, {80000, 1400, 10913.46, 667, 2999, 0.72, 0.2314815}},
        // Three-phase: below P / Fmax = 25.6 m/s the full 250000 N. Motor speed
        // Nearest(20 * 4.5 / 0.10472) = 859, torque 250000 / 4.5 = 55555.6, current
        // Nearest(250000 * 20 / (15000 * 0.9)) = 370, energy 250000 * 20 / 1e6 * 0.1 / 0.9 = 0.5555556 MJ.
        {"Typ 6", drehstrom, 20, {250000, 859, 55555.56, 370, 15000, 0.9, 0.5555556}},
        // Direct current: the same force; Rw = 15000^2 / 6.4e6 = 35.15625 Ohm, current
        // Nearest(sqrt(6.4e6 / Rw)) = Nearest(426.67) = 427, voltage Nearest(sqrt(Rw * 6.4e6 / 0.9)) =
        // Nearest(15811.39) = 15811; energy without efficiency 0.5 MJ.
        {"Typ 8", gleichstrom, 20, {250000, 0, 0, 427, 15811, 0, 0.5}},
        // Series motor, exponent Nearest(1 - 0) = 1: B = (4/3 * 80) / (36 + 80/3) = 1.7021277,
        // F = B * 4e6 / (80 / 3.6) = 306383 N, held to Min(Fmax 300000, P / (v + 0.5) = 380952).
        // Efficiency Min(1 * 0.3 + 0.7, 36 / (160 * 0.4) + 0.1) = 0.6625. Motor speed
        // Nearest(10 * 4 / 0.10472) = 382, torque 300000 / 4 = 75000. Current: rated force
        // 4e6 / 22.22 = 180000, Fs = Min(4 * 180000, 1.6 * 180000) = 288000,
        // c = (4e6 / (15000 * 0.9))^2 / 288000 = 0.3048, Nearest(Max(sqrt(c * 300000), 300000 * 10 /
        // (0.8 * 15000))) = Nearest(302.41) = 302. Energy 0.3 MJ / 0.9 / 0.6625 = 0.5031447 MJ.
        {"Typ 5", reihenschluss, 10, {300000, 382, 75000, 302, 15000, 0.6625, 0.5031447}},
        // Diesel with series motors, exponent 1: B = 80 / 56, F = B * 1.5e6 / (60 / 3.6) * 0.85 =
        // 109285.71 N, below the cap 250000 - (1 - e^-3) * 0.85 * (250000 - 76500) = 109867.35.
        // Engine speed at the top notch 1500; efficiency Min(1, 36 / 40 + 0.1) * 0.85 = 0.85; torque
        // 10 * F / (0.10472 * 1500) / 0.85 = 8185.09; voltage Nearest(F * 10 * 800 / (1.5e6 * 0.85)) =
        // Nearest(685.71) = 686; current with Fs = 144000, c = (1.5e6 / 680)^2 / 144000:
        // Nearest(sqrt(c * F)) = Nearest(1921.69) = 1922. Energy: idle 1.5 * 30 * 4 / 3600 * 0.1 =
        // 0.005 MJ, traction F * 10 / 1e6 * 0.1 / 0.9 / 0.85 = 0.1428571 MJ.
        {"Typ 3", dieselReihenschluss, 10, {109285.71, 1500, 8185.09, 1922, 686, 0.85, 0.1478571}},
        // Battery: B = 53.33 / 31.33, F = B * 1e6 / 11.11 = 153191 N, capped at
        // 150000 - (1 - e^-2.25) * (150000 - 90000) = 96323.95 N. Efficiency Min(1, 18 / 32 + 0.1) =
        // 0.6625, motor speed Nearest(5 * 5 / 0.10472) = 239, torque F / 5 = 19264.79, current
        // Nearest(Max(sqrt(c * F), F * 5 / 480)) with c = (1e6 / 540)^2 / 144000: Nearest(1514.58).
        // Energy F * 5 / 1e6 * 0.1 / 0.9 / 0.6625 = 0.0807748 MJ.
        {"Typ 7", akku, 5, {96323.95, 239, 19264.79, 1515, 600, 0.6625, 0.0807748}},
        // Gears, gear 3 (ratio 15) engaged: engine speed Nearest(10 * 15 / 0.10472) = 1432, force
        // 5e5 / (1800 * 0.10472 / 15) * 0.9 = 35809.78 N, torque F / 15 / 0.9 = 2652.58. Energy: idle
        // 0.5 * 30 * 4 / 3600 * 0.1 = 0.0016667 MJ plus F * 10 / 1e6 * 0.1 / 0.9 = 0.0397886 MJ.
        {"Typ 2", getriebe, 10, {35809.78, 1432, 2652.58, 0, 0, 0.9, 0.0414553}},
        // Converter, first stage s0 = 60 km/h (up to 60 * 120 / 180 / 3.6 = 11.1 m/s):
        // R = 1800 * 0.10472 / 16.667 = 11.30976, Fk = 4 * 1e6 / 16.667 * 0.85 = 204000, output speed
        // n = Nearest(10 * R / 0.10472) = 1080, x = 1080 / 1800 = 0.6, efficiency 4 * 0.6 * 0.4 * 0.85 =
        // 0.816, Tc = Fk / R * 0.4 = 7215.01 (v < s0 / 2 with the engine at full speed: no reduction),
        // F = Tc * R = 81600 N, torque n * Tc / 1800 / 0.816 = 5305.15. Energy: idle
        // 1 * 30 * 4 / 3600 * 0.1 = 0.0033333 MJ, traction 81600 * 10 / 1e6 * 0.1 / 0.9 / 0.816 =
        // 0.1111111 MJ.
        {"Typ 1", wandler, 10, {81600, 1800, 5305.15, 0, 0, 0.816, 0.1144444}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        auto z = neuerZug(fall.einrichten);
        TLok& l = *z->Lok;
        l.Antrieb.FahrstufeWirksam = 10;
        l.Antrieb.FahrstufeWirksamGanz = 10;
        l.Bedienung.FahrstufeSoll = 10;
        l.Bedienung.Fahrstufe = 10;
        z->Bewegung.Geschwindigkeit = static_cast<float>(fall.v);

        z->AntriebRechnen();

        const Erwartet& e = fall.erwartet;
        EXPECT_NEAR(z->Antrieb.Zugkraft, e.zugkraft, e.zugkraft * 1e-5);
        if (e.drehzahl != 0) {
            EXPECT_FLOAT_EQ(l.Antrieb.Motordrehzahl, e.drehzahl);
        }
        if (e.moment != 0) {
            EXPECT_NEAR(l.Antrieb.Motormoment, e.moment, e.moment * 1e-5);
        }
        EXPECT_EQ(l.Antrieb.Strom, e.strom);
        EXPECT_EQ(l.Antrieb.Spannung, e.spannung);
        if (e.wirkungsgrad != 0) {
            EXPECT_NEAR(l.Antrieb.Gesamtwirkungsgrad, e.wirkungsgrad, 1e-6);
        }
        EXPECT_NEAR(l.Antrieb.Energieverbrauch, e.energie, e.energie * 1e-5);
        EXPECT_FALSE(l.Antrieb.Schleudern);
    }
}

TEST_F(AntriebTest, ElektrischeLoksZiehenNurUnterFahrleitung) {
    struct Fall {
        const char* name;
        void (*einrichten)(TLok&);
        bool bereitBleibt;
    };
    for (const Fall& fall : {Fall{"Typ 5", reihenschluss, false}, Fall{"Typ 6", drehstrom, false},
                             Fall{"Typ 8", gleichstrom, true}}) {
        SCOPED_TRACE(fall.name);
        neueLok(fall.einrichten);
        stufe(10);
        geschwindigkeit(10);
        gleis.Oberleitung = false;
        lok->Antrieb.DieselmotorAn = true;
        zug->AntriebRechnen();
        EXPECT_EQ(zugkraft(), 0);
        EXPECT_EQ(lok->Antrieb.Strom, 0);
        EXPECT_EQ(lok->Antrieb.DieselmotorAn, fall.bereitBleibt);
    }
}

TEST_F(AntriebTest, OhneFahrtrichtungVorZiehenNurDieselelektrischeUndGleichstromloks) {
    struct Fall {
        const char* name;
        void (*einrichten)(TLok&);
        bool zieht;
    };
    for (const Fall& fall : {Fall{"Typ 4", dieselelektrisch, true}, Fall{"Typ 8", gleichstrom, true},
                             Fall{"Typ 6", drehstrom, false}, Fall{"Typ 5", reihenschluss, false},
                             Fall{"Typ 3", dieselReihenschluss, false}, Fall{"Typ 7", akku, false},
                             Fall{"Typ 2", getriebe, false}, Fall{"Typ 1", wandler, false}}) {
        SCOPED_TRACE(fall.name);
        neueLok(fall.einrichten);
        stufe(10);
        geschwindigkeit(10);
        lok->Bedienung.Fahrtrichtung = 1;
        zug->AntriebRechnen();
        EXPECT_EQ(zugkraft() > 0, fall.zieht);
    }
}

TEST_F(AntriebTest, UeberstromLoestDenHauptschalterAusAusserBeiAnfaengern) {
    for (const bool anfaenger : {false, true}) {
        SCOPED_TRACE(anfaenger ? "Anfaenger" : "Profi");
        auto z = neuerZug(drehstrom);
        z->MaxStrom = 300; // the step draws 370 A
        TLok& l = *z->Lok;
        l.Antrieb.FahrstufeWirksam = 10;
        l.Bedienung.FahrstufeSoll = 10;
        z->Bewegung.Geschwindigkeit = 20;
        simulation.Anfaenger = anfaenger;
        FahrtAufzeichnung aufzeichnung(*z);

        z->AntriebRechnen();
        z->AntriebRechnen();

        EXPECT_EQ(l.Bedienung.Hauptschalter, anfaenger);
        EXPECT_EQ(l.Bedienung.Traktionssperre, !anfaenger);
        // Tripped once; the open switch draws no current.
        EXPECT_EQ(aufzeichnung.eintraege(kTraktionsfehler).size(), anfaenger ? 0u : 1u);
        if (!anfaenger) {
            EXPECT_EQ(aufzeichnung.eintraege(kTraktionsfehler)[0].meldung, "max. Oberstrom überschritten");
            EXPECT_EQ(l.Bedienung.HauptschalterWechsel, 1);
        }
    }
}

TEST_F(AntriebTest, EinOffenerHauptschalterWirdVomStromNichtWiederGeschlossen) {
    neueLok(dieselReihenschluss);
    zug->MaxStrom = 1500; // the step draws 1922 A
    stufe(10);
    geschwindigkeit(10);
    FahrtAufzeichnung aufzeichnung(*zug);
    zug->AntriebRechnen();
    ASSERT_FALSE(lok->Bedienung.Hauptschalter);

    // The driver takes the controller back to 0; the switch stays open until he closes it himself.
    stufe(0);
    for (int i = 0; i < 5; ++i)
        zug->AntriebRechnen();
    EXPECT_FALSE(lok->Bedienung.Hauptschalter);
    EXPECT_EQ(lok->Antrieb.Strom, 0);
    EXPECT_EQ(aufzeichnung.eintraege(kTraktionsfehler).size(), 1u);
}

TEST_F(AntriebTest, ZuWenigLuftImHauptluftbehaelterLoestDenHauptschalterAus) {
    neueLok(drehstrom);
    stufe(10);
    zug->Bremsen.HBLDruck = 4.9f;
    zug->AntriebRechnen();
    EXPECT_FALSE(lok->Bedienung.Hauptschalter);
}

TEST_F(AntriebTest, SchleudernBegrenztDieZugkraftBisGesandetWird) {
    struct Fall {
        const char* name;
        void (*einrichten)(TLok&);
    };
    for (const Fall& fall : {Fall{"Typ 6", drehstrom}, Fall{"Typ 4", dieselelektrisch}}) {
        SCOPED_TRACE(fall.name);
        auto z = neuerZug(fall.einrichten);
        // Adhesive mass 80 t, adhesion value 0.9, friction 0.3: H = 80000 * 9.81 * 0.4 * 0.9 * 0.3 =
        // 84758.4 N; slipping wheels carry 80000 * 9.81 * 0.07 * 0.3 = 16480.8 N.
        TLok& l = *z->Lok;
        l.Haftwert = 0.9f;
        l.Antrieb.FahrstufeWirksam = 10;
        l.Bedienung.FahrstufeSoll = 10;
        z->Bewegung.Geschwindigkeit = 5;
        simulation.Schienenreibwert = 0.3f;
        FahrtAufzeichnung aufzeichnung(*z);

        z->AntriebRechnen(); // full force, no slip yet
        ASSERT_GT(z->Antrieb.Zugkraft, 84758.4);
        z->AntriebRechnen();
        EXPECT_TRUE(l.Antrieb.Schleudern);
        EXPECT_NEAR(z->Antrieb.Zugkraft, 16480.8, 0.05);
        z->AntriebRechnen(); // still slipping at the slipping adhesion
        EXPECT_TRUE(l.Antrieb.Schleudern);
        EXPECT_NEAR(z->Antrieb.Zugkraft, 16480.8, 0.05);

        // Sand triples the adhesion: the wheels grip again and carry the full force.
        l.Bedienung.Sanden = true;
        z->AntriebRechnen();
        EXPECT_FALSE(l.Antrieb.Schleudern);
        z->AntriebRechnen();
        EXPECT_FALSE(l.Antrieb.Schleudern);
        EXPECT_GT(z->Antrieb.Zugkraft, 84758.4);

        const auto eintraege = aufzeichnung.eintraege(kTraktionsfehler);
        ASSERT_EQ(eintraege.size(), 1u);
        EXPECT_EQ(eintraege[0].meldung, "Schleudern");
    }
}

TEST_F(AntriebTest, AnfaengerSchleudernNie) {
    neueLok(drehstrom);
    stufe(10);
    geschwindigkeit(5);
    simulation.Schienenreibwert = 0.1f;
    simulation.Anfaenger = true;
    zug->AntriebRechnen();
    zug->AntriebRechnen();
    EXPECT_FALSE(lok->Antrieb.Schleudern);
    EXPECT_FLOAT_EQ(zugkraft(), 250000);
}

TEST_F(AntriebTest, EinErschoepfterVorratWirdEinmalGemeldetUndHaeltDenMotorAn) {
    neueLok(dieselelektrisch);
    stufe(10);
    geschwindigkeit(20);
    zug->TreibstoffLeer = true; // the supply is limited
    zug->Vorrat = 0.1f;
    lok->Antrieb.Energieverbrauch = 0.05f;
    FahrtAufzeichnung aufzeichnung(*zug);

    // 0.05 + 0.16 MJ of traction reach the supply of 0.1 MJ.
    zug->AntriebRechnen();
    EXPECT_TRUE(lok->Antrieb.DieselmotorAn);
    zug->AntriebRechnen();
    EXPECT_FALSE(lok->Antrieb.DieselmotorAn);
    EXPECT_EQ(zugkraft(), 0);
    const auto eintraege = aufzeichnung.eintraege(kTraktionsfehler);
    ASSERT_EQ(eintraege.size(), 1u);
    EXPECT_EQ(eintraege[0].meldung, "Kraftstoff erschöpft");
}

TEST_F(AntriebTest, UnterDemAutopilotenLaeuftDerMotorWeiter) {
    neueLok(dieselelektrisch);
    stufe(10);
    geschwindigkeit(20);
    zug->TreibstoffLeer = true;
    zug->Vorrat = 0.1f;
    lok->Antrieb.Energieverbrauch = 0.2f;
    lok->Bedienung.Autopilot = true;
    zug->AntriebRechnen();
    EXPECT_TRUE(lok->Antrieb.DieselmotorAn);
    EXPECT_GT(zugkraft(), 0);
}

TEST_F(AntriebTest, EinStehenderWandlerBrauchtNurLeerlaufenergie) {
    neueLok(wandler);
    stufe(10);
    lok->Antrieb.Motordrehzahl = 600;
    zug->AntriebRechnen();
    // The converter's output stands: x = 0, efficiency 4 * 0 * 1 * 0.85 = 0.
    EXPECT_EQ(lok->Antrieb.Gesamtwirkungsgrad, 0);
    // Idle 1e6 / 1e6 * 30 * 4 / 3600 * 0.1 MJ.
    EXPECT_NEAR(lok->Antrieb.Energieverbrauch, 0.0033333, 1e-7);
}

TEST_F(AntriebTest, ZuFruehAufgeschaltetMeldetDerWandlerInJedemSchritt) {
    neueLok(wandler);
    lok->Fuellstufe = 3;
    lok->Bedienung.Fahrstufe = 8;
    lok->Bedienung.FahrstufeSoll = 8;
    geschwindigkeit(5);
    FahrtAufzeichnung aufzeichnung(*zug);
    // The notch in force climbs by 1 a second; it stays below the filling notch 3 for 30 steps.
    for (int i = 0; i < 3; ++i)
        zug->AntriebRechnen();
    const auto eintraege = aufzeichnung.eintraege(kTraktionsfehler);
    ASSERT_EQ(eintraege.size(), 3u);
    EXPECT_EQ(eintraege[0].meldung, "Bei nicht gefülltem Wandler aufgeschaltet");
}

TEST_F(AntriebTest, BeimGangwechselOeffnetDieKupplung) {
    neueLok(getriebe);
    stufe(10);
    geschwindigkeit(5);
    lok->Bedienung.AFBSollgeschwindigkeit = 2;
    // Each step the ramp adds 0.1 notch (once below the set notch) and the open clutch takes 0.3:
    // 10 - 0.3 - 0.2 * (n - 1) reaches 0 in the 50th step.
    int schritte = 0;
    while (lok->Antrieb.GangEingelegt != 2 && schritte < 100) {
        zug->AntriebRechnen();
        ++schritte;
        if (lok->Antrieb.GangEingelegt != 2) {
            EXPECT_GT(lok->Antrieb.FahrstufeWirksam, 0);
        }
    }
    EXPECT_NEAR(schritte, 50, 1);
    EXPECT_EQ(lok->Antrieb.FahrstufeWirksam, 0);
}

TEST_F(AntriebTest, UebertourenLoestEineZwangsbremsungAus) {
    neueLok(getriebe);
    stufe(10);
    // Gear 3 at 30 m/s turns the engine at 30 * 15 / 0.10472 = 4297 1/min, above its 2000.
    geschwindigkeit(30);
    FahrtAufzeichnung aufzeichnung(*zug);
    zug->AntriebRechnen();
    EXPECT_TRUE(zug->Betriebsende.ZwangsbremsungAktiv);
    EXPECT_EQ(zug->Betriebsende.ZwangsbremsungArt, TZwangsbremsungArt::Sonstige);
    EXPECT_EQ(zug->Betriebsende.ZwangsbremsungText, "Übertourungsschutz");
    zug->AntriebRechnen();
    const auto eintraege = aufzeichnung.eintraege(kTraktionsfehler);
    ASSERT_EQ(eintraege.size(), 1u);
    EXPECT_EQ(eintraege[0].meldung, "Übertourungsschutz");
}

TEST_F(AntriebTest, DrehstromGibtBeimElektrischenBremsenEnergieZurueck) {
    neueLok(drehstrom);
    stufe(0);
    geschwindigkeit(20);
    lok->Antrieb.Energieverbrauch = 1;
    zug->Bremsen.ElektrischeBremskraft = 100000;
    zug->AntriebRechnen();
    // 0.9 * 20 / 1e6 * 0.1 * 100000 = 0.18 MJ back.
    EXPECT_NEAR(lok->Antrieb.Energieverbrauch, 0.82, 1e-6);

    // A brake that does not act (main switch open, wheels sliding) gives nothing back.
    zug->Bremsen.ElektrischeBremskraft = 0;
    zug->AntriebRechnen();
    EXPECT_NEAR(lok->Antrieb.Energieverbrauch, 0.82, 1e-6);
}

TEST_F(AntriebTest, ReihenschlussmotorenZiehenBeiStufeNullNicht) {
    // Exponents from 0.5 to 1.5 round to the power 0, above it to negative powers: at notch 0 the formula
    // gives the rated force or an infinite one.
    for (const float exponent : {1.0f, 2.0f}) {
        for (void (*einrichten)(TLok&) : {reihenschluss, dieselReihenschluss, akku}) {
            auto z = neuerZug(einrichten);
            z->Lok->Kennlinienexponent = exponent;
            z->Bewegung.Geschwindigkeit = 10;
            z->AntriebRechnen();
            EXPECT_EQ(z->Antrieb.Zugkraft, 0) << int(z->Lok->Antriebsart) << " k " << exponent;
            EXPECT_TRUE(std::isfinite(z->Lok->Antrieb.Energieverbrauch));
        }
    }
}

TEST_F(AntriebTest, EineLokDateiOhneWirkungsgradVerbrauchtNichtUnendlichViel) {
    neueLok(dieselelektrisch);
    lok->Wirkungsgrad = 0;
    lok->Antriebsfaktor = 0;
    lok->Nennspannung = 0;
    stufe(10);
    geschwindigkeit(10);
    zug->AntriebRechnen();
    EXPECT_TRUE(std::isfinite(lok->Antrieb.Energieverbrauch));
    EXPECT_TRUE(std::isfinite(zugkraft()));
    EXPECT_EQ(lok->Antrieb.Strom, 0);
}

} // namespace
} // namespace tavo
