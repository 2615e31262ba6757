#pragma once

#include <string>

// How far a long load got: the readers of routes and landscapes drive it element by element, and the
// loading window shows it. Until a window is installed the progress goes nowhere.
namespace tavo {

class LoadingProgress {
public:
    virtual ~LoadingProgress() = default;

    virtual void setMaximum(int maximum) = 0;
    virtual void setPosition(int position) = 0;
    virtual void step() = 0;
    // The file being loaded; an empty name clears the label.
    virtual void setFileLabel(const std::string& name) = 0;
};

LoadingProgress& loadingProgress();
void installLoadingProgress(LoadingProgress* progress);

// Lets the window system handle pending messages between the elements of a long load, but at most every
// 40 ms: often enough for the loading window to stay responsive, rarely enough that half a million
// elements do not spend their time in the event loop.
void pendingEventsDuringLoad();

} // namespace tavo
