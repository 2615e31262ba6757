#pragma once

#include <optional>
#include <string>
#include <string_view>

// The current user's settings store, in place of the registry values the system kept for the user. Key
// paths separate their keys with '\' and start at the user's root, such as "Software\Firma\Programm".
// The program installs an implementation on its settings file; until one is installed, and in tests that
// install none, nothing is read or written.
namespace tavo {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // Writes the string value `name` under `keyPath` when every key of the path exists; otherwise writes
    // nothing. The train step writes this way at every element end, so an implementation on a file keeps
    // these values in memory while writes are held.
    virtual void writeStringIfKeyExists(std::string_view keyPath, std::string_view name,
                                        std::string_view value) = 0;

    // The program's own values: read back, and written with their keys made as needed.
    virtual std::optional<std::string> readString(std::string_view keyPath, std::string_view name) const = 0;
    virtual void writeString(std::string_view keyPath, std::string_view name, std::string_view value) = 0;

    // From holdWrites() on, writes wait in memory until writeHeldValues() puts them into the store (a ride
    // holds them from its start to its end).
    virtual void holdWrites() = 0;
    virtual void writeHeldValues() = 0;
};

SettingsStore& settingsStore();
// nullptr restores the store without keys, which reads nothing and writes nothing.
void installSettingsStore(SettingsStore* store);

} // namespace tavo
