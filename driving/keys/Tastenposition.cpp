#include "driving/keys/Tastenposition.h"

#include <array>

namespace tavo {
namespace {

// The German keyboard, position by position; the number pad with Num Lock on, as the key table stores it.
constexpr std::array<std::uint8_t, 128> kPositionen = [] {
    std::array<std::uint8_t, 128> t{};
    t[9] = 27; // Esc
    const char ziffern[] = "1234567890";
    for (int i = 0; i < 10; ++i)
        t[10 + i] = std::uint8_t(ziffern[i]);
    t[20] = 219; // ß
    t[21] = 221; // ´
    t[22] = 8;   // Backspace
    t[23] = 9;   // Tab
    const char reihe1[] = "QWERTZUIOP";
    for (int i = 0; i < 10; ++i)
        t[24 + i] = std::uint8_t(reihe1[i]);
    t[34] = 186; // Ü
    t[35] = 187; // +
    t[36] = 13;  // Enter
    t[37] = 17;  // Ctrl
    const char reihe2[] = "ASDFGHJKL";
    for (int i = 0; i < 9; ++i)
        t[38 + i] = std::uint8_t(reihe2[i]);
    t[47] = 192; // Ö
    t[48] = 222; // Ä
    t[49] = 220; // ^
    t[50] = 16;  // Shift
    t[51] = 191; // #
    const char reihe3[] = "YXCVBNM";
    for (int i = 0; i < 7; ++i)
        t[52 + i] = std::uint8_t(reihe3[i]);
    t[59] = 188; // ,
    t[60] = 190; // .
    t[61] = 189; // -
    t[62] = 16;  // Shift
    t[63] = 106; // * (Zehnerblock)
    t[64] = 18;  // Alt
    t[65] = 32;  // Leertaste
    t[66] = 20;  // Caps Lock
    for (int i = 0; i < 10; ++i)
        t[67 + i] = std::uint8_t(112 + i); // F1 to F10
    t[77] = 144;                           // Num Lock
    t[78] = 145;                           // Scroll Lock
    // 7 8 9 - 4 5 6 + 1 2 3 0 , of the number pad.
    const std::uint8_t zehnerblock[] = {103, 104, 105, 109, 100, 101, 102, 107, 97, 98, 99, 96, 110};
    for (int i = 0; i < 13; ++i)
        t[79 + i] = zehnerblock[i];
    t[94] = 226;  // <
    t[95] = 122;  // F11
    t[96] = 123;  // F12
    t[104] = 13;  // Enter (Zehnerblock)
    t[105] = 17;  // Ctrl
    t[106] = 111; // / (Zehnerblock)
    t[108] = 18;  // Alt Gr
    t[110] = 36;  // Pos1
    t[111] = 38;  // up
    t[112] = 33;  // Bild auf
    t[113] = 37;  // left
    t[114] = 39;  // right
    t[115] = 35;  // Ende
    t[116] = 40;  // down
    t[117] = 34;  // Bild ab
    t[118] = 45;  // Einfg
    t[119] = 46;  // Entf
    t[127] = 19;  // Pause
    return t;
}();

} // namespace

std::uint16_t TastencodeDerPosition(std::uint32_t scancode) {
    return scancode < kPositionen.size() ? kPositionen[scancode] : 0;
}

} // namespace tavo
