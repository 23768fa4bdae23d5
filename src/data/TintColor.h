// A colour as float components 0..1, written in data as a six-digit RRGGBB
// string (optionally with a leading '#') or as a list of three or four floats.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct TintColor {
    double r = 1.0;
    double g = 1.0;
    double b = 1.0;
    double a = 1.0;

    bool operator==(const TintColor&) const = default;

    // "8fd8ff" or "#8fd8ff"; nothing for anything else.
    static std::optional<TintColor> from_hex(std::string_view text);
    // Lower-case RRGGBB, without the opacity.
    std::string to_hex() const;
};
