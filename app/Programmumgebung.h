#pragma once

#include "app/QtUserDialogs.h"

#include "platform/IniSettingsStore.h"
#include "platform/QtDesktop.h"
#include "platform/SoundOutput.h"

#include <QTranslator>

#include <memory>

namespace tavo {

// The overlay places itself at the top of the screen and the ride's windows stay above the main window;
// a Wayland client can do neither. Where an X server is reachable (XWayland on a Wayland desktop) the
// program therefore takes it, unless the user named a platform. Called before the QApplication is made.
void FensterplattformWaehlen();

// What the program installs around its windows for as long as it runs: the application's name, Qt's
// German texts where they are installed, the message boxes, the user's settings file, the desktop's
// document handler, the screen-saver inhibitor and the sound device (a silent one where the machine has
// none). Made after the QApplication, before the windows.
class Programmumgebung {
public:
    Programmumgebung();
    ~Programmumgebung();
    Programmumgebung(const Programmumgebung&) = delete;
    Programmumgebung& operator=(const Programmumgebung&) = delete;

    DocumentOpener& dokumente() { return dokumente_; }
    ScreenSaver& bildschirmschoner() { return bildschirmschoner_; }
    SoundOutput& klangausgabe() { return *klangausgabe_; }

private:
    QTranslator qtDeutsch_;
    QtUserDialogs dialoge_;
    IniSettingsStore einstellungsdatei_;
    QtDocumentOpener dokumente_;
    DBusScreenSaver bildschirmschoner_;
    std::unique_ptr<SoundOutput> klangausgabe_;
};

} // namespace tavo
