// The settings file, Tavo.ini, through the settings store as the program reads it at its start and writes
// it when the settings window closes and a ride ends: whatever the file holds, the kept settings read
// within their controls' ranges, and what is written reads back as written.

#include "Fuzzumgebung.h"

#include "driving/settings/EinstellungenSpeicher.h"
#include "platform/IniSettingsStore.h"

#include <QString>

using namespace tavo;

namespace {

constexpr std::string_view kProgrammschluessel = "Software\\Tavo\\Tavo";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const QString datei = QString::fromStdString(
        fuzz::schreiben("Einstellungen/Tavo.ini", fuzz::text(daten, groesse)).string());
    Einstellungswerte werte;
    {
        IniSettingsStore speicher(datei);
        GespeicherteEinstellungenLesen(werte, speicher);
        fuzz::pruefen(werte.TrackBarBildrate >= 1 && werte.TrackBarBildrate <= 35,
                      "die Bildrate liegt außerhalb ihres Reglers");
        fuzz::pruefen(werte.ComboBoxDisplay >= -1, "der Bildschirmmodus ist keiner");
        // The settings window's OK, then a ride that holds the distance it drove until its end.
        werte.TrackBarBildrate = werte.TrackBarBildrate % 35 + 1;
        werte.CheckBoxSchoner = !werte.CheckBoxSchoner;
        EinstellungenSpeichern(werte, speicher);
        speicher.holdWrites();
        speicher.writeStringIfKeyExists(kProgrammschluessel, "gefahrene_m", "1234,50");
        speicher.writeHeldValues();
    }
    IniSettingsStore wieder(datei);
    Einstellungswerte gelesen;
    gelesen.TrackBarBildrate = 0;
    gelesen.CheckBoxSchoner = !werte.CheckBoxSchoner;
    gelesen.ComboBoxDisplay = -2;
    GespeicherteEinstellungenLesen(gelesen, wieder);
    fuzz::pruefen(gelesen.TrackBarBildrate == werte.TrackBarBildrate &&
                      gelesen.CheckBoxSchoner == werte.CheckBoxSchoner &&
                      gelesen.ComboBoxDisplay == werte.ComboBoxDisplay,
                  "die gespeicherten Einstellungen lesen sich anders zurück");
    fuzz::pruefen(wieder.readString(kProgrammschluessel, "gefahrene_m") == "1234,50",
                  "die gefahrene Strecke liest sich anders zurück");
    return 0;
}
