#pragma once

#include "platform/Scene.h"
#include "platform/SceneRenderer.h"

#include <QImage>
#include <QRect>
#include <QWindow>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// A surface of its own on the screen that shows a Scene, as the 3D device showed it through its primary
// and back buffer: the scene rendered into the back buffer, the picture that lies over the window blended
// in where it is not transparent, and the buffers swapped, all when asked, so that the caller's frame ends
// with its picture on the screen. Its picture reaches the screen without passing through the widgets'
// composition, and it is transparent for input: the mouse reaches whatever lies beneath it. OpenGL starts
// with the first picture: a program that never shows one never loads it.
namespace tavo::scene {

// A software rasteriser computes every sample of a multisampled picture on the processor: there a frame
// with four samples costs about twice one without, so such a renderer draws with one.
bool isSoftwareRenderer(std::string_view glRenderer);

// What lies over the scene: the part `part` of `picture` (premultiplied ARGB, transparent where the scene
// shows), stretched over the whole window. `version` changes whenever that part of the picture changes.
struct Overlay {
    const QImage* picture = nullptr;
    QRect part;
    std::uint64_t version = 0;
};

class SceneWindow : public QWindow {
public:
    // Where pictures are drawn with four samples per pixel: on hardware renderers, or on every renderer.
    enum class Multisampling { OnHardware, Always };

    explicit SceneWindow(Multisampling multisampling = Multisampling::OnHardware, QWindow* parent = nullptr);
    ~SceneWindow() override;

    // The scene shown from its camera from now on, kept for the pictures the window system asks for until
    // the next call, so it must live until then; none: the window is black.
    void setScene(const Scene* scene, const Viewport& viewport);
    // The size the scene is drawn at before it is scaled to the window; none: the window's own size.
    void setPictureSize(std::optional<QSize> size);
    // Asked at every picture.
    std::function<Overlay()> overlay;

    // Draws the picture and shows it; false when it cannot be shown (the window is not on the screen, or
    // the system offers no OpenGL 3.3).
    bool draw();
    // The picture as the window shows it, drawn anew; null when there is no OpenGL 3.3.
    QImage grab();

    // About the last picture drawn.
    const RenderStatistics& statistics() const { return statistics_; }
    // How long the last picture took from the start of its drawing until it was handed to the screen, ms.
    double drawingMs() const { return drawingMs_; }
    // Whether pictures are drawn with four samples per pixel; OpenGL starts for the answer.
    bool multisampled();
    // The OpenGL version and renderer the window draws with, as the driver names them; OpenGL starts for
    // the answer. Empty when the platform offers no OpenGL.
    std::string rendererDescription();

protected:
    void exposeEvent(QExposeEvent* event) override;

private:
    struct Device;
    bool deviceReady();
    QSize windowPixels() const;
    // Into `target` of the window's size, the context current.
    void paint(unsigned target, QSize window);
    // The same; false when the scene could not be drawn.
    bool paintGuarded(unsigned target, QSize window);
    void paintOverlay(QSize window);

    const Multisampling multisampling_;
    const Scene* scene_ = nullptr;
    Viewport viewport_;
    std::optional<QSize> pictureSize_;
    std::unique_ptr<Device> device_;
    RenderStatistics statistics_;
    double drawingMs_ = 0;
};

} // namespace tavo::scene
