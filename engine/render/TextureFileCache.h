// Textures made from image files, once per path. The file is found (a path
// without an extension tries the usual image types) and decoded here; the
// renderer turns the decoded surface into its own kind of texture. A file that
// is missing or will not decode is remembered as null too, so it is not looked
// for again every frame.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/render/Texture.h"

struct SDL_Surface;

class TextureFileCache {
  public:
    // Makes the renderer's texture from the decoded file; null when it cannot.
    using Maker = std::function<TexturePtr(SDL_Surface& surface)>;

    TexturePtr load(const std::string& path, const Maker& make);
    void clear() { _textures.clear(); }

  private:
    std::map<std::string, TexturePtr> _textures;
};
