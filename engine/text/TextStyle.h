// How a laid-out text is painted: fill colour, an outline of a given width
// drawn before the fill, and an optional offset shadow drawn before both.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vec2d.h"

struct TextStyle {
    Color color = Color::white();
    double outline_width = 0.0;  // a stroke this wide centred on the glyph edges
    Color outline_color = Color::black();
    Color shadow_color = Color::transparent();
    Vec2d shadow_offset;
    // The shadow copies the outlined shape when there is an outline, like the text's silhouette.
    bool has_outline() const { return outline_width > 0.0 && outline_color.a > 0.0f; }
    bool has_shadow() const { return shadow_color.a > 0.0f && !(shadow_offset == Vec2d{}); }
};
