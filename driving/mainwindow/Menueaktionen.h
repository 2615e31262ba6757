#pragma once

#include "driving/mainwindow/Ansichtsmenue.h"
#include "driving/mainwindow/Fahrpulttasten.h"
#include "driving/mainwindow/Streckenbefehle.h"
#include "driving/ride/Fahrschulstart.h"
#include "driving/ride/Fahrtablauf.h"
#include "driving/ride/Fahrtfenster.h"

// Which items of the main menu each part of the program connects, handed over item by item under their
// names: an item missing, misspelt or out of its place does not compile. The program and the tests wire
// the parts through these alone.
namespace tavo {

class Hauptmenue;

TFahrpulttasten::Aktionen AktionenFuerFahrpulttasten(const Hauptmenue& m);
TFahrtablauf::Aktionen AktionenFuerFahrtablauf(const Hauptmenue& m);
TFahrtfenster::Aktionen AktionenFuerFahrtfenster(const Hauptmenue& m);
TAnsichtsmenue::Aktionen AktionenFuerAnsichtsmenue(const Hauptmenue& m);
TStreckenbefehle::Aktionen AktionenFuerStreckenbefehle(const Hauptmenue& m);
TFahrschulstart::Aktionen AktionenFuerFahrschulstart(const Hauptmenue& m);

} // namespace tavo
