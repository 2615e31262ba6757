#include "platform/SceneRenderer.h"
#include "platform/RenderGeometry.h"
#include "platform/SceneLighting.h"
#include "platform/SceneSurface.h"
#include "platform/ViewFrustum.h"
#include "support/OffscreenRendering.h"

#include <QColor>
#include <QImage>
#include <QOpenGLContext>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace tavo::scene {
namespace {

// ---- Building scenes the way the landscape builder does ----

// A point or direction of the data files (right-handed, z up) as the scene receives it: y negated.
Vec3 fromFile(const Vec3& v) {
    return {v.x, -v.y, v.z};
}

// A polygon of a data file as the landscape builder hands it over: y negated and the vertices in the
// order P0, P(n-1), ..., P1.
void addFilePolygon(MeshBuilder& builder, const std::vector<Vec3>& fileVertices, Colour colour) {
    Face face;
    face.colour = colour;
    const auto add = [&](const Vec3& v) { face.addVertex(float(v.x), float(-v.y), float(v.z)); };
    add(fileVertices[0]);
    for (std::size_t i = fileVertices.size() - 1; i >= 1; --i) {
        add(fileVertices[i]);
    }
    builder.addFace(face);
}

// Flat ground of square tiles facing up, centred on (cx, cy) of the file.
std::shared_ptr<MeshBuilder> ground(double cx, double cy, double size, double tile, Colour colour) {
    auto builder = std::make_shared<MeshBuilder>();
    const int tiles = int(std::lround(size / tile));
    for (int i = 0; i < tiles; ++i) {
        for (int j = 0; j < tiles; ++j) {
            const double x = cx - size / 2 + i * tile;
            const double y = cy - size / 2 + j * tile;
            addFilePolygon(*builder, {{x, y, 0}, {x + tile, y, 0}, {x + tile, y + tile, 0}, {x, y + tile, 0}},
                           colour);
        }
    }
    builder->generateNormals();
    return builder;
}

std::shared_ptr<Light> light(LightType type, Colour colour) {
    auto result = std::make_shared<Light>();
    result->type = type;
    result->colour = colour;
    return result;
}

void placeInFile(Frame& frame, const Frame& reference, const Vec3& position, const Vec3& direction,
                 const Vec3& up) {
    frame.setPosition(reference, fromFile(position));
    frame.setOrientation(reference, fromFile(direction), fromFile(up));
}

// ---- Rendering offscreen ----

class SceneRendering : public testing::OffscreenRendering {
protected:
    SceneRendering() : OffscreenRendering(kWidth, kHeight) {}

    // Renders the scene and keeps the picture as a test artefact.
    QImage render(const std::string& artefact) {
        return OffscreenRendering::render(scene, viewport, artefact);
    }

