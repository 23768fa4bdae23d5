// One 8-bit RGBA pixel read back from a drawing surface.
#pragma once

#include <cstdint>

struct Pixel {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;
    bool operator==(const Pixel&) const = default;
};
