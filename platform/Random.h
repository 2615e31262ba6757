#pragma once

#include <cstdint>
#include <optional>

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

// Starts from the same value whatever it is seeded with, so that every ride repeats the one before: for
// tests, which cannot steer the clock a ride start seeds from.
class FixedStartRandom : public LinearCongruentialRandom {
public:
    explicit FixedStartRandom(std::uint32_t start = 0) : start_(start) {
        LinearCongruentialRandom::seed(start);
    }
    void seed(std::uint32_t) override { LinearCongruentialRandom::seed(start_); }

private:
    std::uint32_t start_;
};

// The start value a test of the program passes in the environment variable TAVO_TEST_ZUFALL (a decimal
// number below 2^32); none for an unset, empty or malformed value, and the program seeds from the clock.
std::optional<std::uint32_t> testStartwert(const char* umgebungswert);

RandomSource& zufall();
// Tests install a scripted source; nullptr restores the program's own.
void installRandomSource(RandomSource* source);
// Seeds the program's generator from the clock, as a ride start does.
void zufallMitUhrzeitStarten();

} // namespace tavo
