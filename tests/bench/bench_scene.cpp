// How fast the scene renderer draws a route-sized scene: a million triangles of ground in 10,000 mesh
// builders along 20 km of track, lit by the sun and ambient light, with fog, at 1280 x 720; and the demo
// route as the 3D window shows it, from its busiest viewing point and from a camera running along the
// whole line, drawn by the scene renderer alone and through the program's 3D view.

#include "platform/Scene.h"
#include "platform/SceneRenderer.h"

#include "driving/view/Ansicht3D.h"
#include "driving/view/Kamera.h"
#include "driving/view/Tageslicht.h"
#include "model/common/Schleifenwaechter.h"
#include "model/scenery/Tavo3DXOperationen.h"
#include "support/DemoSzene.h"
#include "support/OffscreenContext.h"
#include "support/RecordingDialogs.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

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

// The demo route at noon in midsummer with the settings' defaults for fog and back clipping.
struct Demo {
    tavo::testing::RecordingDialogs dialoge;
    tavo::testing::DemoSzene demo{TAVO_DEMO_PROGRAMM};
    tavo::Tageslicht tageslicht{demo.szene()};
    tavo::Einstellungswerte einstellungen;
    std::int32_t sichtweite = 0;
    float lichtstaerke = 0.7f;
    tavo::LinearCongruentialRandom zufall;
    Viewport viewport{1.1, double(einstellungen.TrackBarAusblenden), 0.5};

    Demo() {
        einstellungen.CheckBoxNebelAutomatisch = false;
        tageslicht.bild({tavo::EncodeDate(2024, 6, 21) + tavo::EncodeTime(12, 0, 0),
                         demo.strecke().Breitengrad, 40, false},
                        einstellungen, sichtweite, lichtstaerke, demo.simulation().LichtListe, zufall);
    }
};

Demo& demo() {
    static Demo d;
    return d;
}

// The viewing point with the most triangles in view.
std::size_t busiestViewingPoint(SceneRenderer& renderer) {
    Demo& d = demo();
    const auto& standorte = d.demo.strecke().Standorte;
    std::size_t busiest = 0, most = 0;
    for (std::size_t i = 0; i < standorte.size(); ++i) {
        tavo::KameraSetzen(d.demo.szene().camera(), d.demo.szene().root(),
                           tavo::StandortBlick(standorte[i], tavo::Kamerafuehrung::kOrbitStart));
        renderer.render(d.demo.szene(), d.demo.szene().camera(), d.viewport, kWidth, kHeight);
        if (renderer.statistics().triangles > most) {
            most = renderer.statistics().triangles;
            busiest = i;
        }
    }
    return busiest;
}

void BM_DemoView(benchmark::State& state) {
    Demo& d = demo();
    if (d.demo.strecke().Standorte.empty()) {
        state.SkipWithError("the demo route has no viewing point");
        return;
    }
    SceneRenderer renderer;
    const std::size_t busiest = busiestViewingPoint(renderer);
    const tavo::TStandort& standort = d.demo.strecke().Standorte[busiest];
    tavo::KameraSetzen(d.demo.szene().camera(), d.demo.szene().root(),
                       tavo::StandortBlick(standort, tavo::Kamerafuehrung::kOrbitStart));
    renderer.render(d.demo.szene(), d.demo.szene().camera(), d.viewport, kWidth, kHeight);
    offscreen->finish();
    for (auto _ : state) {
        renderer.render(d.demo.szene(), d.demo.szene().camera(), d.viewport, kWidth, kHeight);
        offscreen->finish();
    }
    state.SetLabel(standort.Name);
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["triangles"] = double(renderer.statistics().triangles);
    state.counters["drawCalls"] = double(renderer.statistics().drawCalls);
}
BENCHMARK(BM_DemoView)->Unit(benchmark::kMillisecond)->UseRealTime();

// What this thread has computed, so that a frame that waited for a shared processor can be told from one
// that worked long. With LP_NUM_THREADS=1 the software rasteriser runs in this thread too.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000 + double(t.tv_nsec) / 1e6;
}

