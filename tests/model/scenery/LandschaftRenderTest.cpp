#include "model/scenery/Tavo3DXOperationen.h"

#include "model/route/StreckenNetz.h"
#include "platform/SceneRenderer.h"
#include "platform/TextFile.h"
#include "support/LandschaftsDateiBauer.h"
#include "support/OffscreenRendering.h"
#include "support/StreckenDateiBauer.h"
#include "support/TemporaererProgrammordner.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cmath>

namespace tavo {
namespace {

using testing::LandschaftsDateiBauer;

constexpr int kBreite = 320;
constexpr int kHoehe = 240;

class LandschaftRendern : public testing::OffscreenRendering {
protected:
    LandschaftRendern() : OffscreenRendering(kBreite, kHoehe) {}
};

// A small route whose landscape has ground tiles of 1 m squares included on a grid, a house with a red
// wall facing south and a glowing yellow lamp on it, and a street lamp (a point light) over the ground.
// The route is opened as the main window opens one, and seen from the south of the ground, lit by
// daylight from behind the viewer as the frame loop lights a scene.
TEST_F(LandschaftRendern, AnOpenedRouteShowsItsLandscapeWithGroundHouseLampAndLight) {
    testing::TemporaererProgrammordner ordner;
    LandschaftsDateiBauer boden;
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j)
            boden.quadrat(float(i), float(j), 160 * 256);
    ordner.write("Strecken/Demo/Boden.ls", boden.text());
    ordner.write(
        "Strecken/Demo/Haus.ls",
        LandschaftsDateiBauer()
            .polygon({{-3, 0, 0}, {3, 0, 0}, {3, 0, 4}, {-3, 0, 4}}, 255)
            .polygon({{1, -0.05f, 2.5f}, {2, -0.05f, 2.5f}, {2, -0.05f, 3.5f}, {1, -0.05f, 3.5f}}, 0, 65535)
            .text());
    LandschaftsDateiBauer strecke;
    for (int x = -20; x < 20; x += 10)
        for (int y = -20; y < 20; y += 10)
            strecke.einbinden("Strecken\\Demo\\Boden.ls", {float(x), float(y), 0});
    strecke.einbinden("Strecken\\Demo\\Haus.ls", {0, 10, 0}).licht(16777215, 10, {-5, -10, 2}, {}, true);
    ordner.write("Strecken/Demo/Demo.ls", strecke.text());
    ordner.write(
        "Strecken/Demo/Demo.str",
        testing::StreckenDateiBauer().landschaft("Strecken\\Demo\\Demo.ls").gerade(1, -20, 40, 0).bytes());

    scene::Scene szene;
    TLandschaftsZustand landschaft;
    TStrListe route;
    TextFileReader streckendatei(ordner.path() / "Strecken" / "Demo" / "Demo.str");
    route.Laden(streckendatei, Leseart{.Szene = &szene.root(),
                                       .Dreidimensional = true,
                                       .Landschaft = &landschaft,
                                       .Programmverzeichnis = ordner.programm});
    LSDateiAufbauen(ordner.programm, route.Landschaftsdatei, szene.root(), landschaft, {}, {});

    szene.background = {0.4f, 0.6f, 1.0f};
    auto umgebung = std::make_shared<scene::Light>();
    umgebung->colour = {0.3f, 0.3f, 0.3f};
    szene.root().addLight(umgebung);
    auto sonne = std::make_shared<scene::Light>();
    sonne->type = scene::LightType::Directional;
    sonne->colour = {0.5f, 0.5f, 0.5f};
    const auto sonnenFrame = szene.root().createChild();
    sonnenFrame->addLight(sonne);
    sonnenFrame->setOrientation(szene.root(), {0, -1, 0}, {0, 0, 1}); // shining north
    szene.camera().setPosition(szene.root(), {0, 25, 8});
    szene.camera().setOrientation(szene.root(), {0, -1, -0.3}, {0, 0, 1});
    const scene::Viewport viewport{1, 200, 0.5};

    const QImage picture = render(szene, viewport, "landscape");

    // Where a point of the file appears in the picture.
    const auto punkt = [&](const TVektor& dateiPunkt) {
        return pixelOf(szene.camera(), viewport, {dateiPunkt.x, -dateiPunkt.y, dateiPunkt.z});
    };
    const auto farbe = [&](const TVektor& dateiPunkt) {
        const QPoint p = punkt(dateiPunkt);
        EXPECT_TRUE(picture.rect().contains(p));
        return picture.pixelColor(p);
    };
    {
        SCOPED_TRACE("sky above it all");
        expectColour(picture, {kBreite / 2, 2}, QColor(102, 153, 255), 2);
    }
    {
        SCOPED_TRACE(
            "ground far from the street lamp: daylight from the side lights it with the ambient share "
            "alone");
        expectColour(picture, punkt({8, -2, 0}), QColor(0, 48, 0));
    }
    {
        SCOPED_TRACE("the wall faces the sun: ambient and sun, 0.8 of its red");
        expectColour(picture, punkt({-1.5f, 10, 2}), QColor(204, 0, 0));
    }
    {
        SCOPED_TRACE("the lamp glows yellow whatever lights it");
        expectColour(picture, punkt({1.5f, 9.95f, 3}), QColor(255, 255, 0));
    }
    // Under the street lamp the ground is lit well beyond the daylight's share.
    EXPECT_GT(farbe({-5, -10, 0}).green(), 48 + 40);
    EXPECT_EQ(farbe({-5, -10, 0}).red(), 0);
}

} // namespace
} // namespace tavo
