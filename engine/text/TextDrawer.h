// Draws laid-out text as textured triangles through the canvas, one mesh per
// atlas page and pass, in the same batched path as shapes: shadow, then the
// outline of every glyph, then the fill. Also the views' convention of a
// string anchored at its horizontal centre and its baseline, with a cache of
// layouts so text drawn every frame is neither laid out nor rasterised again.
#pragma once

#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/Canvas.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/GlyphTextureSource.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextStyle.h"

class TextDrawer {
  public:
    // Draws `layout` with its top-left at `origin`. Glyphs are rasterised at
    // the layout's size times `raster_scale` (device pixels per unit here);
    // 0 takes the scale from the canvas (see device_scale).
    static void draw(Canvas& canvas, const TextLayout& layout, Vec2d origin, const TextStyle& style,
                     double raster_scale = 0.0);
    // One line (or lines split at line feeds) centred on anchor.x with the
    // first baseline on anchor.y.
    static void draw_anchored(Canvas& canvas, Vec2d anchor, std::string_view text,
                              const std::shared_ptr<const Font>& font, double size, const TextStyle& style,
                              double raster_scale = 0.0);
    // A shared layout of a plain string, its lines centred on the widest, kept while it is drawn.
    static std::shared_ptr<const TextLayout> cached_layout(const std::shared_ptr<const Font>& font,
                                                           double size, std::string_view text);

    // Device pixels per unit of the canvas's current coordinates. A canvas that
    // draws straight to the device knows it; a recorded picture only knows its
    // own transform, which is multiplied by `picture_scale` (the owning
    // control's scale on screen), or by the scale hint when that is 0.
    static double device_scale(const Canvas& canvas, double picture_scale = 0.0);
    // A raster scale for text whose size on screen keeps changing (under a
    // zoom that eases, or popping): the glyphs are rasterised at the first
    // pixel size of a short ladder at or above the size they show at, so a
    // moving scale reuses a few rasters instead of making new ones at every
    // pixel size it passes. Pass it as `raster_scale`.
    static double ladder_scale(const Canvas& canvas, double size);
    // An outline width whose raster at `raster_scale` is a whole number of
    // pixels, so text on the ladder keeps to a few outline rasters too.
    static double whole_pixel_outline(double width, double raster_scale);
    // The scale pictures are shown at when nothing better is known: the design canvas's fit.
    static void set_scale_hint(double scale);
    static double scale_hint();

    static void set_texture_source(GlyphTextureSource* source);
    static GlyphTextureSource* texture_source();
    static GlyphAtlas& atlas();
    // Draw calls made, for checks of batching.
    static uint64_t meshes_drawn();

    static constexpr size_t LAYOUT_CACHE_SIZE = 2048;

  private:
    static void draw_pass(Canvas& canvas, const std::vector<GlyphQuad>& quads,
                          const Transform2D& glyph_transform, Vec2d origin, const Color& color,
                          const std::u32string& label);
    static TexturePtr page_texture(int page);
};
