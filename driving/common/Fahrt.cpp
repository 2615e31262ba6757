/*
 * Keeps the ride's phase and viewpoint rules and tells the registered observers of each change, in
 * the order they registered.
 */
#include "driving/common/Fahrt.h"

namespace tavo {

void Fahrt::setPhase(Fahrtphase phase) {
    if (phase == phase_)
        return;
    const Fahrtphase vorher = phase_;
    phase_ = phase;
    // Leaving Faehrt or Endet brings the menu back; from Faehrt to Endet it stays hidden. The
    // field is set directly, so this one notice covers both changes.
    if (FahrtImGange(vorher) && !imGange())
        menueAusgeblendet_ = false;
    geaendert(vorher);
}

bool Fahrt::eigenerZugImBlick() const {
    switch (standort_) {
    case Betrachterstandort::MeinFuehrerstand:
    case Betrachterstandort::Aussenansicht:
    case Betrachterstandort::AussenansichtZugende:
        return true;
    case Betrachterstandort::Streckenpunkt:
    case Betrachterstandort::AndererZug:
        return false;
    }
    // Reached only by a value outside the five viewpoints.
    return false;
}

void Fahrt::zugUebernommen(TZug& zug) {
    beobachter_.allen([&zug](Fahrtbeobachter& b) { b.zugUebernommen(zug); });
}

void Fahrt::geaendert(Fahrtphase vorher) {
    beobachter_.allen([vorher](Fahrtbeobachter& b) { b.fahrtGeaendert(vorher); });
}

} // namespace tavo
