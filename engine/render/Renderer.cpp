#include "engine/render/Renderer.h"

bool Renderer::_holds_picture(int width, int height, std::span<const uint8_t> rgba) {
    return width > 0 && height > 0 &&
           rgba.size() >= static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
}

bool Renderer::_holds_part(const Texture& texture, int x, int y, int width, int height,
                           std::span<const uint8_t> rgba) {
    // Summed wide, so a part far out of range cannot wrap round into the texture.
    return x >= 0 && y >= 0 && static_cast<int64_t>(x) + width <= texture.width() &&
           static_cast<int64_t>(y) + height <= texture.height() && _holds_picture(width, height, rgba);
}
