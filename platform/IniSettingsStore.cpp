/*
 * Keeps settings in an INI file through QSettings, turning a backslash key path into
 * slash-separated groups with the value name as the last key part. Writes go straight to the file
 * and are synced each time, except between holdWrites and writeHeldValues, when conditional writes
 * collect in a list instead. writeHeldValues then writes each collected value whose key path
 * exists at that moment and syncs once.
 */
#include "IniSettingsStore.h"

#include <QStandardPaths>

#include <algorithm>

namespace tavo {
namespace {

// Backslashes become slashes, so the key path "A\B" names the nested group "A/B".
QString group(std::string_view keyPath) {
    return QString::fromUtf8(keyPath.data(), qsizetype(keyPath.size()))
        .replace(QLatin1Char('\\'), QLatin1Char('/'));
}

QString key(std::string_view keyPath, std::string_view name) {
    return group(keyPath) + QLatin1Char('/') + QString::fromUtf8(name.data(), qsizetype(name.size()));
}

} // namespace

IniSettingsStore::IniSettingsStore(const QString& fileName) : settings_(fileName, QSettings::IniFormat) {
}

QString IniSettingsStore::userFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Tavo/Tavo.ini");
}

void IniSettingsStore::writeStringIfKeyExists(std::string_view keyPath, std::string_view name,
                                              std::string_view value) {
    if (holding_) {
        // While holding, a second write of the same path and name overwrites the first, so the
        // list keeps one entry per value and the last write wins.
        const auto entry = std::find_if(held_.begin(), held_.end(), [&](const HeldValue& held) {
            return held.keyPath == keyPath && held.name == name;
        });
        if (entry != held_.end())
            entry->value = value;
        else
            held_.push_back({std::string(keyPath), std::string(name), std::string(value)});
        return;
    }
    // Outside holding the existence test runs at once; a path with no value below it is left
    // untouched.
    if (keyExists(keyPath))
        write(keyPath, name, value);
}

std::optional<std::string> IniSettingsStore::readString(std::string_view keyPath,
                                                        std::string_view name) const {
    const QVariant value = settings_.value(key(keyPath, name));
    // An absent key gives an empty optional, kept apart from a stored empty string.
    if (!value.isValid())
        return {};
    return value.toString().toStdString();
}

void IniSettingsStore::writeString(std::string_view keyPath, std::string_view name, std::string_view value) {
    write(keyPath, name, value);
}

void IniSettingsStore::holdWrites() {
    holding_ = true;
}

void IniSettingsStore::writeHeldValues() {
    holding_ = false;
    for (const HeldValue& held : held_) {
        if (keyExists(held.keyPath))
            settings_.setValue(key(held.keyPath, held.name), QString::fromStdString(held.value));
    }
    held_.clear();
    settings_.sync();
}

// A key exists when the file holds a value anywhere below it, as a group of an INI file does.
bool IniSettingsStore::keyExists(std::string_view keyPath) const {
    const QString prefix = group(keyPath) + QLatin1Char('/');
    const QStringList keys = settings_.allKeys();
    return std::any_of(keys.begin(), keys.end(), [&](const QString& k) { return k.startsWith(prefix); });
}

void IniSettingsStore::write(std::string_view keyPath, std::string_view name, std::string_view value) {
    settings_.setValue(key(keyPath, name), QString::fromUtf8(value.data(), qsizetype(value.size())));
    settings_.sync();
}

} // namespace tavo
