#pragma once

#include <string_view>

// The current user's settings store, in place of the registry values the system kept for the user. Values are
// written only under keys that already exist: nothing is ever created, so a user who never set the store up
// finds nothing written. The program installs an implementation on its settings file; until one is installed,
// and in tests that install none, nothing is written.
namespace tavo {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // Writes the string value `name` under `keyPath` (keys separated by '\', from the user's root, such
    // as "Software\Firma\Programm") when every key of the path exists; otherwise writes nothing.
    virtual void writeStringIfKeyExists(std::string_view keyPath, std::string_view name,
                                        std::string_view value) = 0;
};

SettingsStore& settingsStore();
// nullptr restores the store that writes nothing.
void installSettingsStore(SettingsStore* store);

} // namespace tavo
