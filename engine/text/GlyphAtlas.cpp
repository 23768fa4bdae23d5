/*
 * Caches rasterised glyphs and packs their coverage into pages made of horizontal shelves. A
 * request becomes a key; on a miss the face rasterises the glyph, GlyphDilation thickens it, and
 * the result is placed on the last page or on a new one. When no further page is allowed,
 * everything is emptied and the generation number rises. Each placement also widens its page's
 * dirty rectangle, which take_dirty() hands over once for upload.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/text/GlyphDilation.h"

namespace {

// Transparent pixels kept around each glyph so filtering never reads a neighbour.
constexpr int PADDING = 1;

}  // namespace

GlyphAtlas::GlyphAtlas(int page_size, int max_pages)
    : _page_size(std::clamp(page_size, 64, 8192)), _max_pages(std::max(1, max_pages)) {}

GlyphAtlas& GlyphAtlas::shared() {
    static GlyphAtlas atlas;
    return atlas;
}

// Size and growth are 16 bits each and do not overlap: size 32 with growth 24 gives 0x200018. The
// last shift folds high bits into the low ones.
size_t GlyphAtlas::KeyHash::operator()(const Key& k) const {
    uint64_t h = k.cp;
    h = h * 0x9E3779B97F4A7C15ULL ^ k.face;
    h = h * 0x9E3779B97F4A7C15ULL ^ (static_cast<uint64_t>(k.pixel_size) << 16 | k.grow);
    return static_cast<size_t>(h ^ (h >> 29));
}

// Growth is rounded to sixteenths so that close values share a glyph: 1.53 becomes 24 steps, or
// 1.5 pixels. A value that is not finite counts as zero, and the largest radius gives 1024 steps,
// well within 16 bits.
GlyphAtlas::Key GlyphAtlas::key_of(const Font& font, char32_t cp, int pixel_size, double grow) const {
    const FontFace* face = font.face_for(cp);
    const double steps =
        std::isfinite(grow) ? std::clamp(grow, 0.0, GlyphDilation::MAX_RADIUS) * GROW_STEPS : 0.0;
    // Faces are shared between fonts, so the face (not the font) names the raster.
    return Key{face != nullptr ? face->serial() : 0, static_cast<uint32_t>(cp),
               static_cast<uint16_t>(std::clamp(pixel_size, 0, 65535)),
               static_cast<uint16_t>(std::lround(steps))};
}

// Never rasterises. The returned pointer holds until the atlas is cleared, since adding entries to
// an unordered_map does not move existing ones.
const AtlasGlyph* GlyphAtlas::find(const Font& font, char32_t cp, int pixel_size, double grow) const {
    const auto it = _glyphs.find(key_of(font, cp, pixel_size, grow));
    return it == _glyphs.end() ? nullptr : &it->second;
}

AtlasGlyph GlyphAtlas::glyph(const Font& font, char32_t cp, int pixel_size, double grow) {
    const Key key = key_of(font, cp, pixel_size, grow);
    if (const auto it = _glyphs.find(key); it != _glyphs.end()) {
        return it->second;
    }
    // The default means nothing to draw, and it is cached too, so spaces and characters without a
    // face are not tried again.
    AtlasGlyph placed;
    FontFace* face = font.face_for(cp);
    if (face != nullptr && pixel_size > 0) {
        ++_rasterised;
        const GlyphBitmap raw = face->rasterise(cp, pixel_size);
        // Uses the rounded growth from the key, not the argument, so the pixels do not depend on
        // which of several close values was asked for first.
        placed = place(GlyphDilation::grow(raw, key.grow / GROW_STEPS));
    }
    // Must come after place(), which may clear _glyphs and would take an earlier entry with it.
    return _glyphs.emplace(key, placed).first->second;
}

AtlasGlyph GlyphAtlas::place(const GlyphBitmap& bitmap) {
    if (bitmap.empty()) {
        return {};
    }
    // This check also ensures that a glyph fits on the fresh page made below.
    if (bitmap.width + 2 * PADDING > _page_size || bitmap.height + 2 * PADDING > _page_size) {
        return {};  // larger than a page: not drawn rather than overflowing
    }
    // Only the newest page is tried; gaps left on earlier pages are not revisited.
    if (!_pages.empty()) {
        if (auto placed = place_on(static_cast<int>(_pages.size()) - 1, bitmap)) {
            return *placed;
        }
    }
    if (static_cast<int>(_pages.size()) >= _max_pages) {
        // Out of room: start afresh. Glyphs in use come back on their next request.
        clear();
    }
    _pages.push_back(
        Page{std::vector<uint8_t>(static_cast<size_t>(_page_size) * _page_size, 0), {}, 0, 1, {}});
    return place_on(static_cast<int>(_pages.size()) - 1, bitmap).value_or(AtlasGlyph{});
}

// Takes the first shelf that suits, or opens one exactly as high as the padded glyph. For a padded
// height of 30, shelves from 30 to 42 rows are accepted. Returns nothing when no shelf suits and
// the rows below are too few.
std::optional<AtlasGlyph> GlyphAtlas::place_on(int page_index, const GlyphBitmap& bitmap) {
    Page& page = _pages[page_index];
    const int w = bitmap.width + 2 * PADDING, h = bitmap.height + 2 * PADDING;
    Shelf* shelf = nullptr;
    for (auto& s : page.shelves) {
        // A shelf much taller than the glyph would waste its height.
        if (s.height >= h && s.height <= h + h / 3 + 2 && _page_size - s.used >= w) {
            shelf = &s;
            break;
        }
    }
    if (shelf == nullptr) {
        if (page.bottom + h > _page_size) {
            return std::nullopt;
        }
        page.shelves.push_back({page.bottom, h, 0});
        page.bottom += h;
        shelf = &page.shelves.back();
    }
    AtlasGlyph out;
    out.page = page_index;
    out.x = shelf->used + PADDING;
    out.y = shelf->y + PADDING;
    out.width = bitmap.width;
    out.height = bitmap.height;
    out.left = bitmap.left;
    out.top = bitmap.top;
    shelf->used += w;
    for (int row = 0; row < bitmap.height; ++row) {
        std::memcpy(&page.coverage[static_cast<size_t>(out.y + row) * _page_size + out.x],
                    &bitmap.coverage[static_cast<size_t>(row) * bitmap.width],
                    static_cast<size_t>(bitmap.width));
    }
    ++page.revision;
    AtlasDirtyRect area{out.x, out.y, out.width, out.height};
    // Joins the new area with what is still waiting: {10, 10, 20, 20} and {40, 5, 10, 10} become
    // {10, 5, 40, 25}.
    if (page.dirty) {
        const int x0 = std::min(page.dirty->x, area.x), y0 = std::min(page.dirty->y, area.y);
        const int x1 = std::max(page.dirty->x + page.dirty->width, area.x + area.width);
        const int y1 = std::max(page.dirty->y + page.dirty->height, area.y + area.height);
        area = {x0, y0, x1 - x0, y1 - y0};
    }
    page.dirty = area;
    return out;
}

std::optional<AtlasDirtyRect> GlyphAtlas::take_dirty(int page) {
    if (page < 0 || page >= page_count()) {
        return std::nullopt;
    }
    auto dirty = _pages[page].dirty;
    _pages[page].dirty.reset();
    return dirty;
}

// Pages and glyph entries go together, since an entry names a page by index. The new generation
// tells holders of old places to ask again.
void GlyphAtlas::clear() {
    _pages.clear();
    _glyphs.clear();
    ++_generation;
}
