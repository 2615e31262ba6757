/*
 * Tests an ini-file store addressed by backslash-separated key paths and named string values.
 * Every check reads through a fresh store on the same file, as a later program start would, so
 * only what reached the disk counts. writeStringIfKeyExists writes only when the key, or a key
 * below it, already exists. holdWrites keeps writes in memory until writeHeldValues puts them into
 * the file.
 */
#include "platform/IniSettingsStore.h"

#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace tavo {
namespace {

using testing::TemporaryFolder;

constexpr std::string_view programm = "Software\\Tavo\\Tavo";

class IniSettingsStoreTest : public ::testing::Test {
protected:
    // Each test gets a fresh temporary folder, so the file never exists at the start.
    QString datei() const { return QString::fromStdString((ordner.path() / "Tavo.ini").string()); }
    // What another start of the program would read.
    std::optional<std::string> spaeterGelesen(std::string_view keyPath, std::string_view name) const {
        return IniSettingsStore(datei()).readString(keyPath, name);
    }

    TemporaryFolder ordner;
};

TEST_F(IniSettingsStoreTest, OhneDenSchluesselWirdNichtsGeschrieben) {
    IniSettingsStore speicher(datei());
    speicher.writeStringIfKeyExists(programm, "gefahrene_m", "12,50");
    EXPECT_EQ(spaeterGelesen(programm, "gefahrene_m"), std::nullopt);
    // A skipped write doesn't even create the file.
    EXPECT_FALSE(std::filesystem::exists(ordner.path() / "Tavo.ini"));

    // A value of another key below does not make the program's key exist above it.
    speicher.writeString("Software\\Tavo", "x", "1");
    speicher.writeStringIfKeyExists(programm, "gefahrene_m", "12,50");
    EXPECT_EQ(spaeterGelesen(programm, "gefahrene_m"), std::nullopt);
}

TEST_F(IniSettingsStoreTest, MitDemSchluesselSchreibtDerSchrittUnterDemselbenPfad) {
    IniSettingsStore speicher(datei());
    // A value under a subkey is enough for the parent key to count as existing.
    speicher.writeString("Software\\Tavo\\Tavo\\Einstellungen", "Bildrate", "24");
    speicher.writeStringIfKeyExists(programm, "gefahrene_m", "12,50");
    EXPECT_EQ(spaeterGelesen(programm, "gefahrene_m"), "12,50");
    EXPECT_EQ(spaeterGelesen("Software\\Tavo\\Tavo\\Einstellungen", "Bildrate"), "24");
    EXPECT_EQ(spaeterGelesen(programm, "fehlt"), std::nullopt);
}

TEST_F(IniSettingsStoreTest, WaehrendDerFahrtBleibenDieWerteImSpeicherBisZumEnde) {
    IniSettingsStore speicher(datei());
    speicher.writeString(programm, "gefahrene_m", "0,00");
    speicher.holdWrites();
    for (const char* meter : {"100,00", "200,00", "300,50"})
        speicher.writeStringIfKeyExists(programm, "gefahrene_m", meter);
    speicher.writeStringIfKeyExists("Software\\Fremd", "wert", "1");
    // Until writeHeldValues, the file keeps the value from before holdWrites, and afterwards the
    // last held value wins.
    EXPECT_EQ(spaeterGelesen(programm, "gefahrene_m"), "0,00");

    speicher.writeHeldValues();
    EXPECT_EQ(spaeterGelesen(programm, "gefahrene_m"), "300,50");
    // A held write for a key that doesn't exist is still dropped when the held values are written.
    EXPECT_EQ(spaeterGelesen("Software\\Fremd", "wert"), std::nullopt);

    // After the ride the values go straight to the file again.
    speicher.writeStringIfKeyExists(programm, "gefahrene_m", "301,00");
    EXPECT_EQ(spaeterGelesen(programm, "gefahrene_m"), "301,00");
}

TEST_F(IniSettingsStoreTest, DieDateiLiegtImKonfigurationsordnerDesBenutzers) {
    // The variable is restored afterwards, or unset if it was unset, so later tests see the
    // original configuration folder.
    const QByteArray vorher = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(ordner.path().string()));
    EXPECT_EQ(IniSettingsStore::userFile().toStdString(), (ordner.path() / "Tavo" / "Tavo.ini").string());
    if (vorher.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", vorher);
}

} // namespace
} // namespace tavo
