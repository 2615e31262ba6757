#pragma once

#include <string>

// What the model asks of the person at the screen: message boxes, Yes/No questions and a chance for the
// window system to breathe during long loads. The model calls only this; the program installs an
// implementation built on Qt dialogs, and tests install one that records and answers from a script.
namespace tavo {

// The message-box icons, numbered as the original flags were.
enum class MessageIcon { None = 0, Error = 16, Question = 32, Warning = 48, Information = 64 };

class UserDialogs {
public:
    virtual ~UserDialogs() = default;

    virtual void showMessage(const std::string& title, const std::string& text, MessageIcon icon) = 0;
    // True for Yes.
    virtual bool askYesNo(const std::string& title, const std::string& text) = 0;
    // Lets pending window messages be handled between the elements of a long load.
    virtual void processPendingEvents() {}
};

// The installed implementation; until one is installed, messages go to standard error and questions are
// answered No.
UserDialogs& userDialogs();
void installUserDialogs(UserDialogs* dialogs);

// A message box under the system's own title "Tavo".
void meldung(const std::string& text, MessageIcon icon);
bool frage(const std::string& text);

// The application's title, which its own error box and its plain message boxes carry.
inline constexpr const char* kAnwendungstitel = "Tavo Fahrsimulator";
// A message box under the application's title: a fault the program reports as the platform would, or a
// plain message box.
void anwendungsmeldung(const std::string& text, MessageIcon icon);

} // namespace tavo
