// Lettering inside pictures, through the engine's text drawing: the brush face
// for titles and the bold UI face for labels, centred on an x and sitting on a
// baseline like the game's own drawn text.
#pragma once

#include <string_view>

#include "engine/base/Color.h"
#include "engine/base/Vec2d.h"
#include "engine/render/Canvas.h"

struct TextLook {
    Color color = Color::white();
    double outline = 0.0;
    Color outline_color = Color::black();
    Color shadow = Color::transparent();
    Vec2d shadow_offset;
    bool brush = false;
    int weight = 700;
};

class ArtText {
  public:
    static void draw(Canvas& canvas, std::string_view text, Vec2d anchor, double size, const TextLook& look);
    static double width(std::string_view text, double size, const TextLook& look);
};
