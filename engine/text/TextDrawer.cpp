/*
 * Turns a layout's glyph quads into vertices and indices and hands them to the canvas as meshes.
 * draw_anchored fetches a shared layout from the cache and calls draw, which settles on one raster
 * scale and runs draw_pass for the shadow, outline and fill. draw_pass groups the quads by atlas
 * page and takes the page's texture from the attached source or from a placeholder. The static
 * methods share one process-wide state, so the source, scale hint, layout cache and scratch
 * buffers are common to all callers.
 */
#include "engine/text/TextDrawer.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/render/GeometryCanvas.h"
#include "engine/render/RecordingCanvas.h"
#include "engine/text/Utf8.h"

namespace {

struct DrawerState {
    GlyphTextureSource* source = nullptr;
    double hint = 1.0;
    uint64_t meshes = 0;
    // Placeholders stand in for page textures when no renderer is attached.
    std::map<int, TexturePtr> placeholders;
    // Layouts of strings drawn by anchor, most recently used first.
    std::list<std::pair<std::string, std::shared_ptr<const TextLayout>>> recent;
    // Maps a key to its node in the list. std::list iterators survive splicing and the removal of
    // other nodes, so entries stay good as layouts move to the front.
    std::unordered_map<std::string, decltype(recent)::iterator> by_key;
    // Scratch reused between draws so a warm frame allocates little.
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;
};

DrawerState& state() {
    static DrawerState s;
    return s;
}

bool usable_scale(double s) {
    return std::isfinite(s) && s > 0.0;
}

}  // namespace

// Only the pointer is kept, so the source must stay alive until another source or null is set.
void TextDrawer::set_texture_source(GlyphTextureSource* source) {
    state().source = source;
}
GlyphTextureSource* TextDrawer::texture_source() {
    return state().source;
}
GlyphAtlas& TextDrawer::atlas() {
    return GlyphAtlas::shared();
}
uint64_t TextDrawer::meshes_drawn() {
    return state().meshes;
}

// An unusable value resets the hint to 1.0 rather than keeping the previous one.
void TextDrawer::set_scale_hint(double scale) {
    state().hint = usable_scale(scale) ? scale : 1.0;
}
double TextDrawer::scale_hint() {
    return state().hint;
}

double TextDrawer::device_scale(const Canvas& canvas, double picture_scale) {
    if (const auto* direct = dynamic_cast<const GeometryCanvas*>(&canvas)) {
        const double s = direct->current_transform().scale_factor();
        return usable_scale(s) ? s : state().hint;
    }
    const double outer = usable_scale(picture_scale) ? picture_scale : state().hint;
    if (const auto* recording = dynamic_cast<const RecordingCanvas*>(&canvas)) {
        const double s = recording->current_transform().scale_factor() * outer;
        return usable_scale(s) ? s : outer;
    }
    return outer;
}

double TextDrawer::ladder_scale(const Canvas& canvas, double size) {
    // Steps at most a seventh apart, so a raster is never shrunk by more than that.
    static constexpr int LADDER[] = {8,  10, 12, 14, 16, 18, 20, 22, 24,  26,  28,  32,  36,
                                     40, 44, 48, 56, 64, 72, 80, 96, 112, 128, 160, 192, 256};
    const double scale = device_scale(canvas);
    if (!usable_scale(scale) || !std::isfinite(size) || size <= 0.0) {
        return scale;
    }
    const double shown = size * scale;
    for (const int px : LADDER) {
        if (px >= shown - 0.5) {
            return px / size;
        }
    }
    return scale;  // larger than the ladder: exact
}

// Rounds in raster pixels, then converts back: width 1.5 at scale 2.5 is 3.75 pixels, becomes 4
// and returns 1.6. The minimum of one pixel keeps a thin outline from rounding to nothing.
double TextDrawer::whole_pixel_outline(double width, double raster_scale) {
    if (!usable_scale(raster_scale) || !std::isfinite(width) || width <= 0.0) {
        return width;
    }
    return std::max(1.0, std::round(width * raster_scale)) / raster_scale;
}

TexturePtr TextDrawer::page_texture(int page) {
    auto& s = state();
    if (s.source != nullptr) {
        return s.source->page_texture(atlas(), page);
    }
    auto& placeholder = s.placeholders[page];
    if (!placeholder) {
        placeholder = std::make_shared<Texture>(atlas().page_size(), atlas().page_size());
    }
    return placeholder;
}

