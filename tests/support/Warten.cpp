/*
 * Implements polling waits for tests: warteBis loops until a condition holds, and bleibtWaehrend
 * loops for as long as it keeps holding. Both are bounded by a Frist deadline. The short overloads
 * pass a sleep of 10 ms or 5 ms as the step between looks, and the shortest builds a fresh Frist
 * from a duration.
 */
#include "support/Warten.h"

#include <thread>

namespace tavo::testing {

::testing::AssertionResult warteBis(const Frist& frist, const std::function<bool()>& bedingung,
                                    const std::function<void()>& zwischendurch, std::string_view was) {
    // The condition is checked before the deadline, so one that already holds succeeds even with
    // an expired Frist.
    while (!bedingung()) {
        if (frist.abgelaufen())
            return ::testing::AssertionFailure() << "the deadline passed before: " << was;
        zwischendurch();
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult warteBis(const Frist& frist, const std::function<bool()>& bedingung,
                                    std::string_view was) {
    return warteBis(
        frist, bedingung, [] { std::this_thread::sleep_for(std::chrono::milliseconds(10)); }, was);
}

::testing::AssertionResult warteBis(const std::function<bool()>& bedingung, std::string_view was,
                                    std::chrono::milliseconds dauer) {
    return warteBis(Frist(dauer), bedingung, was);
}

::testing::AssertionResult bleibtWaehrend(const Frist& frist, const std::function<bool()>& bedingung,
                                          const std::function<void()>& zwischendurch, std::string_view was) {
    while (!frist.abgelaufen()) {
        if (!bedingung())
            return ::testing::AssertionFailure() << "no longer holds: " << was;
        zwischendurch();
    }
    // One last look after the deadline, so a change in the final sleep is still caught; with a
    // Frist already expired, this look alone decides.
    return bedingung() ? ::testing::AssertionSuccess()
                       : ::testing::AssertionFailure() << "no longer holds: " << was;
}

::testing::AssertionResult bleibtWaehrend(const Frist& frist, const std::function<bool()>& bedingung,
                                          std::string_view was) {
    return bleibtWaehrend(
        frist, bedingung, [] { std::this_thread::sleep_for(std::chrono::milliseconds(5)); }, was);
}

} // namespace tavo::testing
