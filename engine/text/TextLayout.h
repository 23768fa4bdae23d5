// A string laid out once: lines broken (optionally wrapped), aligned, and
// each visible glyph given its pen position, in design pixels relative to the
// layout's top-left. For drawing it becomes glyph quads (position, size,
// atlas UV, page) at the current raster scale, kept until the scale, the
// outline or the atlas changes, so a label is never re-laid or re-rasterised
// frame after frame.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Rect2.h"
#include "engine/base/Vec2d.h"
#include "engine/text/Font.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextAlign.h"

struct TextLayoutOptions {
    std::optional<double> wrap_width;  // none: lines break only at line feeds
    double line_spacing = 0.0;         // extra pixels between lines
    HorizontalAlignment align = HorizontalAlignment::LEFT;
    // The width lines are aligned in: this, else the wrap width, else the widest line.
    std::optional<double> box_width;
};

struct PlacedGlyph {
    char32_t cp = 0;
    Vec2d pen;  // on the baseline
};

struct TextLine {
    double x = 0.0;         // left end after alignment
    double baseline = 0.0;  // from the layout's top
    double width = 0.0;
    size_t first_glyph = 0;
    size_t glyph_count = 0;
};

// One glyph ready to draw: its box before the font's glyph transform, the pen
// the transform pivots on, and its place in an atlas page (UV from 0 to 1).
struct GlyphQuad {
    Vec2d position;
    Vec2d size;
    Vec2d pen;
    Rect2 uv;
    int page = 0;
};

class TextLayout {
  public:
    TextLayout() = default;
    TextLayout(std::shared_ptr<const Font> font, double size, std::string_view text,
               const TextLayoutOptions& options = {});

    const std::shared_ptr<const Font>& font() const { return _font; }
    double font_size() const { return _size; }
    const std::u32string& text() const { return _text; }
    const std::vector<TextLine>& lines() const { return _lines; }
    const std::vector<PlacedGlyph>& glyphs() const { return _glyphs; }
    // Widest line and the height of all lines.
    Vec2d size() const { return _extent; }
    double box_width() const { return _box_width; }
    double line_height() const { return _line_height; }
    double ascent() const { return _ascent; }
    bool empty() const { return _glyphs.empty(); }

    // The quads at `scale` raster pixels per design pixel, the strokes grown
    // by half of `outline_width` (design pixels) for an outline pass. The list
    // stays valid while at most two other scales or outlines are asked for.
    const std::vector<GlyphQuad>& quads(GlyphAtlas& atlas, double scale, double outline_width = 0.0) const;

  private:
    struct QuadCache {
        double scale = 0.0;
        double outline = 0.0;
        uint64_t generation = 0;
        std::vector<GlyphQuad> quads;
    };

    std::shared_ptr<const Font> _font;
    double _size = 0.0;
    std::u32string _text;
    std::vector<TextLine> _lines;
    std::vector<PlacedGlyph> _glyphs;
    Vec2d _extent;
    double _box_width = 0.0;
    double _line_height = 0.0;
    double _ascent = 0.0;
    // A fill and an outline entry, usually; a deque, so earlier answers survive new entries.
    mutable std::deque<QuadCache> _cache;
};
