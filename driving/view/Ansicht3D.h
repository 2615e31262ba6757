#pragma once

#include "driving/common/Anmeldung.h"
#include "driving/common/FahrbetriebAnschluesse.h"
#include "driving/view/Anzeigemodi.h"
#include "platform/Scene.h"
#include "platform/SceneRenderer.h"

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// The 3D window: draws the running simulation's scene when the frame asks for it and shows it at once,
// with the part of the cab picture that lies over it. Its picture is a surface of its own on the screen
// (a scene window), so a frame's picture does not wait for the window's composition; the mouse passes
// through that surface to the widgets, so the cab over the view and this widget get it as before. OpenGL
// starts with the first picture, not with the program. In full screen it can draw at a display mode's
// size and scale the picture to the window instead of switching the user's display.
namespace tavo {

namespace scene {
class SceneWindow;
}

class Ansicht3D : public QWidget, public Anzeigeumschaltung, public Bildzeichner {
public:
    explicit Ansicht3D(QWidget* parent = nullptr);
    ~Ansicht3D() override;

    // Draws `szene` from its camera now and shows it; returns when the picture has been handed to the
    // screen. The scene is kept for the pictures the window system asks for until vergessen(), so it
    // must live until then. Hidden, or not yet on the screen, nothing is drawn.
    void zeichnen(const scene::Scene& szene, const scene::Viewport& viewport) override;
    // The scene is about to go: the view goes black.
    void vergessen();

    // The display modes of the primary screen; a mode no larger than the screen passes, and applying it
    // makes the view draw at its size. std::nullopt: draw at the window's own size.
    std::vector<Anzeigemodus> modi() const override;
    ModusPruefung pruefen(const Anzeigemodus& modus) const override;
    void setzen(const Anzeigemodus& modus) override;
    void setBildgroesse(std::optional<QSize> groesse);
    // The size in pixels the scene is drawn at.
    QSize bildgroesse() const;

    // Whether a frame's picture reaches the screen: the view is shown and its surface is on the screen.
    bool zeichenbereit() const;
    // The picture as the view shows it, drawn anew; null without OpenGL 3.3.
    QImage bildAufnehmen();
    // About the last picture drawn.
    const scene::RenderStatistics& statistik() const;
    // The OpenGL version and renderer the view draws with, as the driver names them; asked before the
    // first picture, OpenGL starts for the answer. Empty when the platform offers none.
    std::string Grafikangabe() const;
    // How long the last picture took from the start of its drawing until it was on its way to the
    // screen, ms.
    double zeichendauerMs() const;

    // What lies over the view: a picture in the coordinates of the view's parent (the cab panel's, which
    // covers the parent), transparent where the view shows, and its version, which changes whenever the
    // picture changed over the view. Asked at every picture, while it is set.
    struct Ueberlagerung {
        const QImage* bild = nullptr;
        std::uint64_t stand = 0;
    };
    Steckplatz<std::function<Ueberlagerung()>> ueberlagerung;

    // A mouse button pressed or released over the view (for the zoom and the orbit of the camera), while
    // it is set.
    Steckplatz<std::function<void(bool gedrueckt, bool linkeTaste)>> maustaste;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // A double click belongs to the window, which hides or shows its menu.
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void maustasteMelden(const QMouseEvent& event, bool gedrueckt);

    scene::SceneWindow* flaeche_;
    std::optional<QSize> bildgroesse_;
};

} // namespace tavo
