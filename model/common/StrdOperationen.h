#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/common/VektorRechnung.h"

// Shared helpers without state: colours, rotation and placing of points beside the track, file names,
// key and cab-function names, and the display form of operating-point names.
namespace tavo {

// A colour's parts, each normally 0..255. A colour itself is a 32-bit integer with red in the low byte:
// r + g*256 + b*65536.
struct TFarbAnteile {
    std::int32_t r = 0;
    std::int32_t g = 0;
    std::int32_t b = 0;
};

TFarbAnteile FarbeZuAnteilen(std::int32_t farbe);
// No clamping: a part above 255 carries into the next one.
std::int32_t AnteileZuFarbe(const TFarbAnteile& anteile);
// f = 1 gives c1, f = 0 gives c2; each part is rounded half to even.
std::int32_t FarbeMischen(std::int32_t c1, std::int32_t c2, float f);

// P turned about the origin, first about X, then Y, then Z, then moved by Mitte. A positive WinkelX turns
// y toward z, a positive WinkelY turns x toward z, a positive WinkelZ turns x toward y.
TVektor PunktDrehen(const TVektor& P, const TVektor& Mitte, float WinkelX, float WinkelY, float WinkelZ);

// 1 for x >= 0 (zero of either sign counts as positive), else -1.
std::int8_t Vorzeichen(float x);

// The point zurueck metres back from B toward A and seitlich metres to the right of the direction of
// travel (negative: left), its height interpolated along A->B. Richtung receives the segment's heading
// in radians from +x toward +y.
TVektor PunktNebenStrecke(const TVektor& A, const TVektor& B, float zurueck, float seitlich, float& Richtung);

// The name without its extension. Only the last component counts (after the last '\' or '/'), so a dot
// in a folder name is no extension; a name that is nothing but an extension ('.ini') stays whole.
std::string OhneEndung(std::string_view name);

// A file name built from free text made safe for the file system: umlauts spelled out, separators and
// other troublesome signs dropped from the name part. The folder part (up to the last '\' or a drive
// colon) and the extension are kept as they are.
std::string DateinameBereinigen(std::string_view name);

// The German display name of a Windows virtual-key code; empty for keys without one.
std::string TastenName(std::uint16_t tastencode);

// Cab functions are numbered 0 to 82.
inline constexpr int FunktionAnzahl = 83;
// The name of a cab function; empty for numbers outside 0..82.
std::string FunktionsName(int funktion);
// Replaces the list with the names of every cab function in number order and gives the index of the entry
// to select ("keine Funktion").
int FunktionenInComboBox(std::vector<std::string>& eintraege);

// The display form of operating-point and station names: '|' shown as a blank, everything from "..." on
// left out, at signs removed.
std::string AnzeigeText(std::string_view text);

} // namespace tavo
