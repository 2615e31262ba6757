// The cabs of the demo locomotives over the 3D view from their cab, as the driver sees them in a window
// of 1280 x 720: the scene shows through the windscreen, the speedometer's needle stands where the speed
// puts it and the vigilance lamp lights; in a window of 4:3 the levers below show their positions. The
// pictures are kept as test artefacts (render_artefacts/fuehrerstand_*.png).

#include "driving/cab/FuehrerstandBild.h"
#include "driving/view/Kamera.h"
#include "driving/view/Tageslicht.h"
#include "model/train/FuehrerstandsZug.h"
#include "model/train/Fuehrerstandsfunktionen.h"
#include "model/vehicles/Bremsen.h"
#include "platform/SceneRenderer.h"
#include "support/DemoSzene.h"
#include "support/OffscreenContext.h"
#include "support/RecordingDialogs.h"

#include <QApplication>
#include <QPainter>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace tavo {
namespace {

const std::filesystem::path Programm = TAVO_DEMO_PROGRAMM;

constexpr int kBreite = 1280;
constexpr int kHoehe = 720;

int helligkeit(const QImage& bild, QPoint p) {
    const QColor c = bild.pixelColor(p);
    return (c.red() + c.green() + c.blue()) / 3;
}

struct DemoFuehrerstand : ::testing::Test {
    testing::RecordingDialogs dialoge;
    testing::DemoSzene demo{Programm};
    // The 3D window of the demo cabs at a width of 1280.
    testing::OffscreenContext offscreen{1280, 412};
    Einstellungswerte einstellungen;
    Fahrt fahrt;
    Kamerafuehrung kamera{fahrt};
    scene::SceneRenderer renderer;
    FuehrerstandBild panel{demo.simulation().Programmverzeichnis};
    Fuehrerstandstakt takt;

    DemoFuehrerstand() {
        takt.TraegeZeiger = false;
        takt.Zeit = EncodeDate(2024, 6, 21) + EncodeTime(12, 0, 0, 0);
        takt.Uhrzeittext = "12.00";
    }

    // Each demo locomotive's cab once, on a train of the demo timetable placed on the line, with the panel
    // laid out for a window of `breite` x `hoehe`.
    void jederDemoFuehrerstand(int breite, int hoehe,
                               const std::function<void(TZug&, const std::string& name)>& pruefen) {
        std::set<std::string> gezeigt;
        for (const auto& eintrag : demo.zuegeLesen().Liste) {
            TZug& zug = *eintrag;
            const std::string datei = zug.Lok->Fuehrerstandsdatei;
            if (gezeigt.count(datei) || !demo.aufgleisen(zug))
                continue;
            gezeigt.insert(datei);
            const std::string name =
                std::filesystem::path(datei.substr(datei.rfind('\\') + 1)).stem().string();
            SCOPED_TRACE(name);
            TZugAlsFuehrerstandsZug sicht(zug);
            panel.Anordnen(breite, hoehe);
            panel.ZugUebernehmen(sicht, true);
            pruefen(zug, name);
        }
        EXPECT_EQ(gezeigt.size(), 3u);
        EXPECT_TRUE(dialoge.messages().empty());
    }

    // The scene from the train's cab in the 3D window, the panel over it.
    QImage zeigen(TZug& zug, const std::string& name) {
        const QRect fenster = panel.fenster3D();
        EXPECT_TRUE(offscreen.ready());
        EXPECT_EQ(QSize(offscreen.width(), offscreen.height()), fenster.size());
        Tageslicht tageslicht(demo.szene());
        std::int32_t sichtweite = 0;
        float lichtstaerke = 0.7f;
        LinearCongruentialRandom zufall;
        tageslicht.bild({takt.Zeit, demo.strecke().Breitengrad, 40, false}, einstellungen, sichtweite,
                        lichtstaerke, demo.simulation().LichtListe, zufall);
        const auto ergebnis =
            kamera.platzieren({&demo.strecke(), nullptr, &zug, 40, 1, 1.1f, 40}, demo.szene());
        renderer.render(demo.szene(), demo.szene().camera(), {ergebnis.vorne, 12000.0, 0.5}, fenster.width(),
                        fenster.height());
        szene_ = offscreen.picture().convertToFormat(QImage::Format_RGB32);
        QImage bild(kBreite, kHoehe, QImage::Format_RGB32);
        bild.fill(panel.hintergrundfarbe());
        QPainter maler(&bild);
        maler.drawImage(fenster.topLeft(), szene_);
        maler.drawImage(0, 0, panel.bild());
        maler.end();
        testing::OffscreenContext::saveArtefact(bild, "fuehrerstand_" + name);
        return bild;
    }

