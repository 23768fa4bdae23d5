/*
 * Hands out textures that carry a size and no pixels, while arguments are still checked, so calls
 * can fail here too. Drawing callbacks run against a canvas that is thrown away.
 */
#include "engine/render/NullRenderer.h"

#include <SDL.h>

#include "engine/render/RecordingCanvas.h"

TexturePtr NullRenderer::load_texture(const std::string& path) {
    return _files.load(path,
                       [](SDL_Surface& surface) { return std::make_shared<Texture>(surface.w, surface.h); });
}

TexturePtr NullRenderer::create_texture(int width, int height, std::span<const uint8_t> rgba) {
    if (!_holds_picture(width, height, rgba)) {
        return nullptr;
    }
    return std::make_shared<Texture>(width, height);
}

bool NullRenderer::update_texture(const Texture& texture, int x, int y, int width, int height,
                                  std::span<const uint8_t> rgba) {
    return _holds_part(texture, x, y, width, height, rgba);
}

TexturePtr NullRenderer::render_to_texture(int width, int height, const std::function<void(Canvas&)>& draw) {
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    // The callback still runs, so its side effects and its cost remain; an empty one is skipped
    // because calling it would throw.
    if (draw) {
        RecordingCanvas discard;
        draw(discard);
    }
    return std::make_shared<Texture>(width, height);
}
