#pragma once

#include <cstdint>

#include "reflect/object.h"

namespace veltrane::inline Engine {

// A key that prints an ASCII character has the code of that character without Shift.
enum class KeyCode : int32_t {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = '0',  // to Alpha9
    A = 'a',       // to Z
    Delete = 127,
    UpArrow = 273,
    DownArrow,
    RightArrow,
    LeftArrow,
    Insert,
    Home,
    End,
    PageUp,
    PageDown,
    F1,  // to F12
    RightShift = 303,
    LeftShift,
    RightControl,
    LeftControl,
    RightAlt,
    LeftAlt,
};
void Describe(Enum<KeyCode>& type);

}  // namespace veltrane::inline Engine
