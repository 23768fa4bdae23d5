#include "engine/render/SdlTexture.h"

#include <SDL.h>

SdlTexture::SdlTexture(SDL_Texture* texture, int width, int height, std::shared_ptr<SdlRendererLife> life)
    : Texture(width, height), _texture(texture), _life(std::move(life)) {}

SdlTexture::~SdlTexture() {
    if (_texture && _life && _life->renderer) {
        SDL_DestroyTexture(_texture);
    }
}
