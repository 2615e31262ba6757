/*
 * Creates a window-less OpenGL context in the scene's surface format, makes it current on an
 * offscreen surface and binds a framebuffer with combined depth and stencil as the draw target. A
 * failure in create or makeCurrent returns early with the framebuffer null, which ready reports;
 * picture and makeCurrent expect the framebuffer to exist.
 */
#include "OffscreenContext.h"

#include "platform/SceneSurface.h"

#include <QDir>
#include <QOpenGLFunctions>

namespace tavo::testing {

OffscreenContext::OffscreenContext(int width, int height) : width_(width), height_(height) {
    context_.setFormat(scene::sceneSurfaceFormat());
    if (!context_.create())
        return;
    surface_.setFormat(context_.format());
    surface_.create();
    if (!context_.makeCurrent(&surface_))
        return;
    // Made only after makeCurrent succeeded, since a framebuffer object belongs to the context
    // that is current when it is made.
    framebuffer_ = std::make_unique<QOpenGLFramebufferObject>(width, height,
                                                              QOpenGLFramebufferObject::CombinedDepthStencil);
    framebuffer_->bind();
}

OffscreenContext::~OffscreenContext() {
    if (framebuffer_) {
        // Another context may have drawn since.
        context_.makeCurrent(&surface_);
        framebuffer_->release();
        framebuffer_.reset();
    }
    context_.doneCurrent();
}

QImage OffscreenContext::picture() const {
    return framebuffer_->toImage();
}

void OffscreenContext::finish() {
    context_.functions()->glFinish();
}

void OffscreenContext::makeCurrent() {
    context_.makeCurrent(&surface_);
    framebuffer_->bind();
}

void OffscreenContext::doneCurrent() {
    context_.doneCurrent();
}

void OffscreenContext::saveArtefact(const QImage& picture, const std::string& name) {
    QDir().mkpath(QStringLiteral("render_artefacts"));
    picture.save(QString::fromStdString("render_artefacts/" + name + ".png"));
}

} // namespace tavo::testing
