/*
 * Sets the window platform, builds the program's surroundings and then either runs the cab editor
 * or starts the simulator. When the arguments yield a cab, the editor's result becomes the exit
 * code and no simulator window is made. Otherwise the program gets the surroundings' document
 * handler, screen-saver inhibitor and sound device, and the Qt event loop runs until the main
 * window ends it.
 */
#include "app/Programm.h"
#include "app/Programmumgebung.h"
#include "driving/cab/FuehrerstandEditor.h"
#include "driving/mainwindow/Hauptfenster.h"

#include "editors/FahrplanEditor.h"
#include "platform/Random.h"

#include <QApplication>

#include <cstdlib>
#include <optional>

int main(int argc, char* argv[]) {
    tavo::FensterplattformWaehlen();
    QApplication application(argc, argv);
    tavo::Programmumgebung umgebung;
    if (const std::string fuehrerstand = tavo::FuehrerstandAusArgumenten(argc, argv); !fuehrerstand.empty())
        return tavo::FuehrerstandEditorAusfuehren(QCoreApplication::applicationDirPath().toStdString(),
                                                  fuehrerstand);
    // Only for tests of the program, which must repeat a ride: every ride draws the same numbers.
    std::optional<tavo::FixedStartRandom> testZufall;
    if (const auto startwert = tavo::testStartwert(std::getenv("TAVO_TEST_ZUFALL"))) {
        testZufall.emplace(*startwert);
        // `testZufall` is declared before `programm`, so the installed source outlives every ride
        // until `main` returns.
        tavo::installRandomSource(&*testZufall);
    }
    // `nullptr` and `{}` choose Qt's file dialogs and the program's own clock.
    tavo::Programm programm(QCoreApplication::applicationDirPath().toStdString(), umgebung.dokumente(),
                            umgebung.bildschirmschoner(), nullptr, {}, &umgebung.klangausgabe(),
                            tavo::FahrplanEditorAnlegen);
    programm.Hauptform().show();
    return QApplication::exec();
}
