/*
 * Checks that pendingEventsDuringLoad, called once per loaded element, lets the installed
 * UserDialogs process pending events at least once over a long run. It must also throttle by time,
 * so that over the run it pumps at most once per 40 ms elapsed, plus one.
 */
#include "platform/LoadingProgress.h"

#include "platform/UserDialogs.h"

#include <gtest/gtest.h>

#include <chrono>

namespace tavo {
namespace {

class CountingDialogs : public UserDialogs {
public:
    void showMessage(const std::string&, const std::string&, MessageIcon) override {}
    bool askYesNo(const std::string&, const std::string&) override { return false; }
    void processPendingEvents() override { ++pumped; }
    int pumped = 0;
};

TEST(PendingEventsDuringLoad, LetsEventsThroughDuringALongLoadButRarely) {
    CountingDialogs dialogs;
    installUserDialogs(&dialogs);
    const auto start = std::chrono::steady_clock::now();

    for (int element = 0; element < 3'000'000; ++element)
        pendingEventsDuringLoad();

    const auto elapsed = std::chrono::steady_clock::now() - start;
    // Uninstalling before the checks leaves the global hook no pointer to this local object once
    // it goes out of scope.
    installUserDialogs(nullptr);
    EXPECT_GE(dialogs.pumped, 1);
    EXPECT_LE(dialogs.pumped, elapsed / std::chrono::milliseconds(40) + 1);
}

} // namespace
} // namespace tavo
