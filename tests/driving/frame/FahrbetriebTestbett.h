#pragma once

// A copy of the demo installation in a fresh folder with a Fahrbetrieb on it: its file choices scripted,
// its loading window, frame timer, drawing and news recorded, and its clock in the test's hand.

#include "driving/common/Einstellungswerte.h"
#include "driving/common/Fahrt.h"
#include "driving/frame/Fahrbetrieb.h"
#include "model/scenery/Dateisuche.h"
#include "model/train/Simulation.h"
#include "support/FesterZufall.h"
#include "support/RecordingDialogs.h"
#include "support/TemporaererProgrammordner.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>

namespace tavo::testing {

class SkriptDateiAuswahl : public DateiAuswahl {
public:
    std::optional<std::filesystem::path> oeffnen(Art art, const std::filesystem::path&) override {
        arten.push_back(art);
        if (antworten.empty()) {
            ADD_FAILURE() << "unerwartete Dateiauswahl";
            return std::nullopt;
        }
        auto antwort = antworten.front();
        antworten.pop_front();
        return antwort;
    }
    bool CheckboxJN() const override { return weichenSound; }
    std::deque<std::optional<std::filesystem::path>> antworten;
    bool weichenSound = false;
    std::vector<Art> arten;
};

class ProtokollLadeanzeige : public Ladeanzeige {
public:
    void sanduhrAn() override { ++sanduhr; }
    void sanduhrAus() override { --sanduhr; }
    void ladefensterZeigen() override {
        offen = true;
        ++gezeigt;
    }
    bool readmeZeigen(const std::filesystem::path& ordner) override {
        return std::filesystem::exists(ordner / "readme.htm") ||
               std::filesystem::exists(ordner / "readme.txt");
    }
    void ladefensterSchliessen() override { offen = false; }
    int sanduhr = 0;
    int gezeigt = 0;
    bool offen = false;
};

class HandTaktgeber : public Bildtaktgeber {
public:
    bool aktiv() const override { return an; }
    void setAktiv(bool a) override { an = a; }
    void setIntervall(int ms) override { intervall = ms; }
    int gemesseneBildrate() const override { return bildrate; }
    bool an = false;
    int intervall = 1000;
    int bildrate = 0;
};

class ZaehlenderZeichner : public Bildzeichner {
public:
    void zeichnen(const scene::Scene&, const scene::Viewport& viewport) override {
        ++bilder;
        schnittweite = viewport.back;
        vorne = viewport.front;
    }
    int bilder = 0;
    double schnittweite = 0;
    double vorne = 0;
};

// The booklets, drawn by the program's own drawer or, without one, only counted (a day of timetables must
// not grow the heap).
class TestBuchfahrplaene : public Buchfahrplanzeichner {
public:
    explicit TestBuchfahrplaene(Buchfahrplanzeichner* zeichner) : zeichner_(zeichner) {}
    void zeichnen(const TBuchfahrplan& buchfahrplan, const std::string& schrift,
                  const std::filesystem::path& datei) override {
        ++gezeichnet;
        if (zeichner_)
            zeichner_->zeichnen(buchfahrplan, schrift, datei);
    }
    int gezeichnet = 0;

private:
    Buchfahrplanzeichner* zeichner_;
};

// The frame's news, and the time jumps the frame ended in the ride it runs.
class ProtokollBeobachter : public FahrbetriebBeobachter, public Fahrtbeobachter {
public:
    explicit ProtokollBeobachter(Fahrt& fahrt) : fahrt_(fahrt), anmeldung_(fahrt.anmelden(*this)) {}
    void zuegeGeleert() override { ++geleert; }
    void streckeWirdGelesen(bool readme) override { mitReadme = readme; }
    void streckeGeladen() override { ++strecken; }
    void fahrplanGeladen() override { ++fahrplaene; }
    void fahrtGeaendert(Fahrtphase) override {
        sprungEnden += imSprung_ && !fahrt_.zeitsprung();
        imSprung_ = fahrt_.zeitsprung();
    }
    void meinZugAufgegleist() override { ++meinZugAufgegleist_; }
    void meinZugAusgeschieden(TZug& zug) override { ausgeschieden.push_back(&zug); }
    void meinZugAbgegeben() override { ++abgegeben; }
    void meinZugUmgebildet(TZug& zug) override { umgebildet.push_back(&zug); }
    void fuehrerstandNachfuehren(const TZug* zug, const Fuehrerstandstakt&) override { fuehrerstand = zug; }
    void standortZurueckZumFuehrerstand() override { ++zumFuehrerstand; }
    void bildAngezeigt(const Bildanzeigen& a) override {
        ++bilder;
        anzeigen = a;
    }
    int geleert = 0, strecken = 0, fahrplaene = 0, sprungEnden = 0, bilder = 0, meinZugAufgegleist_ = 0;
    int zumFuehrerstand = 0, abgegeben = 0;
    std::vector<TZug*> ausgeschieden;
    std::vector<TZug*> umgebildet;
    // The train the last frame refreshed the cab for.
    const TZug* fuehrerstand = nullptr;
    bool mitReadme = false;
    Bildanzeigen anzeigen;

private:
    const Fahrt& fahrt_;
    bool imSprung_ = false;
    Anmeldung anmeldung_;
};

// The cab sounds' calls, one letter each: L loaded, N followed (frames in a row count once, so that a day
// of frames does not grow the heap; `imBlick` and `blinktakt` are the last frame's), S stopped.
class ProtokollKlaenge : public Fuehrerstandsklaenge {
public:
    void SoundsLaden(TZug& zug) override {
        aufrufe += 'L';
        geladen = &zug;
    }
    void SoundsNachfuehren(TZug* zug, bool eigenerZugImBlick, bool takt) override {
        if (aufrufe.empty() || aufrufe.back() != 'N')
            aufrufe += 'N';
        nachgefuehrt = zug;
        imBlick = eigenerZugImBlick;
        blinktakt = takt;
    }
    void SoundsStoppen() override { aufrufe += 'S'; }
    std::string aufrufe;
    TZug* geladen = nullptr;
    TZug* nachgefuehrt = nullptr;
    bool imBlick = false;
    bool blinktakt = false;
};

class KeineFehlendenDateien : public MissingFilePolicy {
public:
    int DateiSuchenDialog(std::string& Dateiname) override {
        ADD_FAILURE() << "fehlende Datei " << Dateiname;
        return 0;
    }
};

// The demo installation the build lays out.
inline const std::filesystem::path kDemoProgramm = TAVO_DEMO_PROGRAMM;

// The demo installation's data tree, without the program and its Temp folder, in a program folder of the
// test's own, which the test may change.
inline void DemoDatenKopieren(const std::filesystem::path& ordner) {
    for (const auto& eintrag : std::filesystem::directory_iterator(kDemoProgramm))
        if (eintrag.is_directory() && eintrag.path().filename() != "Temp")
            std::filesystem::copy(eintrag.path(), ordner / eintrag.path().filename(),
                                  std::filesystem::copy_options::recursive);
}

class FahrbetriebTestbett {
public:
    // `buchfahrplanzeichner` draws the booklets; without one they are only named.
    explicit FahrbetriebTestbett(Buchfahrplanzeichner* buchfahrplanzeichner = nullptr)
        : buchfahrplaene(buchfahrplanzeichner) {
        DemoDatenKopieren(programm.path());
        std::filesystem::create_directories(programm.path() / "Temp");
        Simulation().Dezimaltrenner = ',';
        installMissingFilePolicy(&fehlend);
        neuerBetrieb(takt, [this] { return uhrzeit; });
    }

