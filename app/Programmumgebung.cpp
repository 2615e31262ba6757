#include "app/Programmumgebung.h"

#include "platform/OpenAlSoundOutput.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace tavo {

void FensterplattformWaehlen() {
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsEmpty("DISPLAY"))
        return;
    qputenv("QT_QPA_PLATFORM", "xcb");
}

Programmumgebung::Programmumgebung()
    : einstellungsdatei_(IniSettingsStore::userFile()), klangausgabe_(openSoundOutput()) {
    QApplication::setApplicationName(QStringLiteral("Tavo Fahrsimulator"));
    // The menu bar is the window's own (it is hidden with the menu): no need to ask the session bus,
    // before the first window is made, whether the desktop offers a global menu. Without a session bus
    // that question starts the bus's autolaunch and waits for it.
    QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    // The dialogs Qt brings (colour, font, files) speak German like the rest of the program, where the
    // translation is installed.
    if (qtDeutsch_.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtDeutsch_);
    installUserDialogs(&dialoge_);
    installSettingsStore(&einstellungsdatei_);
}

Programmumgebung::~Programmumgebung() {
    installSettingsStore(nullptr);
    installUserDialogs(nullptr);
}

} // namespace tavo
