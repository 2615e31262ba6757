#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The cabs of the demo locomotives: for each a cab file of version "2.3", the desk picture and the state
// bitmaps of its lamps, buttons and levers, all drawn here. Every function the locomotives of a cab have
// is on its desk within the upper 16:9 of the picture, so that a wide window shows it all; below it, for a
// window of 4:3, the brake valves, the power controller and the direction switch show their positions,
// which the display fields above also name.
namespace tavo::demo {

namespace Fuehrerstandsdateien {
inline const std::string E99 = "Fuehrerstaende\\Demo\\E99.fst";
inline const std::string V90 = "Fuehrerstaende\\Demo\\V90.fst";
inline const std::string ET25 = "Fuehrerstaende\\Demo\\ET25.fst";
} // namespace Fuehrerstandsdateien

std::vector<std::string> DemoFuehrerstaende();
void FuehrerstaendeSchreiben(const std::filesystem::path& programm);

} // namespace tavo::demo
