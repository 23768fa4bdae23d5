// A rasterised glyph: 8-bit coverage and where it sits against the pen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct GlyphBitmap {
    int width = 0;
    int height = 0;
    // Offset of the bitmap's top-left pixel from the pen position on the
    // baseline, in pixels (top is negative above the baseline).
    int left = 0;
    int top = 0;
    std::vector<uint8_t> coverage;  // width * height, row by row

    bool empty() const { return width <= 0 || height <= 0; }
    uint8_t at(int x, int y) const {
        return (x < 0 || y < 0 || x >= width || y >= height) ? 0
                                                             : coverage[static_cast<size_t>(y) * width + x];
    }
};
