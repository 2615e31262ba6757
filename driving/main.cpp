#include "Hauptfenster.h"
#include "Programm.h"
#include "QtUserDialogs.h"

#include "platform/IniSettingsStore.h"
#include "platform/QtDesktop.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavo Fahrsimulator"));

    // The dialogs Qt brings (colour, font, files) speak German like the rest of the program, where the
    // translation is installed.
    QTranslator qtDeutsch;
    if (qtDeutsch.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtDeutsch);

    tavo::QtUserDialogs dialogs;
    tavo::installUserDialogs(&dialogs);
    tavo::IniSettingsStore einstellungsdatei(tavo::IniSettingsStore::userFile());
    tavo::installSettingsStore(&einstellungsdatei);
    tavo::QtDocumentOpener dokumente;
    tavo::DBusScreenSaver bildschirmschoner;

    int ergebnis = 0;
    {
        tavo::Programm programm(QCoreApplication::applicationDirPath().toStdString(), dokumente,
                                bildschirmschoner);
        programm.Hauptform().show();
        ergebnis = QApplication::exec();
    }
    tavo::installSettingsStore(nullptr);
    tavo::installUserDialogs(nullptr);
    return ergebnis;
}
