#pragma once

#include <vector>

// The ride's state as the program's windows and commands see it: where it stands from the opened route to
// its end, whether the user paused it, and where the view is taken from. One owner holds it; the menus
// mirror it, and whoever changes it tells the observers.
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

class Fahrtbeobachter {
public:
    virtual ~Fahrtbeobachter() = default;
    // The phase, the pause or the viewpoint changed; `vorher` is the phase before the change.
    virtual void fahrtGeaendert(Fahrtphase vorher) { (void)vorher; }
    // `zug` has just become the driven one, driven from its cab: at a ride's start, when the user takes over
    // another train and after a timetable action changed its composition.
    virtual void zugUebernommen(TZug& zug) { (void)zug; }
};

class Fahrt {
public:
    // In the order of registration; an observer stays registered as long as it lives.
    void anmelden(Fahrtbeobachter& beobachter);
    void abmelden(Fahrtbeobachter& beobachter);

    Fahrtphase phase() const { return phase_; }
    void setPhase(Fahrtphase phase);
    // A ride runs: from its start until it is broken off or its timetable is given up.
    bool laeuft() const { return phase_ == Fahrtphase::Faehrt; }
    bool imGange() const { return FahrtImGange(phase_); }

    // "&Pause": the simulated time stands still until the user goes on; an open menu is no pause.
    bool pausiert() const { return pausiert_; }
    void setPausiert(bool pausiert);

    Betrachterstandort betrachterstandort() const { return standort_; }
    void setBetrachterstandort(Betrachterstandort standort);
    // The own cab, the own train from outside or its end: the views in which the driven train is heard
    // and in which the assistant follows it.
    bool eigenerZugImBlick() const;
    // The own cab: the view the signal zoom works in.
    bool imEigenenFuehrerstand() const { return standort_ == Betrachterstandort::MeinFuehrerstand; }

    // Tells the observers that `zug` has just become the driven one.
    void zugUebernommen(TZug& zug);

private:
    void geaendert(Fahrtphase vorher);

    Fahrtphase phase_ = Fahrtphase::KeineStrecke;
    bool pausiert_ = false;
    Betrachterstandort standort_ = Betrachterstandort::MeinFuehrerstand;
    std::vector<Fahrtbeobachter*> beobachter_;
};

} // namespace tavo
