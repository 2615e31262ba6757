#include "Hauptfenster.h"
#include "Programm.h"
#include "Programmumgebung.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    tavo::Programmumgebung umgebung;
    tavo::Programm programm(QCoreApplication::applicationDirPath().toStdString(), umgebung.dokumente(),
                            umgebung.bildschirmschoner(), nullptr, {}, &umgebung.klangausgabe());
    programm.Hauptform().show();
    return QApplication::exec();
}
