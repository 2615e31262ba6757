// The demo generator's own writers, each read back with the system's reader, and the geometry they rest on.

#include "Fahrschulseiten.h"
#include "Fahrzeuge.h"
#include "Geometrie.h"
#include "Gleisnetz.h"
#include "LsDatei.h"
#include "Signalbau.h"
#include "TastaturtafelPdf.h"

#include "model/route/StreckenNetz.h"
#include "model/scenery/Landschaft.h"
#include "model/vehicles/Fahrzeug.h"
#include "platform/TextFile.h"
#include "support/RecordingDialogs.h"
#include "support/TemporaererProgrammordner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <vector>

namespace tavo::demo {
namespace {

class GeneratorTest : public ::testing::Test {
protected:
    tavo::testing::TemporaererProgrammordner ordner;
    tavo::testing::RecordingDialogs dialoge;
};

TEST(Trasse, EinLinksbogenFuehrtAufDenKreisUndHebtDieRechteSchiene) {
    // A quarter circle of 400 m radius after 100 m of straight.
    Trasse t(10, 20, 0);
    t.gerade(100).bogen(400 * Pi / 2, 400, 100).gerade(200);
    const Vec3 ende = t.punkt(100 + 400 * Pi / 2);
    EXPECT_NEAR(ende.x, 10 + 100 + 400, 1e-6);
    EXPECT_NEAR(ende.y, 20 + 400, 1e-6);
    EXPECT_NEAR(t.richtung(t.laenge()), Pi / 2, 1e-9);
    EXPECT_NEAR(t.radius(300), 400, 1e-9);
    // Left of a track heading north is west.
    EXPECT_NEAR(t.punkt(t.laenge(), 5).x, 510 - 5, 1e-6);
    // Full cant in the curve, run in over 80 m of the straight before it, none well before.
    EXPECT_NEAR(t.ueberhoehung(300), -std::asin(100.0 / 1500), 1e-12);
    EXPECT_NEAR(t.ueberhoehung(60), -std::asin(100.0 / 1500) / 2, 1e-12);
    EXPECT_EQ(t.ueberhoehung(10), 0);
}

// The chords a line is drawn in: no longer than asked, turning by no more than the angle in a curve, with
// a cut where the straight and the curve meet.
TEST(Trasse, DieTeilungFolgtDemBogenInKurzenSehnen) {
    Trasse t(0, 0, 0);
    t.gerade(100).bogen(300, 600, 60).gerade(100);
    const double winkel = 0.5 * Pi / 180;
    const std::vector<double> stellen = t.teilung(50, 450, 25, winkel);
    ASSERT_GE(stellen.size(), 2u);
    EXPECT_EQ(stellen.front(), 50);
    EXPECT_EQ(stellen.back(), 450);
    EXPECT_NE(std::find(stellen.begin(), stellen.end(), 100.0), stellen.end());
    EXPECT_NE(std::find(stellen.begin(), stellen.end(), 400.0), stellen.end());
    for (std::size_t i = 0; i + 1 < stellen.size(); ++i) {
        SCOPED_TRACE(stellen[i]);
        EXPECT_GT(stellen[i + 1], stellen[i]);
        EXPECT_LE(stellen[i + 1] - stellen[i], 25 + 1e-9);
        EXPECT_LE(std::abs(t.richtung(stellen[i + 1] - 1e-9) - t.richtung(stellen[i])), winkel + 1e-9);
    }
    // 300 m of curve at 600 m radius turn by 0.5 rad: 58 chords of at most half a degree.
    EXPECT_EQ(std::count_if(stellen.begin(), stellen.end(), [](double s) { return s > 100 && s < 400; }), 57);
}

TEST(Verlauf, ZwischenDenPunktenLinearUndDahinterKonstant) {
    const Verlauf v({{0, 100}, {1000, 106}, {2000, 106}});
    EXPECT_DOUBLE_EQ(v(500), 103);
    EXPECT_DOUBLE_EQ(v(-50), 100);
    EXPECT_DOUBLE_EQ(v(1000), 106);
    EXPECT_DOUBLE_EQ(v(5000), 106);
}

// The labels of the tutorial's line strip: centred on their points where they fit, moved inward at the
// ends of the strip, and a row further out where they would come too close to one placed before.
TEST(Streckenband, BeschriftungenUeberdeckenSichNichtUndBleibenImBild) {
    struct Fall {
        const char* name;
        std::vector<Streckenbeschriftung> beschriftungen;
        std::vector<Beschriftungslage> erwartet;
    };
    const std::vector<Fall> faelle = {
        {"apart", {{50, 20}, {150, 20}}, {{40, 0}, {140, 0}}},
        {"too close", {{50, 30}, {70, 30}, {80, 30}}, {{35, 0}, {55, 1}, {65, 2}}},
        {"just the gap apart", {{50, 20}, {74, 20}}, {{40, 0}, {64, 0}}},
        {"back to the first row", {{50, 30}, {60, 30}, {120, 30}}, {{35, 0}, {45, 1}, {105, 0}}},
        {"at the ends", {{2, 30}, {199, 40}}, {{0, 0}, {160, 0}}},
        {"wider than the strip", {{100, 300}}, {{0, 0}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const std::vector<Beschriftungslage> lagen = BeschriftungenAnordnen(f.beschriftungen, 0, 200, 4);
        ASSERT_EQ(lagen.size(), f.erwartet.size());
        for (std::size_t i = 0; i < lagen.size(); ++i) {
            EXPECT_DOUBLE_EQ(lagen[i].links, f.erwartet[i].links) << i;
            EXPECT_EQ(lagen[i].zeile, f.erwartet[i].zeile) << i;
        }
    }
}

TEST_F(GeneratorTest, EineLandschaftsdateiLiestSichMitIhrenFlaechenLichternUndEinbindungen) {
    LsDatei teil;
    teil.polygon({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, Farbe(10, 20, 30));
    teil.schreiben(ordner.path() / "Landschaft" / "Teil.ls");

    LsDatei ls;
    ls.einbinden("Landschaft\\Teil.ls", {100, 0, 0}, {0, 0, Pi / 2});
    // Listed clockwise from above, but asked to face up: the writer turns it round.
    ls.flaeche({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, {0, 0, 1},
               LsDatei::Flaechenart{255, 255, 1.0, 0});
    ls.licht(Farbe(255, 240, 200), 25, {1.5, -2.25, 4}, {0, 0, 0.5}, true);
    ls.platzhalter();
    ls.schreiben(ordner.path() / "Landschaft" / "Ganz.ls");

    const std::string text = ordner.read("Landschaft/Ganz.ls");
    EXPECT_EQ(text.substr(0, 10), "2.3\r\n3\r\nLa");
    EXPECT_EQ(text.substr(text.size() - 5), "\r\n#\r\n");

    TLSListe liste;
    EXPECT_EQ(liste.Laden(ordner.programm, "Landschaft\\Ganz.ls"), "Landschaft\\Ganz.ls");
    ASSERT_EQ(liste.Elemente.size(), 4u);
    // The include comes first, turned a quarter and moved.
    const TLSElement& eingebunden = liste.Elemente[0];
    EXPECT_NEAR(eingebunden.Punkte[1].x, 100, 1e-4);
    EXPECT_NEAR(eingebunden.Punkte[1].y, 1, 1e-4);
    EXPECT_EQ(eingebunden.Farbe, Farbe(10, 20, 30));
    const TLSElement& quadrat = liste.Elemente[1];
    EXPECT_FLOAT_EQ(quadrat.Normale.z, 1);
    EXPECT_EQ(quadrat.Farbe2, 255);
    EXPECT_FLOAT_EQ(quadrat.Blinkperiode, 1);
    const TLSElement& licht = liste.Elemente[2];
    ASSERT_TRUE(licht.Licht.has_value());
    EXPECT_FLOAT_EQ(licht.Licht->Position.y, -2.25f);
    EXPECT_FLOAT_EQ(licht.Licht->Reichweite, 25);
    EXPECT_NE(licht.Licht->Punktlicht, 0);
    EXPECT_EQ(liste.Elemente[3].Punktzahl, 1);
}

// Two parallel tracks, a crossover from the right one to the left one, a main signal with two routes,
// and a piece of single track used in both directions.
TEST_F(GeneratorTest, EinGleisnetzLiestSichMitWeichenRegisternUndSignalen) {
    Trasse t(0, 0, 0);
    t.gerade(1000);
    t.setzeHoehen(Verlauf({{0, 50}, {1000, 60}}));
    Gleisnetz g;
    const int rechts = g.strang(t, 0, 1000, -2, -2, 120);
    const int links = g.strang(t, 0, 1000, 2, 2, 120);
    const int weiche = g.strang(t, 400, 520, -2, 2, 40);
    const int ost = g.abschnitt(rechts, 0, 400);
    const int weiter = g.abschnitt(rechts, 400, 1000);
    const int ueber = g.abschnitt(weiche, 400, 520);
    const int linksOst = g.abschnitt(links, 520, 1000);
    g.abschnitt(links, 1000, 520); // the left track is used in both directions
    g.verbinden(ost, weiter, 1);
    g.verbinden(ost, ueber, 2);
    g.verbinden(ueber, linksOst);
    g.registerTeilen(ueber, 405, weiter, 405);
    g.weiche(ueber, 400, 520);
    g.kombiSignal(ost, 380, Hauptsignal("A", "1", {{"B", "1"}, {"B", "2", Langsamfahrt}}, false));
    g.ereignis(weiter, 700, 3008);
    g.betriebsstelle(weiter, 650, 800, "Bf B");
    g.startpunkt(7, ost, 0, "Anfang");
    g.standort({1, 2, 3}, {0, -0.1, 0.5}, "Blick");
    g.erzeugen();
    g.schreiben(ordner.path() / "Strecken" / "Netz.str", {"Test", 48, 3, "Strecken\\Netz.ls"});

    TStrListe route;
    TextFileReader datei(ordner.path() / "Strecken" / "Netz.str");
    route.Laden(datei, Leseart{nullptr, false, true, false});
    TRegisterliste registerliste;
    route.RegisterAnlegen(registerliste);
    route.Verknuepfen(registerliste);
    EXPECT_TRUE(dialoge.messages().empty());
    EXPECT_EQ(route.Fahrwegsuchtiefe, 3);
    ASSERT_EQ(route.Aufgleispunkte.size(), 1u);
    EXPECT_EQ(route.Aufgleispunkte[0].Id, 7);
    EXPECT_EQ(route.Aufgleispunkte[0].ElementNr, 1);
    ASSERT_EQ(route.Standorte.size(), 1u);
    EXPECT_FLOAT_EQ(route.Standorte[0].DrehungZ, 0.5f);

    // The element ending at the switch leads straight on by default and over the crossover second.
    const TStrElement* vorWeiche = route.Element(g.elementBei(ost, 400));
    ASSERT_NE(vorWeiche, nullptr);
    ASSERT_NE(vorWeiche->Nachfolger2, nullptr);
    EXPECT_NEAR(vorWeiche->Nachfolger1->Ende.y, -2, 1e-4);
    EXPECT_TRUE(vorWeiche->Nachfolger2->Weiche);
    EXPECT_EQ(vorWeiche->Nachfolger2->RegisterNr, vorWeiche->Nachfolger1->RegisterNr);
    EXPECT_EQ(vorWeiche->Nachfolger2->Vmax, 40);
    // The crossover ends on the left track and goes on along it.
    const TStrElement* ueberEnde = route.Element(g.elementBei(ueber, 520));
    EXPECT_NEAR(ueberEnde->Ende.y, 2, 1e-4);
    ASSERT_NE(ueberEnde->Nachfolger1, nullptr);
    EXPECT_TRUE(ueberEnde->Nachfolger1->KmSteigend);
    EXPECT_NEAR(ueberEnde->Nachfolger1->Anfang.y, 2, 1e-4);
    // Both directions of the left track share their registers piece by piece.
    const TStrElement* hin = route.Element(g.elementBei(linksOst, 1000));
    const TStrElement* zurueck = route.GegenrichtungSuchen(*hin);
    ASSERT_NE(zurueck, nullptr);
    EXPECT_EQ(zurueck->RegisterNr, hin->RegisterNr);
    EXPECT_FALSE(zurueck->KmSteigend);
    EXPECT_NEAR(zurueck->Km, 1000, 1e-3);

    // The main signal stands 3.2 m right of its track at the end of its element, with its routes.
    const TStrElement* signal = route.Element(g.elementBei(ost, 380));
    ASSERT_TRUE(signal->HatHauptsignal());
    EXPECT_NEAR(signal->KombiSignal->Position1.x, 380, 1e-3);
    EXPECT_NEAR(signal->KombiSignal->Position1.y, -5.2, 1e-3);
    ASSERT_EQ(signal->KombiSignal->Zeilen.size(), 3u);
    EXPECT_EQ(signal->KombiSignal->Zeilen[2].Gleis, "2");
    EXPECT_EQ(signal->KombiSignal->Matrix[0][0].Ereignis1, 2000);
    EXPECT_EQ(signal->KombiSignal->Matrix[2][0].Geschwindigkeit, Langsamfahrt);
    EXPECT_EQ(signal->KombiSignal->Modelle.size(), 4u);

    const TStrElement* bahnhof = route.Element(g.elementBei(weiter, 700));
    EXPECT_EQ(bahnhof->Ereignis, 3008);
    EXPECT_EQ(bahnhof->Betriebsstelle, "Bf B");
    EXPECT_NEAR(bahnhof->Ende.z, 57, 1e-3);
}

TEST_F(GeneratorTest, EineLokUndEinWagenLesenSichWieGeschrieben) {
    const std::vector<Lokdaten> loks = DemoLoks();
    const auto v90 = std::find_if(loks.begin(), loks.end(),
                                  [](const Lokdaten& d) { return d.datei == Fahrzeugdateien::V90_001; });
    ASSERT_NE(v90, loks.end()) << Fahrzeugdateien::V90_001;
    const Lokdaten& daten = *v90;
    LokSchreiben(daten, ordner.path());
    TLok lok;
    ASSERT_TRUE(lok.LadeLok(ordner.programm, daten.datei, {}, false));
    EXPECT_EQ(lok.Masse, daten.masse);
    EXPECT_FLOAT_EQ(lok.Laenge, float(daten.laenge));
    EXPECT_EQ(lok.DrehzahlLeerlauf, daten.drehzahlLeerlauf);
    EXPECT_EQ(lok.DrehzahlMax, daten.drehzahlMax);
    EXPECT_EQ(lok.Stufenliste, (std::vector<float>{35, 80}));
    EXPECT_FLOAT_EQ(lok.Wirkungsgrad, 0.85f);
    EXPECT_EQ(lok.Fahrstufen, daten.fahrstufen);
    EXPECT_EQ(lok.Betriebsnummer, "V 90 001");
    EXPECT_EQ(lok.Fuehrerstandsdatei, daten.fuehrerstand);
    EXPECT_FLOAT_EQ(lok.FuehrerstandOffset.z, float(daten.fuehrerstandZ));
    EXPECT_EQ(lok.Modelldatei, daten.modell);

    const std::vector<Waggondaten> waggons = DemoWaggons();
    const auto abm = std::find_if(waggons.begin(), waggons.end(),
                                  [](const Waggondaten& d) { return d.datei == Fahrzeugdateien::ABm; });
    ASSERT_NE(abm, waggons.end()) << Fahrzeugdateien::ABm;
    WaggonSchreiben(*abm, ordner.path());
    TWaggon w;
    ASSERT_TRUE(w.LadeWaggon(ordner.programm, abm->datei, {}, false));
    EXPECT_EQ(w.BremsgewichtG, abm->bremsgewichtG);
    EXPECT_EQ(w.Vmax, abm->vmax);
    EXPECT_TRUE(w.Klotzbremse);
    EXPECT_EQ(w.Beschreibung, abm->beschreibung);
    EXPECT_EQ(w.TuerSystem, TTuerSystem::TB0);
}

// A folder that cannot be made fails the generator instead of leaving the chart's link pointing nowhere.
TEST_F(GeneratorTest, DieTastaturbelegungOhneSchreibbarenOrdnerIstEinFehler) {
    std::ofstream(ordner.path() / "dokumentation") << "kein Ordner";
    EXPECT_FALSE(TastaturtafelPdfSchreiben(ordner.path()));
}

} // namespace
} // namespace tavo::demo
