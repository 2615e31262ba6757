#include "support/Sicherungsfahrt.h"

#include "platform/Random.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavo {
namespace {

using testing::Sicherungsfahrt;

using Meldungen = std::vector<std::string>;

constexpr std::uint8_t kZeitZeit = 1;
constexpr std::uint8_t kZeitWeg = 2;
constexpr std::uint8_t kSifa86 = 3;

// A random source that always draws the same number.
class FesterZufall : public RandomSource {
public:
    explicit FesterZufall(std::int32_t wert) : wert_(wert) { installRandomSource(this); }
    ~FesterZufall() override { installRandomSource(nullptr); }
    void seed(std::uint32_t) override {}
    double nextDouble() override { return 0; }
    std::int32_t nextInt(std::int32_t) override { return wert_; }

private:
    std::int32_t wert_;
};

// When the lamp, the horn and the forced braking come, in seconds after the start.
struct Stufen {
    double licht = -1, hupe = -1, bremsung = -1;
};

Stufen stufenBeobachten(Sicherungsfahrt& fahrt, double kmh, double hoechstens) {
    Stufen s;
    fahrt.zug.Bewegung.Geschwindigkeit = static_cast<float>(kmh / 3.6);
    for (double t = Sicherungsfahrt::kSchritt; t < hoechstens; t += Sicherungsfahrt::kSchritt) {
        fahrt.schritt();
        if (s.licht < 0 && fahrt.zug.Sicherung.SifaLicht)
            s.licht = t;
        if (s.hupe < 0 && fahrt.zug.Sicherung.SifaHupe)
            s.hupe = t;
        if (s.bremsung < 0 && fahrt.bremst())
            s.bremsung = t;
    }
    return s;
}

// Each kind with its stages: Zeit-Zeit 30, 2.5, 2.5 s; Zeit-Weg 30 s, then 75 m and 75 m; Sifa86 after
// 800 m (400 m for locomotives below 100 km/h), at least every 40 to 49 s, then 4 s and 2 s.
TEST(SifaTest, DieStufenJederArt) {
    struct Fall {
        const char* name;
        std::uint8_t typ;
        std::int32_t vmax;
        double kmh;
        Stufen erwartet;
    };
    const Fall faelle[] = {
        {"Zeit-Zeit", kZeitZeit, 160, 36, {30, 32.5, 35}},
        // 75 m take 68 steps of 1.11 m, or 38 steps of 2 m.
        {"Zeit-Weg bei 40 km/h", kZeitWeg, 160, 40, {30, 36.8, 43.6}},
        {"Zeit-Weg bei 72 km/h", kZeitWeg, 160, 72, {30, 33.8, 37.6}},
        {"Sifa86 schnelle Lok bei 120 km/h", kSifa86, 160, 120, {24, 28, 30}},
        {"Sifa86 langsame Lok bei 120 km/h", kSifa86, 90, 120, {12, 16, 18}},
        // 800 m at 10 m/s would take 80 s: the random interval, 40 + 7 s, comes first.
        {"Sifa86 bei 10 m/s", kSifa86, 160, 36, {47, 51, 53}},
    };
    FesterZufall zufall(7);
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Sicherungsfahrt fahrt;
        fahrt.aufgleisen(0, "O", fall.typ);
        fahrt.zug.Lok->Vmax = fall.vmax;
        fahrt.zug.Bewegung.Geschwindigkeit = static_cast<float>(fall.kmh / 3.6);
        fahrt.zug.SifaStarten();
        const Stufen s = stufenBeobachten(fahrt, fall.kmh, 60);
        EXPECT_NEAR(s.licht, fall.erwartet.licht + 0.05, 0.11);
        EXPECT_NEAR(s.hupe, fall.erwartet.hupe + 0.05, 0.11);
        EXPECT_NEAR(s.bremsung, fall.erwartet.bremsung + 0.05, 0.11);
        EXPECT_EQ(fahrt.zwangsbremsungen(), Meldungen{"SIFA"});
    }
}

