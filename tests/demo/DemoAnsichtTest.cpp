// The demo route as the 3D window shows it, lit by the daylight of the simulated time: from every viewing
// point and from the cab of a placed train, at noon, at dusk and at night; from the driver's eye on the
// line, in the curve at km 2.4 and in the tunnel; the lamps of the stations and the level crossing at
// night, and a house that no lamp reaches dark. The pictures are kept as test artefacts
// (render_artefacts/ansicht_*.png).

#include "driving/view/Ansicht3D.h"
#include "driving/view/Kamera.h"
#include "driving/view/Tageslicht.h"
#include "model/common/Schleifenwaechter.h"
#include "model/scenery/Tavo3DXOperationen.h"
#include "platform/SceneRenderer.h"
#include "support/DemoSzene.h"
#include "support/OffscreenContext.h"
#include "support/QtWarten.h"
#include "support/RecordingDialogs.h"

#include <QApplication>
#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace tavo {
namespace {

const std::filesystem::path Programm = TAVO_DEMO_PROGRAMM;

constexpr int kBreite = 640;
constexpr int kHoehe = 360;

// Until the window is on the screen.
::testing::AssertionResult warten(Ansicht3D& fenster) {
    return testing::warteMitEreignissen([&] { return fenster.zeichenbereit(); }, "the view on the screen");
}

struct Tageszeit {
    const char* name;
    int stunde, minute;
};
// Midsummer at the demo's latitude of 50 degrees: full day until about 19:20, dusk until about 21:20.
constexpr Tageszeit kMittag{"mittag", 12, 0}, kDaemmerung{"daemmerung", 20, 20}, kNacht{"nacht", 23, 30};

struct Bildwerte {
    double himmelAnteil = 0; // of the top sixth showing the background
    double helligkeit = 0;   // mean of the lower half, 0..255
    double gruenAnteil = 0;  // of the lower half, greener than red and blue
};

Bildwerte auswerten(const QImage& bild, const scene::Colour& hintergrund) {
    const QColor himmel = QColor::fromRgbF(hintergrund.red, hintergrund.green, hintergrund.blue);
    const auto nahe = [&](QColor c) {
        return std::abs(c.red() - himmel.red()) <= 2 && std::abs(c.green() - himmel.green()) <= 2 &&
               std::abs(c.blue() - himmel.blue()) <= 2;
    };
    Bildwerte w;
    long himmelPixel = 0, oben = 0, unten = 0, gruen = 0;
    double summe = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) {
            const QColor c = bild.pixelColor(x, y);
            if (y < bild.height() / 6) {
                ++oben;
                himmelPixel += nahe(c);
            } else if (y >= bild.height() / 2) {
                ++unten;
                summe += (c.red() + c.green() + c.blue()) / 3.0;
                gruen += c.green() > c.red() + 5 && c.green() > c.blue() + 5;
            }
        }
    w.himmelAnteil = double(himmelPixel) / double(oben);
    w.helligkeit = summe / double(unten);
    w.gruenAnteil = double(gruen) / double(unten);
    return w;
}

// The driver's eye `meter` metres along the eastbound main line from Altenau's start point: 3.3 m over the
// rails, looking along the track.
Kamerastellung streckenblick(TStrListe& strecke, double meter) {
    std::string name;
    const TStrElement* e = strecke.AufgleispunktSuchen(1, name);
    Schleifenwaechter<TStrElement> waechter;
    while (e->AktNachfolger && meter > e->Laenge && !waechter.schonBesucht(e)) {
        meter -= e->Laenge;
        e = e->AktNachfolger;
    }
    const scene::Vec3 a = SzenenVektor(e->Anfang), b = SzenenVektor(e->Ende);
    const double f = e->Laenge > 0 ? std::min(1.0, meter / e->Laenge) : 0;
    return {a + f * (b - a) + scene::Vec3{0, 0, 3.3}, b - a, {0, 0, 1}};
}

