#include "model/train/Zug.h"

#include "model/train/Simulation.h"
#include "support/ZugBauer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace tavo {
namespace {

using testing::ZugBauer;

// A locomotive and six coaches in P, standing with the start pressures of a new train: 400 t, 177.4 m.
ZugBauer bremszug() {
    return ZugBauer()
        .lok(testing::bremslok)
        .wagen(6, testing::klotzgebremsterWagen)
        .bremsstellung(kBremsstellungP);
}

class ZugBremsenTest : public ::testing::Test {
protected:
    TSimulation simulation;

    ZugBremsenTest() { simulation.Schrittweite = 50; }

    double dt() const { return simulation.Schrittweite / 1000.0; }

    // One step as the train step runs the brakes: the application of the controls steers the driver's
    // valve and lets the magnetic track brake act in an emergency above 55 km/h, the brake model
    // follows, and the train moves on level track by the brake forces alone.
    void schritt(TZug& zug) const {
        TBremsventil& ventil = zug.Lok->Fuehrerbremsventil;
        ventil.Nachfuehren(zug.Bremsen.HLLDruck, dt());
        if (zug.Betriebsende.ZwangsbremsungAktiv)
            ventil.Luftstrom = kLuftstromSchnellentlueften;
        const std::uint8_t stellung = zug.Bremse1.Bremsstellung;
        zug.Bremsen.MgBremseAn = (stellung == kBremsstellungRMg || stellung == kBremsstellungPMg) &&
                                 zug.Bremsen.HLLDruck < 3.2f && zug.Bewegung.Geschwindigkeit > 55 / 3.6f;
        zug.BremsenRechnen();
        const TZugBremsen& b = zug.Bremsen;
        const double vAlt = zug.Bewegung.Geschwindigkeit;
        double a =
            -(double(b.Bremskraft) + b.Zusatzbremskraft + b.Magnetbremskraft + b.ElektrischeBremskraft) /
            zug.Masse;
        double v = vAlt + dt() * a;
        if (v < 0) {
            v = 0;
            a = 0;
        }
        zug.Bewegung.Geschwindigkeit = static_cast<float>(v);
        zug.Bewegung.GefahreneMeter += static_cast<float>(dt() * dt() * a / 2 + vAlt * dt());
    }

    void sekunden(TZug& zug, double s) const {
        for (int i = 0; i < std::lround(s / dt()); ++i)
            schritt(zug);
    }

