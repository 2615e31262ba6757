#pragma once

#include "platform/Random.h"

#include <cstdint>

namespace tavo::testing {

// Installed for its lifetime as the one generator, starting from `start` at every ride: the ride start
// seeds from the wall clock, which would let route choices, waits and vigilance intervals differ from run
// to run, and a test's trains would depend on what the tests before it drew.
class FesterZufall : public FixedStartRandom {
public:
    explicit FesterZufall(std::uint32_t start = 0) : FixedStartRandom(start) { installRandomSource(this); }
    ~FesterZufall() override { installRandomSource(nullptr); }
    FesterZufall(const FesterZufall&) = delete;
    FesterZufall& operator=(const FesterZufall&) = delete;
};

} // namespace tavo::testing
