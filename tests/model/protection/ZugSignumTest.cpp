/*
 * Checks Signum behaviour by driving a Sicherungsfahrt: a test registers track events with
 * ereignis before aufgleisen places a train with protection kind kSignum, then moves or waits in
 * fixed steps and reads the Sicherung flags and the list of forced-braking messages. Table-driven
 * tests loop over cases under SCOPED_TRACE so a failure names its case, and each case builds a
 * fresh Sicherungsfahrt so no state leaks between them.
 */
#include "support/Sicherungsfahrt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavo {
namespace {

using testing::Sicherungsfahrt;

using Meldungen = std::vector<std::string>;

constexpr std::uint8_t kSignum = 10;
// fahrenBis drives exactly up to this position, so the event has just been passed when the checks
// start.
constexpr double kSignal = 300; // m

// The warning must be acknowledged within 5 s, and a press within the first half second does not count.
TEST(SignumTest, DieWarnungVerlangtEineQuittungZwischenEinerHalbenUndFuenfSekunden) {
    struct Fall {
        const char* name;
        // Offsets are seconds since passing the signal, in increasing order.
        std::vector<double> druecken; // s after the warning; each press lasts one step
        bool bremst;
    };
    const Fall faelle[] = {
        {"keine Quittung", {}, true},
        {"nach einer Sekunde", {1}, false},
        {"zu frueh", {0.2}, true},
        {"zu frueh, dann noch einmal", {0.2, 2}, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Sicherungsfahrt fahrt;
        fahrt.ereignis(kSignal, 3024);
        fahrt.aufgleisen(kSignum);
        fahrt.fahrenBis(60, kSignal);
        EXPECT_TRUE(fahrt.zug.Sicherung.PZBHupeWachsam);
        EXPECT_TRUE(fahrt.zug.Sicherung.PZB1000HzMelder);
        // t counts seconds since the warning; each press uses one step, so the next wait is bei -
        // t. Example {0.2, 2}: wait 0.2, press, t = 0.2 + kSchritt, then wait 2 - t and press at 2
        // s.
        double t = 0;
        for (const double bei : fall.druecken) {
            fahrt.sekunden(60, bei - t);
            fahrt.wachsam();
            t = bei + Sicherungsfahrt::kSchritt;
        }
        // Watching up to 6 s after the warning covers the 5 s deadline; the result is relative to
        // now, hence the + t below, and -1 means no braking came.
        const double bremsung = fahrt.sekundenBisZwangsbremsung(60, 6 - t);
        if (fall.bremst) {
            // 5 s deadline, with a tolerance of 0.1 s for the step size.
            EXPECT_NEAR(bremsung + t, 5.05, 0.1);
            EXPECT_EQ(fahrt.zwangsbremsungen(), Meldungen{"Signum Warnung"});
            EXPECT_TRUE(fahrt.zug.Sicherung.PZB500HzMelder);
        } else {
            EXPECT_EQ(bremsung, -1);
            EXPECT_FALSE(fahrt.zug.Sicherung.PZBHupeWachsam);
        }
    }
}

TEST(SignumTest, DieQuittungWirdSechsSekundenAngezeigtUndZweiSekundenGetoent) {
    Sicherungsfahrt fahrt;
    fahrt.ereignis(kSignal, 3024);
    fahrt.aufgleisen(kSignum);
    fahrt.fahrenBis(60, kSignal);
    fahrt.sekunden(60, 1);
    fahrt.zug.PZBWachsamDruecken();
    EXPECT_TRUE(fahrt.zug.Sicherung.Ueberwachungswarnung);
    EXPECT_TRUE(fahrt.zug.Sicherung.PZB1000HzBeeinflusst);
    // 3.2 s after the press: the 2 s warning has ended but the 6 s lamp is still on; 4 s later, at
    // 7.2 s, the lamp is off too.
    fahrt.sekunden(60, 2.2);
    EXPECT_FALSE(fahrt.zug.Sicherung.Ueberwachungswarnung);
    EXPECT_TRUE(fahrt.zug.Sicherung.PZB1000HzMelder);
    fahrt.sekunden(60, 4);
    EXPECT_FALSE(fahrt.zug.Sicherung.PZB1000HzMelder);
    EXPECT_FALSE(fahrt.zug.Sicherung.PZB1000HzBeeinflusst);
}

TEST(SignumTest, DerHaltVerlangtDieBefehlstasteUnter45) {
    struct Fall {
        bool befehl;
        double kmh;
        bool bremst;
    };
    // Without the button at 30 km/h the halt brakes; with it at 30 it passes; with it at 50 it
    // still brakes, being above 45.
    for (const Fall& fall : {Fall{false, 30, true}, Fall{true, 30, false}, Fall{true, 50, true}}) {
        SCOPED_TRACE(std::to_string(fall.befehl) + " " + std::to_string(fall.kmh));
        Sicherungsfahrt fahrt;
        fahrt.ereignis(kSignal, 3025);
        fahrt.aufgleisen(kSignum);
        if (fall.befehl)
            fahrt.zug.PZBBefehlDruecken();
        fahrt.fahrenBis(fall.kmh, kSignal);
        EXPECT_EQ(fahrt.bremst(), fall.bremst);
        if (fall.bremst) {
            EXPECT_EQ(fahrt.zwangsbremsungen(), Meldungen{"Signum Halt"});
        }
    }
}

TEST(SignumTest, DieBefehlstasteZeigtSichEineHalbeSekunde) {
    Sicherungsfahrt fahrt;
    fahrt.aufgleisen(kSignum);
    fahrt.zug.PZBBefehlDruecken();
    EXPECT_TRUE(fahrt.zug.Sicherung.PZBHupeBefehl);
    EXPECT_TRUE(fahrt.zug.Sicherung.PZB1000HzMelder);
    // After 0.7 s the button stays held, but its half-second indication is over.
    fahrt.sekunden(0, 0.7);
    EXPECT_TRUE(fahrt.zug.Sicherung.PZBBefehlGedrueckt);
    EXPECT_FALSE(fahrt.zug.Sicherung.PZBHupeBefehl);
    EXPECT_FALSE(fahrt.zug.Sicherung.PZB1000HzMelder);
}

// With the command button held, accelerating through 45 km/h gives 5 s to come back below it.
TEST(SignumTest, DieBefehlsfahrtUeber45KmhBremstNachFuenfSekunden) {
    for (const bool zurueck : {false, true}) {
        SCOPED_TRACE(zurueck);
        Sicherungsfahrt fahrt;
        fahrt.aufgleisen(kSignum);
        fahrt.zug.PZBBefehlDruecken();
        fahrt.beschleunigen(44, 46);
        EXPECT_TRUE(fahrt.zug.Sicherung.PZBHupeBefehl);
        // A nonzero PZBHaltFrist means the 5 s countdown is running; going back below 45 clears it
        // to 0.
        EXPECT_NE(fahrt.zug.Sicherung.PZBHaltFrist, 0);
        fahrt.sekunden(46, 3);
        if (zurueck) {
            fahrt.beschleunigen(46, 44);
            EXPECT_EQ(fahrt.zug.Sicherung.PZBHaltFrist, 0);
        }
        // 3 s of the window are already spent, so t + 3 is the time since crossing 45 km/h.
        const double t = fahrt.sekundenBisZwangsbremsung(zurueck ? 44 : 46, 5);
        if (zurueck) {
            EXPECT_EQ(t, -1);
        } else {
            EXPECT_NEAR(t + 3, 5.05, 0.1);
            EXPECT_EQ(fahrt.zwangsbremsungen(), Meldungen{"Signum Befehlsfahrt - max. 45 km/h"});
        }
    }
}

// No pipe and no waiting time: below 45 km/h "Frei" ends a Signum braking at once.
TEST(SignumTest, FreiLoestUnter45SofortUndZeigtDasZweiSekunden) {
    for (const double kmh : {40.0, 50.0}) {
        SCOPED_TRACE(kmh);
        Sicherungsfahrt fahrt;
        fahrt.ereignis(kSignal, 3025);
        fahrt.aufgleisen(kSignum);
        fahrt.fahrenBis(kmh, kSignal);
        ASSERT_TRUE(fahrt.bremst());
        fahrt.frei();
        // At 50 km/h "Frei" does not end the braking.
        EXPECT_EQ(fahrt.bremst(), kmh > 45);
        if (kmh < 45) {
            EXPECT_TRUE(fahrt.zug.Sicherung.PZB500HzMelder);
            EXPECT_TRUE(fahrt.zug.Sicherung.Ueberwachungswarnung);
            // Slightly more than the 2 s display time.
            fahrt.sekunden(kmh, 2.1);
            EXPECT_FALSE(fahrt.zug.Sicherung.PZB500HzMelder);
            EXPECT_FALSE(fahrt.zug.Sicherung.Ueberwachungswarnung);
        }
    }
}

TEST(SignumTest, DerAutopilotQuittiertUndDruecktDieBefehlstaste) {
    Sicherungsfahrt fahrt;
    fahrt.ereignis(kSignal, 3024);
    fahrt.ereignis(kSignal + 100, 3025);
    fahrt.aufgleisen(kSignum);
    fahrt.zug.Lok->Bedienung.Autopilot = true;
    // Drives 200 m past kSignal, beyond both events at 300 m and 400 m.
    fahrt.fahrenBis(40, kSignal + 200);
    EXPECT_FALSE(fahrt.bremst());
    EXPECT_TRUE(fahrt.zwangsbremsungen().empty());
}

} // namespace
} // namespace tavo
