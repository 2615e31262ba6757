#include "SettingsStore.h"

namespace tavo {
namespace {

// A store without keys: every write finds its key missing.
class StoreWithoutKeys : public SettingsStore {
public:
    void writeStringIfKeyExists(std::string_view, std::string_view, std::string_view) override {}
};

StoreWithoutKeys storeWithoutKeys;
SettingsStore* installed = &storeWithoutKeys;

} // namespace

SettingsStore& settingsStore() {
    return *installed;
}

void installSettingsStore(SettingsStore* store) {
    installed = store ? store : &storeWithoutKeys;
}

} // namespace tavo
