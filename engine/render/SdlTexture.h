// A texture held by an SDL renderer. It knows whether its renderer still
// exists, since destroying a renderer destroys its textures with it.
#pragma once

#include <memory>

#include "engine/render/Texture.h"

struct SDL_Texture;
struct SDL_Renderer;

// Shared by an SdlRenderer and its textures; cleared when the renderer goes.
struct SdlRendererLife {
    SDL_Renderer* renderer = nullptr;
};

class SdlTexture : public Texture {
  public:
    SdlTexture(SDL_Texture* texture, int width, int height, std::shared_ptr<SdlRendererLife> life);
    ~SdlTexture() override;

    // Null once the renderer is gone.
    SDL_Texture* sdl() const { return _life && _life->renderer ? _texture : nullptr; }

  private:
    SDL_Texture* _texture;
    std::shared_ptr<SdlRendererLife> _life;
};