double mittlereHelligkeit(const QImage& bild) {
    double summe = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) {
            const QColor c = bild.pixelColor(x, y);
            summe += (c.red() + c.green() + c.blue()) / 3.0;
        }
    return summe / (double(bild.width()) * bild.height());
}

struct DemoAnsicht : ::testing::Test {
    testing::RecordingDialogs dialoge;
    testing::OffscreenContext offscreen{kBreite, kHoehe};
    testing::DemoSzene demo{Programm};
    Tageslicht tageslicht{demo.szene()};
    Einstellungswerte einstellungen;
    std::int32_t sichtweite = 0;
    float lichtstaerke = 0.7f;
    LinearCongruentialRandom zufall;
    Fahrt fahrt;
    Kamerafuehrung kamera{fahrt};
    scene::SceneRenderer renderer;

    DemoAnsicht() {
        // Clear air: the fog far off and fixed, so that pictures repeat.
        einstellungen.CheckBoxNebelAutomatisch = false;
        einstellungen.TrackBarNebel = 12000;
    }

    void tageszeit(const Tageszeit& zeit) {
        const TDateTime t = EncodeDate(2024, 6, 21) + EncodeTime(zeit.stunde, zeit.minute, 0);
        tageslicht.bild({t, demo.strecke().Breitengrad, 40, false}, einstellungen, sichtweite, lichtstaerke,
                        demo.simulation().LichtListe, zufall);
    }

    QImage rendern(double vorne, const std::string& artefakt) {
        renderer.render(demo.szene(), demo.szene().camera(),
                        {vorne, double(einstellungen.TrackBarAusblenden), 0.5}, kBreite, kHoehe);
        const QImage bild = offscreen.picture().convertToFormat(QImage::Format_RGB32);
        testing::OffscreenContext::saveArtefact(bild, "ansicht_" + artefakt);
        return bild;
    }

    Bildwerte zeigen(const Tageszeit& zeit, const std::string& ansicht, TZug* zug = nullptr) {
        tageszeit(zeit);
        const auto ergebnis =
            kamera.platzieren({&demo.strecke(), nullptr, zug, 40, 1, 1.1f, 40}, demo.szene());
        return auswerten(rendern(ergebnis.vorne, ansicht + "_" + zeit.name), demo.szene().background);
    }

    // The driver's eye on the line.
    QImage rendernAufDerStrecke(double meter, const Tageszeit& zeit, const std::string& ansicht) {
        tageszeit(zeit);
        KameraSetzen(demo.szene().camera(), demo.szene().root(), streckenblick(demo.strecke(), meter));
        return rendern(1.1, ansicht + "_" + zeit.name);
    }
    double aufDerStrecke(double meter, const Tageszeit& zeit, const std::string& ansicht) {
        return mittlereHelligkeit(rendernAufDerStrecke(meter, zeit, ansicht));
    }

    // What the camera sees with the landscape's lights dark.
    QImage rendernOhneLampen(const std::string& ansicht) {
        std::vector<scene::Colour> farben;
        for (const auto& licht : demo.simulation().LichtListe) {
            farben.push_back(licht->colour);
            licht->colour = {};
        }
        const QImage bild = rendern(1.1, ansicht + "_ohne_lampen");
        for (std::size_t i = 0; i < farben.size(); ++i)
            demo.simulation().LichtListe[i]->colour = farben[i];
        return bild;
    }

    // The mean brightness of what the camera sees, with the landscape's lights and with them dark.
    std::pair<double, double> mitUndOhneLampen(const std::string& ansicht) {
        const double mit = mittlereHelligkeit(rendern(1.1, ansicht));
        return {mit, mittlereHelligkeit(rendernOhneLampen(ansicht))};
    }

