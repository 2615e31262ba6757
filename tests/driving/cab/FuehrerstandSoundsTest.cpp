// The cab sounds on the silent output, whose streams keep time on the test's clock: which sounds play,
// looped or once, at what volume and frequency, after frames with the train in a chosen state.

#include "driving/cab/FuehrerstandSounds.h"

#include "model/train/Simulation.h"
#include "support/RecordingDialogs.h"
#include "support/TemporaererProgrammordner.h"
#include "support/TestWaves.h"
#include "support/ZugBauer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace tavo {
namespace {

// Waves of the tests: 8000 Hz, 16-bit mono, so 16000 bytes a second.
constexpr int kBasis = 8000;
// Positions are counted in bytes, and 16-bit mono takes 2 bytes a sample: 8000 × 2 = 16000. So a
// quarter second of play is a position of 4000.
constexpr double kBytesJeSekunde = 16000;
// The test locomotive's top speed, 140 km/h, in m/s.
constexpr double kVmax = 140 / 3.6;

// Each test writes its wave files with klang and calls laden so the sound object picks them up. It
// then runs frames with bild, moving the shared clock with warten between frames where a sound
// should run or end unseen.
class FuehrerstandSoundsTest : public ::testing::Test {
protected:
    // The train needs a front track element: with none, a frame silences every sound (see the
    // stand-still test). The element's tunnel and marking flags feed the running sounds.
    FuehrerstandSoundsTest() { zug->ElementVorn = &element; }

    // Writes `sekunden` of sound for the slot and names it in the locomotive, as a locomotive file would.
    void klang(TSound slot, double sekunden = 1.0, int rate = kBasis, int kanaele = 1) {
        // The file is named after the slot's number, so each slot gets its own file, and a second
        // call for the same slot overwrites it.
        const std::string datei = "Slot" + std::to_string(int(slot)) + ".wav";
        std::filesystem::create_directories(ordner.path() / "Loks" / "Test");
        writeWaveFile(ordner.path() / "Loks" / "Test" / datei,
                      testing::testWave(rate, kanaele, 16, sekunden));
        // Slot numbers count from 1 while the name array counts from 0. The path uses backslashes
        // and is relative to the program folder, as the loading must resolve it.
        lok.Sounds[std::size_t(slot) - 1] = "Loks\\Test\\" + datei;
    }
    // Tests call this again after each change to the named files, loop pairs or drive data, so
    // that the change is picked up.
    void laden() { sounds.SoundsLaden(*zug); }
    // A frame `sekunden` after the last.
    void bild(double sekunden = 0.04) {
        // The clock moves before the update, so the frame sees the streams already advanced by
        // `sekunden`. bild(0) updates without letting time pass.
        jetzt += sekunden;
        // Frames here pass true. The stand-still test passes false to show that such a frame
        // leaves paused streams alone. blinktakt feeds the pulsing overspeed warning.
        sounds.SoundsNachfuehren(zug.get(), true, blinktakt);
    }
    // The time passes without a frame.
    void warten(double sekunden) { jetzt += sekunden; }
    // Throws rather than returning null, so a test touching an empty slot fails with the slot's
    // number instead of dereferencing null.
    SoundStream& slot(TSound nummer) {
        SoundStream* s = sounds.Slot(nummer);
        if (!s)
            throw std::logic_error("Slot " + std::to_string(int(nummer)) + " ist leer");
        return *s;
    }
    // playing() is read against the test's clock, so a sound played once counts as ended as soon
    // as jetzt passes its length, even without a frame.
    bool spielt(TSound nummer) { return slot(nummer).playing(); }