    static void hebel(TZug& zug, std::uint8_t stellung) {
        zug.Lok->Fuehrerbremsventil.Hebelstellung = stellung;
        zug.Lok->Fuehrerbremsventil.SollDruckSetzen();
    }
};

TEST_F(ZugBremsenTest, EinNeuerZugLaedtInFahrtstellungUndLoestDieBremsen) {
    auto zug = bremszug().bauen();
    // A new train starts braked: pipe and reservoirs at 4.25 bar, cylinders at 1.75 bar.
    schritt(*zug);
    EXPECT_GT(zug->Bremsen.Bremskraft, 0);

    sekunden(*zug, 60);

    EXPECT_NEAR(zug->Bremsen.HLLDruck, 5, 0.01);
    EXPECT_NEAR(zug->Bremse1.Vorratsdruck, 5, 0.01);
    EXPECT_EQ(zug->Bremse1.Zylinderdruck, 0);
    EXPECT_EQ(zug->Bremse1.Steuerventil, kSteuerventilLoesen);
    EXPECT_EQ(zug->Bremsen.Bremskraft, 0);
    // The main reservoir fed the pipe and stays above the compressor's switch-on pressure.
    EXPECT_GT(zug->Bremsen.HBLDruck, 8);
    EXPECT_LT(zug->Bremsen.HBLDruck, 8.5);
}

struct Bremsung {
    double weg = 0;            // m to the stand
    bool gleichmaessig = true; // the speed never rose
    float zylinderdruck = 0;
};

class BremswegTest : public ZugBremsenTest {
protected:
    // A charged train brakes from `kmh` with the driver's valve in `stellung` until it stands.
    Bremsung bremsen(const ZugBauer& zugBauer, double kmh, std::uint8_t stellung) const {
        auto zug = zugBauer.bauen();
        sekunden(*zug, 60);
        zug->Bewegung.Geschwindigkeit = static_cast<float>(kmh / 3.6);
        hebel(*zug, stellung);
        Bremsung b;
        for (int i = 0; i < 100000 && zug->Bewegung.Geschwindigkeit > 0; ++i) {
            const float vorher = zug->Bewegung.Geschwindigkeit;
            schritt(*zug);
            b.gleichmaessig = b.gleichmaessig && zug->Bewegung.Geschwindigkeit <= vorher;
        }
        EXPECT_EQ(zug->Bewegung.Geschwindigkeit, 0);
        b.weg = zug->Bewegung.GefahreneMeter;
        b.zylinderdruck = zug->Bremse1.Zylinderdruck;
        return b;
    }
};

TEST_F(BremswegTest, BetriebsUndSchnellbremsungHaltenInJederBremsstellung) {
    struct Fall {
        const char* name;
        std::uint8_t stellung;
        Bremsung betrieb, schnell;
    };
    Fall faelle[] = {{"G", kBremsstellungG, {}, {}},
                     {"P", kBremsstellungP, {}, {}},
                     {"R", kBremsstellungR, {}, {}},
                     {"R+Mg", kBremsstellungRMg, {}, {}},
                     {"P+Mg", kBremsstellungPMg, {}, {}}};
    for (Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const ZugBauer zugBauer = bremszug().bremsstellung(fall.stellung);
        fall.betrieb = bremsen(zugBauer, 100, 8); // "3,5 bar", the full service application
        fall.schnell = bremsen(zugBauer, 100, kD5D2Schnell);
        EXPECT_TRUE(fall.betrieb.gleichmaessig);
        EXPECT_TRUE(fall.schnell.gleichmaessig);
        // A full service application fills the cylinders about as far as an emergency one: reservoirs
        // and cylinders would equalise at 5 * 700 / (700 + 300) = 3.5 bar, and the service application
        // stops when the reservoirs reach the pipe's 3.5 bar. The minimum flow of an equalisation counts
        // on both sides, so the reservoirs lose a little more than the cylinders gain and both end a
        // little lower.
        EXPECT_NEAR(fall.betrieb.zylinderdruck, 3.4, 0.1);
        EXPECT_NEAR(fall.schnell.zylinderdruck, 3.45, 0.05);
        EXPECT_LE(fall.schnell.weg, fall.betrieb.weg);
    }
    const auto& [G, P, R, RMg, PMg] = faelle;
    // Braked weights G 270 t, P 360 t, R 510 t of 400 t; R also fills the cylinders fastest.
    EXPECT_GT(G.betrieb.weg, P.betrieb.weg);
    EXPECT_GT(P.betrieb.weg, R.betrieb.weg);
    // The magnetic track brake acts in the emergency application above 55 km/h.
    EXPECT_LT(RMg.schnell.weg, R.schnell.weg);
    EXPECT_LT(PMg.schnell.weg, P.schnell.weg);
    EXPECT_NEAR(RMg.betrieb.weg, R.betrieb.weg, 0.01);
}

TEST_F(BremswegTest, DerBremswegWaechstMitDerGeschwindigkeit) {
    double vorher = 0;
    for (const double kmh : {20, 40, 60, 80, 100, 120, 140, 160}) {
        const Bremsung b = bremsen(bremszug(), kmh, 8);
        EXPECT_GT(b.weg, vorher) << kmh;
        vorher = b.weg;
    }
}

TEST_F(BremswegTest, DieVolleBremskraftEntsprichtDemBremsgewicht) {
    // Once the cylinders hold 3.5 bar the 360 t braked weight of P brakes with 360000 * 9.81 / 15 =
    // 235440 N, 0.589 m/s² for 400 t. With the cylinder pressure at once and without the stronger grip of
    // block brakes below 50 km/h, 100 km/h would take (27.78)² / (2 * 0.589) = 655 m. The cylinders need
    // some seconds to fill, the grip below 50 km/h shortens the end: the distance lies near that.
    const Bremsung b = bremsen(bremszug(), 100, kD5D2Schnell);
    EXPECT_GT(b.weg, 655 * 0.9);
    EXPECT_LT(b.weg, 655 * 1.2);
}

// A train whose air does not move in a step: pipe and reservoirs at 4 bar, so that the control valves
// hold, the driver's valve and the additional brake in "Mittel".
std::unique_ptr<TZug> ruhenderZug(float zylinderdruck, float v, const ZugBauer& zugBauer = bremszug()) {
    auto zug = zugBauer.bauen();
    zug->Bremsen.HLLDruck = 4;
    for (TFahrzeugBremse* gruppe : {&zug->Bremse1, &zug->Bremse2}) {
        gruppe->Vorratsdruck = 4;
        gruppe->Steuerventil = kSteuerventilHalten;
    }
    zug->Bremse1.Zylinderdruck = zylinderdruck;
    zug->Lok->Fuehrerbremsventil.Hebelstellung = kD5D2Mittel;
    zug->Lok->Zusatzbremsventil.Hebelstellung = kZusatzbremseMittel;
    zug->Bewegung.Geschwindigkeit = v;
    return zug;
}

TEST_F(ZugBremsenTest, DieKraftFolgtDemZylinderdruckUndGreiftLangsamStaerker) {
    struct Fall {
        const char* name;
        float v, z1, reibwertanteil1, z2;
        std::int32_t bremsgewicht2;
        float kraft;
    };
    const Fall faelle[] = {
        // 3.5 / 3.5 * 360000 * 9.81 / 15
        {"volle Bremsung ueber 50 km/h", 20, 3.5f, 0.8f, 0, 0, 235440},
        // 1.75 / 3.5 * 360000 * 9.81 / 15
        {"halber Zylinderdruck", 20, 1.75f, 0.8f, 0, 0, 117720},
        // 235440 * (1 + 13.8889² * (0 + 0.2) / 80) = 235440 * 1.482253
        {"im Stand ohne Klotzbremsen", 0, 3.5f, 0, 0, 0, 348981.7f},
        // 117720 * (1 + 3.8889² * (1 + 0.2) / 80) = 117720 * 1.226852
        {"bei 10 m/s nur mit Klotzbremsen", 10, 1.75f, 1, 0, 0, 144425.0f},
        // 235440 + 1.75 / 3.5 * 40000 * 9.81 / 15
        {"beide Gruppen", 20, 3.5f, 0.8f, 1.75f, 40000, 235440 + 13080},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        auto zug = ruhenderZug(fall.z1, fall.v);
        zug->Bremse1.Reibwertanteil = fall.reibwertanteil1;
        zug->Bremse2.Zylinderdruck = fall.z2;
        zug->Bremse2.Reibwertanteil = 0;
        zug->Bremse2.Bremsgewicht = fall.bremsgewicht2;
        schritt(*zug);
        EXPECT_NEAR(zug->Bremsen.Bremskraft, fall.kraft, fall.kraft * 1e-5);
        EXPECT_FALSE(zug->Bremsen.Gleiten);
    }
}

TEST_F(ZugBremsenTest, ZusatzbremseUndMagnetschienenbremseBremsenMitIhremBremsgewicht) {
    auto zug = ruhenderZug(0, 20, bremszug().bremsstellung(kBremsstellungRMg));
    zug->Lok->Bremsen.Zusatzbremsdruck = 2;
    zug->Bremsen.MgBremseAn = true;
    zug->BremsenRechnen();
    // 2 / 4 (the cylinder's maximum) * 60000 (the locomotive's braked weight P) * 9.81 / 15
    EXPECT_FLOAT_EQ(zug->Bremsen.Zusatzbremskraft, 19620);
    // 6 * 20000 * 9.81 / 15
    EXPECT_FLOAT_EQ(zug->Bremsen.Magnetbremskraft, 78480);

    zug->Bremsen.MgBremseAn = false;
    zug->BremsenRechnen();
    EXPECT_EQ(zug->Bremsen.Magnetbremskraft, 0);
}

TEST_F(ZugBremsenTest, GleitendeRaederBremsenNurMitDerGleitreibung) {
    simulation.Schienenreibwert = 0.1f;
    auto zug = ruhenderZug(3.5f, 20, bremszug().bremsstellung(kBremsstellungPMg));
    zug->Lok->Bremsen.Zusatzbremsdruck = 2;
    zug->Bremsen.MgBremseAn = true;
    struct Schritt {
        float z1;
        bool gleiten;
        float bremskraft;
    };
    const Schritt schritte[] = {
        // 235440 + 19620 N against the grip 400000 * 9.81 * 0.4 * 0.1 = 156960 N: the wheels slide and
        // brake with 400000 * 9.81 * 0.07 * 0.1 = 27468 N.
        {3.5f, true, 27468},
        // 0.5 / 3.5 * 235440 = 33634 N and the additional brake would not slide from rolling wheels, but
        // sliding wheels grip with 27468 N only.
        {0.5f, true, 27468},
        // Only below the sliding grip do the wheels roll again: 0.3 / 3.5 * 235440 = 20181 N.
        {0.3f, false, 20180.57f},
    };
    for (const Schritt& s : schritte) {
        zug->Bremse1.Zylinderdruck = s.z1;
        if (!s.gleiten)
            zug->Lok->Bremsen.Zusatzbremsdruck = 0;
        zug->BremsenRechnen();
        EXPECT_EQ(zug->Bremsen.Gleiten, s.gleiten) << s.z1;
        EXPECT_NEAR(zug->Bremsen.Bremskraft, s.bremskraft, 0.5) << s.z1;
        if (s.gleiten) {
            EXPECT_EQ(zug->Bremsen.Zusatzbremskraft, 0);
        }
        // The magnetic track brake does not rely on the wheels.
        EXPECT_FLOAT_EQ(zug->Bremsen.Magnetbremskraft, 6 * 20000 * 9.81f / 15);
    }

    // A standing train does not slide.
    zug->Bremse1.Zylinderdruck = 3.5f;
    zug->Bewegung.Geschwindigkeit = 0;
    zug->BremsenRechnen();
    EXPECT_FALSE(zug->Bremsen.Gleiten);
}

TEST_F(ZugBremsenTest, SchnellEntlueftetDieLeitungUndDieBremsenLegenAn) {
    auto zug = bremszug().bauen();
    sekunden(*zug, 60);
    hebel(*zug, kD5D2Schnell);
    sekunden(*zug, 5);
    EXPECT_LT(zug->Bremsen.HLLDruck, 0.01);
    EXPECT_EQ(zug->Bremse1.Steuerventil, kSteuerventilBremsen);
    EXPECT_GT(zug->Bremse1.Zylinderdruck, 2.5);
}

TEST_F(ZugBremsenTest, KnorrBremsenSenktDasZielUndDieLeitungFolgt) {
    auto zug = bremszug().fuehrerbremsventil(TVentilbauart::Knorr).bauen();
    sekunden(*zug, 60);
    hebel(*zug, kKnorrBremsen);
    sekunden(*zug, 5);
    // 0.2 bar/s for 5 s
    EXPECT_NEAR(zug->Lok->Fuehrerbremsventil.Zieldruck, 4, 1e-4);
    EXPECT_NEAR(zug->Bremsen.HLLDruck, 4, 0.05);

    // "Abschluss" keeps the target; "Fahrt" raises it again by 0.2 bar/s up to 5 bar.
    hebel(*zug, kKnorrAbschluss);
    sekunden(*zug, 2);
    EXPECT_NEAR(zug->Lok->Fuehrerbremsventil.Zieldruck, 4, 1e-4);
    hebel(*zug, kKnorrFahrt);
    sekunden(*zug, 2);
    EXPECT_NEAR(zug->Lok->Fuehrerbremsventil.Zieldruck, 4.4, 1e-4);
    sekunden(*zug, 10);
    EXPECT_FLOAT_EQ(zug->Lok->Fuehrerbremsventil.Zieldruck, 5);
}

TEST_F(ZugBremsenTest, FuellenUeberlaedtDieLeitungUndFahrtBautDenUeberdruckLangsamAb) {
    auto zug = bremszug().bauen();
    sekunden(*zug, 60);
    hebel(*zug, kD5D2Fuellen);
    sekunden(*zug, 10);
    EXPECT_GT(zug->Bremsen.HLLDruck, 6);

    zug->Lok->Fuehrerbremsventil.Zurueckfedern();
    float vorher = zug->Bremsen.HLLDruck;
    for (int s = 0; s < 20; ++s) {
        sekunden(*zug, 1);
        EXPECT_LT(zug->Bremsen.HLLDruck, vorher);
        EXPECT_GT(zug->Bremsen.HLLDruck, 5);
        vorher = zug->Bremsen.HLLDruck;
    }
    // Near 5 bar the venting slows down further: k = 15 * k * (k - 5) with k up to 150.
    sekunden(*zug, 100);
    EXPECT_GT(zug->Bremsen.HLLDruck, 5);
    EXPECT_LT(zug->Bremsen.HLLDruck, 5.05);
}

TEST_F(ZugBremsenTest, DieLeitungSchiesstInEinemSchrittNieUeberDasZielHinaus) {
    auto zug = bremszug().bauen();
    sekunden(*zug, 60);
    // Leakage takes up to 5 / 5 * 0.05 * 0.0005 * 177.4 / 20 = 0.0002 bar off a pipe just put on its target.
    const float leckage = 0.0003f;
    for (const std::uint8_t stellung : {8, 3, 6, 1, 0}) {
        hebel(*zug, stellung);
        const float ziel = zug->Lok->Fuehrerbremsventil.Zieldruck;
        for (int i = 0; i < 200; ++i) {
            const float vorher = zug->Bremsen.HLLDruck;
            schritt(*zug);
            if (vorher >= ziel)
                EXPECT_GE(zug->Bremsen.HLLDruck, ziel - leckage) << int(stellung);
            else
                EXPECT_LE(zug->Bremsen.HLLDruck, ziel) << int(stellung);
        }
    }
}

TEST_F(ZugBremsenTest, EinloesigeGruppeLoestGanzMehrloesigeStufenweise) {
    // Braked at 4.0 bar, then the pipe rises to 4.4 bar. A multi-release group releases to the pressure
    // the pipe asks for, (5 - 4.4) / 1.5 * 3.5 = 1.4 bar; a single-release group releases completely.
    struct Fall {
        const char* name;
        TLoesebauart loesebauart;
        float zylinderdruck, toleranz;
    };
    for (const Fall& fall : {Fall{"mehrloesig", TLoesebauart::Mehrloesig, 1.4f, 0.15f},
                             Fall{"einloesig", TLoesebauart::Einloesig, 0, 0.001f}}) {
        SCOPED_TRACE(fall.name);
        auto zug = ZugBauer()
                       .lok(testing::bremslok)
                       .wagen(6,
                              [&](TWaggon& w) {
                                  testing::klotzgebremsterWagen(w);
                                  w.Loesebauart = fall.loesebauart;
                              })
                       .bremsstellung(kBremsstellungP)
                       .bauen();
        TFahrzeugBremse& wagen = fall.loesebauart == TLoesebauart::Einloesig ? zug->Bremse2 : zug->Bremse1;
        sekunden(*zug, 60);
        hebel(*zug, 6);
        sekunden(*zug, 20);
        EXPECT_NEAR(wagen.Zylinderdruck, 2.33, 0.15); // (5 - 4) / 1.5 * 3.5
        hebel(*zug, 4);
        sekunden(*zug, 30);
        EXPECT_NEAR(wagen.Zylinderdruck, fall.zylinderdruck, fall.toleranz);
    }
}

TEST_F(ZugBremsenTest, InGFuellenSichDieZylinderFuenfmalLangsamerAlsInP) {
    // Reservoirs 700, cylinders round(700 * 1.5 / 3.5) = 300. From 5 bar into empty cylinders the flow is
    // held to 1.5 * 700 / 1000 / (4 * f) * 0.05 s: 0.0328 bar in P (f = 0.4), 0.00656 bar in G (f = 2).
    struct Fall {
        std::uint8_t stellung;
        float zylinderdruck;
    };
    for (const Fall fall : {Fall{kBremsstellungP, 0.0328125f}, Fall{kBremsstellungG, 0.0065625f},
                            Fall{kBremsstellungR, 0.0729167f}}) {
        auto zug = ruhenderZug(0, 0, bremszug().bremsstellung(fall.stellung));
        zug->Bremsen.HLLDruck = 3.5f;
        zug->Bremse1.Vorratsdruck = 5;
        zug->Bremse1.Steuerventil = kSteuerventilBremsen;
        zug->BremsenRechnen();
        EXPECT_NEAR(zug->Bremse1.Zylinderdruck, fall.zylinderdruck, 1e-6) << int(fall.stellung);
    }
}

TEST_F(ZugBremsenTest, UnterAutopilotBleibenVorratUndLeitungBegrenzt) {
    for (const bool autopilot : {false, true}) {
        auto zug = bremszug().bauen();
        zug->Lok->Bedienung.Autopilot = autopilot;
        sekunden(*zug, 60);
        hebel(*zug, kD5D2Fuellen);
        float hoechsteLeitung = 0;
        float hoechsterVorrat = 0;
        for (int i = 0; i < 400; ++i) {
            schritt(*zug);
            hoechsteLeitung = std::max(hoechsteLeitung, zug->Bremsen.HLLDruck);
            hoechsterVorrat = std::max(hoechsterVorrat, zug->Bremse1.Vorratsdruck);
        }
        if (autopilot) {
            EXPECT_LE(hoechsteLeitung, 5.5f);
            EXPECT_LE(hoechsterVorrat, 5);
        } else {
            EXPECT_GT(hoechsteLeitung, 5.5f);
            EXPECT_GT(hoechsterVorrat, 5);
        }
    }
}

TEST_F(ZugBremsenTest, DerKompressorLaeuftUnterAchtBarAnUndUeberNeunKommaAchtAus) {
    auto zug = ruhenderZug(0, 0);
    TLok& lok = *zug->Lok;
    zug->Bremsen.HBLDruck = 8.1f;
    zug->BremsenRechnen();
    EXPECT_FALSE(lok.Bremsen.KompressorLaeuft);

    zug->Bremsen.HBLDruck = 7.9f;
    zug->BremsenRechnen();
    EXPECT_TRUE(lok.Bremsen.KompressorLaeuft);
    // 1000 * 100 / 6 * 0.05 / 800 / 100 / 2 = 0.0052083 bar in one step
    EXPECT_NEAR(zug->Bremsen.HBLDruck, 7.9052083, 1e-5);

    // It runs on after the main switch goes off, until the reservoir passes 9.8 bar.
    lok.Bedienung.Hauptschalter = false;
    zug->Bremsen.HBLDruck = 9.79f;
    zug->BremsenRechnen();
    EXPECT_TRUE(lok.Bremsen.KompressorLaeuft);
    zug->Bremsen.HBLDruck = 9.81f;
    zug->BremsenRechnen();
    EXPECT_FALSE(lok.Bremsen.KompressorLaeuft);
    zug->Bremsen.HBLDruck = 7.9f;
    zug->BremsenRechnen();
    EXPECT_FALSE(lok.Bremsen.KompressorLaeuft);
}

TEST_F(ZugBremsenTest, DieZusatzbremseFuelltBisZumHoechstdruckDesZylinders) {
    auto zug = bremszug().bauen();
    TLok& lok = *zug->Lok;
    sekunden(*zug, 60);
    // The driver's valve holds, so that only the locomotive's cylinder takes air from the main reservoir.
    hebel(*zug, kD5D2Mittel);
    lok.Zusatzbremsventil.Hebelstellung = kZusatzbremseBremsen;
    lok.Zusatzbremsventil.SollDruckSetzen();
    const float hauptluftVorher = zug->Bremsen.HBLDruck;
    schritt(*zug);
    EXPECT_GT(zug->Bremsen.Druckaenderung, 0);
    sekunden(*zug, 5);
    // The valve aims at 5 bar; the cylinder is made for 4 bar and gives there the locomotive's braked
    // weight: 60000 * 9.81 / 15.
    EXPECT_FLOAT_EQ(lok.Bremsen.Zusatzbremsdruck, 4);
    EXPECT_FLOAT_EQ(zug->Bremsen.Zusatzbremskraft, 39240);
    // The main reservoir gave the air of 4 bar in 20 volume units: 4 * 20 / 800 = 0.1 bar.
    const float hauptluft = zug->Bremsen.HBLDruck;
    EXPECT_NEAR(hauptluftVorher - hauptluft, 0.1, 0.001);
    // A full cylinder takes no more.
    sekunden(*zug, 20);
    EXPECT_FLOAT_EQ(zug->Bremsen.HBLDruck, hauptluft);
    EXPECT_LT(zug->Bremsen.Druckaenderung, 0.01); // only the pipe's leakage

    lok.Zusatzbremsventil.Zurueckfedern(); // "Mittel" holds
    sekunden(*zug, 5);
    EXPECT_FLOAT_EQ(lok.Bremsen.Zusatzbremsdruck, 4);
    lok.Zusatzbremsventil.Hebelstellung = kZusatzbremseLoesen;
    lok.Zusatzbremsventil.SollDruckSetzen();
    sekunden(*zug, 10);
    EXPECT_LT(lok.Bremsen.Zusatzbremsdruck, 0.01);
    EXPECT_LT(zug->Bremsen.Zusatzbremskraft, 100);
}

TEST_F(ZugBremsenTest, DieSchleuderschutzbremseLegtLeichtAn) {
    auto zug = bremszug().bauen();
    TLok& lok = *zug->Lok;
    lok.Schleuderschutz = TSchleuderschutz::Schleuderschutzbremse;
    sekunden(*zug, 60);
    lok.Bedienung.SchleuderschutzbremseAktiv = true;
    sekunden(*zug, 1);
    // It fills while below 1.8 bar; above, the additional brake's "Lösen" vents it again. One step fills
    // by at most 1.5 * 800 / 820 / 0.25 * 0.05 = 0.29 bar.
    for (int i = 0; i < 40; ++i) {
        schritt(*zug);
        EXPECT_GT(lok.Bremsen.Zusatzbremsdruck, 1.8f - 0.1f);
        EXPECT_LT(lok.Bremsen.Zusatzbremsdruck, 1.8f + 0.3f);
    }

    lok.Bedienung.SchleuderschutzbremseAktiv = false;
    sekunden(*zug, 10);
    EXPECT_LT(lok.Bremsen.Zusatzbremsdruck, 0.01);
}

TEST_F(ZugBremsenTest, InRBremstEineLokMitKlotzbremseBeiHoherGeschwindigkeitStaerker) {
    struct Fall {
        const char* name;
        std::uint8_t stellung;
        float zusatzMax, kmh;
        float zusatzbremsdruck;
    };
    const Fall faelle[] = {
        // 6 / 3.5 * 2 * 1 * (27.7778 / 13.8889 - 1) + 1
        {"100 km/h", kBremsstellungR, 6, 100, 4.428571f},
        // 6 / 3.5 * 2 * 1 * (3 - 1) + 1 = 7.86, held to the maximum
        {"150 km/h", kBremsstellungRMg, 6, 150, 6},
        {"bis 50 km/h nicht", kBremsstellungR, 6, 50, 0},
        {"nicht in P", kBremsstellungP, 6, 100, 0},
        {"nicht mit einem Zylinder bis 5 bar", kBremsstellungR, 5, 100, 0},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        auto zug =
            ruhenderZug(1, static_cast<float>(fall.kmh / 3.6), bremszug().bremsstellung(fall.stellung));
        zug->Lok->Klotzbremse = true;
        zug->Lok->ZusatzbremsdruckMax = fall.zusatzMax;
        zug->Bremsen.Bremskraft = 1000; // braking in the step before
        zug->BremsenRechnen();
        EXPECT_NEAR(zug->Lok->Bremsen.Zusatzbremsdruck, fall.zusatzbremsdruck, 1e-4);
    }
}

TEST_F(ZugBremsenTest, DieElektrischeBremseFolgtDerAntriebsart) {
    struct Fall {
        const char* name;
        TAntriebsart antriebsart;
        float v;
        float umschaltgeschwindigkeit = 0;
        bool hauptschalter = true;
        bool dieselmotor = true;
        float kraft = 0;
        float zusatzbremsdruck = 0;
    };
    // Step 5 of 10 of 200000 N.
    const Fall faelle[] = {
        {"Drehstrom", TAntriebsart::ElektrischDrehstrom, 20, 0, true, true, 100000},
        // scaled by v below 1 m/s
        {"Drehstrom langsam", TAntriebsart::ElektrischDrehstrom, 0.5f, 0, true, true, 50000},
        {"Dieselelektrisch ohne Hauptschalter", TAntriebsart::DieselelektrischDrehstrom, 20, 0, false, true,
         0},
        // sqrt(v * 3.6 / 160) * 100000
        {"Reihenschluss bei Hoechstgeschwindigkeit", TAntriebsart::ElektrischReihenschluss, 160 / 3.6f, 0,
         true, true, 100000},
        {"Reihenschluss bei 40 km/h", TAntriebsart::ElektrischReihenschluss, 40 / 3.6f, 0, true, true, 50000},
        // sqrt(5 * 3.6 / 160) * 100000 * 5 / 10 = 33541.0 * 0.5
        {"Reihenschluss unter 10 m/s", TAntriebsart::ElektrischReihenschluss, 5, 0, true, true, 16770.5f},
        // sqrt(4 * 3.6 / 160) * 100000 * 4 / 8; the air takes over with Min(8 * 0.5 * (8 - 4) / 8, 3) = 2 bar
        {"Reihenschluss unter der Umschaltgeschwindigkeit", TAntriebsart::ElektrischReihenschluss, 4, 8, true,
         true, 15000, 2},
        {"Dieselelektrisch konventionell ohne Hauptschalter", TAntriebsart::DieselelektrischKonventionell, 20,
         0, false, true, 0},
        {"Akkumulator", TAntriebsart::Akkumulator, 40 / 3.6f, 0, true, true, 50000},
        // sqrt(20 * 3.6 / 160) * 100000; the hydraulic brake needs the engine, not the main switch
        {"Dieselhydraulisch ohne Hauptschalter", TAntriebsart::Dieselhydraulisch, 20, 0, false, true,
         67082.04f},
        {"Dieselhydraulisch ohne Motor", TAntriebsart::Dieselhydraulisch, 20, 0, true, false, 0},
        {"Dieselmechanisch", TAntriebsart::Dieselmechanisch, 20, 0, true, true, 0},
        {"Gleichstrom", TAntriebsart::ElektrischGleichstrom, 20, 0, true, true, 0},
        {"Dieselelektrisch ohne Namen", TAntriebsart::Unbekannt, 20, 0, true, true, 0},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        auto zug = ruhenderZug(0, fall.v);
        TLok& lok = *zug->Lok;
        lok.Antriebsart = fall.antriebsart;
        lok.EBremsStufen = 10;
        lok.Bedienung.EBremsStufe = 5;
        lok.Bedienung.EBremsStufeWirksam = 5;
        lok.Bedienung.Hauptschalter = fall.hauptschalter;
        lok.Antrieb.DieselmotorAn = fall.dieselmotor;
        lok.Umschaltgeschwindigkeit = fall.umschaltgeschwindigkeit;
        zug->EBremskraftMax = 200000;
        zug->BremsenRechnen();
        EXPECT_NEAR(zug->Bremsen.ElektrischeBremskraft, fall.kraft, 0.05);
        EXPECT_FLOAT_EQ(lok.Bremsen.Zusatzbremsdruck, fall.zusatzbremsdruck);
    }
}

TEST_F(ZugBremsenTest, DieElektrischeBremseSperrtDieTraktion) {
    struct Fall {
        TAntriebsart antriebsart;
        bool anfaenger;
        bool gesperrt;
    };
    for (const Fall fall : {Fall{TAntriebsart::ElektrischDrehstrom, false, true},
                            Fall{TAntriebsart::ElektrischReihenschluss, false, true},
                            Fall{TAntriebsart::ElektrischDrehstrom, true, false},
                            Fall{TAntriebsart::ElektrischGleichstrom, false, false}}) {
        simulation.Anfaenger = fall.anfaenger;
        auto zug = ruhenderZug(0, 20);
        TLok& lok = *zug->Lok;
        lok.Antriebsart = fall.antriebsart;
        lok.EBremsStufen = 10;
        lok.Bedienung.EBremsStufe = 1;
        zug->EBremskraftMax = 200000;
        zug->BremsenRechnen();
        EXPECT_EQ(lok.Bedienung.Traktionssperre, fall.gesperrt) << int(fall.antriebsart) << fall.anfaenger;
        EXPECT_EQ(lok.Antrieb.ZugkraftUnterbrochen, fall.antriebsart != TAntriebsart::ElektrischGleichstrom)
            << int(fall.antriebsart);
    }
}

TEST_F(ZugBremsenTest, FehlendeWerteDerFahrzeugdateienGebenKeineUngueltigenZahlen) {
    struct Fall {
        const char* name;
        std::function<void(TZug&)> setzen;
    };
    const Fall faelle[] = {
        {"kein Bremsvolumen",
         [](TZug& zug) {
             zug.Bremse1.Vorratsvolumen = zug.Bremse1.Zylindervolumen = 0;
             zug.Bremse2.Vorratsvolumen = zug.Bremse2.Zylindervolumen = 0;
         }},
        {"keine Laenge",
         [](TZug& zug) {
             zug.Laenge = 0;
             zug.Leitungsvolumen = 0;
         }},
        {"kein Hauptluftbehaelter", [](TZug& zug) { zug.Lok->HBLVolumen = 0; }},
        {"kein Hoechstdruck der Zusatzbremse", [](TZug& zug) { zug.Lok->ZusatzbremsdruckMax = 0; }},
        {"keine Bremsstufen", [](TZug& zug) { zug.Lok->EBremsStufen = 0; }},
        {"keine Hoechstgeschwindigkeit", [](TZug& zug) { zug.Lok->Vmax = 0; }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        auto zug = bremszug().bauen();
        TLok& lok = *zug->Lok;
        lok.Antriebsart = TAntriebsart::ElektrischReihenschluss;
        lok.EBremsStufen = 10;
        lok.Umschaltgeschwindigkeit = 8;
        lok.Bedienung.EBremsStufeWirksam = 5;
        zug->EBremskraftMax = 200000;
        fall.setzen(*zug);
        lok.Zusatzbremsventil.Hebelstellung = kZusatzbremseBremsen;
        lok.Zusatzbremsventil.SollDruckSetzen();
        zug->Bewegung.Geschwindigkeit = 20;
        sekunden(*zug, 5);
        hebel(*zug, kD5D2Schnell);
        sekunden(*zug, 5);
        hebel(*zug, kD5D2Fuellen);
        sekunden(*zug, 5);
        const TZugBremsen& b = zug->Bremsen;
        for (const float wert :
             {b.HLLDruck, b.HBLDruck, b.Bremskraft, b.Zusatzbremskraft, b.ElektrischeBremskraft,
              b.Druckaenderung, lok.Bremsen.Zusatzbremsdruck, zug->Bremse1.Vorratsdruck,
              zug->Bremse1.Zylinderdruck, zug->Bewegung.Geschwindigkeit})
            EXPECT_TRUE(std::isfinite(wert));
    }
}

TEST_F(ZugBremsenTest, OhneZeitschrittAendertSichNichts) {
    auto zug = bremszug().bauen();
    sekunden(*zug, 60);
    hebel(*zug, kD5D2Schnell);
    simulation.Schrittweite = 0;
    zug->BremsenRechnen();
    EXPECT_NEAR(zug->Bremsen.HLLDruck, 5, 0.01);
    EXPECT_EQ(zug->Bremsen.Druckaenderung, 0);
}
} // namespace
} // namespace tavo
