#pragma once

#include "driving/common/Einstellungswerte.h"

namespace tavo {

class SettingsStore;

// The settings kept from one run to the next: those the defaults leave alone at every start and that the
// user chooses (the fixed frame rate, the screen-saver switch, the display mode). The others start at
// their defaults every time, and the brightness and the latitude are the frame's and the route's to set.
// They lie under the program's own key, which the train step's value "gefahrene_m" needs to exist.
void GespeicherteEinstellungenLesen(Einstellungswerte& werte, const SettingsStore& speicher);
void EinstellungenSpeichern(const Einstellungswerte& werte, SettingsStore& speicher);

} // namespace tavo
