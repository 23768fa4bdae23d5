/*
 * Runs painting through a single renderer, which the constructor also attaches to the engine's
 * glyph textures so that text can be drawn on the same canvases. layer returns a new buffer, while
 * draw and place change the target they are given.
 */
#include "Studio.h"

#include "engine/text/GlyphAtlas.h"
#include "engine/text/RendererGlyphTextures.h"
#include "engine/text/TextDrawer.h"

Studio::Studio() {
    RendererGlyphTextures::attach(&_renderer);
}

void Studio::begin_picture() {
    TextDrawer::atlas().clear();
}

void Studio::draw(PixelBuffer& target, const std::function<void(Canvas&)>& draw) {
    _renderer.paint(target, draw);
}

PixelBuffer Studio::layer(int width, int height, const std::function<void(Canvas&)>& draw) {
    PixelBuffer out(width, height);
    _renderer.paint(out, draw);
    return out;
}

void Studio::place(PixelBuffer& target, const PixelBuffer& picture, const Rect2& rect, const Color& tint,
                   double angle) {
    const TexturePtr texture = SoftRenderer::texture_of(picture);
    _renderer.paint(target,
                    [&](Canvas& c) { c.draw_sprite(texture, rect.center(), rect.size, angle, tint); });
}
