/*
 * Ties an SDL texture to its renderer's lifetime and keeps the kept pixels in step with uploads.
 */
#include "engine/render/SdlTexture.h"

#include <algorithm>
#include <cstddef>

#include <SDL.h>

SdlTexture::SdlTexture(SDL_Texture* texture, int width, int height, std::shared_ptr<SdlRendererLife> life)
    : Texture(width, height), _texture(texture), _life(std::move(life)) {}

SdlTexture::~SdlTexture() {
    if (_texture && _life && _life->renderer) {
        SDL_DestroyTexture(_texture);
    }
}

void SdlTexture::update_pixels(int x, int y, int width, int height, std::span<const uint8_t> rgba) const {
    if (_pixels.empty()) {
        return;
    }
    // Source rows are packed at the part's width and target rows at the texture's, so each is
    // copied separately.
    for (int row = 0; row < height; ++row) {
        std::copy_n(rgba.begin() + static_cast<std::ptrdiff_t>(row) * width * 4, width * 4,
                    _pixels.begin() + (static_cast<std::ptrdiff_t>(y + row) * this->width() + x) * 4);
    }
    // These were made from the old pixels.
    _resized.clear();
}
