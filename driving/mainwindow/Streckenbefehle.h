#pragma once

#include "driving/common/FahrbetriebAnschluesse.h"
#include "platform/SceneSurface.h"

#include <QObject>

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class QAction;

namespace tavo {

class DocumentOpener;
class Fahrbetrieb;
class TSimulation;
namespace scene {
class Frame;
}

// The timetable editor as the menu opens it: modal over `eltern`, on the timetable of `simulation`, its
// trains' models hung in `Szene`.
using Fahrplaneditor = std::function<void(QWidget* eltern, TSimulation& simulation, scene::Frame* Szene)>;
// Makes the main window's timetable editor, once, as the window's own.
using FahrplaneditorAnlegen = std::function<Fahrplaneditor(QWidget& hauptfenster)>;

// The commands that open a route, in full screen or in a window, a recent one or one chosen, and a
// timetable; the timetable editor; and the documents: the route's readme and the program's documentation.
class TStreckenbefehle : public QObject, public FahrbetriebBeobachter {
    Q_OBJECT
public:
    // What the route commands need of the main window.
    class Fenster {
    public:
        virtual ~Fenster() = default;
        // Full screen, or a window after full screen, for the route about to be opened.
        virtual void VollbildEinrichten() = 0;
        virtual void FensterEinrichten() = 0;
        // The recent route behind item `nummer` (0..3); empty when the item opens the route dialog.
        virtual const std::string& LetzteStrecke(int nummer) const = 0;
        // A route that was opened goes to the front of the recent routes.
        virtual void LetzteStreckeMerken(const std::string& dateiname) = 0;
        // An item's own permission, within its menu's.
        virtual void PunktFreigeben(QAction* aktion, bool frei) = 0;
    };
    struct Aktionen {
        QAction& ffnenimVollbildmodus1;
        QAction& ffnen2;
        const std::array<QAction*, 4>& V;
        const std::array<QAction*, 4>& F;
        QAction& FahrplanOeffnen;
        QAction& Bearbeiten1;
        QAction& Readmenocheinmaleinblenden1;
        QAction& Readmenocheinmaleinblenden2;
        QAction& Dokumentation1;
    };
    struct Anschluesse {
        Aktionen aktionen;
        Fenster& fenster;
        // The timetable editor's owner.
        QWidget& hauptfenster;
        Fahrbetrieb& betrieb;
        TSimulation& simulation;
        DocumentOpener& dokumente;
        // The editors build on the driving library: the program's owner hands the timetable editor in;
        // without one, "&Fahrplaneditor..." does nothing.
        Fahrplaneditor fahrplaneditor;
    };

    explicit TStreckenbefehle(Anschluesse anschluesse);

    // The route folder's "readme.htm", else its "readme.txt"; nothing when it has neither.
    std::optional<std::filesystem::path> ReadmeDatei() const;

    // What the machine offers for the 3D view, asked before a route is opened until it could draw.
    std::function<scene::SceneOpenGL()> openGLPruefen = [] { return scene::checkSceneOpenGL(); };

    // The readme items follow the route being read; a route that was opened goes to the front of the
    // recent routes.
    void streckeWirdGelesen(bool mitReadme) override;
    void streckeGeladen() override;

private:
    // False, after telling the user what is missing, when the 3D view cannot draw: no route is opened then.
    bool dreiDAnsichtMoeglich();
    void OeffnenVollbild(const std::string& dateiname);
    void OeffnenFenster(const std::string& dateiname);
    // "&Fahrplaneditor...": the loaded timetable, or a new one, in the timetable editor.
    void Bearbeiten1Click();
    void Readmenocheinmaleinblenden1Click();
    void Dokumentation1Click();

    Anschluesse an_;
    bool dreiDAnsichtGeprueft_ = false;
};

} // namespace tavo
