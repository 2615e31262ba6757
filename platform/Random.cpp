/*
 * Implements the program's one pseudo-random generator, a 32-bit linear congruential generator
 * held here and handed out by zufall() until installRandomSource puts another source in its place.
 * Clock seeding goes through zufall(), so an installed source gets the seed.
 */
#include "Random.h"

#include <charconv>
#include <chrono>
#include <cstring>

namespace tavo {
namespace {

LinearCongruentialRandom programRandom;
RandomSource* installed = &programRandom;

} // namespace

std::uint32_t LinearCongruentialRandom::advance() {
    state_ = state_ * 134775813u + 1u;
    return state_;
}

double LinearCongruentialRandom::nextDouble() {
    // Dividing by 2^32 maps the whole 32-bit state into [0, 1).
    return advance() / 4294967296.0;
}

std::int32_t LinearCongruentialRandom::nextInt(std::int32_t range) {
    // The state advances even for a non-positive range, so every call uses up one value.
    const std::uint32_t raw = advance();
    if (range <= 0)
        return 0;
    // Taking the top 32 bits of raw times range scales without a modulo: raw 2^31 with range 10
    // gives 5.
    return static_cast<std::int32_t>((static_cast<std::uint64_t>(raw) * static_cast<std::uint32_t>(range)) >>
                                     32);
}

std::optional<std::uint32_t> testStartwert(const char* umgebungswert) {
    if (!umgebungswert || !*umgebungswert)
        return std::nullopt;
    const char* ende = umgebungswert + std::strlen(umgebungswert);
    std::uint32_t wert = 0;
    const auto [stelle, fehler] = std::from_chars(umgebungswert, ende, wert);
    if (fehler != std::errc() || stelle != ende)
        return std::nullopt;
    return wert;
}

RandomSource& zufall() {
    return *installed;
}

void installRandomSource(RandomSource* source) {
    installed = source ? source : &programRandom;
}

void zufallMitUhrzeitStarten() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // The cast keeps only the low 32 bits of the millisecond count.
    zufall().seed(
        static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()));
}

} // namespace tavo