    // At night from the cab of the timetable's first train, placed at Altenau's platforms.
    ::testing::AssertionResult altenauBeiNacht() {
        TZuege& zuege = demo.zuegeLesen();
        if (zuege.Liste.empty())
            return ::testing::AssertionFailure() << "no train in the timetable";
        TZug& zug = *zuege.Liste.front();
        if (!demo.aufgleisen(zug))
            return ::testing::AssertionFailure() << "the first train not placed";
        tageszeit(kNacht);
        kamera.platzieren({&demo.strecke(), nullptr, &zug, 40, 1, 1.1f, 40}, demo.szene());
        return ::testing::AssertionSuccess();
    }
};

TEST_F(DemoAnsicht, JederStandortZeigtHimmelUndBodenBeiTagHellerAlsInDerDaemmerungUndNachts) {
    ASSERT_TRUE(offscreen.ready());
    const auto& standorte = demo.strecke().Standorte;
    ASSERT_GE(standorte.size(), 2u);
    for (std::size_t i = 0; i < standorte.size(); ++i) {
        SCOPED_TRACE(standorte[i].Name);
        kamera.standortWaehlen(static_cast<std::int32_t>(i));
        const Bildwerte mittag = zeigen(kMittag, "standort" + std::to_string(i));
        const Bildwerte daemmerung = zeigen(kDaemmerung, "standort" + std::to_string(i));
        const Bildwerte nacht = zeigen(kNacht, "standort" + std::to_string(i));
        EXPECT_GT(mittag.himmelAnteil, 0.5);
        EXPECT_GT(mittag.gruenAnteil, 0.2);
        EXPECT_GT(mittag.helligkeit, daemmerung.helligkeit + 10);
        EXPECT_GT(daemmerung.helligkeit, nacht.helligkeit + 5);
        EXPECT_LT(nacht.helligkeit, 40);
        EXPECT_GT(nacht.himmelAnteil, 0.5); // the night sky is the background too
    }
    EXPECT_TRUE(dialoge.messages().empty());
}

TEST_F(DemoAnsicht, AusDemFuehrerstandEinesAufgegleistenZugesSiehtManDasGleisVorAus) {
    ASSERT_TRUE(offscreen.ready());
    TZuege& zuege = demo.zuegeLesen();
    ASSERT_FALSE(zuege.Liste.empty());
    TZug& zug = *zuege.Liste.front();
    ASSERT_TRUE(demo.aufgleisen(zug));
    const Bildwerte mittag = zeigen(kMittag, "fuehrerstand", &zug);
    EXPECT_GT(mittag.himmelAnteil, 0.5);
    // The track runs away ahead: grey ballast and rails in the middle of the lower picture.
    const QImage bild = offscreen.picture().convertToFormat(QImage::Format_RGB32);
    int grau = 0, gezaehlt = 0;
    for (int y = kHoehe * 3 / 4; y < kHoehe; ++y)
        for (int x = kBreite * 9 / 20; x < kBreite * 11 / 20; ++x, ++gezaehlt) {
            const QColor c = bild.pixelColor(x, y);
            grau += std::abs(c.red() - c.green()) < 25 && std::abs(c.green() - c.blue()) < 30;
        }
    EXPECT_GT(grau, gezaehlt / 2);
    const Bildwerte nacht = zeigen(kNacht, "fuehrerstand", &zug);
    EXPECT_LT(nacht.helligkeit, mittag.helligkeit / 2);
}

// At night the platform lamps light Altenau's platforms before the cab, and the lamps of the level
// crossing its road.
TEST_F(DemoAnsicht, NachtsLeuchtenDieLampenDerBahnsteigeUndDesBahnuebergangs) {
    ASSERT_TRUE(offscreen.ready());
    ASSERT_TRUE(altenauBeiNacht());
    const auto [bahnsteig, bahnsteigOhne] = mitUndOhneLampen("altenau_nacht");
    EXPECT_GT(bahnsteig, bahnsteigOhne + 5);

    const auto& standorte = demo.strecke().Standorte;
    const auto bue = std::find_if(standorte.begin(), standorte.end(),
                                  [](const TStandort& s) { return s.Name == "Bahnübergang"; });
    ASSERT_NE(bue, standorte.end());
    kamera.standortWaehlen(static_cast<std::int32_t>(bue - standorte.begin()));
    kamera.platzieren({&demo.strecke(), nullptr, nullptr, 40, 1, 1.1f, 40}, demo.szene());
    const auto [strasse, strasseOhne] = mitUndOhneLampen("bahnuebergang_nacht");
    EXPECT_GT(strasse, strasseOhne + 2);
}

