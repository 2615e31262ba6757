#include "driving/common/Fahrt.h"

#include <algorithm>

namespace tavo {

void Fahrt::anmelden(Fahrtbeobachter& beobachter) {
    beobachter_.push_back(&beobachter);
}

void Fahrt::abmelden(Fahrtbeobachter& beobachter) {
    std::erase(beobachter_, &beobachter);
}

void Fahrt::setPhase(Fahrtphase phase) {
    if (phase == phase_)
        return;
    const Fahrtphase vorher = phase_;
    phase_ = phase;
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
    return false;
}

// By index: an observer told may register another.
void Fahrt::zugUebernommen(TZug& zug) {
    for (std::size_t i = 0; i < beobachter_.size(); ++i)
        beobachter_[i]->zugUebernommen(zug);
}

void Fahrt::geaendert(Fahrtphase vorher) {
    for (std::size_t i = 0; i < beobachter_.size(); ++i)
        beobachter_[i]->fahrtGeaendert(vorher);
}

} // namespace tavo
