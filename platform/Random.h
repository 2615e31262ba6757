#pragma once

#include <cstdint>

// The one pseudo-random generator of the program: route and track choice, signal faults, door waits,
// vigilance intervals, visibility drift. A run seeded alike repeats itself, which tests rely on.
namespace tavo {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void seed(std::uint32_t value) = 0;
    // Uniform in [0, 1).
    virtual double nextDouble() = 0;
    // Uniform in [0, range); 0 when range is not positive.
    virtual std::int32_t nextInt(std::int32_t range) = 0;
};

// A linear congruential generator with multiplier 134775813, the classic runtime's.
class LinearCongruentialRandom : public RandomSource {
public:
    void seed(std::uint32_t value) override { state_ = value; }
    double nextDouble() override;
    std::int32_t nextInt(std::int32_t range) override;

private:
    std::uint32_t advance();
    std::uint32_t state_ = 0;
};

RandomSource& zufall();
// Tests install a scripted source; nullptr restores the program's own.
void installRandomSource(RandomSource* source);
// Seeds the program's generator from the clock, as a ride start does.
void zufallMitUhrzeitStarten();

} // namespace tavo
