#include "platform/SceneSurface.h"

#include "platform/Scene.h"
#include "platform/SceneRenderer.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>

#include <stdexcept>

namespace tavo::scene {

QSurfaceFormat sceneSurfaceFormat() {
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setDepthBufferSize(24);
    return format;
}

std::string openGLDescription(QOpenGLContext& context) {
    QOpenGLFunctions* gl = context.functions();
    const auto text = [gl](GLenum name) {
        const auto* zeichen = reinterpret_cast<const char*>(gl->glGetString(name));
        return zeichen ? std::string(zeichen) : std::string();
    };
    const std::string version = text(GL_VERSION);
    const std::string renderer = text(GL_RENDERER);
    if (version.empty())
        return {};
    return renderer.empty() ? version : version + " - " + renderer;
}

namespace {

// A context of `format` made current on a surface of its own for as long as the object lives; the context
// current before is current again afterwards.
class Probe {
public:
    explicit Probe(const QSurfaceFormat& format)
        : before_(QOpenGLContext::currentContext()), beforeSurface_(before_ ? before_->surface() : nullptr) {
        surface_.setFormat(format);
        surface_.create();
        context_.setFormat(format);
        current_ = surface_.isValid() && context_.create() && context_.makeCurrent(&surface_);
    }
    ~Probe() {
        if (current_)
            context_.doneCurrent();
        if (before_ && beforeSurface_)
            before_->makeCurrent(beforeSurface_);
    }
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;

    QOpenGLContext* current() { return current_ ? &context_ : nullptr; }

private:
    QOpenGLContext* before_;
    QSurface* beforeSurface_;
    QOffscreenSurface surface_;
    QOpenGLContext context_;
    bool current_ = false;
};

// Draws an empty scene into a framebuffer of one pixel: the renderer builds its shaders on the way.
bool rendererDraws() {
    try {
        QOpenGLFramebufferObject target(1, 1, QOpenGLFramebufferObject::Depth);
        if (!target.isValid() || !target.bind())
            return false;
        SceneRenderer renderer;
        const Scene scene;
        renderer.render(scene, scene.camera(), Viewport{}, 1, 1);
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

} // namespace

SceneOpenGL checkSceneOpenGL(const QSurfaceFormat& format) {
    SceneOpenGL result;
    {
        Probe probe(format);
        // A driver that cannot give the version asked for gives what it has instead.
        if (QOpenGLContext* context = probe.current()) {
            result.found = openGLDescription(*context);
            result.usable =
                !context->isOpenGLES() && context->format().version() >= format.version() && rendererDraws();
        }
    }
    if (result.found.empty()) {
        Probe anyOpenGL{QSurfaceFormat()};
        if (QOpenGLContext* context = anyOpenGL.current())
            result.found = openGLDescription(*context);
    }
    return result;
}

} // namespace tavo::scene
