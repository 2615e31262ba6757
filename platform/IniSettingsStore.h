#pragma once

#include "SettingsStore.h"

#include <QSettings>
#include <QString>

#include <string>
#include <vector>

namespace tavo {

// The settings store on an INI file. Each key of a key path is a group of the file, so a value is found
// under the same path as the registry held it.
class IniSettingsStore : public SettingsStore {
public:
    explicit IniSettingsStore(const QString& fileName);

    // The user's settings file, in the configuration folder the XDG rules name ($XDG_CONFIG_HOME, else
    // ~/.config).
    static QString userFile();

    void writeStringIfKeyExists(std::string_view keyPath, std::string_view name,
                                std::string_view value) override;
    std::optional<std::string> readString(std::string_view keyPath, std::string_view name) const override;
    void writeString(std::string_view keyPath, std::string_view name, std::string_view value) override;
    void holdWrites() override;
    void writeHeldValues() override;

private:
    struct HeldValue {
        std::string keyPath;
        std::string name;
        std::string value;
    };

    bool keyExists(std::string_view keyPath) const;
    void write(std::string_view keyPath, std::string_view name, std::string_view value);

    QSettings settings_;
    bool holding_ = false;
    // One entry per value: a train writes the same value at every element end.
    std::vector<HeldValue> held_;
};

} // namespace tavo
