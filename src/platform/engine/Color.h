/*
 * Value types for 8-bit colours, usable in constant expressions and compared channel by channel.
 * Both start out as white, Color4B fully opaque, so an untouched colour is plain white.
 */
#pragma once

#include <cstdint>

namespace engine {

// Three 8-bit channels: red, green, blue.
struct Color3B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;

    constexpr Color3B() = default;
    constexpr Color3B(std::uint8_t red, std::uint8_t green, std::uint8_t blue) : r(red), g(green), b(blue) {}
    constexpr bool operator==(const Color3B&) const = default;

    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

// Colour with alpha, as handed to the backend per vertex.
struct Color4B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    constexpr Color4B() = default;
    constexpr Color4B(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    // The channels are copied as they are, not multiplied by alpha: (200, 100, 0) with alpha 128
    // gives (200, 100, 0, 128).
    constexpr Color4B(Color3B c, std::uint8_t alpha) : r(c.r), g(c.g), b(c.b), a(alpha) {}
    constexpr bool operator==(const Color4B&) const = default;
};

}  // namespace engine
