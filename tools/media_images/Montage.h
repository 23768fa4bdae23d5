// Putting finished pictures together: a picture laid into a rectangle so it
// covers it (cropping the overflow), a layer cut to a polygon, a portrait in
// a round frame, a title in brush lettering with a glow.
#pragma once

#include <string_view>
#include <vector>

#include "FighterLook.h"
#include "PixelBuffer.h"
#include "Studio.h"

class Montage {
  public:
    // `picture` scaled to cover `rect` of target, centred, the overflow cut off.
    static void cover(Studio& studio, PixelBuffer& target, const PixelBuffer& picture, const Rect2& rect,
                      const Color& tint = Color::white());
    // Keeps the layer only inside the polygon.
    static void clip_to(Studio& studio, PixelBuffer& layer, const std::vector<Vec2d>& polygon);
    // A round portrait with a ring in `accent`.
    static void medallion(Studio& studio, PixelBuffer& target, const PixelBuffer& portrait, Vec2d center,
                          double radius, const Color& accent);
    // Brush lettering centred on x with its baseline at y, outlined and glowing in `glow`.
    static void title(Studio& studio, PixelBuffer& target, std::string_view text, Vec2d anchor, double size,
                      const Color& fill, const Color& glow);
};
