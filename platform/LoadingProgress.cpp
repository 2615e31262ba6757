#include "LoadingProgress.h"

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

LoadingProgress& loadingProgress() { return *installed; }

void installLoadingProgress(LoadingProgress* progress) { installed = progress ? progress : &silentProgress; }

} // namespace tavo
