// Keeps one renderer texture per glyph atlas page: made on first use,
// updated with just the rows a page gained, and made again from scratch when
// the atlas starts over.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/text/GlyphTextureSource.h"

class RendererGlyphTextures : public GlyphTextureSource {
  public:
    explicit RendererGlyphTextures(Renderer& renderer) : _renderer(renderer) {}

    TexturePtr page_texture(GlyphAtlas& atlas, int page) override;
    Renderer& renderer() const { return _renderer; }
    uint64_t uploads() const { return _uploads; }

    // Attaches a source for this renderer to the text drawer (once per renderer; null detaches).
    static void attach(Renderer* renderer);
    // Attaches when there is a renderer, and leaves things as they are otherwise.
    static void attach_if_any(Renderer* renderer) {
        if (renderer != nullptr) {
            attach(renderer);
        }
    }

  private:
    struct Page {
        TexturePtr texture;
        uint64_t generation = 0;
    };
    static std::vector<uint8_t> rgba_of(const GlyphAtlas& atlas, int page, int x, int y, int w, int h);

    Renderer& _renderer;
    std::vector<Page> _pages;
    uint64_t _uploads = 0;
};
