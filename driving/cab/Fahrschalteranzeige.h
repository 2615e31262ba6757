#pragma once

#include <string>

namespace tavo {

class TLok;

// The controller position as the cab's controller display shows it: the names of the up/down controller,
// the dynamic-brake step below notch 0 of the combined lever, otherwise the notch. The journey
// information writes it as the cab shows it.
std::string FahrschalterText(const TLok& lok);

} // namespace tavo
