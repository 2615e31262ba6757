#pragma once

#include "model/scenery/LandschaftsZustand.h"
#include "platform/Scene.h"

#include <string>

namespace tavo {

class Programmordner;

// Builds the vehicle model file `Dateiname` (relative to `Programm`) into `Frame` as
// LSDateiAufbauen builds it, but parses each file only once for each choice of the lamp flags: the
// vehicles of a timetable share a few models. Every vehicle still gets frames of its own for its blinking
// faces and lights, with its own entries in the landscape state's BlinkListe and LichtListe, and the model's
// faces are shared unchanged. A file that changed on disk since it was parsed is parsed again; one that
// cannot be found, or that includes one that cannot be found, goes through the missing-file handling for
// every vehicle, as before.
void FahrzeugModellAufbauen(const Programmordner& Programm, const std::string& Dateiname, scene::Frame& Frame,
                            TLandschaftsZustand& Landschaft, bool Erstes, bool Letztes, bool Gedreht);

} // namespace tavo
