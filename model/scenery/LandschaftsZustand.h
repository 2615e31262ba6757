#pragma once

#include "platform/Scene.h"

#include <cstdint>
#include <memory>
#include <vector>

// What the landscape loaders leave for the frame loop. The running simulation holds it; the loaders are
// handed it, because they know no simulation.
namespace tavo {

// A blinking face hangs in a frame of its own, which the frame loop shows during the first half of each
// period of the simulated time and hides otherwise.
struct TBlinkElement {
    std::shared_ptr<scene::Frame> Frame;
    float Blinkperiode = 0; // seconds
    bool Sichtbar = true;
};

struct TLandschaftsZustand {
    // The visibility and the share of ambient light the frame loop starts from; every landscape loaded
    // into memory starts them afresh, so that the next frame draws a new visibility.
    std::int32_t Sichtweite = 0; // metres; 0 = not drawn yet
    float Lichtstaerke = 0.5f;
    // Made anew, empty, by every route opening; the builds append to them.
    std::vector<TBlinkElement> BlinkListe;
    // Every light the builds made, in the order they were made (the main window switches them).
    std::vector<std::shared_ptr<scene::Light>> LichtListe;
};

} // namespace tavo
