#pragma once

#include "driving/common/FahrbetriebAnschluesse.h"
#include "platform/UserDialogs.h"

// Message boxes hold the frames while they are open: the frame timer is off until the box closes. The time
// the box stood open is not taken out of the simulated clock; the next frame sees it as a hold-up and
// catches up in short steps.
namespace tavo {

class TaktHaltendeDialoge : public UserDialogs {
public:
    TaktHaltendeDialoge(UserDialogs& dialoge, Bildtaktgeber& taktgeber)
        : dialoge_(dialoge), takt_(taktgeber) {}

    void showMessage(const std::string& title, const std::string& text, MessageIcon icon) override;
    bool askYesNo(const std::string& title, const std::string& text) override;
    void processPendingEvents() override { dialoge_.processPendingEvents(); }

private:
    class Halt;
    UserDialogs& dialoge_;
    Bildtaktgeber& takt_;
};

} // namespace tavo
