/*
 * Each constructed TSimulation becomes the current one and remembers its predecessor, which its
 * destructor makes current again; SimulierteZeit and ModellOrt read whichever simulation is
 * current.
 */
#include "model/train/Simulation.h"

namespace tavo {

namespace detail {
TSimulation* aktuelleSimulation = nullptr;
}

TSimulation::TSimulation(Programmordner programmverzeichnis)
    : Programmverzeichnis(std::move(programmverzeichnis)), vorherige_(detail::aktuelleSimulation) {
    detail::aktuelleSimulation = this;
}

// The previous simulation comes back only if simulations are destroyed in the reverse order of
// their construction.
TSimulation::~TSimulation() {
    detail::aktuelleSimulation = vorherige_;
}

TDateTime SimulierteZeit() {
    return Now() - Simulation().Zeitversatz;
}

TModellOrt ModellOrt(scene::Frame* Elternrahmen, bool Erster, bool Letzter) {
    // Without a frame, Simulation() is never called, so editors work without any simulation.
    return {Elternrahmen, Erster, Letzter, Elternrahmen ? &Simulation() : nullptr};
}

} // namespace tavo