// Pressing the pedal and letting it go both operate the Sifa; the braking ends only at the pedal.
TEST(SifaTest, DasPedalSetztDieFristenZurueckUndBeendetDieBremsung) {
    for (const bool loslassen : {false, true}) {
        SCOPED_TRACE(loslassen);
        Sicherungsfahrt fahrt;
        fahrt.aufgleisen(0, "O", kZeitZeit);
        fahrt.zug.SifaDruecken();
        fahrt.sekunden(36, 20);
        if (loslassen) {
            fahrt.zug.SifaLoslassen();
        } else {
            fahrt.zug.SifaLoslassen();
            fahrt.zug.SifaDruecken();
        }
        EXPECT_EQ(fahrt.zug.Sicherung.SifaGedrueckt, !loslassen);
        const Stufen s = stufenBeobachten(fahrt, 36, 40);
        EXPECT_NEAR(s.licht, 30.05, 0.11);
        EXPECT_NEAR(s.bremsung, 35.05, 0.11);
        // At a stand the braking stays.
        fahrt.sekunden(0, 5);
        EXPECT_TRUE(fahrt.bremst());
        fahrt.zug.SifaDruecken();
        EXPECT_FALSE(fahrt.bremst());
        EXPECT_FALSE(fahrt.zug.Sicherung.SifaLicht);
        EXPECT_FALSE(fahrt.zug.Sicherung.SifaHupe);
    }
}

// While moving, a Sifa86 press before the lamp lights does not move the first stage.
TEST(SifaTest, Sifa86VerschiebtDieErsteStufeNurNachDemLicht) {
    Sicherungsfahrt fahrt;
    fahrt.aufgleisen(0, "O", kSifa86);
    fahrt.zug.Bewegung.Geschwindigkeit = 120 / 3.6f;
    fahrt.zug.SifaStarten();
    fahrt.sekunden(120, 10);
    fahrt.zug.SifaDruecken();
    Stufen s = stufenBeobachten(fahrt, 120, 15);
    EXPECT_NEAR(s.licht, 14.05, 0.11);
    fahrt.zug.SifaDruecken();
    EXPECT_FALSE(fahrt.zug.Sicherung.SifaLicht);
    s = stufenBeobachten(fahrt, 120, 30);
    EXPECT_NEAR(s.licht, 24.05, 0.11);
}

TEST(SifaTest, ImStandImZeitrafferUndUnterAutopilotRuhtDieSifa) {
    struct Fall {
        const char* name;
        double kmh;
        std::int32_t zeitraffer;
        bool autopilot;
    };
    const Fall faelle[] = {{"Stand", 0, 1, false}, {"Zeitraffer", 36, 2, false}, {"Autopilot", 36, 1, true}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Sicherungsfahrt fahrt;
        fahrt.aufgleisen(0, "O", kZeitZeit);
        fahrt.simulation.Zeitrafferfaktor = fall.zeitraffer;
        fahrt.zug.Lok->Bedienung.Autopilot = fall.autopilot;
        const Stufen s = stufenBeobachten(fahrt, fall.kmh, 60);
        EXPECT_EQ(s.licht, -1);
        EXPECT_EQ(s.bremsung, -1);
    }
}

// A train that stood longer than the first stage asks for the pedal at once when it starts, and gives
// the stages after it their time.
TEST(SifaTest, BeimAnfahrenRueckenDieFristenAufJetzt) {
    Sicherungsfahrt fahrt;
    fahrt.aufgleisen(0, "O", kZeitZeit);
    fahrt.sekunden(0, 60);
    fahrt.anfahren();
    const Stufen s = stufenBeobachten(fahrt, 36, 10);
    EXPECT_NEAR(s.licht, 0.1, 0.01);
    EXPECT_NEAR(s.hupe, 2.55, 0.11);
    EXPECT_NEAR(s.bremsung, 5.05, 0.11);
}

TEST(SifaTest, WaehrendEinerZugbeeinflussungsbremsungBremstDieSifaNicht) {
    Sicherungsfahrt fahrt;
    fahrt.aufgleisen(0, "O", kZeitZeit);
    fahrt.sekunden(36, 1);
    fahrt.zug.Zwangsbremsung("PZB 2000 Hz", TZwangsbremsungArt::Zugbeeinflussung);
    stufenBeobachten(fahrt, 36, 40);
    EXPECT_EQ(fahrt.meldung(), "PZB 2000 Hz");
    EXPECT_EQ(fahrt.zwangsbremsungen(), Meldungen{"PZB 2000 Hz"});
}

} // namespace
} // namespace tavo
