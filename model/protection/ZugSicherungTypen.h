#pragma once

#include "model/vehicles/ZugAusruestung.h"
#include "platform/DateTime.h"

#include <cstdint>

// The groups of train-protection types that share their rules. Every rule of the protection names its own
// set of types; these predicates keep the sets in one place.
namespace tavo::zugsicherung {

// The command-button limit of I60R and PZB90, and of a Signum command run.
inline constexpr double kBefehlsgrenzeKmh = 45;

inline constexpr double sekunden(double s) {
    return s / kSecondsPerDay;
}

// "Indusi H54", "Indusi I54", "Indusi I60".
inline constexpr bool istIndusi(TPZBTyp typ) {
    switch (typ) {
    case TPZBTyp::IndusiH54:
    case TPZBTyp::IndusiI54:
    case TPZBTyp::IndusiI60:
        return true;
    case TPZBTyp::Ohne:
    case TPZBTyp::IndusiI60R:
    case TPZBTyp::PZB90Version15:
    case TPZBTyp::PZB90Version16:
    case TPZBTyp::PZ80:
    case TPZBTyp::PZ80R:
    case TPZBTyp::LZB80:
    case TPZBTyp::Signum:
        break;
    }
    return false;
}
// The two PZB90 versions and "PZ80R".
inline constexpr bool istPZB90(TPZBTyp typ) {
    switch (typ) {
    case TPZBTyp::PZB90Version15:
    case TPZBTyp::PZB90Version16:
    case TPZBTyp::PZ80R:
        return true;
    case TPZBTyp::Ohne:
    case TPZBTyp::IndusiH54:
    case TPZBTyp::IndusiI54:
    case TPZBTyp::IndusiI60:
    case TPZBTyp::IndusiI60R:
    case TPZBTyp::PZ80:
    case TPZBTyp::LZB80:
    case TPZBTyp::Signum:
        break;
    }
    return false;
}
// "PZB90 (Version 1.6)" and "PZ80R" add hooters and indications to the rules of version 1.5.
inline constexpr bool istPZB90Version16(TPZBTyp typ) {
    return typ == TPZBTyp::PZB90Version16 || typ == TPZBTyp::PZ80R;
}
// The intermittent systems: all but "SBB-Signum".
inline constexpr bool istPZB(TPZBTyp typ) {
    switch (typ) {
    case TPZBTyp::IndusiH54:
    case TPZBTyp::IndusiI54:
    case TPZBTyp::IndusiI60:
    case TPZBTyp::IndusiI60R:
    case TPZBTyp::PZB90Version15:
    case TPZBTyp::PZB90Version16:
    case TPZBTyp::PZ80:
    case TPZBTyp::PZ80R:
    case TPZBTyp::LZB80:
        return true;
    case TPZBTyp::Ohne:
    case TPZBTyp::Signum:
        break;
    }
    return false;
}

} // namespace tavo::zugsicherung
