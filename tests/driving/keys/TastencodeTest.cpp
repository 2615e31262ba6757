// The keys as Qt reports them, turned into the virtual-key codes the key table speaks.

#include "driving/keys/Tastencode.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

namespace tavo {
namespace {

TEST(Tastencode, QtTastenBekommenDieCodesIhrerPosition) {
    struct Fall {
        int taste;
        Qt::KeyboardModifiers modifikatoren;
        std::uint16_t code;
    };
    for (const Fall& fall : {
             Fall{Qt::Key_A, {}, 65},
             Fall{Qt::Key_Z, Qt::ShiftModifier, 90},
             Fall{Qt::Key_1, {}, 49},
             Fall{Qt::Key_8, Qt::KeypadModifier, 104},
             Fall{Qt::Key_0, Qt::KeypadModifier, 96},
             Fall{Qt::Key_Comma, Qt::KeypadModifier, 110},
             Fall{Qt::Key_Plus, Qt::KeypadModifier, 107},
             Fall{Qt::Key_Plus, {}, 187},
             Fall{Qt::Key_Enter, Qt::KeypadModifier, 13},
             Fall{Qt::Key_Return, {}, 13},
             Fall{Qt::Key_ssharp, {}, 219},
             Fall{Qt::Key_NumberSign, {}, 191},
             Fall{Qt::Key_Adiaeresis, {}, 222},
             Fall{Qt::Key_Space, {}, 32},
             Fall{Qt::Key_Backspace, {}, 8},
             Fall{Qt::Key_Escape, {}, 27},
             Fall{Qt::Key_F6, {}, 117},
             Fall{Qt::Key_F8, Qt::ControlModifier, 119},
             Fall{Qt::Key_PageUp, Qt::KeypadModifier, 33},
             Fall{Qt::Key_Left, {}, 37},
             Fall{Qt::Key_Less, {}, 226},
             Fall{Qt::Key_Launch0, {}, 0},
         })
        EXPECT_EQ(VirtuellerTastencode(fall.taste, fall.modifikatoren), fall.code) << std::hex << fall.taste;
}

// On a German keyboard, Shift+1 reaches Qt as "!" and the circumflex as a dead key; their positions say
// which key they are.
TEST(Tastencode, QtTastenOhneCodeNehmenDiePosition) {
    const QKeyEvent ausrufezeichen(QEvent::KeyPress, Qt::Key_Exclam, Qt::ShiftModifier, 10, 0, 0, "!");
    EXPECT_EQ(VirtuellerTastencode(ausrufezeichen), 49);
    const QKeyEvent buchstabe(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, 29, 0, 0, "z");
    EXPECT_EQ(VirtuellerTastencode(buchstabe), 90);
    const QKeyEvent unbekannt(QEvent::KeyPress, Qt::Key_Launch0, Qt::NoModifier, 0, 0, 0);
    EXPECT_EQ(VirtuellerTastencode(unbekannt), 0);
}

} // namespace
} // namespace tavo
