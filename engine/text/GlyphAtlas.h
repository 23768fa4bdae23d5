// The glyph cache: every glyph rasterised once per face, raster size and
// growth (emboldening plus outline), packed into square coverage pages that
// the renderer uploads as textures. SDL2_ttf's own cache is far too small
// for Chinese text; this one keeps every glyph until the pages run out, and
// then starts again (bumping `generation`, so cached quads are re-resolved).
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/text/Font.h"
#include "engine/text/GlyphBitmap.h"

// A glyph's place in the atlas and against its pen, in raster pixels.
struct AtlasGlyph {
    int page = -1;  // -1: nothing to draw (a space)
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int left = 0;  // bitmap top-left relative to the pen on the baseline
    int top = 0;
};

// A rectangle of a page that changed since it was last uploaded.
struct AtlasDirtyRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class GlyphAtlas {
  public:
    explicit GlyphAtlas(int page_size = DEFAULT_PAGE_SIZE, int max_pages = DEFAULT_MAX_PAGES);

    // The one atlas that all drawn text shares.
    static GlyphAtlas& shared();

    // The glyph of `cp` at raster size `pixel_size`, its strokes grown by
    // `grow` pixels (emboldening and outline together). Rasterised on the
    // first request only. A copy: a later request may empty the atlas.
    AtlasGlyph glyph(const Font& font, char32_t cp, int pixel_size, double grow);
    const AtlasGlyph* find(const Font& font, char32_t cp, int pixel_size, double grow) const;

    int page_size() const { return _page_size; }
    int page_count() const { return static_cast<int>(_pages.size()); }
    // Coverage bytes of a page, page_size * page_size, row by row.
    const std::vector<uint8_t>& page_coverage(int page) const { return _pages.at(page).coverage; }
    // Bumped on every change of a page, so a texture knows it is stale.
    uint64_t page_revision(int page) const { return _pages.at(page).revision; }
    // The changed area since the last call (nothing when clean), then clean.
    std::optional<AtlasDirtyRect> take_dirty(int page);

    // Bumped when the atlas is emptied; glyph places from before are void.
    uint64_t generation() const { return _generation; }
    uint64_t rasterised_count() const { return _rasterised; }
    size_t glyph_count() const { return _glyphs.size(); }
    void clear();

    static constexpr int DEFAULT_PAGE_SIZE = 1024;
    static constexpr int DEFAULT_MAX_PAGES = 16;
    // Grow steps are kept in sixteenths of a pixel.
    static constexpr double GROW_STEPS = 16.0;

  private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int used = 0;
    };
    struct Page {
        std::vector<uint8_t> coverage;
        std::vector<Shelf> shelves;
        int bottom = 0;  // first row below every shelf
        uint64_t revision = 1;
        std::optional<AtlasDirtyRect> dirty;
    };
    struct Key {
        uint32_t face = 0;
        uint32_t cp = 0;
        uint16_t pixel_size = 0;
        uint16_t grow = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };

    Key key_of(const Font& font, char32_t cp, int pixel_size, double grow) const;
    AtlasGlyph place(const GlyphBitmap& bitmap);
    std::optional<AtlasGlyph> place_on(int page, const GlyphBitmap& bitmap);

    int _page_size;
    int _max_pages;
    std::vector<Page> _pages;
    std::unordered_map<Key, AtlasGlyph, KeyHash> _glyphs;
    uint64_t _generation = 1;
    uint64_t _rasterised = 0;
};
