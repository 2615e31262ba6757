#pragma once

#include "QtUserDialogs.h"

#include "platform/IniSettingsStore.h"
#include "platform/QtDesktop.h"

#include <QTranslator>

namespace tavo {

// What the program installs around its windows for as long as it runs: the application's name, Qt's
// German texts where they are installed, the message boxes, the user's settings file, the desktop's
// document handler and the screen-saver inhibitor. Made after the QApplication, before the windows.
class Programmumgebung {
public:
    Programmumgebung();
    ~Programmumgebung();
    Programmumgebung(const Programmumgebung&) = delete;
    Programmumgebung& operator=(const Programmumgebung&) = delete;

    DocumentOpener& dokumente() { return dokumente_; }
    ScreenSaver& bildschirmschoner() { return bildschirmschoner_; }

private:
    QTranslator qtDeutsch_;
    QtUserDialogs dialoge_;
    IniSettingsStore einstellungsdatei_;
    QtDocumentOpener dokumente_;
    DBusScreenSaver bildschirmschoner_;
};

} // namespace tavo
