#pragma once

#include "platform/Random.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace tavo::testing {

// Installed for its lifetime as the one generator: hands out the scripted numbers in order (each taken
// below the range asked for), then `danach`. `gezogen` keeps the ranges asked for.
class SkriptZufall : public RandomSource {
public:
    explicit SkriptZufall(std::vector<std::int32_t> zahlen = {}, std::int32_t danach = 0)
        : zahlen_(zahlen.begin(), zahlen.end()), danach_(danach) {
        installRandomSource(this);
    }
    ~SkriptZufall() override { installRandomSource(nullptr); }
    SkriptZufall(const SkriptZufall&) = delete;
    SkriptZufall& operator=(const SkriptZufall&) = delete;

    void seed(std::uint32_t) override {}
    double nextDouble() override { return 0; }
    std::int32_t nextInt(std::int32_t range) override {
        gezogen.push_back(range);
        if (range <= 0)
            return 0;
        std::int32_t zahl = danach_;
        if (!zahlen_.empty()) {
            zahl = zahlen_.front();
            zahlen_.pop_front();
        }
        return zahl < range ? zahl : range - 1;
    }

    std::vector<std::int32_t> gezogen;

private:
    std::deque<std::int32_t> zahlen_;
    std::int32_t danach_;
};

} // namespace tavo::testing
