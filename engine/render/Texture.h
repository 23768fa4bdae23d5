// An image the renderer can draw, or a sub-rectangle of one used as an image of
// its own. Handles are shared pointers; a texture's pixels belong to the
// renderer backend that made it.
#pragma once

#include <memory>

#include "engine/base/Rect2.h"
#include "engine/base/Vec2d.h"

class Texture;
using TexturePtr = std::shared_ptr<const Texture>;

class Texture {
  public:
    // A texture of this size with no pixels of its own (backends derive from it).
    Texture(int width, int height);
    virtual ~Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Size of this image (of the region, for a region).
    int width() const { return _width; }
    int height() const { return _height; }
    Vec2d size() const { return {static_cast<double>(_width), static_cast<double>(_height)}; }

    // The texture that holds the pixels: itself, or the source of a region.
    const Texture& base() const { return _source ? _source->base() : *this; }
    // Where this image lies in base(), in pixels.
    Rect2 region_in_base() const { return _region; }
    // A texture coordinate of this image (0..1 across it) as one of base().
    Vec2d to_base_uv(Vec2d uv) const;
    // The part of base() this image covers, in base() texture coordinates (0..1
    // for a whole texture); empty when base() has no pixels.
    Rect2 uv_bounds_in_base() const;

    // A part of `source` as an image; the rectangle is clipped to the source, and
    // a missing source or an empty part gives null.
    static TexturePtr make_region(const TexturePtr& source, const Rect2& pixels);

  private:
    int _width;
    int _height;
    TexturePtr _source;
    Rect2 _region;
};