    QPoint pixelOfFilePoint(const Vec3& filePoint) const {
        return pixelOf(scene.camera(), viewport, fromFile(filePoint));
    }

    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    Scene scene;
    Viewport viewport{1, 200, 0.5};
};

// A viewer 20 m south of two walls, looking north. The left wall is listed counter-clockwise as the viewer
// sees it in the file, the right one clockwise. The sun shines from behind the viewer onto the walls.
TEST_F(SceneRendering, FaceListedCounterClockwiseInItsFileIsSeenAndLitFromTheFront) {
    scene.background = {0, 0, 1};
    const auto walls = std::make_shared<MeshBuilder>();
    addFilePolygon(*walls, {{-6, 0, 0}, {-1, 0, 0}, {-1, 0, 3}, {-6, 0, 3}}, {1, 0.5f, 0});
    addFilePolygon(*walls, {{1, 0, 0}, {1, 0, 3}, {6, 0, 3}, {6, 0, 0}}, {1, 0.5f, 0});
    walls->generateNormals();
    scene.root().addVisual(walls);
    scene.root().addLight(light(LightType::Ambient, {0.3f, 0.3f, 0.3f}));
    const auto sun = scene.root().createChild();
    sun->addLight(light(LightType::Directional, {0.5f, 0.5f, 0.5f}));
    placeInFile(*sun, scene.root(), {0, 0, 0}, {0, 1, 0}, {0, 0, 1});
    placeInFile(scene.camera(), scene.root(), {0, -20, 1.5}, {0, 1, 0}, {0, 0, 1});

    const QImage picture = render("facing");

    // Seen from the front and lit by ambient 0.3 and the full sun 0.5: 0.8 of the face colour.
    const QPoint left = pixelOfFilePoint({-3.5, 0, 1.5});
    EXPECT_LT(left.x(), kWidth / 2) << "the file's west must stay on the viewer's left";
    expectColour(picture, left, {204, 102, 0});
    // The wall listed clockwise turns its back to the viewer and is not drawn.
    expectColour(picture, pixelOfFilePoint({3.5, 0, 1.5}), {0, 0, 255});
}

TEST_F(SceneRendering, FaceLitFromBehindGetsOnlyTheAmbientLight) {
    const auto wall = std::make_shared<MeshBuilder>();
    addFilePolygon(*wall, {{-6, 0, 0}, {6, 0, 0}, {6, 0, 3}, {-6, 0, 3}}, {1, 1, 1});
    scene.root().addVisual(wall);
    scene.root().addLight(light(LightType::Ambient, {0.3f, 0.3f, 0.3f}));
    const auto sun = scene.root().createChild();
    sun->addLight(light(LightType::Directional, {0.5f, 0.5f, 0.5f}));
    placeInFile(*sun, scene.root(), {0, 0, 0}, {0, -1, 0}, {0, 0, 1});
    placeInFile(scene.camera(), scene.root(), {0, -20, 1.5}, {0, 1, 0}, {0, 0, 1});

    const QImage picture = render("lit_from_behind");

    expectColour(picture, pixelOfFilePoint({0, 0, 1.5}), {77, 77, 77});
}

struct LocalLightCase {
    const char* story;
    Vec3 fileOffset; // of the sampled ground point from the point under the light
    QColor expected;
    int tolerance;
};

// White ground lit by ambient 0.1 and a lamp 2 m above it, fading as 1 / (1 + 0.5 d) up to 8 m.
TEST_F(SceneRendering, PointLightFadesWithDistanceAndEndsAtItsRange) {
    scene.root().addVisual(ground(0, 0, 40, 1, {1, 1, 1}));
    scene.root().addLight(light(LightType::Ambient, {0.1f, 0.1f, 0.1f}));
    const auto lampFrame = scene.root().createChild();
    auto lamp = light(LightType::Point, {1, 1, 1});
    lamp->constantAttenuation = 1;
    lamp->linearAttenuation = 0.5;
    lamp->range = 8;
    lampFrame->addLight(lamp);
    lampFrame->setPosition(scene.root(), fromFile({0, 0, 2}));
    placeInFile(scene.camera(), scene.root(), {0, 0, 30}, {0, 0, -1}, {0, 1, 0});

    const QImage picture = render("point_light");

    // 0.1 + (2 / d) / (1 + 0.5 d) with d the distance to the lamp.
    const LocalLightCase cases[] = {
        {"right under the lamp", {0, 0, 0}, {153, 153, 153}, 3},
        {"3 m away", {3, 0, 0}, {76, 76, 76}, 3},
        {"6 m away", {0, -6, 0}, {45, 45, 45}, 3},
        {"beyond the range", {10, 0, 0}, {26, 26, 26}, 1},
    };
    for (const LocalLightCase& c : cases) {
        SCOPED_TRACE(c.story);
        expectColour(picture, pixelOfFilePoint(c.fileOffset), c.expected, c.tolerance);
    }
}

// A spot light 4 m above the ground shining straight down, umbra 0.5 and penumbra 1.0 radians.
TEST_F(SceneRendering, SpotLightShinesInsideItsConesOnly) {
    scene.root().addVisual(ground(0, 0, 40, 0.5, {1, 1, 1}));
    scene.root().addLight(light(LightType::Ambient, {0.1f, 0.1f, 0.1f}));
    const auto lampFrame = scene.root().createChild();
    auto lamp = light(LightType::Spot, {1, 1, 1});
    lamp->umbra = 0.5;
    lamp->penumbra = 1.0;
    lampFrame->addLight(lamp);
    placeInFile(*lampFrame, scene.root(), {0, 0, 4}, {0, 0, -1}, {0, 1, 0});
    placeInFile(scene.camera(), scene.root(), {0, 0, 30}, {0, 0, -1}, {0, 1, 0});

    const QImage picture = render("spot_light");

    const LocalLightCase cases[] = {
        {"in the umbra, brighter than white", {0, 0, 0}, {255, 255, 255}, 1},
        {"in the penumbra: 0.1 + 0.714 x cos 0.34", {1, 1, 0}, {197, 197, 197}, 10},
        {"outside the penumbra", {4, 0, 0}, {26, 26, 26}, 1},
    };
    for (const LocalLightCase& c : cases) {
        SCOPED_TRACE(c.story);
        expectColour(picture, pixelOfFilePoint(c.fileOffset), c.expected, c.tolerance);
    }
}

struct FogCase {
    const char* story;
    Fog fog;
    QColor expected;
};

// Blue ground 50 m below a camera looking straight down, so every point of it lies 50 m deep; red fog.
TEST_F(SceneRendering, FogBlendsTowardsItsColourWithDepthAndLeavesTheBackgroundAlone) {
    scene.background = {0, 1, 0};
    scene.root().addVisual(ground(0, 0, 20, 20, {0, 0, 1}));
    scene.root().addLight(light(LightType::Ambient, {1, 1, 1}));
    placeInFile(scene.camera(), scene.root(), {0, 0, 50}, {0, 0, -1}, {0, 1, 0});
    const Colour red{1, 0, 0};

    const FogCase cases[] = {
        {"fog off", {false, FogMode::Linear, red, 20, 70, 0}, {0, 0, 255}},
        {"linear from 20 to 70 m: 0.4 clear", {true, FogMode::Linear, red, 20, 70, 0}, {153, 0, 102}},
        {"linear ending before the ground", {true, FogMode::Linear, red, 1, 40, 0}, {255, 0, 0}},
        {"exponential 0.02 per metre: exp(-1) clear",
         {true, FogMode::Exponential, red, 0, 0, 0.02},
         {161, 0, 94}},
    };
    for (const FogCase& c : cases) {
        SCOPED_TRACE(c.story);
        scene.fog = c.fog;

        const QImage picture = render(std::string("fog_") + (c.fog.enabled ? "on" : "off") +
                                      (c.fog.mode == FogMode::Linear ? "_linear_" : "_exponential_") +
                                      std::to_string(int(c.fog.end)));

        expectColour(picture, pixelOfFilePoint({0, 0, 0}), c.expected);
        expectColour(picture, {2, 2}, {0, 255, 0});
    }
}

// The same walls and camera once near the origin and once 20 km out: single precision must not shift or
// shake what the camera sees up close.
TEST_F(SceneRendering, KilometreCoordinatesDrawLikeThoseNearTheOrigin) {
    const auto build = [this](Vec3 offset) {
        scene = Scene{};
        scene.background = {0, 0, 0};
        const auto walls = std::make_shared<MeshBuilder>();
        for (int i = 0; i < 5; ++i) {
            const double x = offset.x - 2 + i * 0.75;
            addFilePolygon(*walls,
                           {{x, offset.y, 0},
                            {x + 0.5, offset.y, 0},
                            {x + 0.5, offset.y, 0.75 + 0.25 * i},
                            {x, offset.y, 0.75 + 0.25 * i}},
                           {1, 1, 1});
        }
        scene.root().addVisual(walls);
        scene.root().addLight(light(LightType::Ambient, {0.8f, 0.8f, 0.8f}));
        placeInFile(scene.camera(), scene.root(), offset + Vec3{0.5, -3, 0.7}, {0, 1, 0}, {0, 0, 1});
    };

    build({0, 0, 0});
    const QImage nearOrigin = render("near_origin");
    build({20000.25, 15000.5, 0});
    const QImage farOut = render("far_out");

    int differing = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            differing += nearOrigin.pixel(x, y) != farOut.pixel(x, y) ? 1 : 0;
        }
    }
    EXPECT_LE(differing, kWidth * kHeight / 1000);
    EXPECT_NE(nearOrigin.pixel(kWidth / 2, kHeight / 2), qRgb(0, 0, 0));
}

