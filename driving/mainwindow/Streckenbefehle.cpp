/*
 * Connects the route, timetable and document items to their handlers. Opening a route always
 * checks first whether the 3D view can draw, prepares full screen or a window, and then hands the
 * file name to the driving frame for loading. As an observer of that frame, it enables the readme
 * items while a route is being read and records each loaded route among the recent ones. The
 * readme and the documentation are opened through the document opener.
 */
#include "driving/mainwindow/Streckenbefehle.h"

#include "driving/frame/Fahrbetrieb.h"
#include "platform/Desktop.h"
#include "platform/UserDialogs.h"

#include <QAction>

namespace tavo {

TStreckenbefehle::TStreckenbefehle(Anschluesse anschluesse) : an_(std::move(anschluesse)) {
    const Aktionen& a = an_.aktionen;
    // An empty name, the same that an unused recent slot yields.
    connect(&a.ffnenimVollbildmodus1, &QAction::triggered, this, [this] { OeffnenVollbild({}); });
    connect(&a.ffnen2, &QAction::triggered, this, [this] { OeffnenFenster({}); });
    // Each lambda captures its own slot index i by value.
    for (std::size_t i = 0; i < a.V.size(); ++i) {
        // A copy of the name: opening the route reorders the recent names.
        connect(a.V[i], &QAction::triggered, this,
                [this, i] { OeffnenVollbild(std::string(an_.fenster.LetzteStrecke(int(i)))); });
        connect(a.F[i], &QAction::triggered, this,
                [this, i] { OeffnenFenster(std::string(an_.fenster.LetzteStrecke(int(i)))); });
    }
    connect(&a.FahrplanOeffnen, &QAction::triggered, this, [this] { an_.betrieb.FahrplanOeffnen(); });
    connect(&a.Bearbeiten1, &QAction::triggered, this, &TStreckenbefehle::Bearbeiten1Click);
    connect(&a.Readmenocheinmaleinblenden1, &QAction::triggered, this,
            &TStreckenbefehle::Readmenocheinmaleinblenden1Click);
    // Both readme items, in the Fahrplan and Extras menus, share one handler.
    connect(&a.Readmenocheinmaleinblenden2, &QAction::triggered, this,
            &TStreckenbefehle::Readmenocheinmaleinblenden1Click);
    connect(&a.Dokumentation1, &QAction::triggered, this, &TStreckenbefehle::Dokumentation1Click);
}

// Only success is remembered: after a failure every later attempt checks again and shows the
// message again.
bool TStreckenbefehle::dreiDAnsichtMoeglich() {
    if (dreiDAnsichtGeprueft_)
        return true;
    const scene::SceneOpenGL openGL = openGLPruefen();
    if (openGL.usable) {
        dreiDAnsichtGeprueft_ = true;
        return true;
    }
    // Drivers name desktop OpenGL by its version alone and the embedded kind by its name.
    const bool benannt = openGL.found.rfind("OpenGL", 0) == 0;
    const std::string gefunden =
        openGL.found.empty()
            ? "Dieses System bietet kein OpenGL."
            : "Dieses System bietet " + std::string(benannt ? "" : "OpenGL ") + openGL.found + ".";
    anwendungsmeldung(
        "Die 3D-Ansicht braucht OpenGL 3.3 (Core Profile). " + gefunden +
            "\n\nDie Strecke kann nicht geöffnet werden. Ein neuerer Grafiktreiber hilft, oder "
            "das Programm an diesem Rechner selbst statt über eine entfernte Anzeige zu starten.",
        MessageIcon::Error);
    return false;
}

void TStreckenbefehle::OeffnenVollbild(const std::string& dateiname) {
    if (!dreiDAnsichtMoeglich())
        return;
    // The window is set up before the route is loaded into it.
    an_.fenster.VollbildEinrichten();
    an_.betrieb.StreckeLaden(dateiname);
}

void TStreckenbefehle::OeffnenFenster(const std::string& dateiname) {
    if (!dreiDAnsichtMoeglich())
        return;
    an_.fenster.FensterEinrichten();
    an_.betrieb.StreckeLaden(dateiname);
}

void TStreckenbefehle::streckeWirdGelesen(bool mitReadme) {
    an_.fenster.PunktFreigeben(&an_.aktionen.Readmenocheinmaleinblenden1, mitReadme);
    an_.fenster.PunktFreigeben(&an_.aktionen.Readmenocheinmaleinblenden2, mitReadme);
}

// Takes the file name from the driving frame, which holds the route that was actually loaded.
void TStreckenbefehle::streckeGeladen() {
    an_.fenster.LetzteStreckeMerken(an_.betrieb.Streckendatei().string());
}

void TStreckenbefehle::Bearbeiten1Click() {
    // An empty editor function means no editor was handed in, and the item does nothing.
    if (!an_.fahrplaneditor)
        return;
    an_.fahrplaneditor(&an_.hauptfenster, an_.simulation, &an_.betrieb.SzeneFrame());
    // Runs after the editor returns, so the timetable books are rebuilt from whatever was edited.
    an_.betrieb.BuchfahrplaeneErzeugen();
}

std::optional<std::filesystem::path> TStreckenbefehle::ReadmeDatei() const {
    const std::filesystem::path& ordner = an_.betrieb.Streckenverzeichnis();
    // With no route loaded the folder is empty, and there is no readme to look for.
    if (ordner.empty())
        return {};
    // The .htm file wins when a route has both.
    for (const char* name : {"readme.htm", "readme.txt"}) {
        if (auto datei = an_.betrieb.Programmverzeichnis().streckendatei(ordner, name))
            return datei;
    }
    return {};
}

void TStreckenbefehle::Readmenocheinmaleinblenden1Click() {
    // When no readme is found, nothing is opened and nothing is reported.
    if (const auto readme = ReadmeDatei())
        openDocument(an_.dokumente, *readme);
}

void TStreckenbefehle::Dokumentation1Click() {
    // Resolved against the program folder, as the current folder may be a route's; a missing index is
    // handed over all the same, so that the desktop reports it.
    const Programmordner& programm = an_.betrieb.Programmverzeichnis();
    const auto index = programm.datei("dokumentation\\Index.htm");
    openDocument(an_.dokumente, index.value_or(programm / "dokumentation" / "Index.htm"));
}

} // namespace tavo
