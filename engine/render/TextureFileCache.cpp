/*
 * Serves a known path from the map; otherwise it decodes the file, lends the surface to the maker,
 * frees it, and stores the outcome, null included.
 */
#include "engine/render/TextureFileCache.h"

#include <SDL_image.h>

#include "engine/render/ImageFile.h"

TexturePtr TextureFileCache::load(const std::string& path, const Maker& make) {
    if (const auto it = _textures.find(path); it != _textures.end()) {
        return it->second;
    }
    TexturePtr out;
    if (const auto file = ImageFile::resolve(path)) {
        if (SDL_Surface* surface = IMG_Load(file->c_str())) {
            out = make(*surface);
            SDL_FreeSurface(surface);
        }
    }
    _textures[path] = out;
    return out;
}