// A train's frame carries a quad; it drives on, is hidden 12000 m down as the model hides things, and
// finally leaves the scene.
TEST_F(SceneRendering, MovingFramesAreDrawnWhereTheyStandNow) {
    scene.background = {0, 0, 0};
    scene.root().addLight(light(LightType::Ambient, {1, 1, 1}));
    const auto train = scene.root().createChild();
    const auto body = std::make_shared<MeshBuilder>();
    addFilePolygon(*body, {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}}, {1, 1, 0});
    train->addVisual(body);
    placeInFile(scene.camera(), scene.root(), {0, 0, 20}, {0, 0, -1}, {0, 1, 0});
    const QColor yellow(255, 255, 0);
    const QColor black(0, 0, 0);

    expectColour(render("train_at_start"), pixelOfFilePoint({0, 0, 0}), yellow);

    train->setPosition(scene.root(), fromFile({5, 0, 0}));
    const QImage movedOn = render("train_moved_on");
    expectColour(movedOn, pixelOfFilePoint({0, 0, 0}), black);
    expectColour(movedOn, pixelOfFilePoint({5, 0, 0}), yellow);

    train->setPosition(*train->parent(), train->position(*train->parent()) - Vec3{0, 0, 12000});
    const QImage hidden = render("train_hidden");
    expectColour(hidden, pixelOfFilePoint({5, 0, 0}), black);
    EXPECT_EQ(renderer().statistics().triangles, 0u);

    train->setPosition(*train->parent(), train->position(*train->parent()) + Vec3{0, 0, 12000});
    EXPECT_EQ(render("train_shown_again").pixel(pixelOfFilePoint({5, 0, 0})), qRgb(255, 255, 0));

    scene.root().deleteChild(*train);
    expectColour(render("train_gone"), pixelOfFilePoint({5, 0, 0}), black);
    EXPECT_EQ(renderer().statistics().drawCalls, 0u);
}