void TextDrawer::draw(Canvas& canvas, const TextLayout& layout, Vec2d origin, const TextStyle& style,
                      double raster_scale) {
    if (layout.empty() || !layout.font()) {
        return;
    }
    const double scale = usable_scale(raster_scale) ? raster_scale : device_scale(canvas);
    GlyphAtlas& a = atlas();
    const Transform2D& glyph_transform = layout.font()->glyph_transform();
    const double outline = style.has_outline() ? style.outline_width : 0.0;
    // The shadow asks for the same outline width as the outline pass, so that pass can reuse the
    // cached quads. Without an outline both the shadow and the fill use width 0.
    if (style.has_shadow()) {
        draw_pass(canvas, layout.quads(a, scale, outline), glyph_transform, origin + style.shadow_offset,
                  style.shadow_color, layout.text());
    }
    if (outline > 0.0) {
        draw_pass(canvas, layout.quads(a, scale, outline), glyph_transform, origin, style.outline_color,
                  layout.text());
    }
    draw_pass(canvas, layout.quads(a, scale, 0.0), glyph_transform, origin, style.color, layout.text());
}

void TextDrawer::draw_pass(Canvas& canvas, const std::vector<GlyphQuad>& quads,
                           const Transform2D& glyph_transform, Vec2d origin, const Color& color,
                           const std::u32string& label) {
    if (quads.empty() || color.a <= 0.0f) {
        return;
    }
    auto& s = state();
    const std::string text = Utf8::encode(label);
    // Quads of one page go out as one mesh; most text lives on one page.
    int first_page = quads.front().page, last_page = first_page;
    for (const auto& q : quads) {
        first_page = std::min(first_page, q.page);
        last_page = std::max(last_page, q.page);
    }
    // The range may include pages this text has no quads on; those leave the vertices empty and
    // are skipped before the texture is fetched.
    for (int page = first_page; page <= last_page; ++page) {
        s.vertices.clear();
        s.indices.clear();
        for (const auto& q : quads) {
            if (q.page != page) {
                continue;
            }
            const Vec2d corners[4] = {q.position, q.position + Vec2d{q.size.x, 0.0}, q.position + q.size,
                                      q.position + Vec2d{0.0, q.size.y}};
            const Vec2d uvs[4] = {q.uv.position, q.uv.position + Vec2d{q.uv.size.x, 0.0}, q.uv.end(),
                                  q.uv.position + Vec2d{0.0, q.uv.size.y}};
            const int base = static_cast<int>(s.vertices.size());
            for (int k = 0; k < 4; ++k) {
                // The corner is taken relative to the pen, transformed, then moved back, so the
                // font's transform leaves the baseline point where it is.
                const Vec2d p = origin + q.pen + glyph_transform.basis_xform(corners[k] - q.pen);
                s.vertices.push_back({p, color, uvs[k]});
            }
            // Two triangles share the diagonal from corner 0 to corner 2. The second quad in a
            // mesh has base 4 and adds 4, 5, 6, 4, 6, 7.
            s.indices.insert(s.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
        if (s.vertices.empty()) {
            continue;
        }
        ++s.meshes;
        canvas.draw_mesh(page_texture(page), s.vertices, s.indices, text);
    }
}

std::shared_ptr<const TextLayout> TextDrawer::cached_layout(const std::shared_ptr<const Font>& font,
                                                            double size, std::string_view text) {
    // Callers dereference the result without a check, so a missing font yields an empty layout,
    // which is not cached.
    if (!font) {
        return std::make_shared<TextLayout>();
    }
    auto& s = state();
    // The text goes last, so colons inside it cannot be confused with the separators.
    // std::to_string writes six decimals, so size 12.5 appears as 12.500000.
    std::string key = std::to_string(font->serial()) + ':' + std::to_string(size) + ':';
    key.append(text);
    if (const auto it = s.by_key.find(key); it != s.by_key.end()) {
        s.recent.splice(s.recent.begin(), s.recent, it->second);
        return it->second->second;
    }
    TextLayoutOptions options;
    options.align = HorizontalAlignment::CENTER;
    auto layout = std::make_shared<const TextLayout>(font, size, text, options);
    s.recent.emplace_front(key, layout);
    s.by_key[key] = s.recent.begin();
    // The map entry goes first because its key is read from the node about to be popped. Callers
    // still holding the evicted layout keep it alive through their shared_ptr.
    if (s.recent.size() > LAYOUT_CACHE_SIZE) {
        s.by_key.erase(s.recent.back().first);
        s.recent.pop_back();
    }
    return layout;
}

void TextDrawer::draw_anchored(Canvas& canvas, Vec2d anchor, std::string_view text,
                               const std::shared_ptr<const Font>& font, double size, const TextStyle& style,
                               double raster_scale) {
    const auto layout = cached_layout(font, size, text);
    if (layout->empty()) {
        return;
    }
    // Lines are centred within the widest, which is centred on the anchor; the first baseline on it.
    const Vec2d origin{anchor.x - layout->size().x * 0.5, anchor.y - layout->ascent()};
    draw(canvas, *layout, origin, style, raster_scale);
}
