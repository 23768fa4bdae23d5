// Turns glyph atlas pages into textures a renderer can draw, and keeps them
// current as pages fill. The renderer's bridge derives from it; without one,
// text is drawn with placeholder textures (recorded but not visible), which is
// what headless tests of layouts need.
#pragma once

#include "engine/render/Texture.h"

class GlyphAtlas;

class GlyphTextureSource {
  public:
    virtual ~GlyphTextureSource() = default;
    // The texture of `page`, its pixels updated with whatever the page gained.
    virtual TexturePtr page_texture(GlyphAtlas& atlas, int page) = 0;
};
