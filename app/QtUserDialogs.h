#pragma once

#include "platform/UserDialogs.h"

namespace tavo {

// The model's messages and questions as Qt message boxes. Texts carry file and station names, so they are
// always shown as plain text.
class QtUserDialogs : public UserDialogs {
public:
    void showMessage(const std::string& title, const std::string& text, MessageIcon icon) override;
    bool askYesNo(const std::string& title, const std::string& text) override;
    void processPendingEvents() override;
};

} // namespace tavo
