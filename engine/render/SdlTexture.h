// A texture held by an SDL renderer. It knows whether its renderer still
// exists, since destroying a renderer destroys its textures with it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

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

    // A copy of the pixels (RGBA rows), kept where the renderer filters by resizing
    // (the software renderer); empty otherwise.
    const std::vector<uint8_t>& pixels() const { return _pixels; }
    void keep_pixels(std::vector<uint8_t> rgba) {
        _pixels = std::move(rgba);
        _resized.clear();
    }
    // The kept copy follows a part written into the texture (a no-op without one).
    void update_pixels(int x, int y, int width, int height, std::span<const uint8_t> rgba) const;
    // Copies resized by the renderer's numbered steps, made from those pixels on first use.
    TexturePtr resized(int step) const {
        const auto it = _resized.find(step);
        return it == _resized.end() ? nullptr : it->second;
    }
    void keep_resized(int step, TexturePtr copy) const { _resized[step] = std::move(copy); }

  private:
    SDL_Texture* _texture;
    std::shared_ptr<SdlRendererLife> _life;
    // The copy follows the pixels, which change through const handles as the texture does.
    mutable std::vector<uint8_t> _pixels;
    mutable std::map<int, TexturePtr> _resized;
};
