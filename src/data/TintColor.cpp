/*
 * Converts tints between six-digit hex text and 0..1 components; parsing sets full opacity.
 */
#include "data/TintColor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/base/HexDigit.h"

namespace {

// Clamping first keeps an out-of-range component within two hex digits; 0.5 gives 127.5, which
// rounds to 128.
int to_byte(double component) {
    return static_cast<int>(std::lround(std::clamp(component, 0.0, 1.0) * 255.0));
}

}  // namespace

std::optional<TintColor> TintColor::from_hex(std::string_view text) {
    if (!text.empty() && text.front() == '#') {
        text.remove_prefix(1);
    }
    if (text.size() != 6) {
        return std::nullopt;
    }
    double components[3];
    for (int i = 0; i < 3; ++i) {
        const int high = hex_digit(text[2 * i]);
        const int low = hex_digit(text[2 * i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        // The pair "8f" gives 8 * 16 + 15 = 143, which is stored as about 0.561.
        components[i] = (high * 16 + low) / 255.0;
    }
    return TintColor{components[0], components[1], components[2], 1.0};
}

std::string TintColor::to_hex() const {
    char text[8];
    std::snprintf(text, sizeof text, "%02x%02x%02x", to_byte(r), to_byte(g), to_byte(b));
    return text;
}
