#include "model/train/Simulation.h"

namespace tavo {

namespace detail {
TSimulation* aktuelleSimulation = nullptr;
}

TSimulation::TSimulation() : vorherige_(detail::aktuelleSimulation) {
    detail::aktuelleSimulation = this;
}

TSimulation::~TSimulation() {
    detail::aktuelleSimulation = vorherige_;
}

TDateTime SimulierteZeit() {
    return Now() - Simulation().Zeitversatz;
}

} // namespace tavo
