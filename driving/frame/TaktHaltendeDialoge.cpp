#include "driving/frame/TaktHaltendeDialoge.h"

namespace tavo {

// Turns the timer off for its lifetime and back on only if it was on: a box shown while the ride is
// paused must not start the frames.
class TaktHaltendeDialoge::Halt {
public:
    explicit Halt(Bildtaktgeber& takt) : takt_(takt), warAktiv_(takt.aktiv()) { takt_.setAktiv(false); }
    ~Halt() {
        if (warAktiv_)
            takt_.setAktiv(true);
    }
    Halt(const Halt&) = delete;
    Halt& operator=(const Halt&) = delete;

private:
    Bildtaktgeber& takt_;
    bool warAktiv_;
};

void TaktHaltendeDialoge::showMessage(const std::string& title, const std::string& text, MessageIcon icon) {
    Halt halt(takt_);
    dialoge_.showMessage(title, text, icon);
}

bool TaktHaltendeDialoge::askYesNo(const std::string& title, const std::string& text) {
    Halt halt(takt_);
    return dialoge_.askYesNo(title, text);
}

} // namespace tavo
