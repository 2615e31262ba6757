#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "model/common/VektorRechnung.h"
#include "platform/Conversions.h"
#include "platform/TextFile.h"

// Reading steps the route reader and the signal records share.
namespace tavo {

// A value kept as a Single: beyond its range it becomes infinite, as the floating-point unit made it with
// its exceptions masked, instead of the undefined narrowing of C++.
inline float AlsSingle(double wert) {
    constexpr float unendlich = std::numeric_limits<float>::infinity();
    if (std::fabs(wert) > std::numeric_limits<float>::max())
        return wert > 0 ? unendlich : -unendlich;
    return static_cast<float>(wert);
}

inline float SingleLesen(TextFileReader& Datei) {
    return AlsSingle(Datei.readFloat());
}

inline TVektor VektorLesen(TextFileReader& Datei) {
    TVektor v;
    v.x = SingleLesen(Datei);
    v.y = SingleLesen(Datei);
    v.z = SingleLesen(Datei);
    return v;
}

// A number the reader sizes a list by: refused unless 0 <= value <= hoechster, so that a hostile file
// cannot index before the list or make it grow without bound. `was` completes the message ("keine
// gültige Elementnummer").
// `was` stays a view: it is read twice for every element, and only a refused value needs the text.
inline std::int32_t IndexAusWert(const TextFileReader& Datei, std::int32_t wert, std::int32_t hoechster,
                                 std::string_view was) {
    if (wert < 0 || wert > hoechster)
        Datei.fail("'" + IntToStr(wert) + "' ist " + std::string(was));
    return wert;
}

inline std::int32_t IndexLesen(TextFileReader& Datei, std::int32_t hoechster, std::string_view was) {
    return IndexAusWert(Datei, Datei.readInt(), hoechster, was);
}

// Data read for the 3D view have every y and every angle about X and about Z negated.
inline void FuerDreiDSpiegeln(TVektor& Position, TVektor& Drehung) {
    Position.y = -Position.y;
    Drehung.x = -Drehung.x;
    Drehung.z = -Drehung.z;
}

} // namespace tavo
