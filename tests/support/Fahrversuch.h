#pragma once

#include "model/route/StreckenNetz.h"
#include "model/train/Simulation.h"
#include "model/train/Zug.h"
#include "platform/DateTime.h"
#include "support/ZugBauer.h"

namespace tavo::testing {

// The simulated clock of a test: it stands until the test moves it on.
class Testuhr {
public:
    explicit Testuhr(TDateTime start = EncodeDate(2024, 5, 1) + EncodeTime(8, 0, 0, 0)) : jetzt_(start) {
        installClock([this] { return jetzt_; });
    }
    ~Testuhr() { installClock(nullptr); }
    Testuhr(const Testuhr&) = delete;
    Testuhr& operator=(const Testuhr&) = delete;

    void weiter(double sekunden) { jetzt_ += sekunden / kSecondsPerDay; }
    TDateTime jetzt() const { return jetzt_; }

private:
    TDateTime jetzt_;
};

// A train on a route built in code, placed with its rear at the start of an element and stepped with the
// clock, in a simulation of its own.
class Fahrversuch {
public:
    explicit Fahrversuch(float schrittweite = 100) { simulation.Schrittweite = schrittweite; }
    Fahrversuch(const Fahrversuch&) = delete;
    Fahrversuch& operator=(const Fahrversuch&) = delete;

    // Puts the train's rear at the start of `element` and rebuilds it from there.
    static void aufgleisen(TZug& zug, TStrElement& element, bool autopilot = true) {
        zug.Lok->Bedienung.Autopilot = autopilot;
        testing::aufgleisen(zug, element, element.Anfang);
    }

    void schritt(TZug& zug) {
        zug.SchrittRechnen();
        uhr.weiter(simulation.Schrittweite / 1000.0);
    }

    TSimulation simulation;
    Testuhr uhr;
};

} // namespace tavo::testing
