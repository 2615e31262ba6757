#include "Programmumgebung.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace tavo {

Programmumgebung::Programmumgebung() : einstellungsdatei_(IniSettingsStore::userFile()) {
    QApplication::setApplicationName(QStringLiteral("Tavo Fahrsimulator"));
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
