/*
 * Registers a name for each key code, including those the enum leaves unnamed, such as F2 or B.
 */
#include "engine/scene/key_code.h"

#include "reflect/class.h"

namespace veltrane::inline Engine {

void Describe(Enum<KeyCode>& type) {
    // Numbers the names upwards from `first`, so they must follow the enum without a gap: F1 is
    // 282, which makes F12 293. After a gap, a new call is needed.
    const auto from = [&](KeyCode first, std::initializer_list<std::string_view> names) {
        int code = static_cast<int>(first);
        for (const std::string_view name : names) type.Value(name, KeyCode(code++));
    };
    from(KeyCode::None, {"None"});
    from(KeyCode::Backspace, {"Backspace", "Tab"});
    from(KeyCode::Return, {"Return"});
    from(KeyCode::Escape, {"Escape"});
    from(KeyCode::Space, {"Space"});
    from(KeyCode::Delete, {"Delete"});
    from(KeyCode::UpArrow,
         {"UpArrow", "DownArrow", "RightArrow", "LeftArrow", "Insert", "Home", "End", "PageUp", "PageDown"});
    from(KeyCode::F1, {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"});
    from(KeyCode::RightShift,
         {"RightShift", "LeftShift", "RightControl", "LeftControl", "RightAlt", "LeftAlt"});
    for (int digit = 0; digit < 10; ++digit)
        type.Value("Alpha" + std::to_string(digit), KeyCode('0' + digit));
    // The name is the capital, the code the small letter: "B" stands for 98.
    for (int letter = 0; letter < 26; ++letter)
        type.Value(std::string(1, 'A' + letter), KeyCode('a' + letter));
}

}  // namespace veltrane::inline Engine
