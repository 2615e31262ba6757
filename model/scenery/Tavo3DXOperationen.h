#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/common/VektorRechnung.h"
#include "model/scenery/LandschaftsZustand.h"
#include "platform/Scene.h"

// Landscape and 3D object files built straight into the scene: the route's scenery, each signal model and
// each vehicle model. Also the turn of three rotation angles into the direction and up vectors that a
// frame's orientation takes.
namespace tavo {

class Programmordner;

// Builds the landscape file `Dateiname` (relative to `Programm`) and, recursively, the files it
// includes under `Frame`, appending its blinking faces and lights to the BlinkListe and LichtListe of
// `Landschaft`. Every point p of the file goes to the scene as PunktDrehen(p, Position, Drehung) with y
// negated. The vehicle flags select the lamp faces of a vehicle model's leading or trailing end; scenery
// and signal models pass them clear. A missing file goes through the missing-file handling; a malformed
// or truncated file raises DataError and leaves `Frame`, BlinkListe and LichtListe as they were.
void LSDateiAufbauen(const Programmordner& Programm, const std::string& Dateiname, scene::Frame& Frame,
                     TLandschaftsZustand& Landschaft, const TVektor& Position, const TVektor& Drehung,
                     bool Erstes = false, bool Letztes = false, bool Gedreht = false);

// The direction (the turned z axis) and up vector (the turned y axis) of three rotation angles.
struct TOrientierung {
    TVektor Richtung;
    TVektor Oben;
};
TOrientierung OrientierungBerechnen(float WinkelX, float WinkelY, float WinkelZ);

inline scene::Vec3 SzenenVektor(const TVektor& v) {
    return {v.x, v.y, v.z};
}

} // namespace tavo
