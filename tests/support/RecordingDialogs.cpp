/*
 * Registers itself as the user dialogs for its lifetime, keeps each message, and answers each
 * question from the front of the scripted queue, so answers are used once each in the order they
 * were added.
 */
#include "RecordingDialogs.h"

#include <gtest/gtest.h>

namespace tavo::testing {

RecordingDialogs::RecordingDialogs() {
    installUserDialogs(this);
}

RecordingDialogs::~RecordingDialogs() {
    installUserDialogs(nullptr);
}

void RecordingDialogs::showMessage(const std::string& title, const std::string& text, MessageIcon icon) {
    messages_.push_back({title, text, icon});
}

bool RecordingDialogs::askYesNo(const std::string&, const std::string& text) {
    questions_.push_back(text);
    if (answers_.empty()) {
        ADD_FAILURE() << "unexpected question: " << text;
        return false;
    }
    const bool yes = answers_.front();
    answers_.pop_front();
    return yes;
}

} // namespace tavo::testing
