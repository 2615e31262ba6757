// How fast the scene renderer draws a route-sized scene: a million triangles of ground in 10,000 mesh
// builders along 20 km of track, lit by the sun and ambient light, with fog, at 1280 x 720.

#include "platform/Scene.h"
#include "platform/SceneRenderer.h"

#include "support/OffscreenContext.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <memory>

namespace tavo::scene {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kBuilders = 10000;
constexpr double kTrackLength = 20000;
constexpr int kQuadsAcross = 50; // two triangles each: 100 triangles per builder

// A strip of gently rolling ground, 80 m wide, 2 m of track long per builder, under one scenery frame as
// the landscape builder leaves it, facing up.
Scene makeRouteScene() {
    Scene scene;
    scene.background = {0.6f, 0.75f, 0.95f};
    scene.fog = {true, FogMode::Linear, scene.background, 1, 3000, 0};
    const auto sceneryFrame = scene.root().createChild();
    const double step = kTrackLength / kBuilders;
    const double width = 80;
    const auto height = [](double x, double y) {
        return float(0.5 * std::sin(x * 0.01) + 0.02 * y * std::cos(x * 0.003));
    };
    for (int b = 0; b < kBuilders; ++b) {
        auto builder = std::make_shared<MeshBuilder>();
        const double x0 = b * step;
        for (int q = 0; q < kQuadsAcross; ++q) {
            const double y0 = -width / 2 + q * width / kQuadsAcross;
            const double y1 = y0 + width / kQuadsAcross;
            const Vec3 corners[4] = {{x0, y0, height(x0, y0)},
                                     {x0 + step, y0, height(x0 + step, y0)},
                                     {x0 + step, y1, height(x0 + step, y1)},
                                     {x0, y1, height(x0, y1)}};
            const Colour colour{0.3f + 0.1f * float(q % 3), 0.5f, 0.2f};
            for (const auto& [a, b2, c] : {std::array{0, 1, 2}, std::array{0, 2, 3}}) {
                Face face;
                face.colour = colour;
                for (int i : {a, b2, c}) {
                    face.addVertex(float(corners[i].x), float(corners[i].y), float(corners[i].z));
                }
                builder->addFace(face);
            }
        }
        builder->generateNormals();
        sceneryFrame->addVisual(builder);
    }
    scene.root().addLight(std::make_shared<Light>(Light{LightType::Ambient, {0.5f, 0.5f, 0.5f}}));
    const auto sunFrame = scene.root().createChild();
    sunFrame->addLight(std::make_shared<Light>(Light{LightType::Directional, {0.5f, 0.5f, 0.5f}}));
    sunFrame->setOrientation(scene.root(), {0.3, 0.4, -0.8}, {0, 0, 1});
    return scene;
}

// One OpenGL 3.3 core context with a 1280 x 720 framebuffer, shared by all benchmarks.
testing::OffscreenContext* offscreen = nullptr;

Scene& routeScene() {
    static Scene scene = makeRouteScene();
    return scene;
}

void drawFrames(benchmark::State& state, const Viewport& viewport) {
    Scene& scene = routeScene();
    SceneRenderer renderer;
    renderer.render(scene, scene.camera(), viewport, kWidth, kHeight); // copies the geometry once
    offscreen->finish();
    for (auto _ : state) {
        renderer.render(scene, scene.camera(), viewport, kWidth, kHeight);
        offscreen->finish();
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["triangles"] = double(renderer.statistics().triangles);
    state.counters["drawCalls"] = double(renderer.statistics().drawCalls);
}

// The driver's view from the middle of the route: 1 km of its 20 km ahead, as far as the back distance.
void BM_SceneCulled(benchmark::State& state) {
    Scene& scene = routeScene();
    scene.camera().setPosition(scene.root(), {10000, 0, 3});
    scene.camera().setOrientation(scene.root(), {1, 0, 0}, {0, 0, 1});
    drawFrames(state, Viewport{1.1, 1000, 0.5});
}
BENCHMARK(BM_SceneCulled)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole route from high above, everything in view.
void BM_SceneAllVisible(benchmark::State& state) {
    Scene& scene = routeScene();
    scene.camera().setPosition(scene.root(), {10000, 0, 23000});
    scene.camera().setOrientation(scene.root(), {0, 0, -1}, {0, 1, 0});
    drawFrames(state, Viewport{1.1, 30000, 0.5});
}
BENCHMARK(BM_SceneAllVisible)->Unit(benchmark::kMillisecond)->UseRealTime();

// Building and uploading the buffers of the whole scene, as the first picture after loading a route does
// (looking into the empty sky, so that nothing is drawn).
void BM_SceneBuild(benchmark::State& state) {
    Scene& scene = routeScene();
    scene.camera().setPosition(scene.root(), {10000, 0, 3});
    scene.camera().setOrientation(scene.root(), {0, 0, 1}, {1, 0, 0});
    for (auto _ : state) {
        auto renderer = std::make_unique<SceneRenderer>();
        renderer->render(scene, scene.camera(), Viewport{1.1, 1000, 0.5}, kWidth, kHeight);
        offscreen->finish();
        state.PauseTiming();
        renderer.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SceneBuild)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace tavo::scene

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    tavo::testing::OffscreenContext offscreen(tavo::scene::kWidth, tavo::scene::kHeight);
    if (!offscreen.ready()) {
        std::fprintf(stderr, "bench_scene: no OpenGL 3.3 core context\n");
        return 1;
    }
    tavo::scene::offscreen = &offscreen;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
