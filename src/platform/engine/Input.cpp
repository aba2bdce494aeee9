/*
 * Turns a key code into a fixed name. Letters and digits are looked up in tables by their distance
 * from the first of their range, and the other named keys go through a switch. The returned
 * pointers refer to static strings, so callers may keep them and must not free them.
 */
#include "platform/engine/Input.h"

namespace engine {

const char* usKeyName(KeyCode key) {
    static const char* const kLetters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                           "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
    static const char* const kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    const int k = static_cast<int>(key);
    // Needs A to Z to stay consecutive in KeyCode: C is 2 past A and gives kLetters[2]. An
    // enumerator inserted between them would shift the names and run past the table.
    if (k >= static_cast<int>(KeyCode::A) && k <= static_cast<int>(KeyCode::Z)) {
        return kLetters[k - static_cast<int>(KeyCode::A)];
    }
    if (k >= static_cast<int>(KeyCode::Num0) && k <= static_cast<int>(KeyCode::Num9)) {
        return kDigits[k - static_cast<int>(KeyCode::Num0)];
    }
    switch (key) {
        case KeyCode::Escape:
            return "Escape";
        case KeyCode::Back:
            return "AC Back";
        case KeyCode::Enter:
            return "Return";
        case KeyCode::Space:
            return "Space";
        case KeyCode::Tab:
            return "Tab";
        case KeyCode::LeftShift:
            return "Left Shift";
        case KeyCode::RightShift:
            return "Right Shift";
        case KeyCode::F11:
            return "F11";
        case KeyCode::Left:
            return "Left";
        case KeyCode::Right:
            return "Right";
        case KeyCode::Up:
            return "Up";
        case KeyCode::Down:
            return "Down";
        case KeyCode::LeftAlt:
            return "Left Alt";
        case KeyCode::RightAlt:
            return "Right Alt";
        case KeyCode::Minus:
            return "-";
        case KeyCode::Plus:
            // The unshifted character names the key, not the enumerator.
            return "=";
        case KeyCode::PageUp:
            return "PageUp";
        case KeyCode::PageDown:
            return "PageDown";
        // Unknown and unlisted codes get a printable name, so the result is never null.
        default:
            return "?";
    }
}

}  // namespace engine
