#include "SettingsStore.h"

namespace tavo {
namespace {

// A store without keys: every write finds its key missing, every read finds nothing.
class StoreWithoutKeys : public SettingsStore {
public:
    void writeStringIfKeyExists(std::string_view, std::string_view, std::string_view) override {}
    std::optional<std::string> readString(std::string_view, std::string_view) const override { return {}; }
    void writeString(std::string_view, std::string_view, std::string_view) override {}
    void holdWrites() override {}
    void writeHeldValues() override {}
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
