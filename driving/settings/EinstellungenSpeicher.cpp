#include "driving/settings/EinstellungenSpeicher.h"

#include "platform/Conversions.h"
#include "platform/SettingsStore.h"

#include <algorithm>
#include <cmath>

namespace tavo {
namespace {

constexpr std::string_view schluessel = "Software\\Tavo\\Tavo\\Einstellungen";

// A kept whole number, held within its control's range; a value that is not a whole number leaves the
// control as it is. The range is applied before the conversion, which a number beyond an int's would not
// survive.
void zahlLesen(const SettingsStore& speicher, std::string_view name, std::int32_t minimum,
               std::int32_t maximum, std::int32_t& wert) {
    const std::optional<std::string> text = speicher.readString(schluessel, name);
    double zahl = 0;
    if (text && TryStrToFloat(*text, zahl, '.') && zahl == std::trunc(zahl))
        wert = std::int32_t(std::clamp(zahl, double(minimum), double(maximum)));
}

void schalterLesen(const SettingsStore& speicher, std::string_view name, bool& wert) {
    const std::optional<std::string> text = speicher.readString(schluessel, name);
    if (text == "1" || text == "0")
        wert = *text == "1";
}

} // namespace

void GespeicherteEinstellungenLesen(Einstellungswerte& werte, const SettingsStore& speicher) {
    zahlLesen(speicher, "Bildrate", 1, 35, werte.TrackBarBildrate);
    schalterLesen(speicher, "BildschirmschonerUnterdruecken", werte.CheckBoxSchoner);
    // The mode's number among those found at start; the settings window drops one it no longer finds.
    zahlLesen(speicher, "Bildschirmmodus", -1, 1 << 30, werte.ComboBoxDisplay);
}

void EinstellungenSpeichern(const Einstellungswerte& werte, SettingsStore& speicher) {
    speicher.writeString(schluessel, "Bildrate", IntToStr(werte.TrackBarBildrate));
    speicher.writeString(schluessel, "BildschirmschonerUnterdruecken", werte.CheckBoxSchoner ? "1" : "0");
    speicher.writeString(schluessel, "Bildschirmmodus", IntToStr(werte.ComboBoxDisplay));
}

} // namespace tavo
