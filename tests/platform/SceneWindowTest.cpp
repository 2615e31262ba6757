// The scene window on a display of its own: the scene's picture with the picture that lies over it, at the
// window's size and at a display mode's, with and without multisampling.

#include "platform/SceneWindow.h"
#include "support/QtWarten.h"

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace tavo::scene {
namespace {

struct Renderername {
    const char* name;
    bool software;
};

TEST(SoftwareRenderer, MesasAndWindowsRasterisersAreSoftwareAndTheCardsNot) {
    const Renderername faelle[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa X11 swrast", true},
        {"D3D12 (Microsoft Basic Render Driver)", true},
        // A card whose driver compiles its shaders with LLVM as well.
        {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"", false},
    };
    for (const Renderername& fall : faelle)
        EXPECT_EQ(isSoftwareRenderer(fall.name), fall.software) << fall.name;
}

constexpr int kBreite = 160;
constexpr int kHoehe = 90;
const QColor kHintergrund(51, 102, 153);
const QColor kRot(200, 0, 0);

bool nahe(QColor a, QColor b, int toleranz = 2) {
    return std::abs(a.red() - b.red()) <= toleranz && std::abs(a.green() - b.green()) <= toleranz &&
           std::abs(a.blue() - b.blue()) <= toleranz;
}

// A window of 160 x 90 under a picture twice its size, of which it shows the middle: there the left half
// of the picture is opaque, the right half clear, and a column in the clear half lets half the scene through.
class SceneWindowTest : public ::testing::TestWithParam<SceneWindow::Multisampling> {
protected:
    SceneWindowTest()
        : fenster(GetParam()), darueber(2 * kBreite, 2 * kHoehe, QImage::Format_ARGB32_Premultiplied) {
        szene.background = {float(kHintergrund.redF()), float(kHintergrund.greenF()),
                            float(kHintergrund.blueF())};
        darueber.fill(Qt::transparent);
        links(kRot);
        for (int y = ausschnitt.top(); y <= ausschnitt.bottom(); ++y)
            darueber.setPixel(ausschnitt.left() + kSaeule, y, qRgba(128, 128, 128, 128));
        fenster.overlay = [this] { return Overlay{&darueber, ausschnitt, stand}; };
        fenster.setScene(&szene, Viewport{});
        fenster.resize(kBreite, kHoehe);
        fenster.show();
    }

    void links(QColor farbe) {
        for (int y = ausschnitt.top(); y <= ausschnitt.bottom(); ++y)
            for (int x = ausschnitt.left(); x < ausschnitt.left() + kBreite / 2; ++x)
                darueber.setPixel(x, y, farbe.rgb());
    }

    QImage bild() {
        EXPECT_TRUE(fenster.draw());
        return fenster.grab().convertToFormat(QImage::Format_RGB32);
    }

    static constexpr int kSaeule = 3 * kBreite / 4;
    Scene szene;
    SceneWindow fenster;
    QImage darueber;
    const QRect ausschnitt{kBreite / 2, kHoehe / 2, kBreite, kHoehe};
    std::uint64_t stand = 1;
};

TEST_P(SceneWindowTest, DieSzeneZeigtSichWoDasBildDarueberKlarIst) {
    ASSERT_TRUE(
        testing::warteMitEreignissen([&] { return fenster.isExposed(); }, "the window on the screen"));
    const QImage gezeigt = bild();
    ASSERT_EQ(gezeigt.size(), QSize(kBreite, kHoehe));
    EXPECT_EQ(gezeigt.pixelColor(10, 10), kRot);
    EXPECT_EQ(gezeigt.pixelColor(kBreite / 2 - 1, kHoehe - 1), kRot);
    EXPECT_TRUE(nahe(gezeigt.pixelColor(kBreite / 2, 0), kHintergrund));
    EXPECT_TRUE(nahe(gezeigt.pixelColor(kBreite - 1, kHoehe - 1), kHintergrund));
    // Premultiplied half white over the scene: half of each.
    const QColor halb((255 + kHintergrund.red()) / 2, (255 + kHintergrund.green()) / 2,
                      (255 + kHintergrund.blue()) / 2);
    EXPECT_TRUE(nahe(gezeigt.pixelColor(kSaeule, kHoehe / 2), halb))
        << gezeigt.pixelColor(kSaeule, kHoehe / 2).name().toStdString();
    EXPECT_GT(fenster.drawingMs(), 0);
    EXPECT_EQ(fenster.multisampled(), GetParam() == SceneWindow::Multisampling::Always ||
                                          !isSoftwareRenderer(fenster.rendererDescription()));
}

// The picture over the scene is taken again when its version says it changed, and only then.
TEST_P(SceneWindowTest, DasBildDarueberWirdMitSeinemStandNeuGenommen) {
    ASSERT_TRUE(
        testing::warteMitEreignissen([&] { return fenster.isExposed(); }, "the window on the screen"));
    EXPECT_EQ(bild().pixelColor(10, 10), kRot);
    links(Qt::green);
    EXPECT_EQ(bild().pixelColor(10, 10), kRot);
    ++stand;
    EXPECT_EQ(bild().pixelColor(10, 10), QColor(Qt::green));
    // Cleared throughout: the scene alone.
    darueber.fill(Qt::transparent);
    ++stand;
    const QImage klar = bild();
    EXPECT_TRUE(nahe(klar.pixelColor(10, 10), kHintergrund));
    EXPECT_TRUE(nahe(klar.pixelColor(kSaeule, kHoehe / 2), kHintergrund));
}

// At a display mode's size the scene is drawn smaller and scaled to the window; the picture over it
// keeps the window's pixels.
TEST_P(SceneWindowTest, InDerGroesseEinesAnzeigemodusWirdDasBildAufDasFensterGezogen) {
    ASSERT_TRUE(
        testing::warteMitEreignissen([&] { return fenster.isExposed(); }, "the window on the screen"));
    fenster.setPictureSize(QSize(kBreite / 2, kHoehe / 2));
    const QImage gezeigt = bild();
    ASSERT_EQ(gezeigt.size(), QSize(kBreite, kHoehe));
    EXPECT_EQ(gezeigt.pixelColor(kBreite / 2 - 1, kHoehe / 2), kRot);
    EXPECT_TRUE(nahe(gezeigt.pixelColor(kBreite / 2, kHoehe / 2), kHintergrund));
    EXPECT_TRUE(nahe(gezeigt.pixelColor(kBreite - 1, kHoehe - 1), kHintergrund));
    fenster.setPictureSize(std::nullopt);
    EXPECT_TRUE(nahe(bild().pixelColor(kBreite - 1, 0), kHintergrund));
}

// A square across the view at `abstand` ahead of the camera, seen from either side.
std::shared_ptr<MeshBuilder> quadrat(float abstand, float halb, Colour farbe) {
    auto builder = std::make_shared<MeshBuilder>();
    const float x[4] = {-halb, halb, halb, -halb};
    const float y[4] = {-halb, -halb, halb, halb};
    for (const bool umgekehrt : {false, true}) {
        Face face;
        face.colour = farbe;
        for (int i = 0; i < 4; ++i) {
            const int k = umgekehrt ? 3 - i : i;
            face.addVertex(x[k], y[k], abstand);
        }
        builder->addFace(face);
    }
    builder->generateNormals();
    return builder;
}

// What lies nearer hides what lies behind it, whichever is drawn first: in the window and in the picture
// taken of it, with and without a display mode's size.
TEST_P(SceneWindowTest, DasNaehereVerdecktDasFernere) {
    ASSERT_TRUE(
        testing::warteMitEreignissen([&] { return fenster.isExposed(); }, "the window on the screen"));
    darueber.fill(Qt::transparent);
    ++stand;
    szene.root().addLight(std::make_shared<Light>(Light{LightType::Ambient, {1, 1, 1}}));
    szene.root().createChild()->addVisual(quadrat(5, 1, {1, 0, 0}));
    szene.root().createChild()->addVisual(quadrat(10, 8, {0, 0, 1}));
    szene.camera().setPosition(szene.root(), {0, 0, 0});
    szene.camera().setOrientation(szene.root(), {0, 0, 1}, {0, 1, 0});
    fenster.setScene(&szene, Viewport{1, 100, 0.5});
    for (const std::optional<QSize> groesse :
         {std::optional<QSize>(), std::optional(QSize(kBreite / 2, kHoehe / 2))}) {
        fenster.setPictureSize(groesse);
        const QImage gezeigt = bild();
        EXPECT_TRUE(nahe(gezeigt.pixelColor(kBreite / 2, kHoehe / 2), QColor(255, 0, 0)))
            << gezeigt.pixelColor(kBreite / 2, kHoehe / 2).name().toStdString();
        EXPECT_TRUE(nahe(gezeigt.pixelColor(5, 5), QColor(0, 0, 255)));
    }
}

// Without a scene the window is black; hidden it draws nothing.
TEST_P(SceneWindowTest, OhneSzeneSchwarzUndVerstecktOhneBild) {
    ASSERT_TRUE(
        testing::warteMitEreignissen([&] { return fenster.isExposed(); }, "the window on the screen"));
    fenster.setScene(nullptr, Viewport{});
    EXPECT_EQ(bild().pixelColor(kBreite - 1, 0), QColor(Qt::black));
    fenster.hide();
    EXPECT_FALSE(fenster.draw());
}

// A driver that gives the version but cannot build the scene's shaders (Mesa told to know no shading
// language beyond 1.30) shows nothing: no fault of the renderer leaves the window system's event, and the
// pictures asked for afterwards do not try again.
TEST(SceneWindowOhneShader, ZeichnetNichtsUndLaesstKeinenFehlerAusDemEreignis) {
    qputenv("MESA_GL_VERSION_OVERRIDE", "3.3");
    qputenv("MESA_GLSL_VERSION_OVERRIDE", "130");
    Scene szene;
    SceneWindow fenster;
    fenster.setScene(&szene, Viewport{});
    fenster.resize(kBreite, kHoehe);
    fenster.show();
    const bool sichtbar =
        testing::warteMitEreignissen([&] { return fenster.isExposed(); }, "the window on the screen");
    const bool gezeichnet = fenster.draw();
    const QImage bild = fenster.grab();
    qunsetenv("MESA_GL_VERSION_OVERRIDE");
    qunsetenv("MESA_GLSL_VERSION_OVERRIDE");
    ASSERT_TRUE(sichtbar);
    EXPECT_FALSE(fenster.rendererDescription().empty());
    EXPECT_FALSE(gezeichnet);
    EXPECT_TRUE(bild.isNull());
}

INSTANTIATE_TEST_SUITE_P(
    Abtastung, SceneWindowTest,
    ::testing::Values(SceneWindow::Multisampling::OnHardware, SceneWindow::Multisampling::Always),
    [](const auto& info) {
        return std::string(info.param == SceneWindow::Multisampling::Always ? "Vierfach" : "WieDerRenderer");
    });

} // namespace
} // namespace tavo::scene
