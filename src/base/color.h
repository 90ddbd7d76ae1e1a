/*
 * Holds a colour as four floats to calculate with or as four bytes to store, and converts between
 * the two. The float arithmetic does not clamp, so a sum may leave the range from 0 to 1 before
 * Color32::From receives it.
 */
#pragma once

#include "base/maths.h"

namespace veltrane {

// Channels from 0 to 1, not premultiplied.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Vector4 ToVector() const { return {r, g, b, a}; }

    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Alpha is scaled like the other channels, so White() * 0.5f is half transparent as well;
    // WithAlpha changes alpha alone.
    constexpr Color operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }
    bool operator==(const Color&) const = default;
};

// A colour as vertices and pictures store it.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;

    static constexpr Color32 White() { return {255, 255, 255, 255}; }
    static constexpr Color32 From(Color color) {
        // The added half is for rounding: 0.5 gives 127.5 + 0.5 = 128, which ToColor turns back
        // into about 0.502.
        const auto channel = [](float value) { return ToInt<uint8_t>(value * 255 + 0.5f); };
        return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
    }

    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    bool operator==(const Color32&) const = default;
};

}  // namespace veltrane
