/*
 * Lays text out once in the constructor and converts the result to atlas quads on demand. The
 * constructor measures code points, breaks them into lines, aligns these and records a pen
 * position per visible glyph. quads() then scales the glyph rasters back to design pixels and
 * caches the list by scale, outline width and atlas generation.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/text/LineBreaker.h"
#include "engine/text/Utf8.h"

namespace {

constexpr size_t MAX_CACHED_PASSES = 3;

}  // namespace

// A missing or invalid font, or a size that comes to zero pixels, leaves the decoded text but no
// lines or glyphs, so empty() is true and size() keeps its default.
TextLayout::TextLayout(std::shared_ptr<const Font> font, double size, std::string_view text,
                       const TextLayoutOptions& options)
    : _font(std::move(font)),
      _size(std::isfinite(size) ? std::max(0.0, size) : 0.0),
      _text(Utf8::decode(text)) {
    if (!_font || !_font->valid() || Font::pixel_size(_size) == 0) {
        return;
    }
    // One advance per code point, at the same index as in _text; both the line breaking and the
    // pen movement rely on that match.
    std::vector<double> advances;
    advances.reserve(_text.size());
    for (const char32_t cp : _text) {
        advances.push_back(_font->advance(cp, _size));
    }
    std::optional<double> wrap = options.wrap_width;
    if (wrap && !std::isfinite(*wrap)) {
        wrap.reset();
    }
    const auto spans = LineBreaker::break_lines(_text, advances, wrap);
    const LineMetrics metrics = _font->line_metrics(_size);
    _ascent = metrics.ascent;
    _line_height = metrics.height();
    const double spacing = std::isfinite(options.line_spacing) ? options.line_spacing : 0.0;

    double widest = 0.0;
    for (const auto& span : spans) {
        widest = std::max(widest, span.width);
    }
    _box_width = options.box_width.value_or(wrap.value_or(widest));
    if (!std::isfinite(_box_width)) {
        _box_width = widest;
    }
    for (size_t i = 0; i < spans.size(); ++i) {
        const auto& span = spans[i];
        TextLine line;
        line.width = span.width;
        line.baseline = _ascent + static_cast<double>(i) * (_line_height + spacing);
        // In a box of 100, a line of 60 leaves 40: centred it starts at 20, right-aligned at 40. A
        // line wider than the box gives negative room and starts left of 0 in both cases.
        const double room = _box_width - span.width;
        switch (options.align) {
            case HorizontalAlignment::LEFT:
                line.x = 0.0;
                break;
            case HorizontalAlignment::CENTER:
                line.x = room * 0.5;
                break;
            case HorizontalAlignment::RIGHT:
                line.x = room;
                break;
        }
        line.first_glyph = _glyphs.size();
        double pen = line.x;
        // Spaces get no glyph but still move the pen, so the next word lands in the right place.
        for (size_t k = span.begin; k < span.visible_end; ++k) {
            const char32_t cp = _text[k];
            if (!LineBreaker::is_space(cp) && !LineBreaker::is_line_feed(cp)) {
                _glyphs.push_back({cp, {pen, line.baseline}});
            }
            pen += advances[k];
        }
        line.glyph_count = _glyphs.size() - line.first_glyph;
        _lines.push_back(line);
    }
    const double n = static_cast<double>(_lines.size());
    // Spacing counts only between lines: three lines of 16 with spacing 2 give 52. The clamp
    // covers a strongly negative spacing.
    _extent = {widest, std::max(0.0, n * _line_height + (n - 1.0) * spacing)};
}

const std::vector<GlyphQuad>& TextLayout::quads(GlyphAtlas& atlas, double scale, double outline_width) const {
    static const std::vector<GlyphQuad> NONE;
    if (!_font || _glyphs.empty() || !std::isfinite(scale) || scale <= 0.0) {
        return NONE;
    }
    outline_width = std::isfinite(outline_width) ? std::max(0.0, outline_width) : 0.0;
    for (auto& entry : _cache) {
        if (entry.scale == scale && entry.outline == outline_width &&
            entry.generation == atlas.generation()) {
            return entry.quads;
        }
    }
    // Drops the oldest entry made, not the least recently used. Removing from the front and adding
    // at the back of a deque leaves references to the other entries valid.
    if (_cache.size() >= MAX_CACHED_PASSES) {
        _cache.pop_front();
    }
    QuadCache entry{scale, outline_width, 0, {}};
    const int px = Font::pixel_size(_size, scale);
    // Filling the atlas may empty it half way; then the early quads are void and all are made again.
    for (int attempt = 0; attempt < 2 && px > 0; ++attempt) {
        entry.generation = atlas.generation();
        entry.quads.clear();
        const double k = _size / px;  // design pixels per raster pixel
        const double bold = _font->embolden_radius(px);
        // The glyph grows in raster pixels, so the design width is divided by k. Half is used
        // because the stroke straddles the edge: width 2 at k 0.5 adds 2 pixels to the bold
        // radius.
        const double grow = bold + 0.5 * outline_width / k;
        const double page = atlas.page_size();
        entry.quads.reserve(_glyphs.size());
        for (const auto& g : _glyphs) {
            const AtlasGlyph a = atlas.glyph(*_font, g.cp, px, grow);
            if (a.page < 0) {
                continue;
            }
            GlyphQuad quad;
            // Emboldening widened the advance; the thicker glyph sits centred in it.
            quad.position = g.pen + Vec2d{(a.left + bold) * k, a.top * k};
            quad.size = Vec2d{a.width * k, a.height * k};
            quad.pen = g.pen;
            quad.uv = Rect2{a.x / page, a.y / page, a.width / page, a.height / page};
            quad.page = a.page;
            entry.quads.push_back(quad);
        }
        // An unchanged generation means that no quad refers to a page layout the atlas has since
        // dropped.
        if (entry.generation == atlas.generation()) {
            break;
        }
    }
    _cache.push_back(std::move(entry));
    return _cache.back().quads;
}
