/*
 * Runs the cab editor on its own: the cab file comes from the command line, and a black window
 * sized 1024 by 768 holds the cab display, which opens the file for editing before the event loop
 * runs.
 */
#include "driving/cab/FuehrerstandEditor.h"

#include "driving/cab/FuehrerstandAnzeige.h"
#include "model/common/Programmordner.h"

#include <QApplication>
#include <QVBoxLayout>

#include <string_view>

namespace tavo {

std::string FuehrerstandAusArgumenten(int argc, char* argv[]) {
    // The name is the argument after --fuehrerstand; the flag as the last argument has no name and
    // is ignored, giving an empty string.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string_view(argv[i]) == "--fuehrerstand")
            return argv[i + 1];
    return {};
}

int FuehrerstandEditorAusfuehren(const std::filesystem::path& programmverzeichnis, const std::string& datei) {
    QWidget fenster;
    fenster.setWindowTitle(QString::fromStdString("Tavo - " + datei));
    // The windscreen of the cab picture is see-through: a dark ground stands in for the 3D view.
    fenster.setAutoFillBackground(true);
    QPalette dunkel = fenster.palette();
    dunkel.setColor(QPalette::Window, Qt::black);
    fenster.setPalette(dunkel);
    auto* flaeche = new QVBoxLayout(&fenster);
    flaeche->setContentsMargins(0, 0, 0, 0);
    auto* anzeige = new FuehrerstandAnzeige(Programmordner(programmverzeichnis), &fenster);
    flaeche->addWidget(anzeige);
    fenster.resize(1024, 768);
    fenster.show();
    anzeige->Bearbeiten(datei);
    return QApplication::exec();
}

} // namespace tavo
