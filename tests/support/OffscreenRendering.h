#pragma once

#include "platform/Scene.h"
#include "platform/SceneRenderer.h"
#include "support/OffscreenContext.h"

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPoint>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tavo::testing {

// A test that draws scenes without a window: the application for the whole suite, and for each test an
// OpenGL 3.3 context with a framebuffer of the fixture's size and a renderer made in it. Needs a platform
// with OpenGL (xcb under the display the test script starts).
class OffscreenRendering : public ::testing::Test {
protected:
    OffscreenRendering(int width, int height) : width_(width), height_(height) {}

    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    int width() const { return width_; }
    int height() const { return height_; }
    scene::SceneRenderer& renderer() { return *renderer_; }

    // Draws `scene` seen from its camera and keeps the picture as the test artefact `artefact`.
    QImage render(const scene::Scene& scene, const scene::Viewport& viewport, const std::string& artefact);

    // Where a scene point appears in the picture, worked out from the camera's axes (x right, y up, z ahead)
    // and the viewport's field, independently of the renderer.
    QPoint pixelOf(const scene::Frame& camera, const scene::Viewport& viewport,
                   const scene::Vec3& scenePoint) const;

    // Each channel of the pixel at `p` within `tolerance` of `expected`.
    static void expectColour(const QImage& picture, QPoint p, QColor expected, int tolerance = 3);

private:
    static inline QGuiApplication* application_ = nullptr;

    int width_;
    int height_;
    std::unique_ptr<OffscreenContext> offscreen_;
    std::unique_ptr<scene::SceneRenderer> renderer_;
};

} // namespace tavo::testing
