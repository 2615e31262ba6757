#include "platform/SceneWindow.h"

#include "platform/SceneSurface.h"

#include <QExposeEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <QOpenGLTextureBlitter>
#include <QSurfaceFormat>

#include <array>
#include <chrono>
#include <stdexcept>

namespace tavo::scene {

namespace {

constexpr int kSamples = 4;

// With the scene renderer's depth buffer: the scene is drawn straight into the back buffer when it needs
// no framebuffer of its own.
QSurfaceFormat surfaceFormat() {
    QSurfaceFormat format = sceneSurfaceFormat();
    // As the 3D device waited for the vertical blank: no picture is torn between two.
    format.setSwapInterval(1);
    return format;
}

// Of the context current now.
std::string glText(QOpenGLContext& context, GLenum name) {
    const auto* text = reinterpret_cast<const char*>(context.functions()->glGetString(name));
    return text ? std::string(text) : std::string();
}

bool anyVisible(const QImage& picture, const QRect& part) {
    for (int y = part.top(); y <= part.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = part.left(); x <= part.right(); ++x)
            if (qAlpha(line[x]) != 0)
                return true;
    }
    return false;
}

} // namespace

bool isSoftwareRenderer(std::string_view glRenderer) {
    constexpr std::array<std::string_view, 5> kSoftware{"llvmpipe", "softpipe", "swrast",
                                                        "Software Rasterizer", "Basic Render Driver"};
    for (std::string_view name : kSoftware)
        if (glRenderer.find(name) != std::string_view::npos)
            return true;
    return false;
}

struct SceneWindow::Device {
    QOpenGLContext context;
    // Current for what needs no window: the grab and the end.
    QOffscreenSurface spare;
    bool ready = false;
    int samples = 0;
    std::string description;
    std::unique_ptr<SceneRenderer> renderer;
    // The scene at the picture size, when it is not drawn straight into the target.
    std::unique_ptr<QOpenGLFramebufferObject> picture;
    // A multisampled picture resolved at its own size, before it is scaled to the window.
    std::unique_ptr<QOpenGLFramebufferObject> resolved;

    QOpenGLTextureBlitter blitter;
    GLuint overlayTexture = 0;
    bool overlayLoaded = false;
    bool overlayVisible = false;
    const QImage* overlayPicture = nullptr;
    QRect overlayPart;
    std::uint64_t overlayVersion = 0;
};

SceneWindow::SceneWindow(Multisampling multisampling, QWindow* parent)
    : QWindow(parent), multisampling_(multisampling) {
    setSurfaceType(QSurface::OpenGLSurface);
    setFormat(surfaceFormat());
    // The keyboard stays with the window that holds this one, the mouse goes to what lies beneath.
    setFlags(flags() | Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus);
}

SceneWindow::~SceneWindow() {
    if (!device_ || !device_->ready || !device_->context.makeCurrent(&device_->spare))
        return;
    Device& d = *device_;
    d.renderer.reset();
    d.picture.reset();
    d.resolved.reset();
    d.blitter.destroy();
    if (d.overlayTexture)
        d.context.functions()->glDeleteTextures(1, &d.overlayTexture);
    d.context.doneCurrent();
}

void SceneWindow::setScene(const Scene* scene, const Viewport& viewport) {
    scene_ = scene;
    viewport_ = viewport;
}

void SceneWindow::setPictureSize(std::optional<QSize> size) {
    pictureSize_ = size;
}

bool SceneWindow::multisampled() {
    return deviceReady() && device_->samples > 0;
}

std::string SceneWindow::rendererDescription() {
    deviceReady();
    return device_->description;
}

bool SceneWindow::deviceReady() {
    if (!device_) {
        device_ = std::make_unique<Device>();
        Device& d = *device_;
        d.context.setFormat(surfaceFormat());
        d.spare.setFormat(surfaceFormat());
        d.spare.create();
        if (d.context.create() && d.context.makeCurrent(&d.spare)) {
            const std::string version = glText(d.context, GL_VERSION);
            const std::string renderer = glText(d.context, GL_RENDERER);
            // Told even when it is too old to draw with.
            d.description = renderer.empty() ? version : version + " - " + renderer;
            d.ready = d.context.format().version() >= qMakePair(3, 3);
            d.samples =
                multisampling_ == Multisampling::OnHardware && isSoftwareRenderer(renderer) ? 0 : kSamples;
            d.context.doneCurrent();
        }
    }
    return device_->ready;
}

QSize SceneWindow::windowPixels() const {
    return size() * devicePixelRatio();
}

bool SceneWindow::draw() {
    if (!isVisible() || !isExposed() || !deviceReady() || !device_->context.makeCurrent(this))
        return false;
    const auto start = std::chrono::steady_clock::now();
    const bool painted = paintGuarded(device_->context.defaultFramebufferObject(), windowPixels());
    if (painted)
        device_->context.swapBuffers(this);
    drawingMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    device_->context.doneCurrent();
    return painted;
}

QImage SceneWindow::grab() {
    if (!deviceReady() || !device_->context.makeCurrent(&device_->spare))
        return {};
    const QSize window = windowPixels();
    // With a depth buffer, as the window's back buffer has: the scene may be drawn straight into it.
    QOpenGLFramebufferObject target(window, QOpenGLFramebufferObject::Depth);
    QImage picture = paintGuarded(target.handle(), window) ? target.toImage() : QImage();
    device_->context.doneCurrent();
    return picture;
}

