// Writes the demo installation into a program folder: the route Altenau - Bergheim - Cronsdorf with its
// branch to Dornbach, its landscape and signal models, the vehicles with their cab sounds, the morning
// timetable with its trains, the station lists of the graphic timetable, the readme, the template of a
// written order, the program's documentation with its printable keyboard chart, and the tutorial's pages.
//
//     tavo_demo_generator <program folder>

#include "DemoStrecke.h"
#include "Dokumente.h"
#include "Fahrplan.h"
#include "Fahrschulseiten.h"
#include "Fahrzeuge.h"
#include "Fuehrerstaende.h"
#include "Handbuch.h"
#include "Klaenge.h"
#include "Modelle.h"
#include "Signalbau.h"
#include "Szenerie.h"
#include "TastaturtafelPdf.h"

#include "model/common/Programmordner.h"
#include "model/train/Simulation.h"
#include "platform/DataError.h"

#include <QGuiApplication>

#include <exception>
#include <filesystem>
#include <iostream>
#include <stdexcept>

using namespace tavo;
using namespace tavo::demo;

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::cerr << "Aufruf: tavo_demo_generator <Programmverzeichnis>\n";
        return 2;
    }
    // The image writers are plugins, which Qt finds through its application object; the cab pictures
    // need fonts, which a GUI application without a display provides offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication anwendung(argc, argv);
    try {
        const std::filesystem::path programm = std::filesystem::absolute(argv[1]);
        std::filesystem::create_directories(programm);
        // The timetable's trains are written into the route's folder, as the train editor writes them.
        TSimulation simulation{Programmordner(programm)};
        simulation.Streckenverzeichnis = Pfad(programm, Dateien::Streckenordner);
        std::filesystem::create_directories(simulation.Streckenverzeichnis);

        const auto strecke = DemoStreckeAnlegen();
        SignalmodelleSchreiben(programm);
        ObjekteSchreiben(programm);
        FahrzeugmodelleSchreiben(programm);
        strecke->netz.schreiben(Pfad(programm, Dateien::Strecke), {"Tavo-Demo", 50, 5, Dateien::Landschaft});
        SzenerieSchreiben(*strecke, programm);
        KlaengeSchreiben(programm);
        for (const Lokdaten& lok : DemoLoks())
            LokSchreiben(lok, programm);
        FuehrerstaendeSchreiben(programm);
        for (const Waggondaten& waggon : DemoWaggons())
            WaggonSchreiben(waggon, programm);
        FahrplanSchreiben();
        BildfahrplaeneSchreiben(programm);
        DokumenteSchreiben(*strecke, programm);
        HandbuchSchreiben(programm);
        if (!TastaturtafelPdfSchreiben(programm))
            throw std::runtime_error("tastaturbelegung.pdf kann nicht geschrieben werden");
        FahrschulseitenSchreiben(programm);
        std::cout << "Demo-Installation geschrieben: " << strecke->netz.elemente().size()
                  << " Gleiselemente\n";
        return 0;
    } catch (const DataError& e) {
        std::cerr << "Fehler: " << e.what();
        if (!e.fileName().empty())
            std::cerr << " (" << e.fileName() << ", Zeile " << e.lineNumber() << ")";
        std::cerr << "\n";
    } catch (const std::exception& e) {
        std::cerr << "Fehler: " << e.what() << "\n";
    }
    return 1;
}
