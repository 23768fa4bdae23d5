// Where pictures are painted: one software renderer for the whole run (its
// textures also feed the engine's glyph pages), and the moves every painter
// makes: draw on a picture, draw a fresh layer, lay one picture into another.
#pragma once

#include <functional>

#include "PixelBuffer.h"
#include "SoftRenderer.h"
#include "engine/base/Rect2.h"

class Studio {
  public:
    Studio();
    Studio(const Studio&) = delete;
    Studio& operator=(const Studio&) = delete;

    SoftRenderer& renderer() { return _renderer; }

    // Called before every picture so glyphs land in the same places whatever came before.
    void begin_picture();
    void draw(PixelBuffer& target, const std::function<void(Canvas&)>& draw);
    PixelBuffer layer(int width, int height, const std::function<void(Canvas&)>& draw);
    PixelBuffer layer_like(const PixelBuffer& size_of, const std::function<void(Canvas&)>& draw) {
        return layer(size_of.width(), size_of.height(), draw);
    }
    // `picture` stretched over `rect` of target, turned by angle about its centre, tinted.
    void place(PixelBuffer& target, const PixelBuffer& picture, const Rect2& rect,
               const Color& tint = Color::white(), double angle = 0.0);

  private:
    SoftRenderer _renderer;
};