TEST_F(SceneRendering, WhatLiesOutOfViewIsNotDrawn) {
    scene.root().addLight(light(LightType::Ambient, {1, 1, 1}));
    const auto patches = std::make_shared<MeshBuilder>();
    for (double x : {0.0, 1000.0, 2000.0}) {
        addFilePolygon(*patches, {{x - 1, -1, 0}, {x + 1, -1, 0}, {x + 1, 1, 0}, {x - 1, 1, 0}}, {1, 1, 1});
    }
    scene.root().addVisual(patches);
    placeInFile(scene.camera(), scene.root(), {1000, 0, 20}, {0, 0, -1}, {0, 1, 0});

    render("one_of_three_patches");

    EXPECT_EQ(renderer().statistics().triangles, 2u);
    EXPECT_EQ(renderer().statistics().drawCalls, 1u);
}

// ---- The renderer's geometry, culling and choice of lights, without OpenGL ----

// What the system offers is found before a view draws: the scene's own format passes; a version beyond
// what the driver gives is refused, naming what it gives instead. The context current before stays current.
class SceneOpenGLCheck : public testing::OffscreenRendering {
protected:
    SceneOpenGLCheck() : OffscreenRendering(4, 4) {}
};

TEST_F(SceneOpenGLCheck, TheSceneFormatPassesAndAVersionBeyondTheDriverIsNamedAsWhatItGives) {
    QOpenGLContext* vorher = QOpenGLContext::currentContext();
    ASSERT_NE(vorher, nullptr);
    const SceneOpenGL gegeben = checkSceneOpenGL();
    EXPECT_TRUE(gegeben.usable);
    EXPECT_FALSE(gegeben.found.empty());
    EXPECT_EQ(QOpenGLContext::currentContext(), vorher);

    QSurfaceFormat unerreichbar = sceneSurfaceFormat();
    unerreichbar.setVersion(9, 9);
    const SceneOpenGL verweigert = checkSceneOpenGL(unerreichbar);
    EXPECT_FALSE(verweigert.usable);
    EXPECT_FALSE(verweigert.found.empty());
    EXPECT_EQ(QOpenGLContext::currentContext(), vorher);

    QSurfaceFormat eingebettet;
    eingebettet.setRenderableType(QSurfaceFormat::OpenGLES);
    eingebettet.setVersion(2, 0);
    EXPECT_FALSE(checkSceneOpenGL(eingebettet).usable);
}

TEST(RenderGeometry, PolygonsBecomeFansInTheirOwnOrderAndLinesAreDropped) {
    auto builder = std::make_shared<MeshBuilder>();
    Face pentagon;
    for (int i = 0; i < 5; ++i) {
        pentagon.addVertex(float(std::cos(i)), float(std::sin(i)), 0);
    }
    Face line;
    line.addVertex(0, 0, 0);
    line.addVertex(1, 0, 0);
    builder->addFace(line);
    builder->addFace(pentagon);

    const FrameGeometry geometry = buildFrameGeometry({builder});

    EXPECT_EQ(geometry.vertices.size(), 5u);
    EXPECT_EQ(geometry.indices, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3, 0, 3, 4}));
    ASSERT_EQ(geometry.cells.size(), 1u);
    EXPECT_EQ(geometry.cells[0].all.count, 9u);
}

TEST(RenderGeometry, FacesFarApartGoToCellsWhosePositionsStayPrecise) {
    auto builder = std::make_shared<MeshBuilder>();
    for (float x : {20000.125f, 10.0f, 20001.125f}) {
        Face face;
        face.addVertex(x, 0, 0);
        face.addVertex(x + 0.5f, 0, 0);
        face.addVertex(x + 0.5f, 0.5f, 0);
        builder->addFace(face);
    }

    const FrameGeometry geometry = buildFrameGeometry({builder});

    ASSERT_EQ(geometry.cells.size(), 2u);
    const RenderCell& far = geometry.cells[1];
    EXPECT_EQ(far.all.count, 6u);
    EXPECT_LT(std::abs(far.origin.x - 20000), kCellSize);
    // Every vertex is stored relative to its cell's origin, and the cell's box holds it exactly.
    for (std::uint32_t i = far.all.first; i < far.all.first + far.all.count; ++i) {
        const RenderVertex& v = geometry.vertices[geometry.indices[i]];
        EXPECT_LT(std::abs(v.position[0]), kCellSize);
    }
    EXPECT_DOUBLE_EQ(far.all.box.min.x, 20000.125);
    EXPECT_DOUBLE_EQ(far.all.box.max.x, 20001.625);
}

