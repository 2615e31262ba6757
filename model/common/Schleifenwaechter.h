#pragma once

#include <cstddef>

namespace tavo {

// Watches a walk that goes from one object to the next by a fixed rule (along AktNachfolger, from signal
// to master) and tells when it has come back to an object it passed: the walk then runs in a circle and
// would never end. Every object of the walk is shown to it in order. It keeps one remembered object and
// moves it on at growing distances, so a circle is noticed within a few rounds of it, without any memory
// that grows with the walk.
template <typename T> class Schleifenwaechter {
public:
    // True when the walk has come back to an object it passed.
    bool schonBesucht(const T* objekt) {
        if (objekt == merker_)
            return true;
        if (++schritte_ == abstand_) {
            merker_ = objekt;
            schritte_ = 0;
            abstand_ *= 2;
        }
        return false;
    }

private:
    const T* merker_ = nullptr;
    std::size_t schritte_ = 0;
    std::size_t abstand_ = 1;
};

} // namespace tavo
