#pragma once

#include <cstdint>

namespace tavo {

// The virtual-key code of the key at a position of the keyboard, as the German layout names it on the
// system's home platform; 0 for a position it had no code for. The position is the native scan code that
// X11 and Wayland report (the kernel's key number + 8). It catches what Qt's key alone cannot tell: a digit
// typed with Shift, a dead key, a key of a layout with other letters.
std::uint16_t TastencodeDerPosition(std::uint32_t scancode);

} // namespace tavo