    // Member order matters: the folder comes before the simulation, which takes its program path.
    // jetzt comes before the output whose clock reads it. The output and simulation come before
    // the sound object that holds both, and zug comes before lok, which refers into it.
    testing::TemporaererProgrammordner ordner;
    TSimulation simulation{ordner.programm};
    testing::RecordingDialogs dialoge;
    // The one clock for every stream, in seconds; only bild and warten move it.
    double jetzt = 0;
    SilentSoundOutput ausgabe{[this] { return jetzt; }};
    TFuehrerstandSounds sounds{ausgabe, simulation};
    std::unique_ptr<TZug> zug = testing::ZugBauer::reisezug().bauen();
    TLok& lok = *zug->Lok;
    TStrElement element;
    // Alternates only in the overspeed-pulse test; everywhere else it stays false.
    bool blinktakt = false;
};

// Loads every kind of name at once: good files at several rates, one name in other case, a missing
// file, a path leaving the program folder, a broken wave, and a slot never named.
TEST_F(FuehrerstandSoundsTest, GeladenWirdJederGenannteKlangDenEsGibtAuchInAndererSchreibweise) {
    klang(TSound::Stand, 1.0, 22050);
    klang(TSound::Abfahrpfiff, 1.5);
    // Stereo at 11025 Hz for 2.5 s: the door closing time below must come out in seconds whatever
    // the rate and channels.
    klang(TSound::Tueren, 2.5, 11025, 2);
    // This differs only by case from the file written for Stand, the only one at 22050 Hz. So the
    // frequency check below shows the name was matched without regard to case.
    lok.Sounds[std::size_t(TSound::Glocke) - 1] = "LOKS\\test\\slot1.WAV";
    lok.Sounds[std::size_t(TSound::Fahrt) - 1] = "Loks\\Test\\fehlt.wav";
    // A relative path climbing out of the program folder; it must be refused with a reason, not
    // opened.
    lok.Sounds[std::size_t(TSound::Weiche) - 1] = "..\\..\\etc\\passwd";
    // The file starts like a wave header but holds no sound, so it exists yet fails to load.
    ordner.write("Loks/Test/kaputt.wav", "RIFF....WAVEfmt kein Klang");
    lok.Sounds[std::size_t(TSound::Kurve) - 1] = "Loks\\Test\\KAPUTT.wav";
    laden();

    // A loaded stand sound is prepared looped at volume 0 but does not start until a frame asks
    // for it.
    EXPECT_EQ(slot(TSound::Stand).frequency(), 22050);
    EXPECT_TRUE(slot(TSound::Stand).looped());
    EXPECT_EQ(slot(TSound::Stand).volume(), 0);
    EXPECT_FALSE(spielt(TSound::Stand));
    EXPECT_EQ(slot(TSound::Glocke).frequency(), 22050);
    // Missing, refused, broken and never-named slots all stay empty rather than holding a silent
    // stream.
    for (TSound leer : {TSound::Fahrt, TSound::Weiche, TSound::Kurve, TSound::Leerlauf})
        EXPECT_FALSE(sounds.Slot(leer)) << int(leer);
    // The lengths of the departure whistle and the door sound are handed to the simulation. The
    // door time is checked only to 1e-4, since it is derived from a stereo file at 11025 Hz.
    EXPECT_FLOAT_EQ(Simulation().PfiffDauer, 1.5f);
    EXPECT_NEAR(Simulation().TuerSchliesszeit, 2.5, 1e-4);
    // Missing files are no fault of the ride; a file that is there but broken is named, and so is one
    // refused for lying outside the program folder, with the reason, in the same message.
    ASSERT_EQ(dialoge.messages().size(), 1u);
    EXPECT_NE(dialoge.messages()[0].text.find("Loks\\Test\\KAPUTT.wav"), std::string::npos);
    EXPECT_NE(
        dialoge.messages()[0].text.find("..\\..\\etc\\passwd: liegt außerhalb des Programmverzeichnisses"),
        std::string::npos)
        << dialoge.messages()[0].text;
    EXPECT_EQ(dialoge.messages()[0].text.find("fehlt"), std::string::npos);

    // The next train's locomotive has no sounds: nothing of the last one stays.
    auto anderer = testing::ZugBauer::reisezug().bauen();
    anderer->ElementVorn = &element;
    // Loading a second train replaces everything: every slot empties and both durations return to
    // 0.
    sounds.SoundsLaden(*anderer);
    EXPECT_FALSE(sounds.Slot(TSound::Stand));
    EXPECT_EQ(Simulation().PfiffDauer, 0);
    EXPECT_EQ(Simulation().TuerSchliesszeit, 0);
    // A frame with every slot empty must still go through.
    sounds.SoundsNachfuehren(anderer.get(), true, false);
}

// A sound that cannot be played is told once for the locomotive file that names it, not again at the
// next take-over of its train or binding after a timetable action; a file newly named, and another
// locomotive file naming the same, are told once each.
TEST_F(FuehrerstandSoundsTest, UnspielbareKlaengeWerdenJeLokdateiEinmalGenannt) {
    // Returns a reference into the array, so the lambda both reads and assigns a locomotive's slot
    // name.
    const auto slotName = [](TLok& l, TSound s) -> std::string& { return l.Sounds[std::size_t(s) - 1]; };
    const std::string kopf = "Diese Sounddateien der Lok können nicht abgespielt werden:";
    const std::string draussen = "..\\..\\etc\\passwd";
    klang(TSound::Stand);
    // The locomotive's file name is what the once-only rule is keyed on.
    lok.Dateiname = "Loks\\Test\\Test.lok";
    slotName(lok, TSound::Weiche) = draussen;
    ordner.write("Loks/Test/kaputt.wav", "RIFF....WAVEfmt kein Klang");
    slotName(lok, TSound::Kurve) = "Loks\\Test\\kaputt.wav";
    laden();
    ASSERT_EQ(dialoge.messages().size(), 1u);
    EXPECT_NE(dialoge.messages()[0].text.find(draussen), std::string::npos);
    EXPECT_NE(dialoge.messages()[0].text.find("kaputt.wav"), std::string::npos);

    // The same locomotive again, then under its file name in other case: no new message, and the
    // good slot still loads each time.
    laden();
    lok.Dateiname = "LOKS\\test\\TEST.LOK";
    laden();
    EXPECT_EQ(dialoge.messages().size(), 1u);
    EXPECT_TRUE(sounds.Slot(TSound::Stand));

    // An absolute path also counts as outside the program folder. The new message lists only this
    // name; the ones already told stay out of it.
    slotName(lok, TSound::Glocke) = "C:\\Sounds\\Glocke.wav";
    laden();
    ASSERT_EQ(dialoge.messages().size(), 2u);
    EXPECT_EQ(dialoge.messages()[1].text,
              kopf + "\nC:\\Sounds\\Glocke.wav: liegt außerhalb des Programmverzeichnisses");

    auto anderer = testing::ZugBauer::reisezug().bauen();
    anderer->Lok->Dateiname = "Loks\\Test\\Andere.lok";
    slotName(*anderer->Lok, TSound::Weiche) = draussen;
    // Another locomotive file naming the same refused path gets its own message; loading it twice
    // still adds only one.
    sounds.SoundsLaden(*anderer);
    sounds.SoundsLaden(*anderer);
    ASSERT_EQ(dialoge.messages().size(), 3u);
    EXPECT_EQ(dialoge.messages()[2].text,
              kopf + "\n" + draussen + ": liegt außerhalb des Programmverzeichnisses");
}

// A general 3 s door-closing wave, TB0.wav, is placed under Loks/Sounds_allgemein for the
// self-dispatching cases.
TEST_F(FuehrerstandSoundsTest, EineSelbstabfertigendeLokImZugMitTuerschliessungKlingtWieTB0) {
    std::filesystem::create_directories(ordner.path() / "Loks" / "Sounds_allgemein");
    writeWaveFile(ordner.path() / "Loks" / "Sounds_allgemein" / "TB0.wav",
                  testing::testWave(kBasis, 1, 16, 3));
    struct Fall {
        TTuerSystem zug, lok;
        bool tb0;
    };
    // Of the four cases, the two with a self-dispatching locomotive in a TB0 or ICE train take the
    // 3 s of TB0.wav. A self-dispatching train, or a TB0 locomotive, keeps its own 1 s door sound.
    for (const Fall f : {Fall{TTuerSystem::TB0, TTuerSystem::Selbstabfertigung, true},
                         Fall{TTuerSystem::ICE, TTuerSystem::Selbstabfertigung, true},
                         Fall{TTuerSystem::Selbstabfertigung, TTuerSystem::Selbstabfertigung, false},
                         Fall{TTuerSystem::TB0, TTuerSystem::TB0, false}}) {
        // Rewritten each round, so every case starts from the locomotive's own 1 s door sound.
        klang(TSound::Tueren, 1);
        zug->TuerSystem = f.zug;
        lok.TuerSystem = f.lok;
        laden();
        EXPECT_FLOAT_EQ(Simulation().TuerSchliesszeit, f.tb0 ? 3 : 1) << int(f.zug) << " " << int(f.lok);
    }
}

TEST_F(FuehrerstandSoundsTest, ElektrischeLoksErhaltenIhreHoechsteMotordrehzahlAusDerUebersetzung) {
    struct Fall {
        TAntriebsart art;
        std::vector<float> stufen;
        std::int32_t drehzahlMax;
    };
    // 140 km/h through a ratio of 4.8: 1782.5 1/min.
    for (const Fall& f : {Fall{TAntriebsart::ElektrischDrehstrom, {4.8f}, 1783},
                          Fall{TAntriebsart::ElektrischReihenschluss, {4.8f, 2}, 1783},
                          Fall{TAntriebsart::ElektrischGleichstrom, {}, 1500},
                          Fall{TAntriebsart::DieselelektrischDrehstrom, {4.8f}, 1500},
                          Fall{TAntriebsart::Unbekannt, {4.8f}, 1500}}) {
        // Reset each round because loading overwrites the value in the locomotive.
        lok.DrehzahlMax = 1500;
        lok.Antriebsart = f.art;
        lok.Stufenliste = f.stufen;
        laden();
        EXPECT_EQ(lok.DrehzahlMax, f.drehzahlMax) << int(f.art);
    }
}

TEST_F(FuehrerstandSoundsTest, AngehaltenBleibtJederKlangWoErWarUndSpieltImNaechstenBildWeiter) {
    klang(TSound::Stand);
    klang(TSound::Fahrt);
    laden();
    bild();
    EXPECT_TRUE(spielt(TSound::Stand));
    warten(0.25);
    // Pausing freezes the position: after 0.25 s of play it stays at 4000 bytes through 3 s of
    // waiting.
    sounds.SoundsStoppen();
    EXPECT_FALSE(spielt(TSound::Stand));
    warten(3);
    EXPECT_EQ(slot(TSound::Stand).position(), 0.25 * kBytesJeSekunde);
    // Looking at another train leaves them as they are.
    sounds.SoundsNachfuehren(zug.get(), false, false);
    EXPECT_FALSE(spielt(TSound::Stand));
    // A frame of the driven train, even one where no time passes, resumes from the same 4000
    // bytes.
    bild(0);
    EXPECT_TRUE(spielt(TSound::Stand));
    EXPECT_EQ(slot(TSound::Stand).position(), 0.25 * kBytesJeSekunde);

    // Without a driven train on the track everything is silent.
    zug->ElementVorn = nullptr;
    bild();
    EXPECT_FALSE(spielt(TSound::Stand));
    EXPECT_FALSE(spielt(TSound::Fahrt));
    zug->ElementVorn = &element;
    bild();
    // A frame with no train at all silences everything as well.
    sounds.SoundsNachfuehren(nullptr, true, false);
    EXPECT_FALSE(spielt(TSound::Stand));
}

TEST_F(FuehrerstandSoundsTest, FahrgeraeuscheSindNachDerGeschwindigkeitGestimmt) {
    for (TSound s : {TSound::Fahrt, TSound::Weiche, TSound::Tunnel, TSound::KennungB, TSound::KennungS})
        klang(s);
    laden();
    struct Fall {
        double v;
        int frequenz;
    };
    // At a stand the lowest frequency, at top speed the file's own.
    for (const Fall f : {Fall{0, 100}, Fall{kVmax / 2, 4000}, Fall{kVmax, 8000}, Fall{kVmax * 1.1, 8800}}) {
        zug->Bewegung.Geschwindigkeit = float(f.v);
        // Set again each frame so the switch clatter always has a crossing to play for.
        zug->Bewegung.Weichenueberfahrten = 1;
        element.Tunnel = element.KennungB = element.KennungS = true;
        bild();
        for (TSound s : {TSound::Fahrt, TSound::Weiche, TSound::Tunnel, TSound::KennungB, TSound::KennungS}) {
            EXPECT_TRUE(spielt(s)) << int(s) << " bei " << f.v;
            EXPECT_NEAR(slot(s).frequency(), f.frequenz, 1) << int(s) << " bei " << f.v;
        }
    }
    // With the tunnel and S marking cleared, their sounds stop while the B marking keeps playing.
    element.Tunnel = element.KennungS = false;
    bild();
    EXPECT_FALSE(spielt(TSound::Tunnel));
    EXPECT_TRUE(spielt(TSound::KennungB));
    EXPECT_FALSE(spielt(TSound::KennungS));
}

TEST_F(FuehrerstandSoundsTest, DerMotorstartSpieltEinmalUndDerLeerlaufSetztVorSeinemEndeEin) {
    klang(TSound::MotorStart, 0.5); // 8000 bytes
    klang(TSound::MotorStopp, 0.25);
    for (TSound s : {TSound::Leerlauf, TSound::Motor, TSound::Motor2})
        klang(s);
    laden();
    // The engine is at its 600 idle speed while the start is flagged.
    lok.Antrieb.Motordrehzahl = 600;
    Simulation().MotorStartet = true;
    bild();
    // The start plays once, and all three engine loops wait for it.
    EXPECT_TRUE(spielt(TSound::MotorStart));
    EXPECT_FALSE(slot(TSound::MotorStart).looped());
    for (TSound s : {TSound::Leerlauf, TSound::Motor, TSound::Motor2})
        EXPECT_FALSE(spielt(s)) << int(s);

    // Fewer than 5000 bytes of the start left: the idle fades in.
    warten(0.2);
    // After 0.04 + 0.2 s the start sits at 3840 of 8000 bytes, leaving 4160 < 5000. So the idle
    // joins in while Motor still waits.
    bild();
    EXPECT_TRUE(spielt(TSound::Leerlauf));
    EXPECT_FALSE(spielt(TSound::Motor));
    // A pause is not the end of the start.
    sounds.SoundsStoppen();
    warten(10);
    // After 10 s paused, a zero-length frame finds the start still playing and the flag still set,
    // because paused time does not count.
    bild(0);
    EXPECT_TRUE(spielt(TSound::MotorStart));
    EXPECT_TRUE(Simulation().MotorStartet);

    warten(0.5);
    // Another 0.54 s passes the start's end: the flag is cleared and all three engine loops play.
    bild();
    EXPECT_FALSE(Simulation().MotorStartet);
    for (TSound s : {TSound::Leerlauf, TSound::Motor, TSound::Motor2})
        EXPECT_TRUE(spielt(s)) << int(s);

    // Switched off: the engine falls silent at once and its stop plays once.
    lok.Antrieb.DieselmotorAn = false;
    Simulation().MotorStoppt = true;
    // Both the engine flag and the stop flag are set for the same frame.
    bild();
    for (TSound s : {TSound::Leerlauf, TSound::Motor, TSound::Motor2})
        EXPECT_FALSE(spielt(s)) << int(s);
    EXPECT_TRUE(spielt(TSound::MotorStopp));
    warten(0.3);
    // 0.34 s outruns the 0.25 s stop sound, so its flag is cleared and it is no longer playing.
    bild();
    EXPECT_FALSE(Simulation().MotorStoppt);
    EXPECT_FALSE(spielt(TSound::MotorStopp));
}

// With no files at all, each flag is cleared by the very next frame, so the simulation is never
// held up waiting on a sound.
TEST_F(FuehrerstandSoundsTest, OhneStartUndStoppklangSindStartUndStoppSofortVorbei) {
    laden();
    Simulation().MotorStartet = true;
    bild();
    EXPECT_FALSE(Simulation().MotorStartet);
    Simulation().MotorStoppt = true;
    bild();
    EXPECT_FALSE(Simulation().MotorStoppt);
}

TEST_F(FuehrerstandSoundsTest, DieMotorgeraeuscheFolgenDrehzahlUndLastUndSchweigenOhneBezugsgroesse) {
    for (TSound s : {TSound::Leerlauf, TSound::Motor, TSound::Motor2})
        klang(s);
    laden();
    zug->Leistung = 2'400'000;
    // Full power at 1500 1/min: 15286.6 N m.
    constexpr double kVollmoment = 2'400'000 / (1500 / 60.0 * 2 * 3.14);
    struct Fall {
        const char* name;
        std::int32_t leerlauf, max;
        float drehzahl, moment;
        int leerlaufFrequenz, leerlaufLautstaerke, motorFrequenz, motorLautstaerke, motor2Lautstaerke;
    };
    // Motor frequency follows 8000 × n / DrehzahlMax (600 gives 3200, 750 gives 4000). Its volume
    // is −4000 × (1 − n / DrehzahlMax), so 600 gives −2400. The idle sound takes the idle speed as
    // reference, 750 / 600 × 8000 = 10000, and falls back to DrehzahlMax when that is 0: 750 /
    // 1500 × 8000 = 4000. Without a maximum, all sounds drop to 100 Hz and −10000.
    const Fall faelle[] = {
        {"Leerlauf", 600, 1500, 600, 0, 8000, 0, 3200, -2400, -2006},
        {"Vollast", 600, 1500, 1500, float(kVollmoment), 20000, -3000, 8000, 0, 0},
        {"halbe Last, halbe Drehzahl", 600, 1500, 750, float(kVollmoment / 2), 10000, -500, 4000, -2000,
         -1005},
        {"ohne Leerlaufdrehzahl", 0, 1500, 750, 0, 4000, -1000, 4000, -2000, -2005},
        {"ohne Hoechstdrehzahl", 0, 0, 750, 100, 100, -10000, 100, -10000, -10000},
    };
    // Nothing is reloaded between rows; each row's values reach the sounds through the locomotive
    // fields read in the frame.
    for (const Fall& f : faelle) {
        lok.DrehzahlLeerlauf = f.leerlauf;
        lok.DrehzahlMax = f.max;
        lok.Antrieb.Motordrehzahl = f.drehzahl;
        lok.Antrieb.Motormoment = f.moment;
        bild();
        EXPECT_EQ(slot(TSound::Leerlauf).frequency(), f.leerlaufFrequenz) << f.name;
        EXPECT_EQ(slot(TSound::Leerlauf).volume(), f.leerlaufLautstaerke) << f.name;
        EXPECT_EQ(slot(TSound::Motor).frequency(), f.motorFrequenz) << f.name;
        EXPECT_EQ(slot(TSound::Motor).volume(), f.motorLautstaerke) << f.name;
        EXPECT_EQ(slot(TSound::Motor2).volume(), f.motor2Lautstaerke) << f.name;
    }
    // Without power the load is unknown: silent, never at full volume.
    lok.DrehzahlMax = 1500;
    // With no power the full torque is 0, so the load has nothing to be measured against.
    zug->Leistung = 0;
    bild();
    EXPECT_EQ(slot(TSound::Motor2).volume(), SoundStream::kSilent);
}

TEST_F(FuehrerstandSoundsTest, DerZweiteMotorklangElektrischerLoksFolgtDerFahrstufe) {
    klang(TSound::Motor2);
    laden();
    lok.Fahrstufen = 10;
    struct Fall {
        TAntriebsart art;
        float stufe;
        std::int32_t stufeGanz;
        int frequenz, lautstaerke;
    };
    // For three-phase the frequency is 8000 × notch / Fahrstufen: 5 of 10 gives 4000, 10 of 10
    // gives 8000. The series-wound row also passes the rounded whole notch. The battery row
    // expects 4000 at full volume.
    for (const Fall f : {Fall{TAntriebsart::ElektrischDrehstrom, 5, 5, 4000, -1000},
                         Fall{TAntriebsart::ElektrischDrehstrom, 10, 10, 8000, -2000},
                         Fall{TAntriebsart::ElektrischReihenschluss, 2.5f, 3, 4000, -1500},
                         Fall{TAntriebsart::Akkumulator, 10, 10, 4000, 0}}) {
        lok.Antriebsart = f.art;
        lok.Antrieb.FahrstufeWirksam = f.stufe;
        lok.Antrieb.FahrstufeWirksamGanz = f.stufeGanz;
        // Engine speed is held at 750 so only the drive kind and notch differ between rows.
        lok.Antrieb.Motordrehzahl = 750;
        bild();
        EXPECT_EQ(slot(TSound::Motor2).frequency(), f.frequenz) << int(f.art) << " " << f.stufe;
        EXPECT_EQ(slot(TSound::Motor2).volume(), f.lautstaerke) << int(f.art) << " " << f.stufe;
    }
}

TEST_F(FuehrerstandSoundsTest, BremsenQuietschenBeiMittlererGeschwindigkeitUndStarkerBremse) {
    klang(TSound::Bremsquietschen);
    klang(TSound::Bremsluft);
    laden();
    // 150 t braked weight: 98100 N of brake force is full braking.
    struct Fall {
        const char* name;
        double v;
        float bremskraft, zusatzbremskraft;
        std::int32_t bremsgewicht;
        bool spielt;
        int lautstaerke;
    };
    // Squeal plays only between stand and top speed, and only with both brake force and braked
    // weight. Full braking at 10 m/s, split as 88290 + 9810 N over the two forces, gives −220; a
    // tenth of it gives −2856.
    const Fall faelle[] = {
        {"stehend", 0, 98100, 0, 150000, false, 0},
        {"Hoechstgeschwindigkeit", kVmax, 98100, 0, 150000, false, 0},
        {"10 m/s, volle Bremse", 10, 88290, 9810, 150000, true, -220},
        {"10 m/s, schwache Bremse", 10, 9810, 0, 150000, true, -2856},
        {"ohne Bremse", 10, 0, 0, 150000, false, 0},
        {"ohne Bremsgewicht", 10, 98100, 0, 0, false, 0},
    };
    for (const Fall& f : faelle) {
        zug->Bewegung.Geschwindigkeit = float(f.v);
        zug->Bremsen.Bremskraft = f.bremskraft;
        zug->Bremsen.Zusatzbremskraft = f.zusatzbremskraft;
        zug->Bremse1.Bremsgewicht = f.bremsgewicht;
        // The second brake's weight is zeroed so the braked weight is only the row's value on the
        // first.
        zug->Bremse2.Bremsgewicht = 0;
        bild();
        EXPECT_EQ(spielt(TSound::Bremsquietschen), f.spielt) << f.name;
        if (f.spielt) {
            EXPECT_EQ(slot(TSound::Bremsquietschen).volume(), f.lautstaerke) << f.name;
        }
    }
    // The air flow swells with the change of pressure.
    struct Luft {
        float druckaenderung;
        int lautstaerke;
    };
    // Air volume rises from −3333 with no change to −208 at 1, and holds at 0 from 2 upward. It
    // plays even with no change at all.
    for (const Luft l : {Luft{0, -3333}, Luft{1, -208}, Luft{2, 0}, Luft{5, 0}}) {
        zug->Bremsen.Druckaenderung = l.druckaenderung;
        bild();
        EXPECT_TRUE(spielt(TSound::Bremsluft));
        EXPECT_EQ(slot(TSound::Bremsluft).volume(), l.lautstaerke) << l.druckaenderung;
    }
}

TEST_F(FuehrerstandSoundsTest, KurvenQuietschenInEngenBoegenZwischenSchrittUndMittlererGeschwindigkeit) {
    klang(TSound::Kurve);
    laden();
    struct Fall {
        float kruemmung;
        double v;
        bool spielt;
        int lautstaerke;
    };
    // The sign of the curvature does not matter: ±1/250 both play at full volume. 1/500 gives
    // −2262, and 1/1000 stays silent. At 1/250, speed 0 is silent, 0.5 m/s gives −2500, 10 m/s
    // full, 20 m/s −1667, and 30 m/s is silent again.
    for (const Fall f :
         {Fall{1 / 250.f, 10, true, 0}, Fall{-1 / 250.f, 10, true, 0}, Fall{1 / 500.f, 10, true, -2262},
          Fall{0, 10, false, 0}, Fall{1 / 1000.f, 10, false, 0}, Fall{1 / 250.f, 0.5, true, -2500},
          Fall{1 / 250.f, 0, false, 0}, Fall{1 / 250.f, 20, true, -1667}, Fall{1 / 250.f, 30, false, 0}}) {
        lok.Bogenkruemmung = f.kruemmung;
        zug->Bewegung.Geschwindigkeit = float(f.v);
        bild();
        EXPECT_EQ(spielt(TSound::Kurve), f.spielt) << f.kruemmung << " " << f.v;
        if (f.spielt) {
            EXPECT_EQ(slot(TSound::Kurve).volume(), f.lautstaerke) << f.kruemmung << " " << f.v;
        }
    }
}

TEST_F(FuehrerstandSoundsTest, DreiWechselKlickenInDreiBildernNacheinander) {
    struct Fall {
        TSound slot;
        // Returns a reference so the loop can both set and read the counter, whether it lives in
        // the locomotive, the train or the simulation.
        std::function<std::int32_t&()> zaehler;
    };
    const Fall faelle[] = {
        {TSound::Schaltwerk, [&]() -> std::int32_t& { return lok.Antrieb.SchaltstufenWechsel; }},
        {TSound::Fahrschalter, [&]() -> std::int32_t& { return lok.Bedienung.FahrstufenWechsel; }},
        {TSound::Bremsventil, [&]() -> std::int32_t& { return Simulation().BremsventilZaehler; }},
        {TSound::Weiche, [&]() -> std::int32_t& { return zug->Bewegung.Weichenueberfahrten; }},
        {TSound::AFB, [&]() -> std::int32_t& { return lok.Bedienung.AFBWechsel; }},
        {TSound::Hauptschalter, [&]() -> std::int32_t& { return lok.Bedienung.HauptschalterWechsel; }},
    };
    for (const Fall& f : faelle)
        klang(f.slot, 0.5);
    laden();
    // At top speed the switch clatter has the file's own frequency, as every click has.
    zug->Bewegung.Geschwindigkeit = float(kVmax);
    for (const Fall& f : faelle) {
        // Three pending changes: each frame plays one click and lowers the counter by one.
        f.zaehler() = 3;
        for (int rest = 2; rest >= 0; --rest) {
            bild();
            EXPECT_EQ(f.zaehler(), rest) << int(f.slot);
            EXPECT_TRUE(spielt(f.slot)) << int(f.slot);
            EXPECT_FALSE(slot(f.slot).looped()) << int(f.slot);
            // Each click from its start.
            EXPECT_EQ(slot(f.slot).position(), 0) << int(f.slot);
            // 0.01 s between frames, so a click that merely kept going would show a position above
            // 0.
            warten(0.01);
        }
        // With the counter at 0, the last click is not restarted and moves on.
        bild();
        EXPECT_GT(slot(f.slot).position(), 0) << int(f.slot);
        // 1 s outruns the 0.5 s click, which has then ended without a frame.
        warten(1);
        EXPECT_FALSE(spielt(f.slot)) << int(f.slot);
    }
    // No sound, no clicking: the changes stay counted.
    sounds.SoundsFreigeben();
    lok.Bedienung.FahrstufenWechsel = 3;
    bild();
    EXPECT_EQ(lok.Bedienung.FahrstufenWechsel, 3);
}

// Horn, compressor and the electric locomotive's traction sound, with and without the loop pair that
// lets them play an attack, a repeated middle and a tail.
TEST_F(FuehrerstandSoundsTest, SchleifenklaengeSpielenAnsatzSchleifeUndAuslauf) {
    // paar picks the loop pair, entries 2·paar and 2·paar+1 of SoundSchleife. So the horn uses
    // 0–1, the compressor 2–3 and the traction sound 4–5.
    struct Fall {
        TSound slot;
        int paar;
        std::function<void(bool)> schalten;
    };
    // Three-phase electric, so the Motor slot is the traction sound, switched here through the
    // fans flag.
    lok.Antriebsart = TAntriebsart::ElektrischDrehstrom;
    const Fall faelle[] = {
        {TSound::Pfeife, 0, [&](bool an) { lok.Bedienung.Pfeife = an; }},
        {TSound::Kompressor, 1, [&](bool an) { lok.Bremsen.KompressorLaeuft = an; }},
        {TSound::Motor, 2, [&](bool an) { lok.Bedienung.Luefter = an; }},
    };
    for (const Fall& f : faelle) {
        klang(f.slot, 1.0); // 16000 bytes
        // Without a pair: looped while on, silent at once when off.
        lok.SoundSchleife = {};
        laden();
        // The traction case also gets notch 1 while on, set back to 0 together with the
        // switch-off.
        lok.Antrieb.FahrstufeWirksam = f.slot == TSound::Motor ? 1 : 0;
        f.schalten(true);
        bild();
        EXPECT_TRUE(spielt(f.slot)) << int(f.slot);
        EXPECT_TRUE(slot(f.slot).looped()) << int(f.slot);
        f.schalten(false);
        lok.Antrieb.FahrstufeWirksam = 0;
        bild();
        EXPECT_FALSE(spielt(f.slot)) << int(f.slot);

        // With the pair 4000..8000: the attack once, then the loop, then the tail.
        lok.SoundSchleife[std::size_t(2 * f.paar)] = 4000;
        lok.SoundSchleife[std::size_t(2 * f.paar + 1)] = 8000;
        laden();
        f.schalten(true);
        bild();
        // The first frame plays the attack, so the stream is not yet looped.
        EXPECT_TRUE(spielt(f.slot)) << int(f.slot);
        EXPECT_FALSE(slot(f.slot).looped()) << int(f.slot);
        warten(0.1);
        // Now inside the pair, the stream plays looped.
        bild(0);
        EXPECT_TRUE(slot(f.slot).looped()) << int(f.slot);
        warten(0.45); // at 8800, past the loop's end
        bild(0);
        // The position stands exactly at the loop's start.
        EXPECT_EQ(slot(f.slot).position(), 4000) << int(f.slot);
        f.schalten(false);
        // Switching off lets the tail play out once instead of cutting the sound.
        bild();
        EXPECT_TRUE(spielt(f.slot)) << int(f.slot);
        EXPECT_FALSE(slot(f.slot).looped()) << int(f.slot);
        // 1 s runs past the file's end, so the tail has finished.
        warten(1);
        EXPECT_FALSE(spielt(f.slot)) << int(f.slot);
    }
}

TEST_F(FuehrerstandSoundsTest, DerTraktionsklangSpringtImAuslaufNichtMehrZurueck) {
    lok.Antriebsart = TAntriebsart::ElektrischDrehstrom;
    klang(TSound::Motor, 1.0);
    // Pair 2, entries 4 and 5, belongs to the traction sound.
    lok.SoundSchleife[4] = 4000;
    lok.SoundSchleife[5] = 8000;
    laden();
    lok.Bedienung.Luefter = true;
    bild();
    lok.Bedienung.Luefter = false;
    bild();
    // In the tail, more than 0.3 s of the file's rate past the loop's end, the fans come on again.
    warten(0.7);
    lok.Bedienung.Luefter = true;
    bild(0);
    EXPECT_TRUE(spielt(TSound::Motor));
    // 0.3 s at 8000 Hz is 2400 bytes, so the position must exceed 10400. The tail kept going
    // instead of jumping back into the loop.
    EXPECT_GT(slot(TSound::Motor).position(), 8000 + 0.3 * kBasis);
    EXPECT_FALSE(slot(TSound::Motor).looped());
    // Without the main switch the fans are silent.
    warten(1);
    lok.Bedienung.Hauptschalter = false;
    bild();
    EXPECT_FALSE(spielt(TSound::Motor));
}

TEST_F(FuehrerstandSoundsTest, DieHupeGiltAlsGepfiffenAuchWennSieNichtZuHoerenIst) {
    struct Fall {
        const char* name;
        bool klang;
        bool schleife;
        int bilderBisGepfiffen;
    };
    // Each row gives the frames run before the distance since the last whistle must be 0: two with
    // a loop pair, one otherwise, even with no horn file at all.
    for (const Fall f : {Fall{"ohne Schleife", true, false, 1}, Fall{"mit Schleife", true, true, 2},
                         Fall{"ohne Hupenklang", false, false, 1}}) {
        // Cleared each round so the row without a horn really has no file left from the round
        // before.
        lok.Sounds[std::size_t(TSound::Pfeife) - 1].clear();
        if (f.klang)
            klang(TSound::Pfeife);
        lok.SoundSchleife = {};
        if (f.schleife)
            lok.SoundSchleife = {4000, 8000, 0, 0, 0, 0};
        laden();
        lok.Bedienung.Pfeife = true;
        // Any distance above 0 shows whether the horn reset it.
        zug->Bewegung.WegSeitPfiff = 500;
        for (int i = 0; i < f.bilderBisGepfiffen; ++i)
            bild();
        EXPECT_EQ(zug->Bewegung.WegSeitPfiff, 0) << f.name;
        lok.Bedienung.Pfeife = false;
        // The horn is released again so the next row starts from off.
        bild();
    }
}

TEST_F(FuehrerstandSoundsTest, DieSifaWarnungEndetJeNachTonausstattungSofortOderLaeuftAus) {
    struct Schritt {
        bool hupe, sifaZwangsbremsung;
        bool spielt, looped;
    };
    struct Fall {
        const char* name;
        bool slot29, slot22;
        std::vector<Schritt> schritte;
    };
    // Each step sets the horn request and a vigilance forced braking, then checks whether the
    // warning plays and loops. With the warning alone, releasing the horn stops it at once. With a
    // forced-braking tone named, or a vigilance forced-braking sound, the warning turns to play
    // once and runs out.
    const Fall faelle[] = {
        {"nur Warnung", false, false, {{true, false, true, true}, {false, false, false, true}}},
        {"mit Zwangsbremsungston",
         false,
         true,
         {{true, false, true, true}, {false, false, true, false}, {true, true, true, false}}},
        {"mit Sifa-Zwangsbremsungston",
         true,
         false,
         {{true, false, true, true}, {true, true, true, false}, {true, false, true, false}}},
    };
    for (const Fall& f : faelle) {
        // All names are cleared so no slot from an earlier row survives.
        for (auto& name : lok.Sounds)
            name.clear();
        // 2 s long, so the warning cannot run out between the checked steps.
        klang(TSound::SifaWarnung, 2.0);
        if (f.slot29)
            klang(TSound::SifaZwangsbremsung);
        // A named forced-braking tone changes the warnings even where its file is missing.
        if (f.slot22)
            lok.Sounds[std::size_t(TSound::Zwangsbremsung) - 1] = "Loks\\Test\\fehlt.wav";
        // Set together with the slot name, so both describe the same locomotive.
        lok.Sound22Belegt = f.slot22;
        laden();
        int nummer = 0;
        for (const Schritt& s : f.schritte) {
            zug->Sicherung.SifaHupe = s.hupe;
            zug->Betriebsende.ZwangsbremsungAktiv = s.sifaZwangsbremsung;
            zug->Betriebsende.ZwangsbremsungArt =
                s.sifaZwangsbremsung ? TZwangsbremsungArt::Sifa : TZwangsbremsungArt::Keine;
            bild();
            EXPECT_EQ(spielt(TSound::SifaWarnung), s.spielt) << f.name << ", Schritt " << nummer;
            EXPECT_EQ(slot(TSound::SifaWarnung).looped(), s.looped) << f.name << ", Schritt " << nummer;
            ++nummer;
        }
        // Everything is reset and one frame run, so the next row starts silent.
        zug->Betriebsende = {};
        zug->Sicherung.SifaHupe = false;
        bild();
    }
}

TEST_F(FuehrerstandSoundsTest, DerPZBWarntonKlingtBeiJederHupanforderung) {
    klang(TSound::PZBWarnung, 2.0);
    laden();
    TZugSicherung& s = zug->Sicherung;
    // Five ways to ask for the warning tone: a nonzero PZBHupeBis, three flags, and a forced
    // braking by the train protection.
    const std::function<void(bool)> anforderungen[] = {
        [&](bool an) { s.PZBHupeBis = an ? 45000.5 : 0; },
        [&](bool an) { s.PZBHupeWachsam = an; },
        [&](bool an) { s.PZBHupeFrei = an; },
        [&](bool an) { s.PZBHupeBefehl = an; },
        [&](bool an) {
            zug->Betriebsende.ZwangsbremsungAktiv = an;
            zug->Betriebsende.ZwangsbremsungArt = TZwangsbremsungArt::Zugbeeinflussung;
        },
    };
    int nummer = 0;
    // Each request alone must start the tone looped, and withdrawing it must stop the tone in the
    // next frame.
    for (const auto& anfordern : anforderungen) {
        anfordern(true);
        bild();
        EXPECT_TRUE(spielt(TSound::PZBWarnung)) << nummer;
        EXPECT_TRUE(slot(TSound::PZBWarnung).looped()) << nummer;
        anfordern(false);
        bild();
        EXPECT_FALSE(spielt(TSound::PZBWarnung)) << nummer;
        ++nummer;
    }
    // A vigilance forced braking is not the protection's.
    zug->Betriebsende.ZwangsbremsungAktiv = true;
    zug->Betriebsende.ZwangsbremsungArt = TZwangsbremsungArt::Sifa;
    bild();
    EXPECT_FALSE(spielt(TSound::PZBWarnung));
    zug->Betriebsende = {};

    // Under the autopilot the tone plays once and runs out.
    lok.Bedienung.Autopilot = true;
    s.PZBHupeWachsam = true;
    bild();
    // Under the autopilot the tone is started once, not looped.
    EXPECT_FALSE(slot(TSound::PZBWarnung).looped());
    s.PZBHupeWachsam = false;
    bild();
    // Withdrawing the request then no longer cuts the tone; it keeps playing.
    EXPECT_TRUE(spielt(TSound::PZBWarnung));
}

TEST_F(FuehrerstandSoundsTest, DerZwangsbremsungstonWechseltSichMitDemWarntonAb) {
    klang(TSound::PZBWarnung, 0.25);
    klang(TSound::Zwangsbremsung, 0.25);
    klang(TSound::SifaWarnung, 2.0);
    lok.Sound22Belegt = true;
    laden();
    zug->Betriebsende.ZwangsbremsungAktiv = true;
    zug->Betriebsende.ZwangsbremsungArt = TZwangsbremsungArt::Zugbeeinflussung;
    // The pair reads as (warning playing, forced-braking tone playing).
    const auto zustand = [&] {
        return std::pair{spielt(TSound::PZBWarnung), spielt(TSound::Zwangsbremsung)};
    };
    // Both sounds are 0.25 s long; the first frame of the braking starts the warning.
    bild();
    EXPECT_EQ(zustand(), std::pair(true, false));
    // 0.3 s later the warning has ended and the forced-braking tone takes over. The next 0.3 s
    // swap back.
    bild(0.3);
    EXPECT_EQ(zustand(), std::pair(false, true));
    bild(0.3);
    EXPECT_EQ(zustand(), std::pair(true, false));
    // While the two alternate, neither the warning nor the vigilance warning is looped.
    EXPECT_FALSE(slot(TSound::PZBWarnung).looped());
    EXPECT_FALSE(slot(TSound::SifaWarnung).looped());

    bild(0.3);
    EXPECT_EQ(zustand(), std::pair(false, true));

    // Braked by something else: the tone is cut; when the braking ends it plays out.
    zug->Betriebsende.ZwangsbremsungArt = TZwangsbremsungArt::Sonstige;
    // A forced braking of another kind cuts the tone at once.
    bild(0.01);
    EXPECT_FALSE(spielt(TSound::Zwangsbremsung));
    zug->Betriebsende.ZwangsbremsungArt = TZwangsbremsungArt::Zugbeeinflussung;
    // Back to the protection's braking, the alternation restarts with the warning.
    bild(0.01);
    EXPECT_EQ(zustand(), std::pair(true, false));
    bild(0.3);
    ASSERT_EQ(zustand(), std::pair(false, true));
    zug->Betriebsende = {};
    // With the braking over, the running tone is not cut; it finishes once.
    bild(0.01);
    EXPECT_TRUE(spielt(TSound::Zwangsbremsung));
    EXPECT_FALSE(slot(TSound::Zwangsbremsung).looped());

    // Without the partner's sound the tone repeats alone.
    lok.Sounds[std::size_t(TSound::PZBWarnung) - 1].clear();
    laden();
    zug->Betriebsende.ZwangsbremsungAktiv = true;
    zug->Betriebsende.ZwangsbremsungArt = TZwangsbremsungArt::Zugbeeinflussung;
    bild();
    EXPECT_TRUE(spielt(TSound::Zwangsbremsung));
    EXPECT_TRUE(slot(TSound::Zwangsbremsung).looped());
}

TEST_F(FuehrerstandSoundsTest, DieSifaZwangsbremsungHatIhrenEigenenTon) {
    klang(TSound::SifaZwangsbremsung, 0.5);
    klang(TSound::Zwangsbremsung, 0.5);
    klang(TSound::SifaWarnung, 0.5);
    lok.Sound22Belegt = true;
    laden();
    zug->Betriebsende.ZwangsbremsungAktiv = true;
    zug->Betriebsende.ZwangsbremsungArt = TZwangsbremsungArt::Sifa;
    // A vigilance forced braking plays its own sound looped, and neither the generic
    // forced-braking tone nor the vigilance warning.
    bild();
    EXPECT_TRUE(spielt(TSound::SifaZwangsbremsung));
    EXPECT_TRUE(slot(TSound::SifaZwangsbremsung).looped());
    EXPECT_FALSE(spielt(TSound::Zwangsbremsung));
    EXPECT_FALSE(spielt(TSound::SifaWarnung));
    zug->Betriebsende = {};
    // After the braking ends, that sound is left to finish once.
    bild();
    EXPECT_TRUE(spielt(TSound::SifaZwangsbremsung));
    EXPECT_FALSE(slot(TSound::SifaZwangsbremsung).looped());
}

TEST_F(FuehrerstandSoundsTest, DieUeberwachungswarnungPulsiertImBlinktakt) {
    klang(TSound::LZBWarnung, 2.0);
    laden();
    zug->Sicherung.Ueberwachungswarnung = true;
    for (int halbsekunde = 0; halbsekunde < 4; ++halbsekunde) {
        // Pulses fall on the even half seconds: frames at 0.5 and 1.5 s play, and those at 1.0 and
        // 2.0 s pause.
        blinktakt = halbsekunde % 2 == 0;
        bild(0.5);
        EXPECT_EQ(spielt(TSound::LZBWarnung), blinktakt) << halbsekunde;
    }
    // Resumed, not restarted: each pulse goes on where the last ended.
    EXPECT_GT(slot(TSound::LZBWarnung).position(), 0.9 * kBytesJeSekunde);
    zug->Sicherung.Ueberwachungswarnung = false;
    // A nonzero warning time also asks for the warning, without pulsing: it plays even though the
    // last blink beat was false.
    zug->Vorschau.LZBWarnFrist = 45000.5;
    bild();
    EXPECT_TRUE(spielt(TSound::LZBWarnung));
    zug->Vorschau.LZBWarnFrist = 0;
    bild();
    EXPECT_FALSE(spielt(TSound::LZBWarnung));
}

TEST_F(FuehrerstandSoundsTest, TuerenUndAbfahrpfiffFolgenDemTuerzustand) {
    klang(TSound::Tueren, 2.0);
    klang(TSound::Abfahrpfiff, 1.0);
    laden();
    struct Schritt {
        TTuerzustand zustand;
        TTuerSystem system;
        bool tueren, tuerenLooped, pfiff;
    };
    // Rows run in sequence on one stream, one 0.04 s frame each. The door sound plays while
    // closing and when TB0 falls short, looped until that point while the train's system is TB0.
    // The 1 s whistle starts at the announcement and is still running through the remaining
    // frames. With no door system, nothing of the doors plays.
    const Schritt schritte[] = {
        {TTuerzustand::Offen, TTuerSystem::TB0, false, true, false},
        {TTuerzustand::SchliessenAngekuendigt, TTuerSystem::TB0, false, true, true},
        {TTuerzustand::Schliessend, TTuerSystem::TB0, true, true, true},
        {TTuerzustand::Geschlossen, TTuerSystem::TB0, false, true, true},
        {TTuerzustand::TB0Unterschritten, TTuerSystem::TB0, true, false, true},
        {TTuerzustand::Abfahrbereit, TTuerSystem::TB0, false, false, true},
        {TTuerzustand::Schliessend, TTuerSystem::Ohne, false, false, true},
        {TTuerzustand::TB0Unterschritten, TTuerSystem::Ohne, false, false, true},
    };
    int nummer = 0;
    for (const Schritt& s : schritte) {
        zug->Halt.Tuerzustand = s.zustand;
        zug->TuerSystem = s.system;
        bild();
        EXPECT_EQ(spielt(TSound::Tueren), s.tueren) << nummer;
        EXPECT_EQ(slot(TSound::Tueren).looped(), s.tuerenLooped) << nummer;
        EXPECT_EQ(spielt(TSound::Abfahrpfiff), s.pfiff) << nummer;
        ++nummer;
    }
}

TEST_F(FuehrerstandSoundsTest, GlockeUndSchleudernKlingenSolangeSieAnsind) {
    klang(TSound::Glocke);
    klang(TSound::Schleudern);
    laden();
    lok.Bedienung.Glocke = true;
    lok.Antrieb.Schleudern = true;
    bild();
    // 0.25 s of play passes without a frame, then a zero-length frame switches both sounds off.
    warten(0.25);
    EXPECT_TRUE(spielt(TSound::Glocke));
    EXPECT_TRUE(spielt(TSound::Schleudern));
    lok.Bedienung.Glocke = false;
    lok.Antrieb.Schleudern = false;
    bild(0);
    EXPECT_FALSE(spielt(TSound::Glocke));
    EXPECT_FALSE(spielt(TSound::Schleudern));
    // Stopped, the bell keeps its place; the wheel spin goes back to its start.
    EXPECT_EQ(slot(TSound::Glocke).position(), 0.25 * kBytesJeSekunde);
    EXPECT_EQ(slot(TSound::Schleudern).position(), 0);
}

} // namespace
} // namespace tavo
