#include "Hauptfenster.h"
#include "QtUserDialogs.h"

#include "model/common/TavoKonstanten.h"
#include "model/train/Simulation.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavo Fahrsimulator"));
    tavo::Programmverzeichnis = QCoreApplication::applicationDirPath().toStdString();

    tavo::QtUserDialogs dialogs;
    tavo::installUserDialogs(&dialogs);
    // The running simulation lives as long as the program.
    tavo::TSimulation simulation;

    tavo::THauptform hauptform;
    hauptform.show();
    const int result = QApplication::exec();
    tavo::installUserDialogs(nullptr);
    return result;
}
