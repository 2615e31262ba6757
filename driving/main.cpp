/*
 * Starts the driving program. It picks the window platform before QApplication exists, then either
 * runs only the cab editor when the command line names a cab, or builds the main program and
 * enters Qt's event loop.
 */
#include "FuehrerstandEditor.h"
#include "Hauptfenster.h"
#include "Programm.h"
#include "Programmumgebung.h"

#include "editors/FahrplanEditor.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    tavo::FensterplattformWaehlen();
    QApplication application(argc, argv);
    tavo::Programmumgebung umgebung;
    // A non-empty result runs the cab editor instead, and its exit code ends the process.
    if (const std::string fuehrerstand = tavo::FuehrerstandAusArgumenten(argc, argv); !fuehrerstand.empty())
        return tavo::FuehrerstandEditorAusfuehren(QCoreApplication::applicationDirPath().toStdString(),
                                                  fuehrerstand);
    tavo::Programm programm(QCoreApplication::applicationDirPath().toStdString(), umgebung.dokumente(),
                            umgebung.bildschirmschoner(), nullptr, {}, &umgebung.klangausgabe());
    programm.Hauptform().FahrplaneditorSetzen(tavo::FahrplanEditorAusfuehren);
    programm.Hauptform().show();
    return QApplication::exec();
}