// At night a house that no lamp reaches is lit by nothing but the night's ambient light and the sun below
// the horizon: no part of it brighter than its brightest colour under those two, and dark beside the
// lamp-lit platform. (Houses once shone at night with no light reaching them.) The demo's own house, put
// beside the line where the view from the cab at Altenau sees it, far from every lamp; its pixels are
// those that change when it is put there.
TEST_F(DemoAnsicht, NachtsBleibtEinHausOhneLampeDunkel) {
    ASSERT_TRUE(offscreen.ready());
    ASSERT_TRUE(altenauBeiNacht());
    const QImage ohneHaus = rendern(1.1, "haus_nacht_ohne_haus");

    scene::Frame& wurzel = demo.szene().root();
    const scene::Vec3 auge = demo.szene().camera().position(wurzel);
    const scene::Orientation blick = demo.szene().camera().orientation(wurzel);
    const scene::Vec3 seite = scene::cross(blick.up, blick.direction);
    const std::shared_ptr<scene::Frame> haus = wurzel.createChild();
    haus->setPosition(wurzel, auge + 150.0 * blick.direction + 40.0 * seite - 3.8 * blick.up);
    // Upright, a long side with its windows towards the cab.
    haus->setOrientation(wurzel, blick.up, -1.0 * blick.direction);
    TLandschaftsZustand hauszustand;
    LSDateiAufbauen(demo.simulation().Programmverzeichnis, "Landschaft\\Demo\\Haus.ls", *haus, hauszustand,
                    {}, {});
    ASSERT_FALSE(haus->visuals().empty());
    const QImage mitHaus = rendern(1.1, "haus_nacht");
    const QImage ohneLampen = rendernOhneLampen("haus_nacht");

    // The brightest a face of the house can be under the night's ambient light and sun, and never below the
    // night sky that the fog fades into.
    scene::Colour hellsteFarbe{0, 0, 0};
    for (const auto& visual : haus->visuals())
        for (std::size_t i = 0; i < visual->faceCount(); ++i) {
            const scene::Colour& c = visual->faceColour(i);
            hellsteFarbe = {std::max(hellsteFarbe.red, c.red), std::max(hellsteFarbe.green, c.green),
                            std::max(hellsteFarbe.blue, c.blue)};
        }
    const scene::Colour umgebung = tageslicht.umgebung().colour, sonne = tageslicht.sonne().colour;
    const scene::Colour himmel = demo.szene().background;
    const auto grenze = [](float farbe, float umgebung, float sonne, float himmel) {
        return 255 * std::max(std::min(1.0f, farbe * (umgebung + sonne)), himmel) + 3;
    };
    const float rot = grenze(hellsteFarbe.red, umgebung.red, sonne.red, himmel.red);
    const float gruen = grenze(hellsteFarbe.green, umgebung.green, sonne.green, himmel.green);
    const float blau = grenze(hellsteFarbe.blue, umgebung.blue, sonne.blue, himmel.blue);

    const auto helligkeit = [](QColor c) { return (c.red() + c.green() + c.blue()) / 3.0; };
    long hauspixel = 0, zuHell = 0, vonLampenErreicht = 0, lampenpixel = 0;
    double haussumme = 0, lampensumme = 0;
    for (int y = 0; y < kHoehe; ++y)
        for (int x = 0; x < kBreite; ++x) {
            const QColor mit = mitHaus.pixelColor(x, y), ohne = ohneHaus.pixelColor(x, y);
            const QColor dunkel = ohneLampen.pixelColor(x, y);
            if (std::abs(helligkeit(mit) - helligkeit(ohne)) > 3) {
                ++hauspixel;
                haussumme += helligkeit(mit);
                zuHell += mit.red() > rot || mit.green() > gruen || mit.blue() > blau;
                vonLampenErreicht += helligkeit(mit) > helligkeit(dunkel) + 2;
            } else if (helligkeit(mit) > helligkeit(dunkel) + 30) {
                ++lampenpixel;
                lampensumme += helligkeit(mit);
            }
        }
    ASSERT_GT(hauspixel, 200);
    ASSERT_GT(lampenpixel, 200);
    EXPECT_EQ(vonLampenErreicht, 0);
    EXPECT_EQ(zuHell, 0) << "brighter than " << rot << ", " << gruen << ", " << blau;
    EXPECT_LT(haussumme / double(hauspixel), 0.6 * lampensumme / double(lampenpixel));
}

