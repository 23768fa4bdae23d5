// A renderer without pixels, for trees that are tested or measured but never
// shown: textures know their size only. Image files are still read for their
// size, so a missing file still gives null.
#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/TextureFileCache.h"

class NullRenderer : public Renderer {
  public:
    TexturePtr load_texture(const std::string& path) override;
    TexturePtr create_texture(int width, int height, std::span<const uint8_t> rgba) override;
    bool update_texture(const Texture& texture, int x, int y, int width, int height,
                        std::span<const uint8_t> rgba) override;
    TexturePtr render_to_texture(int width, int height, const std::function<void(Canvas&)>& draw) override;

  private:
    TextureFileCache _files;
};
