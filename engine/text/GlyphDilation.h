// Grows a glyph's coverage outward by a radius in pixels: the round-cornered
// thickening behind synthetic emboldening and text outlines. Done once per
// glyph, size and radius; the atlas keeps the result.
#pragma once

#include "engine/text/GlyphBitmap.h"

class GlyphDilation {
  public:
    // Each pixel takes the strongest coverage within `radius`, softened over
    // the last pixel so fractional radii grow smoothly. A radius of zero or
    // less returns the glyph unchanged.
    static GlyphBitmap grow(const GlyphBitmap& glyph, double radius);

    static constexpr double MAX_RADIUS = 64.0;
};
