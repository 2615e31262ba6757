// The demo route as the 3D view shows it: route and signals read for the 3D view, the landscape built into
// the scene, seen from a viewing point of the route in daylight.

#include "model/common/Programmordner.h"
#include "model/route/StreckenNetz.h"
#include "model/scenery/Dateisuche.h"
#include "model/scenery/Tavo3DXOperationen.h"
#include "platform/SceneRenderer.h"
#include "platform/TextFile.h"
#include "support/OffscreenRendering.h"
#include "support/RecordingDialogs.h"

#include <QImage>
#include <gtest/gtest.h>

#include <filesystem>

namespace tavo {
namespace {

const Programmordner Programm{TAVO_DEMO_PROGRAMM};

constexpr int kBreite = 640;
constexpr int kHoehe = 360;

struct Anteile {
    int himmel = 0, gruen = 0, grau = 0;
};

// Counts the pixels of a region by what they show: the sky's background, green ground, grey ballast and
// concrete.
Anteile zaehlen(const QImage& bild, QRect bereich, QColor himmel) {
    Anteile a;
    for (int y = bereich.top(); y <= bereich.bottom(); ++y)
        for (int x = bereich.left(); x <= bereich.right(); ++x) {
            const QColor c = bild.pixelColor(x, y);
            if (c == himmel)
                ++a.himmel;
            else if (c.green() > c.red() + 10 && c.green() > c.blue() + 10)
                ++a.gruen;
            else if (std::abs(c.red() - c.green()) < 20 && std::abs(c.green() - c.blue()) < 25)
                ++a.grau;
        }
    return a;
}

class DemoRendern : public testing::OffscreenRendering {
protected:
    DemoRendern() : OffscreenRendering(kBreite, kHoehe) {}
};

TEST_F(DemoRendern, VomStandortNebenDerStreckeSiehtManHimmelBodenUndGleise) {
    testing::RecordingDialogs dialoge;

    // Opened as the main window opens a route: signals and scenery into one scene, linked, initial aspects.
    scene::Scene szene;
    TLandschaftsZustand landschaft;
    TStrListe strecke;
    TextFileReader datei(Programm / "Strecken" / "Demo" / "Demo.str");
    strecke.Laden(datei, Leseart{.Szene = &szene.root(),
                                 .Dreidimensional = true,
                                 .Landschaft = &landschaft,
                                 .Programmverzeichnis = Programm});
    TRegisterliste registerliste;
    strecke.RegisterAnlegen(registerliste);
    strecke.Verknuepfen(registerliste);
    TSignale signale;
    strecke.SignaleSammeln(signale);
    AnfangsstellungSetzen(signale);
    for (TStrElement* e : signale) {
        if (e->Signal)
            e->Signal->Darstellen(szene.root());
        if (e->KombiSignal)
            e->KombiSignal->Darstellen(szene.root());
    }
    LSDateiAufbauen(Programm, strecke.Landschaftsdatei, szene.root(), landschaft, {}, {});
    EXPECT_TRUE(dialoge.messages().empty());

    const QColor himmel(140, 180, 235);
    szene.background = {float(himmel.redF()), float(himmel.greenF()), float(himmel.blueF())};
    auto umgebung = std::make_shared<scene::Light>();
    umgebung->colour = {0.45f, 0.45f, 0.45f};
    szene.root().addLight(umgebung);
    auto sonne = std::make_shared<scene::Light>();
    sonne->type = scene::LightType::Directional;
    sonne->colour = {0.6f, 0.6f, 0.55f};
    const auto sonnenFrame = szene.root().createChild();
    sonnenFrame->addLight(sonne);
    sonnenFrame->setOrientation(szene.root(), {0.3, 0.4, -0.8}, {0, 0, 1});

    // The camera stands at the viewing point, turned as the viewing-point view turns it when chosen.
    const TStandort& standort = strecke.Standorte.front();
    ASSERT_EQ(standort.Name, "Strecke bei Altenau");
    szene.camera().setPosition(szene.root(), {standort.X, standort.Y, standort.Z});
    const TOrientierung o =
        OrientierungBerechnen(standort.DrehungX, standort.DrehungY, standort.DrehungZ + 0.1f);
    const TVektor blick = Kreuzprodukt(o.Oben, o.Richtung);
    szene.camera().setOrientation(szene.root(), SzenenVektor(blick), SzenenVektor(o.Richtung));
    const scene::Viewport viewport{1.1, 4000, 0.5};

    const QImage bild = render(szene, viewport, "demo_strecke").convertToFormat(QImage::Format_RGB32);

    // Sky across the top, ground to both sides below the horizon, the ballast of the two tracks running
    // away in the middle.
    const Anteile oben = zaehlen(bild, {0, 0, kBreite, kHoehe / 6}, himmel);
    EXPECT_GT(oben.himmel, kBreite * kHoehe / 6 * 8 / 10);
    const Anteile links = zaehlen(bild, {0, kHoehe * 3 / 4, kBreite / 5, kHoehe / 4 - 1}, himmel);
    const Anteile rechts =
        zaehlen(bild, {kBreite * 4 / 5, kHoehe * 3 / 4, kBreite / 5 - 1, kHoehe / 4 - 1}, himmel);
    EXPECT_GT(links.gruen, kBreite / 5 * kHoehe / 4 / 2);
    EXPECT_GT(rechts.gruen, kBreite / 5 * kHoehe / 4 / 2);
    const Anteile mitte =
        zaehlen(bild, {kBreite * 2 / 5, kHoehe * 3 / 4, kBreite / 5, kHoehe / 4 - 1}, himmel);
    EXPECT_GT(mitte.grau, kBreite / 5 * kHoehe / 4 / 2);
    EXPECT_EQ(mitte.himmel, 0);
}

} // namespace
} // namespace tavo
