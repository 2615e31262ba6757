// Frames on the test's clock: the step sizes, time-lapse, pause, the time jump and its end, placing due
// trains, blinking faces, guarded blocks, and a frame asked for while one runs.

#include "FahrbetriebTestbett.h"

#include "driving/cab/FuehrerstandSounds.h"
#include "driving/view/Kamera.h"
#include "model/scenery/Tavo3DXOperationen.h"
#include "model/train/Simulation.h"
#include "model/train/Zug.h"
#include "support/Warten.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>

namespace tavo {
namespace {

using testing::FahrbetriebTestbett;

constexpr double kMsJeTag = 86'400'000.0;

struct Bildfall {
    const char* name;
    bool hoechsteBildrate;
    int festeBildrate;
    int gemesseneBildrate;
    double bildabstand; // ms of real time between the frames
    bool zeitraffer;
    int zeitrafferRegler;
    int schrittweite;
    int intervall;
    const char* bildrate;
};

class Bildschritte : public ::testing::TestWithParam<Bildfall> {};

// Each frame steps the trains by the step the frame before chose; the simulated clock runs with real time
// plus what time-lapse took from Zeitversatz, so that under time-lapse it runs by the steps.
TEST_P(Bildschritte, FolgenDenEinstellungenUndDieUhrDerSummeDerSchritte) {
    const Bildfall& fall = GetParam();
    FahrbetriebTestbett t;
    t.einstellungen.RadioButtonHoechsteBildrate = fall.hoechsteBildrate;
    t.einstellungen.TrackBarBildrate = fall.festeBildrate;
    t.einstellungen.TrackBarZeitraffer = fall.zeitrafferRegler;
    t.takt.bildrate = fall.gemesseneBildrate;
    t.fahrt.setZeitraffer(fall.zeitraffer);
    t.betrieb->UhrAufFahrplanbeginn();
    EXPECT_TRUE(t.takt.an);

    t.bild(fall.bildabstand);
    for (int i = 0; i < 5; ++i) {
        const TDateTime vorher = t.betrieb->Simulationszeit();
        const double aufgeholt =
            fall.zeitraffer ? (1.0 - 1.0 / fall.zeitrafferRegler) * Simulation().Schrittweite : 0.0;
        t.bild(fall.bildabstand);
        EXPECT_EQ(Simulation().Schrittweite, fall.schrittweite);
        EXPECT_EQ(t.takt.intervall, fall.intervall);
        EXPECT_NEAR((t.betrieb->Simulationszeit() - vorher) * kMsJeTag, fall.bildabstand + aufgeholt, 1e-3);
    }
    EXPECT_EQ(t.beobachter.anzeigen.Bildrate, fall.bildrate);
    EXPECT_EQ(t.beobachter.anzeigen.Auslastung, fall.bildrate);
    EXPECT_EQ(t.zeichner.bilder, 6);
    EXPECT_EQ(t.zeichner.schnittweite, 3500);
}

INSTANTIATE_TEST_SUITE_P(
    Tabelle, Bildschritte,
    ::testing::Values(
        Bildfall{"hoechsteOhneMessung", true, 10, 0, 20, false, 10, 500, 0, "2,0 Bilder/sec"},
        Bildfall{"hoechste50", true, 10, 50, 20, false, 10, 20, 0, "50,0 Bilder/sec"},
        Bildfall{"hoechste60", true, 10, 60, 16, false, 10, 17, 0, "58,8 Bilder/sec"},
        Bildfall{"feste10", false, 10, 50, 100, false, 10, 100, 100, "10,0 Bilder/sec"},
        Bildfall{"feste10Zeitraffer10", false, 10, 50, 100, true, 10, 1000, 100, "(10x) 10,0 Bilder/sec"},
        Bildfall{"hoechste25Zeitraffer25", true, 10, 25, 40, true, 25, 1000, 0, "(25x) 25,0 Bilder/sec"}),
    [](const ::testing::TestParamInfo<Bildfall>& info) { return std::string(info.param.name); });

// A hold-up of 2 s: the steps follow the gaps, at most 100 ms, until 3 s after it began.
TEST(FahrbetriebBild, NachEinerStockungKommenKurzeSchritte) {
    FahrbetriebTestbett t;
    t.takt.bildrate = 50;
    t.betrieb->UhrAufFahrplanbeginn();
    t.bild(20);
    EXPECT_EQ(Simulation().Schrittweite, 20);
    t.bild(2000);
    EXPECT_EQ(Simulation().Schrittweite, 100);
    t.bild(30);
    EXPECT_EQ(Simulation().Schrittweite, 30);
    t.bild(2000); // a second gap inside the phase does not start it again
    EXPECT_EQ(Simulation().Schrittweite, 100);
    t.bild(960); // 2990 ms into the phase
    EXPECT_EQ(Simulation().Schrittweite, 100);
    t.bild(20); // 3010 ms: over
    EXPECT_EQ(Simulation().Schrittweite, 20);
}

TEST(FahrbetriebBild, EinePauseHaeltDieSimulierteZeitAn) {
    FahrbetriebTestbett t;
    ASSERT_TRUE(t.demoOeffnen());
    t.takt.bildrate = 50;
    t.betrieb->UhrAufFahrplanbeginn();
    t.bild(20);
    EXPECT_NEAR((t.betrieb->Simulationszeit() - t.betrieb->Zuege()->Anfangszeit) * kMsJeTag, 20, 1e-3);
    t.betrieb->PauseBeginnen();
    EXPECT_FALSE(t.takt.an);
    t.uhrzeit += 10.0 / 24 / 60;
    t.betrieb->PauseBeenden();
    EXPECT_TRUE(t.takt.an);
    t.bild(20);
    EXPECT_NEAR((t.betrieb->Simulationszeit() - t.betrieb->Zuege()->Anfangszeit) * kMsJeTag, 40, 1e-3);
    EXPECT_EQ(t.beobachter.anzeigen.Uhr, "05:47:00");
}

// Taking a train over loads its sounds; every frame follows them with the frame's blink phase, from the
// driven train's own views only; a pause and the end of the trains stop them.
TEST(FahrbetriebBild, DieKlaengeFolgenDemGefahrenenZugUndSchweigenInDerPause) {
    FahrbetriebTestbett t;
    ASSERT_TRUE(t.demoOeffnen());
    t.takt.bildrate = 50;
    // Opening a route clears the trains, which stops the sounds.
    EXPECT_EQ(t.klaenge.aufrufe.find_first_not_of('S'), std::string::npos);
    t.klaenge.aufrufe.clear();
    TZug& mein = *t.betrieb->Zuege()->Liste.front();
    t.betrieb->setMeinZug(&mein);
    EXPECT_EQ(t.klaenge.aufrufe, "SL");
    EXPECT_EQ(t.klaenge.geladen, &mein);
    t.betrieb->UhrAufFahrplanbeginn();
    t.bild(20);
    EXPECT_EQ(t.klaenge.aufrufe, "SLN");
    EXPECT_EQ(t.klaenge.nachgefuehrt, &mein);
    EXPECT_TRUE(t.klaenge.imBlick);
    EXPECT_EQ(t.klaenge.blinktakt, t.betrieb->Blinktakt());

    t.betrieb->PauseBeginnen();
    t.betrieb->PauseBeenden();
    t.bild(20);
    EXPECT_EQ(t.klaenge.aufrufe, "SLNSN");
    // The camera's viewpoint says whether they follow: not from a point of the route, again from the
    // train's end.
    t.betrieb->Kamera().standortWaehlen(0);
    t.bild(20);
    EXPECT_FALSE(t.klaenge.imBlick);
    t.fahrt.setBetrachterstandort(Betrachterstandort::AussenansichtZugende);
    t.bild(20);
    EXPECT_TRUE(t.klaenge.imBlick);

    // The end of a ride stops them without clearing the trains.
    t.betrieb->SoundsStoppen();
    EXPECT_EQ(t.klaenge.aufrufe.back(), 'S');
    t.bild(20);
    t.betrieb->ZuegeLeeren();
    EXPECT_EQ(t.klaenge.aufrufe.back(), 'S');
    t.bild(20);
    EXPECT_EQ(t.klaenge.nachgefuehrt, nullptr);
    t.betrieb->setMeinZug(nullptr);
    EXPECT_EQ(t.klaenge.aufrufe.substr(t.klaenge.aufrufe.size() - 2), "NS");
}

// However the driven train goes, the windows hear once that none is driven any more, and the departure
// lamp's frame is white again; a train taken over in its place gives nothing up, and brings its own frame.
TEST(FahrbetriebBild, JederAbgangDesGefahrenenZugesWirdEinmalGemeldet) {
    FahrbetriebTestbett t;
    ASSERT_TRUE(t.demoOeffnen());
    TZug* mein = t.ersterZugAmFahrplanbeginn();
    TZug* anderer = t.betrieb->Zuege()->Liste.at(1).get();
    t.bild(500);
    t.betrieb->setMeinZug(anderer);
    t.betrieb->setMeinZug(mein);
    EXPECT_EQ(t.beobachter.abgegeben, 0);
    t.betrieb->setMeinZug(nullptr);
    t.betrieb->setMeinZug(nullptr);
    EXPECT_EQ(t.beobachter.abgegeben, 1);

    // Deleted at its first stop: given up before the step that takes it out.
    t.betrieb->setMeinZug(mein);
    t.bild(500);
    ASSERT_TRUE(mein->Halt.PlanhaltAktiv);
    EXPECT_EQ(t.beobachter.anzeigen.AbfahrtRahmenfarbe, 0x00FF00u);
    mein->Entfernen();
    t.bild(500);
    EXPECT_EQ(t.betrieb->MeinZug(), nullptr);
    EXPECT_EQ(t.beobachter.abgegeben, 2);
    EXPECT_EQ(t.beobachter.anzeigen.AbfahrtRahmenfarbe, 0xFFFFFFu);

    t.betrieb->setMeinZug(anderer);
    t.betrieb->ZuegeLeeren();
    t.betrieb->ZuegeLeeren();
    EXPECT_EQ(t.beobachter.abgegeben, 3);
    EXPECT_TRUE(t.beobachter.ausgeschieden.empty());
}

TEST(FahrbetriebBild, EinZugWirdErstNachSeinerAnkunftAufgegleist) {
    FahrbetriebTestbett t;
    ASSERT_TRUE(t.demoOeffnen());
    t.takt.bildrate = 50;
    t.betrieb->UhrAufFahrplanbeginn();
    t.bild(20);
    // The demo timetable starts as its first train is due: that one is placed in the first frame, the
    // others wait for their time.
    const auto& liste = t.betrieb->Zuege()->Liste;
    ASSERT_GE(liste.size(), 2u);
    EXPECT_NE(liste.front()->ElementVorn, nullptr);
    for (std::size_t i = 1; i < liste.size(); ++i)
        EXPECT_EQ(liste[i]->ElementVorn, nullptr) << liste[i]->Gattung << liste[i]->Zugnummer;

    // The next frame's simulated time, exactly as the frame will take it; a train from another start
    // point than the one the first train stands at.
    const auto andererStart = std::find_if(liste.begin(), liste.end(), [&](const auto& kandidat) {
        return kandidat->Einsatz != liste.front()->Einsatz;
    });
    ASSERT_NE(andererStart, liste.end());
    TZug& zug = **andererStart;
    t.uhrzeit += 20 / kMsJeTag;
    zug.Fahrplan.front().Ankunft = t.uhrzeit - Simulation().Zeitversatz;
    t.betrieb->Bild();
    EXPECT_EQ(zug.ElementVorn, nullptr);
    t.bild(1);
    EXPECT_NE(zug.ElementVorn, nullptr);
    EXPECT_TRUE(t.dialoge.messages().empty());
}

TEST(FahrbetriebBild, DerZeitsprungLaeuftBisDerGefahreneZugAbfahrenDarf) {
    FahrbetriebTestbett t;
    ASSERT_TRUE(t.demoOeffnen());
    t.takt.bildrate = 50;
    t.einstellungen.RadioButtonHoechsteBildrate = true;
    TZug& mein = *t.betrieb->Zuege()->Liste.front();
    t.betrieb->setMeinZug(&mein);
    t.betrieb->UhrAufFahrplanbeginn();
    ASSERT_TRUE(t.laufenBis([&] { return mein.ElementVorn != nullptr; }));
    t.bild(20);
    ASSERT_EQ(mein.Bewegung.Geschwindigkeit, 0);
    ASSERT_TRUE(mein.Halt.PlanhaltAktiv);

    t.fahrt.setZeitsprung(true);
    t.bild(20);
    EXPECT_EQ(Simulation().Zeitrafferfaktor, 25);
    EXPECT_EQ(Simulation().Schrittweite, 500);
    EXPECT_EQ(t.beobachter.anzeigen.Auslastung, "Zeitsprung");
    const int gezeichnet = t.zeichner.bilder;
    const TDateTime beginn = t.betrieb->Simulationszeit();
    int bilder = 0;
    while (t.betrieb->Zeitsprung() && bilder < 20'000) {
        t.bild(20);
        ++bilder;
    }
    ASSERT_FALSE(t.betrieb->Zeitsprung());
    EXPECT_EQ(t.beobachter.sprungEnden, 1);
    EXPECT_EQ(Simulation().Zeitrafferfaktor, 1);
    // Nothing was drawn during the jump, and the simulated time ran 25 times faster than real time.
    EXPECT_EQ(t.zeichner.bilder, gezeichnet);
    EXPECT_NEAR((t.betrieb->Simulationszeit() - beginn) * kMsJeTag, bilder * 500.0, 1);
    // It ended because the train may leave: its doors are closing or the stop is over.
    EXPECT_TRUE(!mein.Halt.PlanhaltAktiv ||
                (mein.Halt.Tuerzustand >= TTuerzustand::SchliessenAngekuendigt &&
                 mein.Halt.Tuerzustand <= TTuerzustand::Abfahrbereit) ||
                mein.Bewegung.Geschwindigkeit != 0);
    t.bild(20);
    EXPECT_EQ(Simulation().Schrittweite, 20);
}

// Nothing is drawn during a jump, so its frames come faster than the timer has whole milliseconds for: here
// 2500 a second, 0.4 ms of the test's clock each. Driven from the timetable's start, a train that is due
// only 50 simulated minutes later is placed by the jump, which ends by itself when the train may leave, in
// seconds of the test's clock rather than the minutes the clock would creep through at real time.
TEST(FahrbetriebBild, EinZeitsprungUeberKurzeBilderBringtEinenSpaetenZugZurAbfahrt) {
    FahrbetriebTestbett t;
    ASSERT_TRUE(t.demoOeffnen());
    const auto& liste = t.betrieb->Zuege()->Liste;
    const auto rb4802 =
        std::find_if(liste.begin(), liste.end(), [](const auto& zug) { return zug->Zugnummer == "4802"; });
    ASSERT_NE(rb4802, liste.end());
    TZug& mein = **rb4802;
    const TDateTime einsatz = mein.Fahrplan.front().Ankunft;
    ASSERT_NEAR((einsatz - t.betrieb->Zuege()->Anfangszeit) * 24 * 60, 50, 0.01);
    t.takt.bildrate = 2500;
    t.betrieb->setMeinZug(&mein);
    t.betrieb->UhrAufFahrplanbeginn();
    t.bild(0.4);
    ASSERT_EQ(mein.ElementVorn, nullptr);

    t.fahrt.setZeitsprung(true);
    const TDateTime echterBeginn = t.uhrzeit;
    const auto echteMs = [&] { return (t.uhrzeit - echterBeginn) * kMsJeTag; };
    while (t.betrieb->Zeitsprung() && echteMs() < 20'000)
        t.bild(0.4);
    EXPECT_FALSE(t.betrieb->Zeitsprung()) << "simulated " << TimeToStr(t.betrieb->Simulationszeit());
    EXPECT_LT(echteMs(), 5'000);
    EXPECT_EQ(t.beobachter.sprungEnden, 1);
    EXPECT_NE(mein.ElementVorn, nullptr);
    EXPECT_GT(t.betrieb->Simulationszeit(), einsatz);
    EXPECT_EQ(t.zeichner.bilder, 1);
}

// The demo's driven train with its locomotive's own sounds, on a silent output that keeps the test's
// time: the departure whistle and the doors give the stops their times, the running noise follows the
// speed, and a pause silences everything until the next frame.
TEST(FahrbetriebBild, DerGefahreneDemozugKlingtNachSeinerLok) {
    // The sounds outlive the running simulation, which stops them at its end.
    const TDateTime* uhrzeit = nullptr;
    SilentSoundOutput ausgabe([&] { return *uhrzeit * 86400; });
    std::optional<TFuehrerstandSounds> klaenge;
    FahrbetriebTestbett t;
    uhrzeit = &t.uhrzeit;
    TFuehrerstandSounds& sounds = klaenge.emplace(ausgabe, t.simulation);
    // The one before goes first: it takes its clock with it.
    t.betrieb.reset();
    t.betrieb = std::make_unique<Fahrbetrieb>(
        t.simulation,
        Fahrbetrieb::Anschluesse{t.einstellungen, t.fahrt, t.auswahl, t.ladeanzeige, t.takt, t.zeichner,
                                 t.buchfahrplaene, t.beobachter, [&] { return t.uhrzeit; }, sounds});
    ASSERT_TRUE(t.demoOeffnen());
    t.takt.bildrate = 10;
    TZug& mein = *t.betrieb->Zuege()->Liste.front();
    t.betrieb->setMeinZug(&mein);
    EXPECT_FLOAT_EQ(Simulation().PfiffDauer, 1.5f);
    EXPECT_GT(Simulation().TuerSchliesszeit, 2);
    EXPECT_TRUE(t.dialoge.messages().empty());
    t.betrieb->UhrAufFahrplanbeginn();
    ASSERT_TRUE(t.laufenBis([&] { return mein.ElementVorn != nullptr; }));

    ASSERT_TRUE(t.laufenBis([&] { return mein.Bewegung.Geschwindigkeit > 10; }));
    t.bild(100);
    const SoundStream& fahrt = *sounds.Slot(TSound::Fahrt);
    EXPECT_TRUE(sounds.Slot(TSound::Stand)->playing());
    EXPECT_TRUE(fahrt.playing());
    const double rel = mein.Bewegung.Geschwindigkeit / (mein.Lok->Vmax / 3.6);
    EXPECT_NEAR(fahrt.frequency(), rel * fahrt.format().sampleRate, 1);

    t.betrieb->PauseBeginnen();
    EXPECT_FALSE(sounds.Slot(TSound::Stand)->playing());
    EXPECT_FALSE(fahrt.playing());
    t.betrieb->PauseBeenden();
    t.bild(100);
    EXPECT_TRUE(fahrt.playing());
}

// The driven train placed while the information overlay is open notes it in its record; the departure
// lamp's frame follows the scheduled stops the train is placed at, reaches and leaves.
TEST(FahrbetriebBild, DerGefahreneZugMeldetSeinAufgleisenUndSeineHalte) {
    FahrbetriebTestbett t;
    ASSERT_TRUE(t.demoOeffnen());
    t.takt.bildrate = 2;
    TZug& mein = *t.betrieb->Zuege()->Liste.front();
    t.betrieb->setMeinZug(&mein);
    t.betrieb->setInfofensterSichtbar(true);
    mein.Aufzeichnen = true;
    t.simulation.Fahrtenschreiber.Starten(t.simulation.Programmverzeichnis, mein);
    t.betrieb->UhrAufFahrplanbeginn();

    ASSERT_TRUE(t.laufenBis([&] { return mein.ElementVorn != nullptr; }));
    EXPECT_EQ(t.beobachter.meinZugAufgegleist_, 1);
    // Placed at its first stop: green from the frame that placed it, as at a stop reached in a step.
    EXPECT_TRUE(mein.Halt.PlanhaltAktiv);
    EXPECT_EQ(t.betrieb->Anzeigen().AbfahrtRahmenfarbe, 0x00FF00u);
    EXPECT_EQ(t.beobachter.anzeigen.AbfahrtRahmenfarbe, 0x00FF00u);
    ASSERT_TRUE(t.laufenBis([&] { return !mein.Halt.PlanhaltAktiv; }));
    EXPECT_EQ(t.betrieb->Anzeigen().AbfahrtRahmenfarbe, 0xFFFFFFu);
    ASSERT_TRUE(t.laufenBis([&] { return mein.Halt.PlanhaltAktiv; }));
    EXPECT_EQ(t.betrieb->Anzeigen().AbfahrtRahmenfarbe, 0x00FF00u);
    EXPECT_EQ(t.beobachter.anzeigen.AbfahrtRahmenfarbe, 0x00FF00u);

    Simulation().Fahrtenschreiber.Abschliessen(mein);
    std::ifstream datei(t.programm.path() / "Temp" / "Fahrtenschreiber.txt", std::ios::binary);
    const std::string inhalt{std::istreambuf_iterator<char>(datei), std::istreambuf_iterator<char>()};
    EXPECT_NE(inhalt.find("Schummel-Info"), std::string::npos);
    EXPECT_EQ(t.beobachter.meinZugAufgegleist_, 1);
}

// Timetable actions run in the step; when they changed the driven train's composition, the main window
// hears it once to bind the cab again. A row without actions, and actions of another train, say nothing.
TEST(FahrbetriebBild, AktionenAmGefahrenenZugBindenSeinenFuehrerstandEinmalNeu) {
    FahrbetriebTestbett t;
    ASSERT_TRUE(t.demoOeffnen());
    t.takt.bildrate = 2;
    TZuege& zuege = *t.betrieb->Zuege();
    ASSERT_GE(zuege.Liste.size(), 2u);
    TZug& mein = *zuege.Liste[0];
    TZug& anderer = *zuege.Liste[1];
    t.betrieb->setMeinZug(&mein);
    t.betrieb->UhrAufFahrplanbeginn();
    ASSERT_TRUE(t.laufenBis([&] { return mein.ElementVorn != nullptr; }));
    ASSERT_FALSE(mein.Waggons.empty());

    mein.AktionZeile = 0;
    mein.Fahrplan[0].Aktionen.reset();
    t.bild(500);
    EXPECT_EQ(mein.AktionZeile, -1);
    EXPECT_TRUE(t.beobachter.umgebildet.empty());

    // The first coach uncoupled, from the other train too.
    const std::size_t wagen = mein.Waggons.size();
    for (TZug* zug : {&mein, &anderer}) {
        zug->Fahrplan[0].Aktionen = std::vector<TSpezialaktion>{{4, 1, {}}};
        zug->AktionZeile = 0;
    }
    t.bild(500);
    EXPECT_EQ(mein.Waggons.size(), wagen - 1);
    EXPECT_EQ(t.beobachter.umgebildet, std::vector<TZug*>{&mein});
    EXPECT_EQ(mein.AktionZeile, -1);
    t.bild(500);
    EXPECT_EQ(t.beobachter.umgebildet.size(), 1u);
    EXPECT_EQ(t.betrieb->MeinZug(), &mein);
}

// Without a driven train nothing could end the jump, and it would draw nothing for ever.
TEST(FahrbetriebBild, DerZeitsprungEndetWennKeinZugMehrGefahrenWird) {
    FahrbetriebTestbett t;
    t.betrieb->UhrAufFahrplanbeginn();
    t.fahrt.setZeitsprung(true);
    t.bild(20);
    EXPECT_FALSE(t.betrieb->Zeitsprung());
    EXPECT_EQ(t.beobachter.sprungEnden, 1);
    EXPECT_EQ(t.zeichner.bilder, 0);
    t.bild(20);
    EXPECT_EQ(t.zeichner.bilder, 1);
}

TEST(FahrbetriebBild, BlinkendeFlaechenWechselnJedeHalbePeriode) {
    FahrbetriebTestbett t;
    t.takt.bildrate = 10;
    Simulation().BlinkListe.clear();
    for (float periode : {1.0f, 0.0001f}) {
        auto rahmen = t.betrieb->SzeneFrame().createChild();
        rahmen->setPosition(t.betrieb->SzeneFrame(), {0, 0, 5});
        Simulation().BlinkListe.push_back({rahmen, periode, true});
    }
    const auto hoehe = [&](std::size_t i) {
        return Simulation().BlinkListe[i].Frame->position(t.betrieb->SzeneFrame()).z;
    };
    t.betrieb->UhrAufFahrplanbeginn();
    Simulation().Zeitversatz = t.uhrzeit - 45446.25; // a whole second
    std::vector<double> hoehen;
    for (int i = 0; i < 12; ++i) {
        t.bild(100);
        hoehen.push_back(hoehe(0));
        EXPECT_DOUBLE_EQ(hoehe(1), 5);
        EXPECT_EQ(t.betrieb->Blinktakt(), hoehe(0) == 5) << i;
    }
    // 100 ms frames: shown at .1 to .4 s, hidden at .5 to .9, shown again from 1.0 s.
    EXPECT_EQ(hoehen, (std::vector<double>{5, 5, 5, 5, -11995, -11995, -11995, -11995, -11995, 5, 5, 5}));
    Simulation().BlinkListe.clear();
}

TEST(FahrbetriebBild, EinNichtEndlicherWertBeendetNurSeinenBlock) {
    FahrbetriebTestbett t;
    ASSERT_TRUE(t.demoOeffnen());
    t.takt.bildrate = 50;
    t.betrieb->UhrAufFahrplanbeginn();
    t.bild(20);
    const TDateTime vorher = t.betrieb->Simulationszeit();
    Simulation().Zeitversatz = std::nan("");
    t.bild(20);
    EXPECT_TRUE(t.dialoge.messages().empty());
    EXPECT_EQ(t.betrieb->Simulationszeit(), vorher);
    // The last block ran: drawn, and the next step chosen.
    EXPECT_EQ(t.zeichner.bilder, 2);
    EXPECT_EQ(Simulation().Schrittweite, 20);
    EXPECT_EQ(t.beobachter.bilder, 2);
}

// Any other fault of a frame is reported in the application's error box, with what went wrong; the frame
// timer keeps running and the next frame runs as before.
TEST(FahrbetriebBild, EinAndererFehlerDesBildesWirdGemeldetUndDasNaechsteBildLaeuft) {
    FahrbetriebTestbett t;
    class WerfenderZeichner : public Bildzeichner {
    public:
        void zeichnen(const scene::Scene&, const scene::Viewport&) override {
            if (werfen)
                throw std::runtime_error("Das Bild kann nicht gezeichnet werden");
            ++bilder;
        }
        bool werfen = true;
        int bilder = 0;
    } zeichner;
    t.neuerBetrieb(
        t.takt, [&t] { return t.uhrzeit; }, &zeichner);
    ASSERT_TRUE(t.demoOeffnen());
    t.betrieb->UhrAufFahrplanbeginn();
    t.bild(20);
    ASSERT_EQ(t.dialoge.messages().size(), 1u);
    EXPECT_EQ(t.dialoge.messages()[0].title, "Tavo Fahrsimulator");
    EXPECT_EQ(t.dialoge.messages()[0].text, "Das Bild kann nicht gezeichnet werden");
    EXPECT_EQ(t.dialoge.messages()[0].icon, MessageIcon::Error);
    EXPECT_TRUE(t.takt.aktiv());

    zeichner.werfen = false;
    t.bild(20);
    EXPECT_EQ(zeichner.bilder, 1);
    EXPECT_EQ(t.dialoge.messages().size(), 1u);
}

// A message a train shows while it is placed lets the window system run; a frame fired then must not run
// inside the frame that placed the train.
TEST(FahrbetriebBild, EinBildInnerhalbEinesBildesKehrtSofortZurueck) {
    FahrbetriebTestbett t;
    ASSERT_TRUE(t.demoOeffnen());
    class BildImDialog : public testing::RecordingDialogs {
    public:
        void showMessage(const std::string& title, const std::string& text, MessageIcon icon) override {
            RecordingDialogs::showMessage(title, text, icon);
            const int vorher = beobachter->bilder;
            betrieb->Bild();
            verschachtelt += beobachter->bilder - vorher;
        }
        Fahrbetrieb* betrieb = nullptr;
        testing::ProtokollBeobachter* beobachter = nullptr;
        int verschachtelt = 0;
    } dialoge;
    dialoge.betrieb = t.betrieb.get();
    dialoge.beobachter = &t.beobachter;

    TZug& zug = *t.betrieb->Zuege()->Liste.front();
    zug.Fahrplan.front().Gleise.clear();
    t.betrieb->UhrAufFahrplanbeginn();
    t.laufenBis([&] { return !dialoge.messages().empty(); });
    ASSERT_EQ(dialoge.messages().size(), 1u);
    EXPECT_NE(dialoge.messages().front().text.find("kein Gleis angegeben"), std::string::npos);
    EXPECT_EQ(dialoge.verschachtelt, 0);
    EXPECT_TRUE(zug.Betriebsende.EntfernenMarkiert);
}

} // namespace
} // namespace tavo
