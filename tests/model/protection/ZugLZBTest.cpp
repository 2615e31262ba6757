#include "support/Sicherungsfahrt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavo {
namespace {

using testing::Sicherungsfahrt;

using Meldungen = std::vector<std::string>;

constexpr std::uint8_t kLZB = 9;
constexpr std::uint8_t kIndusi = 2;

// A type-9 train that has entered cab signalling on a line it may run at 160 km/h, so that the
// cab-signalling target speed is 160 km/h.
class LZBFahrt : public Sicherungsfahrt {
public:
    LZBFahrt() {
        ereignis(100, 3012);
        aufgleisen(kLZB);
        zug.Vmax = 160;
        zug.Bewegung.ErlaubteGeschwindigkeit = 160;
        zug.Sicherung.LZBSollgeschw = 160 / 3.6f;
        fahrenBis(100, 110);
    }
};

TEST(LZBTest, DasEndeDesZugesSchaltetAufLZB) {
    LZBFahrt fahrt;
    EXPECT_TRUE(fahrt.zug.Sicherung.LZBAktiv);
}

// Above the target speed by 3 km/h the cab warns, by 7 km/h it brakes, for as long as the overspeed lasts.
TEST(LZBTest, UeberDerSollgeschwindigkeitWarntUndBremstDieLZB) {
    struct Fall {
        double kmh;
        bool warnung, bremsung;
    };
    for (const Fall& fall : {Fall{161, false, false}, Fall{164.5, true, false}, Fall{168, true, true}}) {
        for (const bool anfaenger : {false, true}) {
            SCOPED_TRACE(std::to_string(fall.kmh) + (anfaenger ? " Anfaenger" : ""));
            LZBFahrt fahrt;
            fahrt.simulation.Anfaenger = anfaenger;
            fahrt.zug.Lok->Bedienung.Fahrstufe = 1;
            fahrt.sekunden(fall.kmh, 1);
            EXPECT_EQ(fahrt.zug.Sicherung.Ueberwachungswarnung, fall.warnung);
            EXPECT_EQ(fahrt.zug.Sicherung.Ueberwachungsbremsung, fall.bremsung);
            EXPECT_EQ(fahrt.zug.Lok->Bedienung.Traktionssperre, fall.bremsung && !anfaenger);
            EXPECT_FALSE(fahrt.bremst());
            EXPECT_TRUE(fahrt.zwangsbremsungen().empty());
            fahrt.sekunden(150, 1);
            EXPECT_FALSE(fahrt.zug.Sicherung.Ueberwachungsbremsung);
            EXPECT_FALSE(fahrt.zug.Sicherung.Ueberwachungswarnung);
        }
    }
}

TEST(LZBTest, UnterLZBWirkenKeineMagnete) {
    LZBFahrt fahrt;
    fahrt.ereignis(500, 2000);
    fahrt.ereignis(600, 1000);
    fahrt.fahrenBis(100, 700);
    fahrt.sekunden(100, 5);
    EXPECT_FALSE(fahrt.bremst());
    EXPECT_EQ(fahrt.zug.Sicherung.PZBWachsamFrist, 0);
}

// The end announced 2000 m ahead: at 1700 m the hooter, then 10 s to acknowledge with "Frei".
TEST(LZBTest, DasAngekuendigteEndeMussMitFreiQuittiertWerden) {
    for (const bool quittiert : {false, true}) {
        SCOPED_TRACE(quittiert);
        LZBFahrt fahrt;
        fahrt.zug.Sicherung.LZBEndeAbstand = 2000;
        fahrt.zug.Sicherung.LZBEndeAngekuendigt = true;
        while (fahrt.zug.Sicherung.LZBEndeQuittierFrist == 0)
            fahrt.schritt();
        EXPECT_NEAR(fahrt.kopf(), 110 + 300, 3);
        EXPECT_NE(fahrt.zug.Sicherung.PZBHupeBis, 0);
        if (quittiert) {
            fahrt.sekunden(100, 3);
            fahrt.frei();
        }
        const double t = fahrt.sekundenBisZwangsbremsung(100, 12);
        if (quittiert) {
            EXPECT_EQ(t, -1);
        } else {
            EXPECT_NEAR(t, 10.05, 0.1);
            EXPECT_EQ(fahrt.zwangsbremsungen(), Meldungen{"LZB-Ende nicht quittiert (PZB-Frei-Taste)"});
        }
    }
}

// Past the end the train runs under intermittent protection; at the professional level the AFB must go
// back to zero.
TEST(LZBTest, HinterDemEndeGiltWiederDiePZB) {
    for (const bool fortgeschritten : {false, true}) {
        SCOPED_TRACE(fortgeschritten);
        LZBFahrt fahrt;
        fahrt.simulation.Fortgeschritten = fortgeschritten;
        // The AFB is set, so that the demand to bring it back to zero stays.
        fahrt.zug.Lok->Bedienung.AFBStufe = 1;
        fahrt.ereignis(110 + 700, 2000);
        fahrt.zug.Sicherung.LZBEndeAbstand = 600;
        fahrt.zug.Sicherung.LZBEndeAngekuendigt = true;
        fahrt.schritt();
        fahrt.frei();
        fahrt.fahrenBis(100, 110 + 605);
        EXPECT_FALSE(fahrt.zug.Sicherung.LZBAktiv);
        EXPECT_EQ(fahrt.zug.Sicherung.LZBEndeAbstand, 0);
        EXPECT_EQ(fahrt.zug.Lok->Bedienung.AFBNullstellungszwang, !fortgeschritten);
        fahrt.fahrenBis(100, 110 + 705);
        EXPECT_EQ(fahrt.zwangsbremsungen(), Meldungen{"PZB 2000 Hz"});
    }
}

// A beginner's cab acknowledges by itself 5 s before the deadline, and does not leave "Frei" held.
TEST(LZBTest, BeimAnfaengerQuittiertDasEndeVonSelbst) {
    LZBFahrt fahrt;
    fahrt.simulation.Anfaenger = true;
    fahrt.zug.Sicherung.LZBEndeAbstand = 1705;
    fahrt.zug.Sicherung.LZBEndeAngekuendigt = true;
    fahrt.sekunden(100, 4.9);
    EXPECT_NE(fahrt.zug.Sicherung.LZBEndeQuittierFrist, 0);
    fahrt.sekunden(100, 0.4);
    EXPECT_EQ(fahrt.zug.Sicherung.LZBEndeQuittierFrist, 0);
    EXPECT_FALSE(fahrt.zug.Sicherung.PZBFreiGedrueckt);
    EXPECT_EQ(fahrt.sekundenBisZwangsbremsung(100, 10), -1);
}

// A ZUB train on a line of 100 km/h: its target speed is the line's.
class ZUBFahrt : public Sicherungsfahrt {
public:
    explicit ZUBFahrt(std::uint8_t pzbTyp = kIndusi) {
        for (int i = 1; i <= kElemente; ++i)
            bauer[i].Vmax = 100;
        ereignis(100, 4001);
        aufgleisen(pzbTyp);
        zug.Lok->ZUBTyp = TZUBTyp::ZUB122;
        zug.Sicherung.LZBSollgeschw = 100 / 3.6f;
        fahrenBis(100, 110);
    }
};

TEST(ZUBTest, UeberDerSollgeschwindigkeitWarntUndBremstZUB) {
    struct Fall {
        double kmh;
        bool warnung, bremsung;
    };
    for (const Fall& fall : {Fall{101, false, false}, Fall{104.5, true, false}, Fall{108, true, true}}) {
        SCOPED_TRACE(fall.kmh);
        ZUBFahrt fahrt;
        ASSERT_TRUE(fahrt.zug.Sicherung.ZUBAktiv);
        fahrt.sekunden(fall.kmh, 1);
        EXPECT_EQ(fahrt.zug.Sicherung.Ueberwachungswarnung, fall.warnung);
        EXPECT_EQ(fahrt.zug.Sicherung.Ueberwachungsbremsung, fall.bremsung);
        EXPECT_TRUE(fahrt.zwangsbremsungen().empty());
    }
}

// Nothing of the Indusi decides the supervision braking again: the end of ZUB must end it.
TEST(ZUBTest, DasEndeVonZUBBeendetDieUeberwachungsbremsung) {
    ZUBFahrt fahrt;
    fahrt.ereignis(300, 4002);
    fahrt.sekunden(108, 1);
    ASSERT_TRUE(fahrt.zug.Sicherung.Ueberwachungsbremsung);
    fahrt.fahrenBis(108, 305);
    EXPECT_FALSE(fahrt.zug.Sicherung.ZUBAktiv);
    EXPECT_FALSE(fahrt.zug.Sicherung.Ueberwachungsbremsung);
    EXPECT_FALSE(fahrt.zug.Sicherung.Ueberwachungswarnung);
}

// 4003 blinds the PZB magnets for the next 150 m.
TEST(ZUBTest, DerSperrmagnetBlendetDiePZBMagnete150MeterAus) {
    struct Fall {
        double magnetNach;
        bool bremst;
    };
    for (const Fall& fall : {Fall{100, false}, Fall{200, true}}) {
        SCOPED_TRACE(fall.magnetNach);
        ZUBFahrt fahrt;
        fahrt.ereignis(300, 4003);
        fahrt.ereignis(300 + fall.magnetNach, 2000);
        fahrt.fahrenBis(60, 300 + fall.magnetNach + 5);
        EXPECT_EQ(fahrt.bremst(), fall.bremst);
    }
}

} // namespace
} // namespace tavo
