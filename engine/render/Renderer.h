// What game code asks of the drawing backend besides drawing: textures from
// image files (cached by path; a missing or broken file gives null), textures
// from RGBA pixels, and small pictures rendered from a canvas into a texture.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "engine/render/Texture.h"

class Canvas;

class Renderer {
  public:
    virtual ~Renderer() = default;

    // Loads once per path. A path without an extension also tries .png, .jpg and .webp.
    virtual TexturePtr load_texture(const std::string& path) = 0;
    // Tightly packed RGBA, 8 bits per channel, row by row; too few bytes gives null.
    virtual TexturePtr create_texture(int width, int height, std::span<const uint8_t> rgba) = 0;
    // Replaces a part of a texture made by create_texture (a glyph atlas growing, say).
    virtual bool update_texture(const Texture& texture, int x, int y, int width, int height,
                                std::span<const uint8_t> rgba) = 0;
    // Draws into a new transparent texture of this size, in its pixels.
    virtual TexturePtr render_to_texture(int width, int height, const std::function<void(Canvas&)>& draw) = 0;

  protected:
    // The rules every backend checks before it touches pixels: a picture has a
    // positive size and enough bytes for it; a part lies wholly inside the texture.
    static bool _holds_picture(int width, int height, std::span<const uint8_t> rgba);
    static bool _holds_part(const Texture& texture, int x, int y, int width, int height,
                            std::span<const uint8_t> rgba);
};
