#pragma once

#include <cstdint>

// The running time of a train between two elements, for the proposals of the timetable editor: the first
// path a depth-first search finds (successors 1, 2, 3, then the opposite direction at reversal points), run
// element by element with a simple model of traction, gradient, air drag, rolling resistance and braking
// before lower limits.
namespace tavo {

class TStrElement;
class TStrListe;
class TZug;

struct TFahrzeit {
    float Endgeschwindigkeit = 0; // m/s when passing the target
    double ZeitDurchfahrt = 0;    // s until the target's end is passed
    double ZeitHalt = 0;          // s until the train stands at the target's end
};

// Runs from the start of Von to the end of Bis at Anfangsgeschwindigkeit (m/s) on the route Strecke.
// False when Von is none or no path reaches Bis; Ergebnis is written only when one does. A train too weak
// for a gradient is told so once per calculation and goes on from a standstill.
bool FahrzeitBerechnen(const TZug& Zug, const TStrListe& Strecke, const TStrElement* Von,
                       const TStrElement* Bis, float Anfangsgeschwindigkeit, TFahrzeit& Ergebnis);

// The seconds lost by braking from v to vZiel (m/s) against running on at v. A train without braked weight
// cannot be counted on to brake and loses nothing.
float FahrzeitBremsweg(const TZug& Zug, float v, float vZiel);

} // namespace tavo
