/*
 * Keeps one QGuiApplication for the suite and gives each test a fresh OffscreenContext, then a
 * SceneRenderer made in it, torn down in reverse. render reads back the framebuffer and saves it
 * as an artefact; pixelOf predicts a point's pixel with its own pinhole projection for
 * expectColour to check.
 */
#include "OffscreenRendering.h"

#include <algorithm>
#include <cmath>

namespace tavo::testing {

void OffscreenRendering::SetUpTestSuite() {
    // Static because QGuiApplication keeps references to argc and argv for its whole life.
    static int argc = 1;
    static char name[] = "offscreen_rendering";
    static char* argv[] = {name, nullptr};
    application_ = new QGuiApplication(argc, argv);
}

void OffscreenRendering::TearDownTestSuite() {
    delete application_;
    application_ = nullptr;
}

void OffscreenRendering::SetUp() {
    offscreen_ = std::make_unique<OffscreenContext>(width_, height_);
    ASSERT_TRUE(offscreen_->ready());
    renderer_ = std::make_unique<scene::SceneRenderer>();
}

void OffscreenRendering::TearDown() {
    // The renderer frees its buffers in the context, so it goes first.
    renderer_.reset();
    offscreen_.reset();
}

QImage OffscreenRendering::render(const scene::Scene& scene, const scene::Viewport& viewport,
                                  const std::string& artefact) {
    renderer_->render(scene, scene.camera(), viewport, width_, height_);
    QImage picture = offscreen_->picture();
    OffscreenContext::saveArtefact(picture, artefact);
    return picture;
}

QPoint OffscreenRendering::pixelOf(const scene::Frame& camera, const scene::Viewport& viewport,
                                   const scene::Vec3& scenePoint) const {
    const scene::Vec3 p = camera.worldTransform().inverse().apply(scenePoint);
    // With a 200 by 100 picture and field 2, the larger side gives 200/2/2 = 50 pixels per unit; a
    // point with x/z = 0.1 and front 1 lands at x = 100 + 0.1*1*50 = 105, and y is subtracted
    // because rows grow downward.
    const double pixelsPerUnitAtFront = std::max(width_, height_) / 2.0 / viewport.field;
    const double x = width_ / 2.0 + p.x / p.z * viewport.front * pixelsPerUnitAtFront;
    const double y = height_ / 2.0 - p.y / p.z * viewport.front * pixelsPerUnitAtFront;
    return {int(std::floor(x)), int(std::floor(y))};
}

void OffscreenRendering::expectColour(const QImage& picture, QPoint p, QColor expected, int tolerance) {
    SCOPED_TRACE("pixel (" + std::to_string(p.x()) + ", " + std::to_string(p.y()) + ")");
    ASSERT_TRUE(picture.rect().contains(p));
    const QColor actual = picture.pixelColor(p);
    EXPECT_NEAR(actual.red(), expected.red(), tolerance);
    EXPECT_NEAR(actual.green(), expected.green(), tolerance);
    EXPECT_NEAR(actual.blue(), expected.blue(), tolerance);
}

} // namespace tavo::testing
