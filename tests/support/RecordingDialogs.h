#pragma once

#include "platform/UserDialogs.h"

#include <deque>
#include <string>
#include <vector>

namespace tavo::testing {

// Records every message the code under test shows and answers its questions from a script. Installed for
// its lifetime.
class RecordingDialogs : public UserDialogs {
public:
    struct Message {
        std::string title;
        std::string text;
        MessageIcon icon;
    };

    RecordingDialogs();
    ~RecordingDialogs() override;
    RecordingDialogs(const RecordingDialogs&) = delete;
    RecordingDialogs& operator=(const RecordingDialogs&) = delete;

    void answerNextQuestion(bool yes) { answers_.push_back(yes); }

    const std::vector<Message>& messages() const { return messages_; }
    const std::vector<std::string>& questions() const { return questions_; }

    void showMessage(const std::string& title, const std::string& text, MessageIcon icon) override;
    // Unscripted questions fail the test and are answered No.
    bool askYesNo(const std::string& title, const std::string& text) override;

private:
    std::vector<Message> messages_;
    std::vector<std::string> questions_;
    std::deque<bool> answers_;
};

} // namespace tavo::testing
