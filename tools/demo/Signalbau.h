#pragma once

#include "model/route/Ereigniscodes.h"
#include "model/route/Signal.h"

#include <memory>
#include <string>
#include <vector>

// The signals of the demo route, built as the route file stores them: main signals whose rows name the
// main signal each route leads to, distant signals whose columns follow the speed the next main signal
// shows, the invisible 500 Hz magnets before main signals, and the boards of the line. The aspects carry
// the train-protection events: 2000 Hz and the Signum stop at a main signal showing stop, 1000 Hz and the
// Signum warning at a distant signal announcing stop, 500 Hz 250 m before a main signal at stop.
namespace tavo::demo {

// The speed a diverging route allows (shown as green over yellow).
inline constexpr int Langsamfahrt = 40;

// A route of a main signal: the block and track of the main signal it leads to, and its speed (-1 full
// speed). With `ersatzsignal` the route is shown by the substitute signal over the stop aspect, and the
// driver receives written order A for it.
struct Fahrziel {
    std::string blockname;
    std::string gleis;
    int geschwindigkeit = -1;
    bool ersatzsignal = false;
};

// A main signal; with `mitVorsignal` its mast also carries the distant signal of the next main signal.
std::unique_ptr<TKombiSignal> Hauptsignal(const std::string& blockname, const std::string& gleis,
                                          const std::vector<Fahrziel>& ziele, bool mitVorsignal);
std::unique_ptr<TKombiSignal> Vorsignal();
std::unique_ptr<TKombiSignal> Magnet500();
// How far below the main signal's head the distant head of a combined mast hangs.
inline constexpr double VorsignalTiefe = 1.6;

std::unique_ptr<TSignal> Pfeiftafel();
// A speed board: the announcement (with the speed as its limit for the look-ahead) or the board where the
// limit begins.
std::unique_ptr<TSignal> Geschwindigkeitstafel(int kmh, bool ankuendigung);

// The model files the signals name, relative to the program folder.
namespace Signalmodelle {
inline const std::string HpMast = "Signale\\Demo\\HpMast.ls";
inline const std::string HvMast = "Signale\\Demo\\HvMast.ls";
inline const std::string HpRot = "Signale\\Demo\\HpRot.ls";
inline const std::string HpGruen = "Signale\\Demo\\HpGruen.ls";
inline const std::string HpGelb = "Signale\\Demo\\HpGelb.ls";
inline const std::string Zs1 = "Signale\\Demo\\Zs1.ls";
inline const std::string VrMast = "Signale\\Demo\\VrMast.ls";
inline const std::string VrGelbGelb = "Signale\\Demo\\VrGelbGelb.ls";
inline const std::string VrGruenGruen = "Signale\\Demo\\VrGruenGruen.ls";
inline const std::string VrGruenGelb = "Signale\\Demo\\VrGruenGelb.ls";
inline const std::string Pfeiftafel = "Signale\\Demo\\Pfeiftafel.ls";
std::string Tafel(int kmh, bool ankuendigung);
} // namespace Signalmodelle

} // namespace tavo::demo
