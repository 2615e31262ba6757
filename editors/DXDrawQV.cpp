/*
 * Builds a preview scene. Initialisieren makes a fresh scene with a directional light on its own
 * frame, an ambient light and a sky-blue background. ModellAnzeigen turns model elements into mesh
 * blocks through ModellBloecke, hangs them under a new child of the root and places the camera.
 * The GL renderer is made in the first paintGL, when a context is current. It is freed with that
 * context current when the context goes or the widget is destroyed.
 */
#include "DXDrawQV.h"

#include "model/common/StrdOperationen.h"
#include "model/scenery/Landschaft.h"
#include "model/scenery/Tavo3DXOperationen.h"
#include "platform/SceneSurface.h"

#include <QApplication>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>

namespace tavo {

namespace {

constexpr std::size_t kElementeJeBlock = 512;

scene::Colour farbe(std::int32_t wert) {
    // Each channel 0..255 becomes 0..1; a channel of 255 gives 1.0.
    const TFarbAnteile a = FarbeZuAnteilen(wert);
    return {a.r / 255.0f, a.g / 255.0f, a.b / 255.0f};
}

} // namespace

std::vector<std::shared_ptr<scene::MeshBuilder>> ModellBloecke(const std::vector<TLSElement>& Elemente) {
    std::vector<std::shared_ptr<scene::MeshBuilder>> bloecke;
    std::shared_ptr<scene::MeshBuilder> block;
    scene::Face flaeche;
    // Empty blocks are dropped and the builder is reset, so the next face starts a new block.
    const auto abschliessen = [&] {
        if (block && block->faceCount() > 0) {
            block->generateNormals();
            bloecke.push_back(std::move(block));
        }
        block.reset();
    };
    for (std::size_t i = 0; i < Elemente.size(); ++i) {
        // At indices 0, 512, 1024 and so on the current block is closed; the index also counts
        // elements skipped below.
        if (i % kElementeJeBlock == 0)
            abschliessen();
        const TLSElement& e = Elemente[i];
        if (e.Punkte.size() < 2)
            continue;
        flaeche.vertices.clear();
        flaeche.addVertex(e.Punkte[0].x, -e.Punkte[0].y, e.Punkte[0].z);
        // Points 0,1,2,3 are added as 0,3,2,1, turning the winding along with the negated y.
        for (std::size_t k = e.Punkte.size() - 1; k >= 1; --k)
            flaeche.addVertex(e.Punkte[k].x, -e.Punkte[k].y, e.Punkte[k].z);
        flaeche.colour = farbe(e.Farbe);
        // The face is reused across elements: without this reset, a face without a second colour
        // would keep the previous one's material.
        flaeche.material.reset();
        if (e.Farbe2 > 0)
            flaeche.material = scene::Material{0.01f, farbe(e.Farbe2), farbe(e.Farbe2)};
        if (!block)
            block = std::make_shared<scene::MeshBuilder>();
        block->addFace(flaeche);
    }
    abschliessen();
    return bloecke;
}

TDXDrawQV::TDXDrawQV(QWidget* parent) : QOpenGLWidget(parent) {
    setFormat(scene::sceneSurfaceFormat());
    Initialisieren();
}

TDXDrawQV::~TDXDrawQV() {
    // The base class destroys the context after this object is gone: it must not call back into it.
    if (context())
        disconnect(context(), nullptr, this, nullptr);
    kontextFreigeben();
}

void TDXDrawQV::kontextFreigeben() {
    if (!renderer_)
        return;
    // The renderer's buffers belong to the widget's context, which must be current while they are
    // released.
    makeCurrent();
    renderer_.reset();
    doneCurrent();
}

void TDXDrawQV::Initialisieren() {
    szene_ = std::make_unique<scene::Scene>();
    viewport_ = scene::Viewport{};
    viewport_.front = 1.1;
    viewport_.back = 1000;
    auto lichtRahmen = szene_->root().createChild();
    auto richtungslicht = std::make_shared<scene::Light>();
    richtungslicht->type = scene::LightType::Directional;
    richtungslicht->colour = {0.3f, 0.3f, 0.3f};
    lichtRahmen->addLight(std::move(richtungslicht));
    lichtRahmen->setOrientation(szene_->root(), {0.4, 0.5, -0.7}, {0.4, 0.5, 0.6});
    auto umgebungslicht = std::make_shared<scene::Light>();
    umgebungslicht->type = scene::LightType::Ambient;
    umgebungslicht->colour = {0.7f, 0.7f, 0.7f};
    szene_->root().addLight(std::move(umgebungslicht));
    szene_->background = {200 / 255.0f, 230 / 255.0f, 250 / 255.0f};
    update();
}

void TDXDrawQV::ModellAnzeigen(const std::vector<TLSElement>& Elemente, const TVektor& P, const TVektor& W) {
    // With y mirrored, rotations about x and z change sign, so those angles are negated as the
    // position's y is.
    const TOrientierung o = OrientierungBerechnen(-W.x, W.y, -W.z);
    scene::Frame& kamera = szene_->camera();
    kamera.setPosition(szene_->root(), {P.x, -P.y, P.z});
    kamera.setOrientation(szene_->root(), SzenenVektor(Kreuzprodukt(o.Oben, o.Richtung)),
                          SzenenVektor(o.Richtung));
    auto modell = szene_->root().createChild();
    for (auto& block : ModellBloecke(Elemente))
        modell->addVisual(std::move(block));
    update();
}

void TDXDrawQV::VorschauZeigen(const std::vector<TLSElement>& Elemente) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ModellAnzeigen(Elemente, {22, 9, 4}, {0, -0.07f, -2.9f});
    QApplication::restoreOverrideCursor();
}

void TDXDrawQV::paintGL() {
    if (!renderer_) {
        renderer_ = std::make_unique<scene::SceneRenderer>();
        // The context may be made anew when the widget moves to another window: the renderer's buffers
        // go with the old one.
        connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] { kontextFreigeben(); });
    }
    // The renderer takes device pixels: a 400x300 widget at ratio 2 is drawn at 800x600.
    const QSize groesse = size() * devicePixelRatio();
    renderer_->render(*szene_, szene_->camera(), viewport_, groesse.width(), groesse.height());
}

} // namespace tavo
