#pragma once

#include "driving/common/Anmeldung.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// What the running simulation asks of the windows around it, each a small interface: the file choice,
// the loading window with the hourglass, the frame timer, the 3D drawing, the booklet pictures and the news
// of what changed. The program implements them with Qt (QtFahrbetriebAnschluesse.h); tests script and
// record them.
namespace tavo {

class TZug;
struct Fuehrerstandstakt;
struct TBuchfahrplan;

namespace scene {
class Scene;
struct Viewport;
} // namespace scene

// The open dialogs of a route and of a timetable.
class DateiAuswahl {
public:
    enum class Art { Strecke, Fahrplan };
    virtual ~DateiAuswahl() = default;
    // The existing file the user chose, starting in `ordner`; nothing when the dialog was cancelled.
    virtual std::optional<std::filesystem::path> oeffnen(Art art, const std::filesystem::path& ordner) = 0;
    // The route dialog's check box "Weichen-Sound bei Tavo 1.1-Strecken (längere Ladezeit)" as the user
    // last left it: routes older than version 2 name no switches, which are then found from the track so
    // that their clatter sounds, at the cost of a longer load.
    virtual bool CheckboxJN() const = 0;
};

// The hourglass and the loading window with the route's readme. The hourglass is counted: every
// sanduhrAn() is matched by one sanduhrAus(), on every path out of a load.
class Ladeanzeige {
public:
    virtual ~Ladeanzeige() = default;
    virtual void sanduhrAn() = 0;
    virtual void sanduhrAus() = 0;
    // Shown with an empty author label and repainted; the readers drive its progress meanwhile.
    virtual void ladefensterZeigen() = 0;
    // Shows the folder's "readme.htm", else its "readme.txt"; false when it has neither.
    virtual bool readmeZeigen(const std::filesystem::path& streckenverzeichnis) = 0;
    // Closed and back to its small size for the next load.
    virtual void ladefensterSchliessen() = 0;
};

// The frame timer: fires frames at most every `intervall` ms (0: as often as the event loop allows) while
// it is on, and counts how many it fired per second.
class Bildtaktgeber {
public:
    virtual ~Bildtaktgeber() = default;
    virtual bool aktiv() const = 0;
    virtual void setAktiv(bool aktiv) = 0;
    virtual void setIntervall(int millisekunden) = 0;
    // Frames per second, measured at the first frame 1000 ms or more after the last measurement; 0 before
    // the first measurement.
    virtual int gemesseneBildrate() const = 0;
};

// Draws the scene into the 3D view at the end of a frame, from the scene's camera through the viewport the
// frame computed: the front clipping distance is the zoom, the back one the distance beyond which nothing
// is drawn.
class Bildzeichner {
public:
    virtual ~Bildzeichner() = default;
    virtual void zeichnen(const scene::Scene& szene, const scene::Viewport& viewport) = 0;
};

// Draws a train's booklet into the one-bit picture file the booklet window and the printout read, in the
// font the settings name.
class Buchfahrplanzeichner {
public:
    virtual ~Buchfahrplanzeichner() = default;
    virtual void zeichnen(const TBuchfahrplan& buchfahrplan, const std::string& schrift,
                          const std::filesystem::path& datei) = 0;
};

// The cab sounds of the driven train (FuehrerstandSounds.h); the program without sound output, and tests
// that do not listen, have none (KeineFuehrerstandsklaenge).
class Fuehrerstandsklaenge {
public:
    virtual ~Fuehrerstandsklaenge() = default;
    // A train is taken over: its locomotive's sounds are loaded in place of the last train's. Sets the
    // model's whistle and door-closing times from the lengths of the sounds.
    virtual void SoundsLaden(TZug& meinZug) = 0;
    // Once per frame, after the train step: every sound follows the driven train's state. From a viewpoint
    // away from the driven train (`eigenerZugImBlick` false, the camera's viewpoint) they are left as they
    // are; choosing such a viewpoint stops them. `blinktakt` is the frame's blink phase.
    virtual void SoundsNachfuehren(TZug* meinZug, bool eigenerZugImBlick, bool blinktakt) = 0;
    // Every sound stops where it is; the next frame that follows them resumes those still due.
    virtual void SoundsStoppen() = 0;
};

class KeineFuehrerstandsklaenge : public Fuehrerstandsklaenge {
public:
    void SoundsLaden(TZug&) override {}
    void SoundsNachfuehren(TZug*, bool, bool) override {}
    void SoundsStoppen() override {}
};

KeineFuehrerstandsklaenge& keineFuehrerstandsklaenge();

// The texts a frame leaves for the journey-information window and the information overlay.
struct Bildanzeigen {
    std::string Uhr;        // LabelUhr: the simulated time of day
    std::string Bildrate;   // LabelFramerate: "(10x) 25,0 Bilder/sec"
    std::string Auslastung; // the overlay's LabelLast: the frame rate, or "Zeitsprung" during a jump
    // The frame of the departure lamp, $BBGGRR: green from the step in which the driven train came to a
    // scheduled stop, white from the step in which it left it.
    std::uint32_t AbfahrtRahmenfarbe = 0xFFFFFF;
};

// News for the main window, which keeps its menus in step with them.
class FahrbetriebBeobachter {
public:
    virtual ~FahrbetriebBeobachter() = default;
    // The trains are gone (a route opening begins, or a route is closed): "S&imulation" is disabled.
    virtual void zuegeGeleert() {}
    // A route is about to be read, its readme shown: `mitReadme`, the route has one, so both "Readme noch
    // einmal einblenden" items are enabled, also when the route then fails to load.
    virtual void streckeWirdGelesen(bool mitReadme) { (void)mitReadme; }
    // The route is read and linked: "&Fahrplan" is enabled.
    virtual void streckeGeladen() {}
    // A timetable is read: "S&imulation" with "&Start..." and the level items enabled, "&Pause",
    // "&Abbruch...", "&Bremse komplett entlüften (mein Zug)" and "&Neuen Fahrplan..." disabled, "&Pause"
    // unchecked.
    virtual void fahrplanGeladen() {}
    // The driven train has just been placed: in the cab view the cab is shown over the route again.
    virtual void meinZugAufgegleist() {}
    // The driven train has ended its run and leaves the simulation in the next frame; the frame goes on
    // without a driven train. Its driving record is still open: the train list closes it as the train
    // leaves, unless it is closed before.
    virtual void meinZugAusgeschieden(TZug& zug) { (void)zug; }
    // No train is driven from here on, however the driven one went: it left the simulation, the user only
    // watches another train or deleted it, the ride was evaluated or the trains are gone. Told once, when
    // the driven train becomes none.
    virtual void meinZugAbgegeben() {}
    // Timetable actions have just changed the driven train's composition in the step: its leading
    // vehicle may be another, so its cab and sounds are taken over again.
    virtual void meinZugUmgebildet(TZug& zug) { (void)zug; }
    // The train watched from "&Anderer Zug..." is gone and no train is left: the view goes back to the
    // driven train's cab.
    virtual void standortZurueckZumFuehrerstand() {}
    // The cab's lamps and needles for this frame, before the picture is drawn, with what the frame hands
    // the cab besides the train; `meinZug` none: no train is driven any more.
    virtual void fuehrerstandNachfuehren(const TZug* meinZug, const Fuehrerstandstakt& takt) {
        (void)meinZug;
        (void)takt;
    }
    // The labels of the frame just run.
    virtual void bildAngezeigt(const Bildanzeigen& anzeigen) { (void)anzeigen; }
};

// The news for every window the program's owner registers (the main window, the ride, the windows of a
// ride), each in the order of registration.
class FahrbetriebNachrichten : public FahrbetriebBeobachter {
public:
    // Told until the handle goes.
    [[nodiscard]] Anmeldung anmelden(FahrbetriebBeobachter& beobachter) {
        return beobachter_.anmelden(beobachter);
    }

    void zuegeGeleert() override;
    void streckeWirdGelesen(bool mitReadme) override;
    void streckeGeladen() override;
    void fahrplanGeladen() override;
    void meinZugAufgegleist() override;
    void meinZugAusgeschieden(TZug& zug) override;
    void meinZugAbgegeben() override;
    void meinZugUmgebildet(TZug& zug) override;
    void standortZurueckZumFuehrerstand() override;
    void fuehrerstandNachfuehren(const TZug* meinZug, const Fuehrerstandstakt& takt) override;
    void bildAngezeigt(const Bildanzeigen& anzeigen) override;

private:
    Beobachterliste<FahrbetriebBeobachter> beobachter_;
};

} // namespace tavo
