// An RGBA colour with float components from 0 to 1. The game writes colours
// as six-digit "RRGGBB" strings with a separate opacity.
#pragma once

#include <algorithm>
#include <optional>
#include <string_view>

#include "engine/base/HexDigit.h"

// A plain value type whose methods return new colours. Components are not held to 0..1 by the
// constructors or the blending methods; clamped() does that on request. Equality compares the
// floats exactly.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    // "RRGGBB" or "#RRGGBB" (also "RRGGBBAA"); anything else is std::nullopt.
    static constexpr std::optional<Color> parse_hex(std::string_view hex, double opacity = 1.0) {
        // Only one '#' is dropped, so "##RRGGBB" fails the length check.
        if (!hex.empty() && hex.front() == '#') {
            hex.remove_prefix(1);
        }
        if (hex.size() != 6 && hex.size() != 8) {
            return std::nullopt;
        }
        // Alpha starts at 1 and is overwritten only by an eighth-digit pair, so six digits mean
        // opaque.
        float parts[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        for (size_t i = 0; i < hex.size() / 2; ++i) {
            const int hi = hex_digit(hex[2 * i]), lo = hex_digit(hex[2 * i + 1]);
            if (hi < 0 || lo < 0) {
                return std::nullopt;
            }
            // "FF8000" gives 255/255 = 1, 128/255 = about 0.502 and 0.
            parts[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        // Opacity scales the alpha in the text: "FFFFFF80" with 0.5 ends near 0.251.
        return Color{parts[0], parts[1], parts[2], parts[3] * static_cast<float>(opacity)};
    }
    // Bad text gives white rather than failing: colours come from code and data.
    static constexpr Color hex(std::string_view hex, double opacity = 1.0) {
        return parse_hex(hex, opacity).value_or(Color{1.0f, 1.0f, 1.0f, static_cast<float>(opacity)});
    }

    constexpr Color with_alpha(double alpha) const { return {r, g, b, static_cast<float>(alpha)}; }
    // Multiplies the present alpha, where with_alpha() replaces it.
    constexpr Color faded(double factor) const { return {r, g, b, a * static_cast<float>(factor)}; }
    constexpr Color lightened(double amount) const {
        const float t = static_cast<float>(amount);
        // Moves each channel part of the way to 1: 0.2 lightened by 0.5 is 0.6. Alpha stays.
        return {r + (1.0f - r) * t, g + (1.0f - g) * t, b + (1.0f - b) * t, a};
    }
    constexpr Color lerp(const Color& to, double t) const {
        const float k = static_cast<float>(t);
        // `t` is not limited, so values outside 0..1 run past the two colours.
        return {r + (to.r - r) * k, g + (to.g - g) * k, b + (to.b - b) * k, a + (to.a - a) * k};
    }
    constexpr Color clamped() const {
        return {std::clamp(r, 0.0f, 1.0f), std::clamp(g, 0.0f, 1.0f), std::clamp(b, 0.0f, 1.0f),
                std::clamp(a, 0.0f, 1.0f)};
    }
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    // Black underneath, so a lerp halfway to white() is grey at half alpha, not white.
    static constexpr Color transparent() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
};
