/*
 * Records each pair of naming file and refused file the first time it is asked for, ignoring
 * letter case.
 */
#include "driving/cab/GemeldeteDateien.h"

#include "platform/PathResolver.h"

namespace tavo {

bool GemeldeteDateien::erstmals(const std::string& nennendeDatei, const std::string& name) {
    // The set's emplace reports true only when the folded pair was not yet there, so later calls
    // with other letter case answer false.
    return gemeldet_.emplace(PathResolver::foldCase(nennendeDatei), PathResolver::foldCase(name)).second;
}

} // namespace tavo