// A context the scene cannot be drawn in, though it has the version (its shaders do not build), draws no
// more: no fault may leave an event of the window system, and no frame tries again. The program tells the
// user before it opens a route (checkSceneOpenGL).
bool SceneWindow::paintGuarded(unsigned target, QSize window) {
    try {
        paint(target, window);
        return true;
    } catch (const std::runtime_error&) {
        device_->renderer.reset();
        device_->ready = false;
        return false;
    }
}

void SceneWindow::exposeEvent(QExposeEvent*) {
    if (isExposed())
        draw();
}

void SceneWindow::paint(unsigned target, QSize window) {
    Device& d = *device_;
    QOpenGLExtraFunctions* gl = d.context.extraFunctions();
    if (!scene_) {
        gl->glBindFramebuffer(GL_FRAMEBUFFER, target);
        gl->glViewport(0, 0, window.width(), window.height());
        gl->glClearColor(0, 0, 0, 1);
        gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    if (!d.renderer)
        d.renderer = std::make_unique<SceneRenderer>();
    const QSize picture = pictureSize_.value_or(window);
    if (picture == window && d.samples == 0) {
        gl->glBindFramebuffer(GL_FRAMEBUFFER, target);
        d.renderer->render(*scene_, scene_->camera(), viewport_, picture.width(), picture.height());
    } else {
        if (!d.picture || d.picture->size() != picture) {
            QOpenGLFramebufferObjectFormat format;
            format.setAttachment(QOpenGLFramebufferObject::Depth);
            format.setSamples(d.samples);
            d.picture = std::make_unique<QOpenGLFramebufferObject>(picture, format);
        }
        gl->glBindFramebuffer(GL_FRAMEBUFFER, d.picture->handle());
        d.renderer->render(*scene_, scene_->camera(), viewport_, picture.width(), picture.height());
        GLuint source = d.picture->handle();
        // A multisampled framebuffer can only be copied at its own size.
        if (d.samples > 0 && picture != window) {
            if (!d.resolved || d.resolved->size() != picture)
                d.resolved = std::make_unique<QOpenGLFramebufferObject>(picture);
            gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
            gl->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, d.resolved->handle());
            gl->glBlitFramebuffer(0, 0, picture.width(), picture.height(), 0, 0, picture.width(),
                                  picture.height(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
            source = d.resolved->handle();
        }
        gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
        gl->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
        gl->glBlitFramebuffer(0, 0, picture.width(), picture.height(), 0, 0, window.width(), window.height(),
                              GL_COLOR_BUFFER_BIT, picture == window ? GL_NEAREST : GL_LINEAR);
        gl->glBindFramebuffer(GL_FRAMEBUFFER, target);
    }
    statistics_ = d.renderer->statistics();
    paintOverlay(window);
}

void SceneWindow::paintOverlay(QSize window) {
    if (!overlay)
        return;
    const Overlay over = overlay();
    const QRect part = over.picture ? over.part.intersected(over.picture->rect()) : QRect();
    if (part.isEmpty())
        return;
    Device& d = *device_;
    QOpenGLExtraFunctions* gl = d.context.extraFunctions();
    if (!d.overlayLoaded || over.picture != d.overlayPicture || part != d.overlayPart ||
        over.version != d.overlayVersion) {
        d.overlayLoaded = true;
        d.overlayPicture = over.picture;
        d.overlayPart = part;
        d.overlayVersion = over.version;
        const bool direct = over.picture->format() == QImage::Format_ARGB32_Premultiplied ||
                            over.picture->format() == QImage::Format_RGB32;
        const QImage picture =
            direct ? *over.picture : over.picture->convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // A cab in the pure route view is transparent throughout: nothing to blend then.
        d.overlayVisible = anyVisible(picture, part);
        if (d.overlayVisible) {
            if (!d.overlayTexture)
                gl->glGenTextures(1, &d.overlayTexture);
            gl->glBindTexture(GL_TEXTURE_2D, d.overlayTexture);
            gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            // Straight from the picture's own lines: the part needs no copy of its own.
            gl->glPixelStorei(GL_UNPACK_ROW_LENGTH, int(picture.bytesPerLine() / 4));
            gl->glPixelStorei(GL_UNPACK_SKIP_PIXELS, part.left());
            gl->glPixelStorei(GL_UNPACK_SKIP_ROWS, part.top());
            gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, part.width(), part.height(), 0, GL_BGRA,
                             GL_UNSIGNED_BYTE, picture.constBits());
            gl->glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
            gl->glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
            gl->glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
            gl->glBindTexture(GL_TEXTURE_2D, 0);
        }
    }
    if (!d.overlayVisible)
        return;
    if (!d.blitter.isCreated() && !d.blitter.create())
        return;
    gl->glViewport(0, 0, window.width(), window.height());
    gl->glDisable(GL_DEPTH_TEST);
    gl->glDisable(GL_CULL_FACE);
    // Premultiplied: where the overlay is opaque it replaces the scene, where it is clear the scene stays.
    gl->glEnable(GL_BLEND);
    gl->glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const QRect whole(QPoint(0, 0), window);
    d.blitter.bind();
    d.blitter.blit(d.overlayTexture, QOpenGLTextureBlitter::targetTransform(QRectF(whole), whole),
                   QOpenGLTextureBlitter::OriginTopLeft);
    d.blitter.release();
    gl->glDisable(GL_BLEND);
}

} // namespace tavo::scene