    QImage szene_;
};

TEST_F(DemoFuehrerstand, JederDemoFuehrerstandUeberDerAnsichtMitZeigerUndMelder) {
    jederDemoFuehrerstand(kBreite, kHoehe, [&](TZug& zug, const std::string& name) {
        ASSERT_GT(panel.fuehrerstand().Stand().Reihenfolge.size(), 30u);
        EXPECT_EQ(panel.fenster3D(), QRect(0, 0, 1280, 412));

        const TRundinstrument* tacho = nullptr;
        const TLeuchte* sifa = nullptr;
        for (const auto& r : panel.fuehrerstand().Stand().Instrumente)
            if (r->FZeigerFunktion1 == FstFunktion::Geschwindigkeit)
                tacho = r.get();
        for (const auto& m : panel.fuehrerstand().Stand().Melder)
            if (m->FFunktion == FstFunktion::LMSifa)
                sifa = m.get();
        ASSERT_TRUE(tacho && sifa);
        const int r = tacho->Width / 2;
        const QPoint oben(tacho->Left + r, tacho->Top + r / 2);
        const QPoint lampe(sifa->Left + sifa->Width / 2, sifa->Top + sifa->Height / 2);

        zug.Bewegung.Geschwindigkeit = 0;
        zug.Sicherung.SifaLicht = false;
        panel.Bild(takt);
        const QImage stehend = zeigen(zug, name + "_stand");
        // Half the scale's range points straight up.
        zug.Bewegung.Geschwindigkeit = float((zug.Lok->Vmax + 10) / 2.0 / 3.6);
        zug.Sicherung.SifaLicht = true;
        panel.Bild(takt);
        const QImage fahrend = zeigen(zug, name);
        EXPECT_LT(helligkeit(stehend, oben), 120);
        EXPECT_GT(helligkeit(fahrend, oben), 200);
        EXPECT_LT(helligkeit(stehend, lampe), 80);
        EXPECT_GT(helligkeit(fahrend, lampe), 180);
        // The scene shows through the windscreen, the desk covers it below.
        const QPoint mitte(kBreite / 4, 200);
        EXPECT_EQ(fahrend.pixel(mitte), szene_.pixel(mitte));
        EXPECT_EQ(qAlpha(panel.bild().pixel(mitte)), 0);
        EXPECT_EQ(qAlpha(panel.bild().pixel(kBreite / 2, 600)), 255);
    });
}

// In a window of 4:3 the desk shows, below what a wide window shows, the driver's brake valve, the
// additional brake, the power controller and the direction switch, each a picture per position that
// follows the train's controls.
TEST_F(DemoFuehrerstand, InEinemFensterVonVierZuDreiStehenDieHebelWoDieBedienungSie) {
    jederDemoFuehrerstand(1024, 768, [&](TZug& zug, const std::string& name) {
        struct Hebel {
            std::int32_t funktion;
            std::int32_t stellungen;
            const TLeuchte* melder = nullptr;
        };
        std::vector<Hebel> hebel = {{FstFunktion::SchalterFuehrerbremsventil, 6},
                                    {FstFunktion::SchalterZusatzbremse, 3},
                                    {FstFunktion::SchalterFahrstufen, zug.Lok->Fahrstufen + 1},
                                    {FstFunktion::SchalterFahrtrichtung, 3}};
        for (Hebel& h : hebel) {
            for (const auto& m : panel.fuehrerstand().Stand().Melder)
                if (m->FFunktion == h.funktion && m->BitmapModus())
                    h.melder = m.get();
            ASSERT_NE(h.melder, nullptr) << h.funktion;
            EXPECT_EQ(h.melder->FMaxIndex, h.stellungen - 1) << h.funktion;
            // Below the part of the desk a window of 16:9 shows.
            EXPECT_GE(h.melder->Top, 576) << h.funktion;
            EXPECT_LE(h.melder->Top + h.melder->Height, 768) << h.funktion;
        }
        const auto bild = [&] {
            panel.Bild(takt);
            QImage b(1024, 768, QImage::Format_RGB32);
            b.fill(QColor(120, 170, 230));
            QPainter maler(&b);
            maler.drawImage(0, 0, panel.bild());
            return b;
        };
        TLok& lok = *zug.Lok;
        lok.Bedienung.Fahrstufe = 0;
        lok.Bedienung.Fahrtrichtung = 0;
        lok.Fuehrerbremsventil.Hebelstellung = kKnorrFahrt;
        lok.Zusatzbremsventil.Hebelstellung = kZusatzbremseLoesen;
        const QImage ruhe = bild();
        testing::OffscreenContext::saveArtefact(ruhe, "fuehrerstand_" + name + "_4zu3");
        lok.Bedienung.Fahrstufe = lok.Fahrstufen;
        lok.Bedienung.Fahrtrichtung = 2;
        lok.Fuehrerbremsventil.Hebelstellung = kKnorrSchnell;
        lok.Zusatzbremsventil.Hebelstellung = kZusatzbremseBremsen;
        const QImage gestellt = bild();
        testing::OffscreenContext::saveArtefact(gestellt, "fuehrerstand_" + name + "_4zu3_gestellt");
        for (const Hebel& h : hebel) {
            const QRect r(h.melder->Left, h.melder->Top, h.melder->Width, h.melder->Height);
            EXPECT_NE(ruhe.copy(r), gestellt.copy(r)) << h.funktion;
        }
    });
}

} // namespace
} // namespace tavo
