/*
 * Checks that TastencodeDerPosition turns a key's scancode into the virtual-key code the key table
 * uses, reading each position as a key of the German keyboard, and that scancodes with no key or
 * past the table's end give 0. A second test searches scancodes 0 to 255 for every key of every
 * preset layout in Auslegungen, so a layout key with no position fails under its layout and
 * command index.
 */
#include "driving/keys/Tastenposition.h"

#include "driving/keys/Tastaturbelegung.h"

#include <gtest/gtest.h>

namespace tavo {
namespace {

// Each case pairs a scancode with its expected code; the text only labels a failing case.
TEST(Tastenposition, DieDeutscheTastaturPositionFuerPosition) {
    struct Fall {
        std::uint32_t scancode;
        std::uint16_t code;
        const char* taste;
    };
    // The last four cases expect 0: scancode 0, a position without a key, and values from 128 up
    // to the top of the 32-bit range.
    for (const Fall& fall : {
             Fall{10, 49, "1"},
             Fall{19, 48, "0"},
             Fall{20, 219, "ß"},
             Fall{21, 221, "´"},
             Fall{29, 90, "Z"},
             Fall{52, 89, "Y"},
             Fall{24, 81, "Q"},
             Fall{46, 76, "L"},
             Fall{58, 77, "M"},
             Fall{34, 186, "Ü"},
             Fall{35, 187, "+"},
             Fall{47, 192, "Ö"},
             Fall{48, 222, "Ä"},
             Fall{49, 220, "^"},
             Fall{51, 191, "#"},
             Fall{59, 188, ","},
             Fall{60, 190, "."},
             Fall{61, 189, "-"},
             Fall{94, 226, "<"},
             Fall{65, 32, "Leertaste"},
             Fall{36, 13, "Enter"},
             Fall{104, 13, "Enter (Zehnerblock)"},
             Fall{22, 8, "Backspace"},
             Fall{9, 27, "Esc"},
             Fall{67, 112, "F1"},
             Fall{76, 121, "F10"},
             Fall{95, 122, "F11"},
             Fall{96, 123, "F12"},
             Fall{79, 103, "7 (Zehnerblock)"},
             Fall{80, 104, "8 (Zehnerblock)"},
             Fall{84, 101, "5 (Zehnerblock)"},
             Fall{90, 96, "0 (Zehnerblock)"},
             Fall{91, 110, ", (Zehnerblock)"},
             Fall{82, 109, "- (Zehnerblock)"},
             Fall{86, 107, "+ (Zehnerblock)"},
             Fall{63, 106, "* (Zehnerblock)"},
             Fall{106, 111, "/ (Zehnerblock)"},
             Fall{110, 36, "Pos1"},
             Fall{119, 46, "Entf"},
             Fall{0, 0, "unbekannt"},
             Fall{93, 0, "keine Taste"},
             Fall{128, 0, "jenseits der Tabelle"},
             Fall{0xFFFFFFFF, 0, "jenseits der Tabelle"},
         })
        EXPECT_EQ(TastencodeDerPosition(fall.scancode), fall.code) << fall.taste;
}

// Every key of the four preset layouts, command by command, is a position of the German keyboard.
TEST(Tastenposition, JedeTasteDerVorgabeauslegungenHatIhrePosition) {
    for (std::size_t auslegung = 0; auslegung < Auslegungen.size(); ++auslegung)
        for (std::size_t befehl = 0; befehl < BefehlAnzahl; ++befehl) {
            bool gefunden = false;
            // The search stops at the first match. A layout entry of 0 would match scancode 0,
            // since the first test shows it maps to 0.
            for (std::uint32_t scancode = 0; scancode < 256 && !gefunden; ++scancode)
                gefunden = TastencodeDerPosition(scancode) == Auslegungen[auslegung][befehl];
            // On failure, names the layout and command whose key no scancode from 0 to 255
            // produces.
            EXPECT_TRUE(gefunden) << "Auslegung " << auslegung << ", Befehl " << befehl;
        }
}

} // namespace
} // namespace tavo