// The driver's eye along the main line from the first start point to its end, in steps of what 160 km/h
// covers in a frame at 10 frames per second (more new scenery per frame than a faster frame rate brings).
// Every frame places the camera, sets the daylight and draws. The longest frame must stay within 50 ms:
// what comes into view is added to the renderer's structures, nothing is rebuilt. The first argument limits
// the run to that many metres (0: the whole line); the second says what draws: 0 the scene renderer into a
// framebuffer, as BM_DemoView; 1 the program's 3D view in a window of 1280 x 720, every frame drawn and
// shown as the program's frame shows it, then the event loop once. framesOver33ms counts the frames that
// would hold a display of 30 frames a second back.
void BM_DemoLine(benchmark::State& state) {
    Demo& d = demo();
    tavo::TStrListe& strecke = d.demo.strecke();
    std::string name;
    const tavo::TStrElement* start = strecke.AufgleispunktSuchen(1, name);
    if (!start) {
        state.SkipWithError("the demo route has no start point 1");
        return;
    }
    std::vector<const tavo::TStrElement*> linie;
    tavo::Schleifenwaechter<tavo::TStrElement> waechter;
    for (const tavo::TStrElement* e = start; e && !waechter.schonBesucht(e); e = e->AktNachfolger)
        linie.push_back(e);
    double laenge = 0;
    for (const auto* e : linie)
        laenge += e->Laenge;
    if (state.range(0) > 0)
        laenge = std::min(laenge, double(state.range(0)));
    constexpr double kSchritt = 160 / 3.6 / 10; // m per frame
    constexpr double kGrenzeMs = 50;
    constexpr double kFluessigMs = 33;

    const bool durchDieAnsicht = state.range(1) != 0;
    std::unique_ptr<tavo::Ansicht3D> ansicht;
    if (durchDieAnsicht) {
        ansicht = std::make_unique<tavo::Ansicht3D>();
        ansicht->resize(kWidth, kHeight);
        ansicht->show();
        const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!ansicht->zeichenbereit() && std::chrono::steady_clock::now() < frist)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        if (!ansicht->zeichenbereit() || ansicht->bildgroesse() != QSize(kWidth, kHeight)) {
            state.SkipWithError("no 3D view of 1280 x 720 on the screen");
            return;
        }
    }
    std::unique_ptr<SceneRenderer> renderer;
    const auto zeichnen = [&] {
        if (ansicht) {
            ansicht->zeichnen(d.demo.szene(), d.viewport);
            QApplication::processEvents();
            return ansicht->statistik().triangles;
        }
        renderer->render(d.demo.szene(), d.demo.szene().camera(), d.viewport, kWidth, kHeight);
        offscreen->finish();
        return renderer->statistics().triangles;
    };
    double laengstesBildMs = 0, summeMs = 0, laengsteRechenzeitMs = 0;
    long bilder = 0, zuLang = 0, ueber33 = 0;
    std::size_t meisteDreiecke = 0;
    for (auto _ : state) {
        renderer = std::make_unique<SceneRenderer>();
        std::size_t element = 0;
        double imElement = 0;
        for (double s = 0; s < laenge; s += kSchritt, imElement += kSchritt) {
            while (element + 1 < linie.size() && imElement > linie[element]->Laenge) {
                imElement -= linie[element]->Laenge;
                ++element;
            }
            const tavo::TStrElement& e = *linie[element];
            const double f = e.Laenge > 0 ? std::min(1.0, imElement / e.Laenge) : 0;
            const Vec3 a = tavo::SzenenVektor(e.Anfang), b = tavo::SzenenVektor(e.Ende);
            const auto beginn = std::chrono::steady_clock::now();
            const double rechenzeitVorher = threadCpuMs();
            tavo::KameraSetzen(d.demo.szene().camera(), d.demo.szene().root(),
                               {a + f * (b - a) + Vec3{0, 0, 3.5}, b - a, {0, 0, 1}});
            d.tageslicht.bild(
                {tavo::EncodeDate(2024, 6, 21) + tavo::EncodeTime(12, 0, 0), strecke.Breitengrad, 100, false},
                d.einstellungen, d.sichtweite, d.lichtstaerke, d.demo.simulation().LichtListe, d.zufall);
            const std::size_t dreiecke = zeichnen();
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - beginn).count();
            // The first picture copies the whole route to the graphics card, as loading a route does.
            if (s > 0) {
                laengsteRechenzeitMs = std::max(laengsteRechenzeitMs, threadCpuMs() - rechenzeitVorher);
                laengstesBildMs = std::max(laengstesBildMs, ms);
                summeMs += ms;
                ++bilder;
                zuLang += ms > kGrenzeMs;
                ueber33 += ms > kFluessigMs;
            }
            meisteDreiecke = std::max(meisteDreiecke, dreiecke);
        }
    }
    state.counters["metres"] = laenge;
    state.counters["frames"] = double(bilder);
    state.counters["meanFrameMs"] = bilder ? summeMs / double(bilder) : 0;
    state.counters["longestFrameMs"] = laengstesBildMs;
    state.counters["longestFrameCpuMs"] = laengsteRechenzeitMs;
    state.counters["framesOver50ms"] = double(zuLang);
    state.counters["framesOver33ms"] = double(ueber33);
    state.counters["mostTriangles"] = double(meisteDreiecke);
    if (zuLang > 0) {
        // The reporter drops the counters of a failed run, so the message carries the figures.
        static std::string meldung;
        meldung = std::to_string(zuLang) + " of " + std::to_string(bilder) + " frames over 50 ms (" +
                  std::to_string(ueber33) + " over 33 ms), longest " + std::to_string(laengstesBildMs) +
                  " ms (" + std::to_string(laengsteRechenzeitMs) + " ms of this thread's time), mean " +
                  std::to_string(summeMs / double(bilder)) + " ms";
        state.SkipWithError(meldung.c_str());
    }
}
BENCHMARK(BM_DemoLine)
    ->ArgNames({"metres", "view"})
    ->Args({0, 0})
    ->Args({500, 0})
    ->Args({0, 1})
    ->Args({500, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
} // namespace tavo::scene

int main(int argc, char** argv) {
    QApplication application(argc, argv);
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
