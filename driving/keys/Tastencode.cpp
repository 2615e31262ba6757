/*
 * Maps Qt key codes to virtual-key codes. A number pad key is tried first, then the letter, digit
 * and function-key ranges by offset, then a fixed table for the rest. Pad keys are recognised only
 * when Qt sets the keypad modifier; otherwise the same Qt key falls through to the main keyboard's
 * code.
 */
#include "driving/keys/Tastencode.h"

#include <utility>

namespace tavo {
namespace {

// The number pad with Num Lock on.
std::uint16_t zehnerblock(int taste) {
    // Pad digits run from 96 by offset, so Key_5 gives 96 + 5 = 101. A key without a pad code
    // returns 0, so the caller goes on to the general mapping.
    if (taste >= Qt::Key_0 && taste <= Qt::Key_9)
        return std::uint16_t(96 + (taste - Qt::Key_0));
    switch (taste) {
    case Qt::Key_Asterisk:
        return 106;
    case Qt::Key_Plus:
        return 107;
    case Qt::Key_Minus:
        return 109;
    case Qt::Key_Comma:
    case Qt::Key_Period:
        return 110;
    case Qt::Key_Slash:
        return 111;
    case Qt::Key_Enter:
        return 13;
    default:
        return 0;
    }
}

} // namespace

std::uint16_t VirtuellerTastencode(int qtTaste, Qt::KeyboardModifiers modifikatoren) {
    if (modifikatoren.testFlag(Qt::KeypadModifier)) {
        // A pad key zehnerblock does not know, such as Key_Left with the keypad modifier,
        // continues below and gets its ordinary code.
        if (const std::uint16_t code = zehnerblock(qtTaste))
            return code;
    }
    // Qt numbers A to Z and 0 to 9 contiguously, so offsets give 'A' to 'Z' and '0' to '9'. F1 to
    // F24 run from 112, so F5 gives 116.
    if (qtTaste >= Qt::Key_A && qtTaste <= Qt::Key_Z)
        return std::uint16_t('A' + (qtTaste - Qt::Key_A));
    if (qtTaste >= Qt::Key_0 && qtTaste <= Qt::Key_9)
        return std::uint16_t('0' + (qtTaste - Qt::Key_0));
    if (qtTaste >= Qt::Key_F1 && qtTaste <= Qt::Key_F24)
        return std::uint16_t(112 + (qtTaste - Qt::Key_F1));
    static constexpr std::pair<int, std::uint16_t> tasten[] = {
        {Qt::Key_Backspace, 8},     {Qt::Key_Tab, 9},
        {Qt::Key_Clear, 12},        {Qt::Key_Return, 13},
        {Qt::Key_Enter, 13},        {Qt::Key_Shift, 16},
        {Qt::Key_Control, 17},      {Qt::Key_Alt, 18},
        {Qt::Key_Pause, 19},        {Qt::Key_CapsLock, 20},
        {Qt::Key_Escape, 27},       {Qt::Key_Space, 32},
        {Qt::Key_PageUp, 33},       {Qt::Key_PageDown, 34},
        {Qt::Key_End, 35},          {Qt::Key_Home, 36},
        {Qt::Key_Left, 37},         {Qt::Key_Up, 38},
        {Qt::Key_Right, 39},        {Qt::Key_Down, 40},
        {Qt::Key_Insert, 45},       {Qt::Key_Delete, 46},
        {Qt::Key_NumLock, 144},     {Qt::Key_ScrollLock, 145},
        {Qt::Key_Udiaeresis, 186},  {Qt::Key_Plus, 187},
        {Qt::Key_Asterisk, 187},    {Qt::Key_Comma, 188},
        {Qt::Key_Semicolon, 188},   {Qt::Key_Minus, 189},
        {Qt::Key_Underscore, 189},  {Qt::Key_Period, 190},
        {Qt::Key_Colon, 190},       {Qt::Key_NumberSign, 191},
        {Qt::Key_Apostrophe, 191},  {Qt::Key_Odiaeresis, 192},
        {Qt::Key_ssharp, 219},      {Qt::Key_Question, 219},
        {Qt::Key_AsciiCircum, 220}, {Qt::Key_Dead_Circumflex, 220},
        {Qt::Key_degree, 220},      {Qt::Key_acute, 221},
        {Qt::Key_Dead_Acute, 221},  {Qt::Key_Dead_Grave, 221},
        {Qt::Key_Adiaeresis, 222},  {Qt::Key_Less, 226},
        {Qt::Key_Greater, 226},     {Qt::Key_Bar, 226},
    };
    // The first matching pair wins. Several Qt keys share one code because they are characters of
    // the same physical key, for example Plus and Asterisk at 187. An unlisted key yields 0.
    for (const auto& [taste, code] : tasten) {
        if (taste == qtTaste)
            return code;
    }
    return 0;
}

} // namespace tavo
