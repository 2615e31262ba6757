#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

// The shortest input that still shows a fault. Most faults lie in the last inputs before them, so the
// shortest tail that shows it comes first (a few tries, each a run of the program); inside it, delta
// debugging takes away ever smaller parts as long as the fault stays, down to single inputs.
namespace tavo::affe {

template <typename T>
std::vector<T> reduzieren(const std::vector<T>& eingaben,
                          const std::function<bool(const std::vector<T>&)>& zeigtFehler) {
    std::vector<T> rest = eingaben;
    for (std::size_t laenge = 1; laenge < eingaben.size(); laenge *= 2) {
        const std::vector<T> ende(eingaben.end() - std::ptrdiff_t(laenge), eingaben.end());
        if (zeigtFehler(ende)) {
            rest = ende;
            break;
        }
    }
    for (std::size_t teile = 2; rest.size() >= 2;) {
        teile = std::min(teile, rest.size());
        const std::size_t teilLaenge = (rest.size() + teile - 1) / teile;
        bool kleiner = false;
        for (std::size_t anfang = 0; anfang < rest.size(); anfang += teilLaenge) {
            std::vector<T> ohne(rest.begin(), rest.begin() + std::ptrdiff_t(anfang));
            ohne.insert(ohne.end(), rest.begin() + std::ptrdiff_t(std::min(anfang + teilLaenge, rest.size())),
                        rest.end());
            if (zeigtFehler(ohne)) {
                rest = std::move(ohne);
                teile = std::max<std::size_t>(teile - 1, 2);
                kleiner = true;
                break;
            }
        }
        if (!kleiner) {
            if (teile >= rest.size())
                break;
            teile = std::min(teile * 2, rest.size());
        }
    }
    // One input may still be all it takes; an empty list is tried last, as the fault may need none.
    if (rest.size() == 1 && zeigtFehler({}))
        rest.clear();
    return rest;
}

} // namespace tavo::affe
