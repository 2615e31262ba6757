#pragma once

#include "driving/keys/Tastenposition.h"

#include <QKeyEvent>

#include <cstdint>

namespace tavo {

// The virtual-key code of the system's home platform for a key as Qt reports it: the key table, the key
// names and the key handlers all speak these codes. Keys of the number pad are told apart by Qt's keypad
// modifier; the German keyboard's punctuation keys get the codes of their positions. 0 for a key the
// home platform had no code for.
std::uint16_t VirtuellerTastencode(int qtTaste, Qt::KeyboardModifiers modifikatoren);
// The key's position stands in for the keys Qt names by their shifted or dead character.
inline std::uint16_t VirtuellerTastencode(const QKeyEvent& event) {
    if (const std::uint16_t code = VirtuellerTastencode(event.key(), event.modifiers()))
        return code;
    return TastencodeDerPosition(event.nativeScanCode());
}

} // namespace tavo
