#pragma once

#include <string>
#include <vector>

// When the tutorial assistant moves: the exercise train's run passes fixed points, and train protection,
// vigilance and wheel spin explain themselves as they happen. The triggers are a function of what one
// frame sees against what the frame before saw, so that they can be checked without a train.
namespace tavo {

class TZug;

// The exercise train the tutorial pages are written for.
inline constexpr const char* kUebungszugnummer = "5912";

// The four indications compared with the next frame.
struct AssistentVorzustand {
    bool SifaLicht = false;
    bool SifaHupe = false;
    bool PZB500HzMelder = false;
    bool Schleudern = false;
    bool operator==(const AssistentVorzustand&) const = default;
};

AssistentVorzustand AssistentVorzustandVon(const TZug& zug);

// What the triggers look at in one frame of the exercise train.
struct AssistentLage {
    float D = 0;  // m driven now (GefahreneMeter)
    float P = -1; // m driven at the last check (AssistentKm); -1 none
    bool PZB1000HzMelder = false;
    AssistentVorzustand jetzt;
    AssistentVorzustand vorher;
    bool zwangsbremsungAktiv = false;
    // The forced-stop label still shows nothing: the forced braking began in this frame.
    bool zwangshaltLeer = true;
    std::string zwangsbremsungText;
};

// One move of the assistant: a jump to an anchor of the page, or back to where it was before
// (an empty anchor).
struct AssistentSchritt {
    std::string anker;
    bool zurueck() const { return anker.empty(); }
    bool operator==(const AssistentSchritt&) const = default;
};

// The moves of one frame, in the order they are made.
std::vector<AssistentSchritt> AssistentAusloesen(const AssistentLage& lage);

// Receives the moves; the assistant window is one, a frame without it moves nothing.
class Fahrschulassistent {
public:
    virtual ~Fahrschulassistent() = default;
    virtual void AnkerAnspringen(const std::string& anker) = 0;
    virtual void BitBtnZurueckClick() = 0;
};

} // namespace tavo
