#pragma once

namespace engine {

// Keys by physical position (scancode), so other keyboard layouts steer the same.
enum class KeyCode {
    Unknown,
    Escape,  // also the platform back key
    Back,    // the device back key where one exists
    Enter,
    Space,
    Tab,
    LeftShift,
    RightShift,
    F11,
    Left,
    Right,
    Up,
    Down,
    LeftAlt,
    RightAlt,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Minus,  // also the keypad's
    Plus,   // the key of '=' and '+', and the keypad's plus
    PageUp,
    PageDown,
};

// The key's name on a US keyboard ("Z", "Left", "9"): what a backend that knows no layout shows.
const char* usKeyName(KeyCode key);

enum class GamepadButton {
    A,
    B,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    DpadLeft,
    DpadRight,
    DpadUp,
    DpadDown,
};

}  // namespace engine
