#pragma once

#include "platform/DateTime.h"

#include <cstdint>

// The train-protection codes of a locomotive and the groups that share their rules. Every rule of the
// protection names its own set of codes; these predicates keep the sets in one place.
namespace tavo::zugsicherung {

inline constexpr std::uint8_t kOhne = 0;
inline constexpr std::uint8_t kI60R = 4;
inline constexpr std::uint8_t kPZ80 = 7;
inline constexpr std::uint8_t kLZB = 9;
inline constexpr std::uint8_t kSignum = 10;

// Forced braking kinds.
inline constexpr std::uint8_t kArtZugbeeinflussung = 1;
inline constexpr std::uint8_t kArtSifa = 2;

// The command-button limit of I60R and PZB90, and of a Signum command run.
inline constexpr double kBefehlsgrenzeKmh = 45;

inline constexpr double sekunden(double s) {
    return s / kSecondsPerDay;
}

// "Indusi H54", "Indusi I54", "Indusi I60".
inline constexpr bool istIndusi(std::uint8_t typ) {
    return typ >= 1 && typ <= 3;
}
// The two PZB90 versions and "PZ80R".
inline constexpr bool istPZB90(std::uint8_t typ) {
    return typ == 5 || typ == 6 || typ == 8;
}
// "PZB90 (Version 1.6)" and "PZ80R" add hooters and indications to the rules of version 1.5.
inline constexpr bool istPZB90Version16(std::uint8_t typ) {
    return typ == 6 || typ == 8;
}
// The intermittent systems 1 to 9.
inline constexpr bool istPZB(std::uint8_t typ) {
    return typ >= 1 && typ <= 9;
}

} // namespace tavo::zugsicherung
