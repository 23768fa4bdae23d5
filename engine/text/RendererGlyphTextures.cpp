/*
 * Mirrors atlas pages as renderer textures. page_texture() uploads a whole page when its texture
 * is absent or belongs to an older atlas generation, and otherwise sends only the rectangle that
 * changed. attach() keeps the single instance that TextDrawer draws through.
 */
#include "engine/text/RendererGlyphTextures.h"

#include <memory>

#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextDrawer.h"

// The rectangle must lie inside the page. Only each fourth byte is written, so coverage 128
// becomes 255, 255, 255, 128.
std::vector<uint8_t> RendererGlyphTextures::rgba_of(const GlyphAtlas& atlas, int page, int x, int y, int w,
                                                    int h) {
    // White with the coverage as opacity: the vertex colour tints it.
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4, 255);
    const auto& coverage = atlas.page_coverage(page);
    const int stride = atlas.page_size();
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            out[(static_cast<size_t>(row) * w + col) * 4 + 3] =
                coverage[static_cast<size_t>(y + row) * stride + x + col];
        }
    }
    return out;
}

TexturePtr RendererGlyphTextures::page_texture(GlyphAtlas& atlas, int page) {
    if (page < 0 || page >= atlas.page_count()) {
        return nullptr;
    }
    if (static_cast<size_t>(page) >= _pages.size()) {
        _pages.resize(static_cast<size_t>(page) + 1);
    }
    Page& slot = _pages[static_cast<size_t>(page)];
    const int size = atlas.page_size();
    if (!slot.texture || slot.generation != atlas.generation()) {
        // The full upload below covers any waiting changes, so they are discarded first; otherwise
        // the next call would send them again.
        atlas.take_dirty(page);
        slot.texture = _renderer.create_texture(size, size, rgba_of(atlas, page, 0, 0, size, size));
        slot.generation = atlas.generation();
        ++_uploads;
        return slot.texture;
    }
    if (const auto dirty = atlas.take_dirty(page)) {
        const auto pixels = rgba_of(atlas, page, dirty->x, dirty->y, dirty->width, dirty->height);
        // The dirty area has already been taken, so if the update is refused the whole page goes
        // into a new texture.
        if (!_renderer.update_texture(*slot.texture, dirty->x, dirty->y, dirty->width, dirty->height,
                                      pixels)) {
            slot.texture = _renderer.create_texture(size, size, rgba_of(atlas, page, 0, 0, size, size));
        }
        ++_uploads;
    }
    return slot.texture;
}

// Attaching the same renderer again keeps its textures, and null detaches.
void RendererGlyphTextures::attach(Renderer* renderer) {
    static std::unique_ptr<RendererGlyphTextures> current;
    if (current && renderer && &current->renderer() == renderer) {
        return;
    }
    // TextDrawer must let go of the old source before it is destroyed, or it would hold a dangling
    // pointer. A different source set by someone else is left in place here.
    if (TextDrawer::texture_source() == current.get()) {
        TextDrawer::set_texture_source(nullptr);
    }
    current.reset();
    if (renderer) {
        current = std::make_unique<RendererGlyphTextures>(*renderer);
        TextDrawer::set_texture_source(current.get());
    }
}
