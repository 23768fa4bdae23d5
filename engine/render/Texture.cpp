/*
 * Lets part of a texture be used as a texture of its own. A region stores its base and its
 * rectangle in base pixels, and the uv methods use these to turn region coordinates into base
 * coordinates.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

Texture::Texture(int width, int height)
    : _width(std::max(0, width)), _height(std::max(0, height)), _region(0.0, 0.0, _width, _height) {}

Vec2d Texture::to_base_uv(Vec2d uv) const {
    if (!_source) {
        return uv;
    }
    const Texture& b = base();
    if (b.width() <= 0 || b.height() <= 0) {
        return {};
    }
    // A region at (10, 20) sized 30 by 40 in a 100 by 200 base maps uv (0.5, 0.5) to pixel (25,
    // 40), then to (0.25, 0.2).
    const Vec2d px = _region.position + Vec2d{uv.x * _region.size.x, uv.y * _region.size.y};
    return {px.x / b.width(), px.y / b.height()};
}

Rect2 Texture::uv_bounds_in_base() const {
    const Texture& b = base();
    if (b.width() <= 0 || b.height() <= 0) {
        return {};
    }
    const double w = b.width(), h = b.height();
    return {_region.position.x / w, _region.position.y / h, _region.size.x / w, _region.size.y / h};
}

TexturePtr Texture::make_region(const TexturePtr& source, const Rect2& pixels) {
    if (!source) {
        return nullptr;
    }
    const Rect2 clipped = pixels.intersection(Rect2(0.0, 0.0, source->width(), source->height()));
    // Rounds down to whole pixels, so a sliver under one pixel gives null.
    const int w = static_cast<int>(std::floor(clipped.size.x)),
              h = static_cast<int>(std::floor(clipped.size.y));
    if (w <= 0 || h <= 0) {
        return nullptr;
    }
    auto region = std::make_shared<Texture>(w, h);
    // Keep the whole chain down to the pixels alive, and express the part in base pixels.
    const Rect2 in_source = source->region_in_base();
    // A region of a region points straight at the base, so lookups take one step.
    region->_source = source->_source ? source->_source : source;
    region->_region =
        Rect2(in_source.position + clipped.position, {static_cast<double>(w), static_cast<double>(h)});
    return region;
}
