/*
 * Holds the one installed progress sink, falling back to one that ignores every call, and
 * throttles event handling during long loads.
 */
#include "LoadingProgress.h"

#include "UserDialogs.h"

#include <chrono>

namespace tavo {
namespace {

class SilentProgress : public LoadingProgress {
public:
    void setMaximum(int) override {}
    void setPosition(int) override {}
    void step() override {}
    void setFileLabel(const std::string&) override {}
};

SilentProgress silentProgress;
LoadingProgress* installed = &silentProgress;

} // namespace

LoadingProgress& loadingProgress() {
    return *installed;
}

void installLoadingProgress(LoadingProgress* progress) {
    // A null pointer restores the silent sink, so installed is never null.
    installed = progress ? progress : &silentProgress;
}

void pendingEventsDuringLoad() {
    using Clock = std::chrono::steady_clock;
    constexpr auto kInterval = std::chrono::milliseconds(40);
    // Even the clock costs something at this rate: look at it only every few elements.
    constexpr unsigned kCallsPerClockRead = 32;
    // Shared by every caller; next starts at the clock's epoch, so the first clock read handles
    // events at once.
    static unsigned calls = 0;
    static Clock::time_point next;
    if (++calls % kCallsPerClockRead != 0)
        return;
    const Clock::time_point now = Clock::now();
    if (now < next)
        return;
    next = now + kInterval;
    userDialogs().processPendingEvents();
}

} // namespace tavo