// From the driver's eye on the line at noon: in the curve at km 2.4 the picture shows sky and ground as
// on the straight; inside the tunnel the walls are dark, the daylight only at its far end.
TEST_F(DemoAnsicht, AufDerStreckeImBogenUndImTunnel) {
    ASSERT_TRUE(offscreen.ready());
    const double strecke = aufDerStrecke(4000, kMittag, "strecke_km4");
    const Bildwerte bogen =
        auswerten(rendernAufDerStrecke(2250, kMittag, "bogen_km2_4"), demo.szene().background);
    EXPECT_GT(bogen.himmelAnteil, 0.5);
    EXPECT_GT(bogen.gruenAnteil, 0.2);
    const double tunnel = aufDerStrecke(5450, kMittag, "tunnel");
    EXPECT_LT(tunnel, strecke / 4);
}

// The 3D window draws the same picture at the size of a chosen display mode and scales it to the window.
TEST_F(DemoAnsicht, DasFensterZeichntInDerGroesseDesAnzeigemodusUndSkaliert) {
    kamera.standortWaehlen(0);
    Ansicht3D ansicht;
    ansicht.resize(kBreite, kHoehe);
    ansicht.show();
    ASSERT_TRUE(warten(ansicht));
    tageslicht.bild({EncodeDate(2024, 6, 21) + EncodeTime(12, 0, 0), 50, 40, false}, einstellungen,
                    sichtweite, lichtstaerke, demo.simulation().LichtListe, zufall);
    kamera.platzieren({&demo.strecke(), nullptr, nullptr, 40, 1, 1.1f, 40}, demo.szene());
    const scene::Viewport viewport{1.1, 3500, 0.5};
    ansicht.zeichnen(demo.szene(), viewport);
    const QImage voll = ansicht.bildAufnehmen().convertToFormat(QImage::Format_RGB32);
    EXPECT_GT(ansicht.statistik().triangles, 1000u);
    const Bildwerte w = auswerten(voll, demo.szene().background);
    EXPECT_GT(w.himmelAnteil, 0.5);
    EXPECT_GT(w.gruenAnteil, 0.2);

    ASSERT_TRUE(ansicht.pruefen({kBreite / 2, kHoehe / 2, 32, 60}) == ModusPruefung::Erfolg);
    ansicht.setzen({kBreite / 2, kHoehe / 2, 32, 60});
    EXPECT_EQ(ansicht.bildgroesse(), QSize(kBreite / 2, kHoehe / 2));
    ansicht.zeichnen(demo.szene(), viewport);
    const QImage skaliert = ansicht.bildAufnehmen().convertToFormat(QImage::Format_RGB32);
    testing::OffscreenContext::saveArtefact(skaliert, "ansicht_skaliert");
    ASSERT_EQ(skaliert.size(), voll.size());
    const Bildwerte s = auswerten(skaliert, demo.szene().background);
    EXPECT_NEAR(s.helligkeit, w.helligkeit, 10);
    EXPECT_NEAR(s.gruenAnteil, w.gruenAnteil, 0.1);
    EXPECT_FALSE(ansicht.pruefen({100000, 100000, 32, 60}) == ModusPruefung::Erfolg);
}

} // namespace
} // namespace tavo
