#pragma once

#include "driving/common/FahrbetriebAnschluesse.h"
#include "driving/tutorial/AssistentAusloeser.h"
#include "driving/view/Kamera.h"
#include "model/train/Simulation.h"
#include "platform/DateTime.h"
#include "platform/Scene.h"

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

// Runs the simulation behind the main window: opens the route into the scene with its signal and
// register lists, the timetable's trains with their booklets, and runs the frames with the simulated
// clock. The state it runs is its owner's TSimulation; the main window's menu items call it, and it talks
// back only through FahrbetriebAnschluesse.
namespace tavo {

class Tageslicht;
struct Einstellungswerte;
struct Fuehrerstandstakt;

class Fahrbetrieb {
public:
    struct Anschluesse {
        // Read every frame; the route opening writes the route's latitude into it.
        Einstellungswerte& einstellungen;
        // The ride's viewpoint, which the camera, the sounds and the assistant follow.
        Fahrt& fahrt;
        DateiAuswahl& dateiAuswahl;
        Ladeanzeige& ladeanzeige;
        Bildtaktgeber& taktgeber;
        Bildzeichner& zeichner;
        Buchfahrplanzeichner& buchfahrplaene;
        FahrbetriebBeobachter& beobachter;
        // The local time Now() gives the model while this object lives; empty: the local time at start
        // carried on by a monotonic clock, so that a clock change never moves the simulated time.
        std::function<TDateTime()> uhr = {};
        Fuehrerstandsklaenge& sounds = keineFuehrerstandsklaenge();
        // The assistant the exercise train's run moves; none: the triggers move nothing.
        Fahrschulassistent* assistent = nullptr;
    };

    // `simulation` outlives this object.
    Fahrbetrieb(TSimulation& simulation, Anschluesse anschluesse);
    ~Fahrbetrieb();
    Fahrbetrieb(const Fahrbetrieb&) = delete;
    Fahrbetrieb& operator=(const Fahrbetrieb&) = delete;

    // --- Opening a route and a timetable ---

    // Opens the route file `Dateiname` (a name as it stands, from a recent-route item), or with an empty
    // name the one the user chooses; then the timetable the user chooses. True when the route was read;
    // false when the choice was cancelled (nothing changed) or the route failed to load (the message
    // shown with file and line; the route keeps what was read, the trains are gone).
    bool StreckeLaden(const std::string& Dateiname = {});
    // "Ö&ffnen..." under "&Fahrplan": the user chooses a timetable, which is then loaded. False when the
    // choice was cancelled (nothing changed) or the load failed.
    bool FahrplanOeffnen();
    // Reads Fahrplandatei() into a new train list and makes the booklets. False, after the message, when
    // the file failed to load; the trains read before the fault stay.
    bool FahrplanLaden();
    // One booklet bitmap per train into Temp; also after the timetable editor closes.
    void BuchfahrplaeneErzeugen();
    // Frees the trains with their models; the driven train is none afterwards.
    void ZuegeLeeren();
    // Frees the trains, the route and its scene.
    void StreckeSchliessen();

    // The program folder every file name of the ride is relative to.
    const Programmordner& Programmverzeichnis() const { return sim_.Programmverzeichnis; }
    const std::filesystem::path& Streckendatei() const { return sim_.Streckendatei; }
    const std::filesystem::path& Fahrplandatei() const { return sim_.Fahrplandatei; }
    bool ReadmeVorhanden() const { return readmeVorhanden_; }
    // None before a timetable is loaded.
    TZuege* Zuege() const { return sim_.Zuege.get(); }
    const TSignale& Signalliste() const { return sim_.Signalliste; }
    // The opened route; its folder holds the route's own files.
    const TStrListe& Strecke() const { return sim_.StreckenNetzListe; }
    const std::filesystem::path& Streckenverzeichnis() const { return sim_.Streckenverzeichnis; }
    // The scene the 3D view draws; the route's landscape, signals and trains hang under SzeneFrame().
    scene::Scene& Szene() { return szene_; }
    scene::Frame& SzeneFrame() { return *szeneFrame_; }

    // --- The frame and the simulated clock ---

    // One frame: the simulated time, every train stepped, due trains placed, changed signals and blinking
    // faces shown, the labels, the drawing and the step of the next frame. A frame called while one runs
    // (from a message a train shows while it is placed) returns at once.
    void Bild();