    // The running simulation anew, with another frame timer and clock, and drawing through `anderer`
    // instead of counting the pictures.
    void neuerBetrieb(Bildtaktgeber& taktgeber, std::function<TDateTime()> uhr,
                      Bildzeichner* anderer = nullptr) {
        betrieb.reset();
        betrieb = std::make_unique<Fahrbetrieb>(
            simulation, Fahrbetrieb::Anschluesse{einstellungen, fahrt, auswahl, ladeanzeige, taktgeber,
                                                 anderer ? *anderer : zeichner, buchfahrplaene, beobachter,
                                                 std::move(uhr), klaenge});
    }
    ~FahrbetriebTestbett() {
        betrieb.reset();
        installMissingFilePolicy(nullptr);
    }

    std::filesystem::path strecke() const { return programm.path() / "Strecken" / "Demo" / "Demo.str"; }
    std::filesystem::path fahrplan() const { return programm.path() / "Strecken" / "Demo" / "Demo.fpl"; }

    // Opens the demo route and timetable as a user would through the open dialogs.
    bool demoOeffnen() {
        auswahl.antworten = {strecke(), fahrplan()};
        return betrieb->StreckeLaden();
    }

    // The timetable's first train driven from the timetable's start, at two frames a second.
    TZug* ersterZugAmFahrplanbeginn() {
        takt.bildrate = 2;
        TZug* zug = betrieb->Zuege()->Liste.front().get();
        betrieb->setMeinZug(zug);
        betrieb->UhrAufFahrplanbeginn();
        return zug;
    }

    // Advances the test's clock by `ms` and runs one frame.
    void bild(double ms) {
        uhrzeit += ms / 86'400'000.0;
        betrieb->Bild();
    }
    // Runs 500 ms frames until `fertig` holds or the simulated day is over; false in that case.
    template <typename Bedingung> bool laufenBis(Bedingung fertig) {
        for (int i = 0; i < 200'000; ++i) {
            if (fertig())
                return true;
            bild(500);
        }
        return false;
    }

    // The program folder, and first after it the simulation on it, so that it is the current simulation
    // while everything else lives.
    TemporaererProgrammordner programm;
    TSimulation simulation{programm.programm};
    FesterZufall zufall;
    RecordingDialogs dialoge;
    KeineFehlendenDateien fehlend;
    Einstellungswerte einstellungen;
    Fahrt fahrt;
    SkriptDateiAuswahl auswahl;
    ProtokollLadeanzeige ladeanzeige;
    HandTaktgeber takt;
    ZaehlenderZeichner zeichner;
    TestBuchfahrplaene buchfahrplaene;
    ProtokollBeobachter beobachter{fahrt};
    ProtokollKlaenge klaenge;
    // 2024-06-03 08:00, a working morning.
    TDateTime uhrzeit = 45446.0 + 8.0 / 24.0;
    std::unique_ptr<Fahrbetrieb> betrieb;
};

} // namespace tavo::testing
