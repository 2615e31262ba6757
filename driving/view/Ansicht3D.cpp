#include "driving/view/Ansicht3D.h"

#include "platform/SceneSurface.h"

#include <QMouseEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>

namespace tavo {

Ansicht3D::Ansicht3D(QWidget* parent) : QOpenGLWidget(parent) {
    QSurfaceFormat format = scene::sceneSurfaceFormat();
    format.setSamples(4);
    format.setSwapInterval(1);
    setFormat(format);
    // A frame draws the picture itself; the repaint that shows it keeps what was drawn.
    setUpdateBehavior(QOpenGLWidget::PartialUpdate);
}

Ansicht3D::~Ansicht3D() {
    // The base class destroys the context after this object is gone: it must not call back into it.
    if (context())
        disconnect(context(), nullptr, this, nullptr);
    kontextFreigeben();
}

void Ansicht3D::kontextFreigeben() {
    if (!renderer_ && !bildpuffer_ && !skalierpuffer_)
        return;
    makeCurrent();
    renderer_.reset();
    bildpuffer_.reset();
    skalierpuffer_.reset();
    doneCurrent();
}

std::string Ansicht3D::Grafikangabe() const {
    if (!grafikangabe_.empty())
        return grafikangabe_;
    QOpenGLContext kontext;
    kontext.setFormat(format());
    QOffscreenSurface flaeche;
    flaeche.setFormat(format());
    flaeche.create();
    if (!kontext.create() || !flaeche.isValid() || !kontext.makeCurrent(&flaeche))
        return {};
    std::string angabe = scene::openGLDescription(kontext);
    kontext.doneCurrent();
    return angabe;
}

void Ansicht3D::initializeGL() {
    grafikangabe_ = scene::openGLDescription(*context());
    kannNichtZeichnen_ = false;
    // Changing the window's flags (full screen) makes Qt recreate the context; the renderer's buffers
    // belong to the old one and go with it.
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] {
        kontextFreigeben();
        if (kontextEndet)
            kontextEndet();
    });
}

// Drawn here rather than in a repaint, which the window system may put off: the frame's time includes
// its picture, and a frame never draws the picture of another.
void Ansicht3D::zeichnen(const scene::Scene& szene, const scene::Viewport& viewport) {
    szene_ = &szene;
    viewport_ = viewport;
    if (!isVisible() || !isValid())
        return;
    makeCurrent();
    bildZeichnen();
    doneCurrent();
    gezeichnet_ = true;
    update();
}

void Ansicht3D::vergessen() {
    szene_ = nullptr;
    gezeichnet_ = false;
    update();
}

QSize Ansicht3D::bildgroesse() const {
    return bildgroesse_.value_or(size() * devicePixelRatio());
}

void Ansicht3D::resizeGL(int, int) {
    // The framebuffer is new and empty.
    gezeichnet_ = false;
}

void Ansicht3D::paintGL() {
    if (gezeichnet_) {
        gezeichnet_ = false;
        return;
    }
    bildZeichnen();
}

// A context the scene cannot be drawn in (the route opening tells the user so before any frame) leaves the
// view black: no fault may leave a repaint of the window system, and a frame must not report it again.
void Ansicht3D::bildZeichnen() {
    QOpenGLExtraFunctions* gl = context()->extraFunctions();
    if (szene_ && !kannNichtZeichnen_) {
        try {
            szeneZeichnen();
            return;
        } catch (const std::exception&) {
            renderer_.reset();
            kannNichtZeichnen_ = true;
        }
    }
    gl->glBindFramebuffer(GL_FRAMEBUFFER, defaultFramebufferObject());
    gl->glClearColor(0, 0, 0, 1);
    gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Ansicht3D::szeneZeichnen() {
    QOpenGLExtraFunctions* gl = context()->extraFunctions();
    if (!renderer_)
        renderer_ = std::make_unique<scene::SceneRenderer>();
    const QSize fenster = size() * devicePixelRatio();
    const QSize bild = bildgroesse();
    if (bild == fenster) {
        renderer_->render(*szene_, szene_->camera(), viewport_, bild.width(), bild.height());
        statistik_ = renderer_->statistics();
        return;
    }
    // Drawn at the display mode's size, then scaled to the window. OpenGL copies into a multisampled
    // framebuffer only at the same size: there the picture is scaled into a plain buffer of the window's
    // size first. The buffers are made before anything is bound, as making one binds the context's own.
    if (!bildpuffer_ || bildpuffer_->size() != bild)
        bildpuffer_ = std::make_unique<QOpenGLFramebufferObject>(bild, QOpenGLFramebufferObject::Depth);
    gl->glBindFramebuffer(GL_FRAMEBUFFER, defaultFramebufferObject());
    GLint mehrfachAbgetastet = 0;
    gl->glGetIntegerv(GL_SAMPLE_BUFFERS, &mehrfachAbgetastet);
    if (mehrfachAbgetastet && (!skalierpuffer_ || skalierpuffer_->size() != fenster))
        skalierpuffer_ = std::make_unique<QOpenGLFramebufferObject>(fenster);
    bildpuffer_->bind();
    renderer_->render(*szene_, szene_->camera(), viewport_, bild.width(), bild.height());
    statistik_ = renderer_->statistics();
    gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, bildpuffer_->handle());
    if (mehrfachAbgetastet) {
        gl->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, skalierpuffer_->handle());
        gl->glBlitFramebuffer(0, 0, bild.width(), bild.height(), 0, 0, fenster.width(), fenster.height(),
                              GL_COLOR_BUFFER_BIT, GL_LINEAR);
        gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, skalierpuffer_->handle());
        gl->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, defaultFramebufferObject());
        gl->glBlitFramebuffer(0, 0, fenster.width(), fenster.height(), 0, 0, fenster.width(),
                              fenster.height(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
    } else {
        gl->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, defaultFramebufferObject());
        gl->glBlitFramebuffer(0, 0, bild.width(), bild.height(), 0, 0, fenster.width(), fenster.height(),
                              GL_COLOR_BUFFER_BIT, GL_LINEAR);
    }
    gl->glBindFramebuffer(GL_FRAMEBUFFER, defaultFramebufferObject());
}

std::vector<Anzeigemodus> Ansicht3D::modi() const {
    return AnzeigemodiAuflisten();
}

ModusPruefung Ansicht3D::pruefen(const Anzeigemodus& modus) const {
    const std::vector<Anzeigemodus> angeboten = modi();
    if (modus.Breite <= 0 || modus.Hoehe <= 0 || angeboten.empty() ||
        modus.Breite > angeboten.front().Breite || modus.Hoehe > angeboten.front().Hoehe)
        return ModusPruefung::NichtUnterstuetzt;
    return ModusPruefung::Erfolg;
}

void Ansicht3D::setzen(const Anzeigemodus& modus) {
    setBildgroesse(QSize(modus.Breite, modus.Hoehe));
}

void Ansicht3D::setBildgroesse(std::optional<QSize> groesse) {
    bildgroesse_ = groesse;
}

void Ansicht3D::mousePressEvent(QMouseEvent* event) {
    if (maustaste && (event->button() == Qt::LeftButton || event->button() == Qt::RightButton))
        maustaste(true, event->button() == Qt::LeftButton);
}

void Ansicht3D::mouseReleaseEvent(QMouseEvent* event) {
    if (maustaste && (event->button() == Qt::LeftButton || event->button() == Qt::RightButton))
        maustaste(false, event->button() == Qt::LeftButton);
}

void Ansicht3D::mouseDoubleClickEvent(QMouseEvent* event) {
    event->ignore();
}

} // namespace tavo
