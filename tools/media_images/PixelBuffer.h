// An image being painted: premultiplied RGBA in floats, so many faint layers
// (glows, haze, rim light) add up without banding, and transparent pictures
// keep clean edges. Converted to 8-bit straight alpha only when written.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Color.h"

// One premultiplied pixel.
struct Premul {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    static Premul of(const Color& c) { return {c.r * c.a, c.g * c.a, c.b * c.a, c.a}; }
    Premul scaled(float k) const { return {r * k, g * k, b * k, a * k}; }
};

class PixelBuffer {
  public:
    PixelBuffer() = default;
    PixelBuffer(int width, int height);

    int width() const { return _width; }
    int height() const { return _height; }
    bool empty() const { return _width <= 0 || _height <= 0; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < _width && y < _height; }

    Premul& at(int x, int y) { return _pixels[static_cast<size_t>(y) * _width + x]; }
    const Premul& at(int x, int y) const { return _pixels[static_cast<size_t>(y) * _width + x]; }
    // Clamped to the edge, for filters that look past the border.
    const Premul& clamped(int x, int y) const;
    // Bilinear sample at a point in pixel units (pixel centres at +0.5).
    Premul sample(double x, double y) const;

    void fill(const Color& color);
    void over(int x, int y, const Premul& src);
    void add(int x, int y, const Premul& src);
    // Lays `layer` (the same size) over this one, scaled by opacity.
    void composite(const PixelBuffer& layer, double opacity = 1.0);
    // Adds `layer` as light: its colour is added, its alpha brightens transparent pixels.
    void add_light(const PixelBuffer& layer, double strength = 1.0);
    // Keeps this layer only where `mask` has alpha (mask the same size).
    void mask_by(const PixelBuffer& mask);
    void multiply_alpha(double factor);

    // Straight-alpha 8-bit RGBA rows (or RGB when `with_alpha` is false).
    std::vector<uint8_t> to_bytes(bool with_alpha) const;
    static PixelBuffer from_rgba(int width, int height, const std::vector<uint8_t>& rgba);

    std::vector<Premul>& pixels() { return _pixels; }
    const std::vector<Premul>& pixels() const { return _pixels; }

  private:
    int _width = 0;
    int _height = 0;
    std::vector<Premul> _pixels;
};
