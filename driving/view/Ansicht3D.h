#pragma once

#include "driving/frame/FahrbetriebAnschluesse.h"
#include "driving/view/Anzeigemodi.h"
#include "platform/Scene.h"
#include "platform/SceneRenderer.h"

#include <QOpenGLWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QOpenGLFramebufferObject;

// The 3D window: draws the running simulation's scene with the scene renderer, synchronously when the
// frame asks for it, multisampled where the driver offers it. In full screen it can draw at a display
// mode's size and scale the picture to the window instead of switching the user's display.
namespace tavo {

class Ansicht3D : public QOpenGLWidget, public Anzeigeumschaltung, public Bildzeichner {
public:
    explicit Ansicht3D(QWidget* parent = nullptr);
    ~Ansicht3D() override;

    // Draws `szene` from its camera now and shows it; returns when the picture is in the window's
    // buffer. The scene is kept for the repaints the window system asks for until vergessen(), so it
    // must live until then. Hidden, nothing is drawn.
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

    // About the last picture drawn.
    const scene::RenderStatistics& statistik() const { return statistik_; }
    // The OpenGL version and renderer the view draws with, as the driver names them; before the view has
    // a context, those of one made as the view makes its own. Empty when the platform offers none.
    std::string Grafikangabe() const;

    // A mouse button pressed or released over the view (for the zoom and the orbit of the camera).
    std::function<void(bool gedrueckt, bool linkeTaste)> maustaste;
    // The OpenGL context is about to go: the frame timer has to stop before the next frame draws.
    std::function<void()> kontextEndet;

protected:
    void initializeGL() override;
    void resizeGL(int breite, int hoehe) override;
    void paintGL() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // A double click belongs to the window, which hides or shows its menu.
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void kontextFreigeben();
    // Into the widget's framebuffer, its context current.
    void bildZeichnen();
    void szeneZeichnen();

    const scene::Scene* szene_ = nullptr;
    scene::Viewport viewport_;
    std::optional<QSize> bildgroesse_;
    std::unique_ptr<scene::SceneRenderer> renderer_;
    // The picture at the display mode's size, and scaled to the window's on its way to a multisampled one.
    std::unique_ptr<QOpenGLFramebufferObject> bildpuffer_;
    std::unique_ptr<QOpenGLFramebufferObject> skalierpuffer_;
    scene::RenderStatistics statistik_;
    // The frame drew the picture the next repaint shows.
    bool gezeichnet_ = false;
    // The context cannot draw the scene: the view stays black.
    bool kannNichtZeichnen_ = false;
    // Grafikangabe of the view's context, once it has one.
    std::string grafikangabe_;
};

} // namespace tavo