struct ContainmentCase {
    const char* story;
    BoundingBox box;
    Containment expected;
};

TEST(ViewFrustum, BoxesAreSortedIntoOutsidePartlyAndInside) {
    // 4:3 picture, field 0.5 over the width at front 1: half 0.5 wide and 0.375 high per metre of depth.
    const ViewFrustum view(Viewport{1, 100, 0.5}, 400, 300);
    const ContainmentCase cases[] = {
        {"ahead, well inside", {{-1, -1, 10}, {1, 1, 12}}, Containment::Inside},
        {"behind the camera", {{-1, -1, -12}, {1, 1, -10}}, Containment::Outside},
        {"beyond the back distance", {{-1, -1, 101}, {1, 1, 110}}, Containment::Outside},
        {"across the back distance", {{-1, -1, 90}, {1, 1, 110}}, Containment::Partly},
        {"left of the view", {{-30, -1, 40}, {-22, 1, 42}}, Containment::Outside},
        {"above the view", {{-1, 16, 40}, {1, 18, 42}}, Containment::Outside},
        {"across the right edge", {{19, -1, 40}, {22, 1, 42}}, Containment::Partly},
        {"empty", {}, Containment::Outside},
    };
    for (const ContainmentCase& c : cases) {
        SCOPED_TRACE(c.story);
        EXPECT_EQ(ViewFrustum::classify(view.planes(), c.box), c.expected);
    }
}

TEST(ViewFrustum, PlanesFollowAFramePlacedAnywhere) {
    const ViewFrustum view(Viewport{1, 100, 0.5}, 400, 300);
    Scene scene;
    const auto frame = scene.root().createChild();
    frame->setPosition(scene.root(), {0, 0, 50});
    frame->setOrientation(scene.root(), {1, 0, 0}, {0, 1, 0});
    const Transform cameraFromFrame = frame->worldTransform(); // the camera stands at the root

    // The frame's z axis points along the camera's x: a box 30 m along it lies right of the view.
    const FrustumPlanes planes = view.planesIn(cameraFromFrame);
    EXPECT_EQ(ViewFrustum::classify(planes, {{-1, -1, -1}, {1, 1, 1}}), Containment::Inside);
    EXPECT_EQ(ViewFrustum::classify(planes, {{-1, -1, 29}, {1, 1, 31}}), Containment::Outside);
}

TEST(SceneLighting, AmbientAddsUpDirectionalComesFirstThenTheNearestLampsInView) {
    const ViewFrustum view(Viewport{1, 100, 0.5}, 400, 300);
    const auto at = [](double x, double y, double z) {
        Transform t;
        t.translation = {x, y, z};
        return t;
    };
    const Light ambient1{LightType::Ambient, {0.25f, 0, 0}};
    const Light ambient2{LightType::Ambient, {0.25f, 0.5f, 0}};
    const Light sun{LightType::Directional, {1, 1, 1}};
    const Light dark{LightType::Directional, {0, 0, 0}};
    Light lamp{LightType::Point, {1, 1, 1}};
    lamp.range = 10;
    const std::vector<PlacedLight> placed = {
        {&ambient1, {}},       {&lamp, at(0, 0, 30)},
        {&lamp, at(0, 0, 10)}, {&lamp, at(0, 0, -30)}, // behind the camera, its reach does not touch the view
        {&lamp, at(0, 0, 20)}, {&sun, {}},
        {&ambient2, {}},       {&dark, {}},
    };

    const ChosenLights chosen = chooseLights(placed, view, 3);

    EXPECT_FLOAT_EQ(chosen.ambient.red, 0.5f);
    EXPECT_FLOAT_EQ(chosen.ambient.green, 0.5f);
    ASSERT_EQ(chosen.lights.size(), 3u);
    EXPECT_EQ(chosen.lights[0].type, LightType::Directional);
    EXPECT_EQ(chosen.lights[1].position.z, 10);
    EXPECT_EQ(chosen.lights[2].position.z, 20);
}

} // namespace
} // namespace tavo::scene
