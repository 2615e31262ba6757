/*
 * Keeps one installed dialog implementation behind userDialogs and falls back to a console one
 * that prints to standard error and answers every question No. meldung, frage and
 * anwendungsmeldung use whichever is installed when they are called.
 */
#include "UserDialogs.h"

#include <iostream>

namespace tavo {
namespace {

class ConsoleDialogs : public UserDialogs {
public:
    void showMessage(const std::string& title, const std::string& text, MessageIcon) override {
        std::cerr << title << ": " << text << '\n';
    }
    bool askYesNo(const std::string& title, const std::string& text) override {
        std::cerr << title << ": " << text << " -> Nein\n";
        return false;
    }
};

ConsoleDialogs consoleDialogs;
UserDialogs* installed = &consoleDialogs;

} // namespace

UserDialogs& userDialogs() {
    return *installed;
}

void installUserDialogs(UserDialogs* dialogs) {
    // A null pointer restores the console fallback, so installed is never null and userDialogs can
    // dereference it without a check.
    installed = dialogs ? dialogs : &consoleDialogs;
}

void meldung(const std::string& text, MessageIcon icon) {
    userDialogs().showMessage("Tavo", text, icon);
}

bool frage(const std::string& text) {
    return userDialogs().askYesNo("Tavo", text);
}

void anwendungsmeldung(const std::string& text, MessageIcon icon) {
    userDialogs().showMessage(kAnwendungstitel, text, icon);
}

} // namespace tavo
