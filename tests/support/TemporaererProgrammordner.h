#pragma once

#include "model/common/Programmordner.h"
#include "support/TemporaryFolder.h"

namespace tavo::testing {

// A fresh program folder for one test, removed with everything in it at the end; `programm` is the value
// the test hands to the simulation, the readers and the windows that resolve names in it.
class TemporaererProgrammordner : public TemporaryFolder {
public:
    const Programmordner programm{path()};
};

} // namespace tavo::testing
