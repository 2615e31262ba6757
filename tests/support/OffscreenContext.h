#pragma once

#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>

#include <memory>
#include <string>

namespace tavo::testing {

// An OpenGL 3.3 core context on an offscreen surface with a framebuffer of the given size bound to it, for
// rendering without a window. Needs a QGuiApplication on a platform with OpenGL (xcb under Xvfb).
class OffscreenContext {
public:
    OffscreenContext(int width, int height);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    // False when no 3.3 core context could be made current.
    bool ready() const { return framebuffer_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }

    // What was drawn into the framebuffer so far.
    QImage picture() const;
    // Waits until everything drawn so far is really drawn, so that time measured includes the drawing.
    void finish();
    // Back to this context and its framebuffer after another context drew, and away from it again.
    void makeCurrent();
    void doneCurrent();

    // Keeps a picture as a test artefact: render_artefacts/<name>.png in the test's working folder.
    static void saveArtefact(const QImage& picture, const std::string& name);

private:
    int width_;
    int height_;
    QOpenGLContext context_;
    QOffscreenSurface surface_;
    std::unique_ptr<QOpenGLFramebufferObject> framebuffer_;
};

} // namespace tavo::testing
