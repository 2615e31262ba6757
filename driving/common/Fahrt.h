#pragma once

#include "driving/common/Anmeldung.h"

// The ride's state as the program's windows and commands see it: where it stands from the opened route to
// its end, whether the user paused it, where the view is taken from, and the switches the user sets for
// it. One owner holds it; the menus mirror it, the commands and the frame change it here and never in a
// menu, and every change is told to the observers.
namespace tavo {

class TZug;

// What the main window's menu allows, from start-up to a running ride and its end.
enum class Fahrtphase {
    KeineStrecke,    // at start and after a ride was broken off: only "&Strecke" and "&Hilfe"
    StreckeGeladen,  // a route without a timetable: "&Fahrplan" too
    FahrplanGeladen, // "S&imulation" with the ride start and the levels
    Faehrt,          // "S&imulation" with the commands of a ride, and "&Extras"
    // A given-up timetable's trains leave and its ride is evaluated: no menu but "&Hilfe" until the route
    // is set back.
    Endet,
};

// The driven train and the windows of a ride are in use: while it runs and while it ends.
constexpr bool FahrtImGange(Fahrtphase phase) {
    return phase == Fahrtphase::Faehrt || phase == Fahrtphase::Endet;
}

// The five viewpoints of the menu "&Extras".
enum class Betrachterstandort {
    MeinFuehrerstand,
    Aussenansicht,
    AussenansichtZugende,
    Streckenpunkt,
    AndererZug,
};

// The levels of "S&imulation", which a ride takes at its start.
enum class Fahrtstufe {
    Profi,
    Fortgeschritten,
    Anfaenger,
};

class Fahrtbeobachter {
public:
    virtual ~Fahrtbeobachter() = default;
    // The phase, the pause, the viewpoint or a switch changed; `vorher` is the phase before the change.
    virtual void fahrtGeaendert(Fahrtphase vorher) { (void)vorher; }
    // `zug` has just become the driven one, driven from its cab: at a ride's start, when the user takes over
    // another train and after a timetable action changed its composition.
    virtual void zugUebernommen(TZug& zug) { (void)zug; }
};

class Fahrt {
public:
    // Told in the order of registration, until the handle goes.
    [[nodiscard]] Anmeldung anmelden(Fahrtbeobachter& beobachter) { return beobachter_.anmelden(beobachter); }

    Fahrtphase phase() const { return phase_; }
    // A ride that ends gives a hidden menu back: the window would be left without a way on.
    void setPhase(Fahrtphase phase);
    // A ride runs: from its start until it is broken off or its timetable is given up.
    bool laeuft() const { return phase_ == Fahrtphase::Faehrt; }
    bool imGange() const { return FahrtImGange(phase_); }

    // "&Pause": the simulated time stands still until the user goes on; an open menu is no pause.
    bool pausiert() const { return pausiert_; }
    void setPausiert(bool pausiert) { aendern(pausiert_, pausiert); }

    Betrachterstandort betrachterstandort() const { return standort_; }
    void setBetrachterstandort(Betrachterstandort standort) { aendern(standort_, standort); }
    // The own cab, the own train from outside or its end: the views in which the driven train is heard
    // and in which the assistant follows it.
    bool eigenerZugImBlick() const;
    // The own cab: the view the signal zoom works in.
    bool imEigenenFuehrerstand() const { return standort_ == Betrachterstandort::MeinFuehrerstand; }

    // The level the next ride starts at.
    Fahrtstufe stufe() const { return stufe_; }
    void setStufe(Fahrtstufe stufe) { aendern(stufe_, stufe); }

    // "&Zeitraffer": the frames run the simulated time faster, by the settings' factor.
    bool zeitraffer() const { return zeitraffer_; }
    void setZeitraffer(bool an) { aendern(zeitraffer_, an); }

    // "Zeitsprung bis Abfahrt": the frames run the time on until the driven train may leave, and end the
    // jump themselves.
    bool zeitsprung() const { return zeitsprung_; }
    void setZeitsprung(bool an) { aendern(zeitsprung_, an); }

    // "Auto&pilot": the driver's choice for the driven train, which it follows in its own views; from the
    // other views it runs on the autopilot whatever the choice.
    bool autopilot() const { return autopilot_; }
    void setAutopilot(bool an) { aendern(autopilot_, an); }

    // "&Reiner Streckenblick": the route alone instead of the cab over it.
    bool reinerStreckenblick() const { return reinerStreckenblick_; }
    void setReinerStreckenblick(bool an) { aendern(reinerStreckenblick_, an); }

    // "M&enü ausblenden": the main window without its menu, whose shortcuts go with it.
    bool menueAusgeblendet() const { return menueAusgeblendet_; }
    void setMenueAusgeblendet(bool an) { aendern(menueAusgeblendet_, an); }

    // Tells the observers that `zug` has just become the driven one.
    void zugUebernommen(TZug& zug);

private:
    template <typename T> void aendern(T& feld, T wert) {
        if (feld == wert)
            return;
        feld = wert;
        geaendert(phase_);
    }
    void geaendert(Fahrtphase vorher);

    Fahrtphase phase_ = Fahrtphase::KeineStrecke;
    bool pausiert_ = false;
    Betrachterstandort standort_ = Betrachterstandort::MeinFuehrerstand;
    Fahrtstufe stufe_ = Fahrtstufe::Anfaenger;
    bool zeitraffer_ = false;
    bool zeitsprung_ = false;
    bool autopilot_ = false;
    bool reinerStreckenblick_ = false;
    bool menueAusgeblendet_ = false;
    Beobachterliste<Fahrtbeobachter> beobachter_;
};

} // namespace tavo