    // The clock of a ride's start: the simulated time starts at the timetable's start, Schrittweite 500,
    // no short-step phase.
    void UhrAufFahrplanbeginn();
    // A pause or an open menu: the simulated time stands still from PauseBeginnen to PauseBeenden.
    // The sounds stop with the pause and resume with the next frame.
    void PauseBeginnen();
    void PauseBeenden();
    // "&Pause": the ride's pause, which holds the simulated time until the ride goes on.
    void setPausiert(bool pausiert);
    // The end of a ride and choosing a viewpoint away from the driven train stop the sounds; the frames
    // follow them again only from the driven train's own views (Fahrt::eigenerZugImBlick).
    void SoundsStoppen() { an_.sounds.SoundsStoppen(); }

    // Whether the frames run time-lapse and a time jump: as the ride says, whose switches they are. The
    // frame ends a jump itself.
    bool Zeitraffer() const { return an_.fahrt.zeitraffer(); }
    bool Zeitsprung() const { return an_.fahrt.zeitsprung(); }

    // The information overlay is open: placing a recorded train then notes "Schummel-Info" in its record.
    void setInfofensterSichtbar(bool sichtbar) { infofensterSichtbar_ = sichtbar; }

    // The driven train, a train of Zuege(), or none. Taking a train over loads its sounds; the clicks
    // still due from the cab before are dropped. Setting none where a train was driven tells the windows.
    void setMeinZug(TZug* zug);
    TZug* MeinZug() const { return sim_.MeinZug; }

    // The viewpoint and its camera; the menu's viewpoint commands and the 3D view's mouse go to it.
    Kamerafuehrung& Kamera() { return kamera_; }
    // A mouse button over the 3D view: the zoom toward the next signal in the cab view, the orbit in the
    // others; releasing it ends both.
    void AnsichtMaustaste(bool gedrueckt, bool linkeTaste);
    // The key for the zoom toward the next signal: pressed and released as a mouse button in the cab view.
    void SignalZoom(bool an);
    // What the last frame drew through: the camera's zoom in front, the settings' distance behind.
    const scene::Viewport& Sichtfeld() const { return sichtfeld_; }
    // The daylight of the scene set up by the last route opening.
    const Tageslicht& Tageslichtstand() const { return *tageslicht_; }

    // The simulated time the last frame took.
    TDateTime Simulationszeit() const { return sim_.Simulationszeit; }
    // The program's decimal separator, for the numbers the windows show.
    char Dezimaltrenner() const { return sim_.Dezimaltrenner; }
    // True during the first half of every simulated second, as the last frame took it.
    bool Blinktakt() const { return sim_.Blinktakt; }
    const Bildanzeigen& Anzeigen() const { return anzeigen_; }

    // --- The tutorial ---

    // A ride starts or a timetable is given up: the exercise run is explained again from its start.
    void AssistentZuruecksetzen();
    // The exercise train's distance at the last check, m; -1 none.
    float AssistentKm() const { return assistentKm_; }

private:
    bool streckeLesen(const std::filesystem::path& datei);
    // Every way the driven train goes ends here, so that the windows showing it hear of it.
    void meinZugAbgeben();
    void ladefehlerMelden(const std::exception& fehler) const;

    // The stages of a frame, in their order.
    void szeneEinrichten();
    void zuegeSchrittRechnen();
    void kameraPlatzieren();
    void assistentAusloesen();
    void assistentVorzustandMerken();
    void tageslichtSetzen();
    void signaleDarstellen();
    void faelligeZuegeAufgleisen();
    void einstellungenUebernehmen();
    void blinkflaechenSchalten(std::int64_t simulierteMs);
    void naechsteSchrittweite(double jetztMs);
    Fuehrerstandstakt fuehrerstandstakt() const;

    TSimulation& sim_;
    Anschluesse an_;
    // The clock Now() gave before this object installed its own, back in place when it goes.
    std::function<TDateTime()> vorherigeUhr_;
    bool readmeVorhanden_ = false;
    scene::Scene szene_;
    std::shared_ptr<scene::Frame> szeneFrame_;
    Kamerafuehrung kamera_;
    std::unique_ptr<Tageslicht> tageslicht_;
    // The front distance follows the camera; the field of the view at the front distance stays as the
    // drawing interface had it by default.
    scene::Viewport sichtfeld_{1.1, 3500, 0.5};
    // The settings' zoom values as the last frame took them, for the camera of the next.
    float zoomfaktor_ = 1.1f;
    std::int32_t signalZoomDistanz_ = 40;

    bool infofensterSichtbar_ = false;
    bool bildLaeuft_ = false;
    Bildanzeigen anzeigen_;

    float assistentKm_ = -1;
    AssistentVorzustand assistentVorzustand_;
    // The forced-stop label the last frame left: a forced braking is explained in its first frame only.
    bool zwangshaltAngezeigt_ = false;
};

} // namespace tavo
