/*
 * Stores and blends premultiplied float pixels, and converts them from and to straight 8-bit
 * bytes. Because colour is already multiplied by alpha, fading a pixel scales all four channels
 * together, and blending needs no division. Values may rise above 1 while light is added and are
 * clamped on the way out. The operations on two buffers pair pixels by index, so they do nothing
 * when the sizes differ.
 */
#include "PixelBuffer.h"

#include <algorithm>
#include <cmath>

namespace {
uint8_t to_byte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

// Negative sizes become 0. The pixel count reads the clamped members, which relies on their being
// declared before _pixels.
PixelBuffer::PixelBuffer(int width, int height)
    : _width(std::max(0, width)),
      _height(std::max(0, height)),
      _pixels(static_cast<size_t>(_width) * static_cast<size_t>(_height)) {}

// Needs a buffer with at least one pixel, or the clamp limits would be reversed; sample() checks
// this first.
const Premul& PixelBuffer::clamped(int x, int y) const {
    return at(std::clamp(x, 0, _width - 1), std::clamp(y, 0, _height - 1));
}

Premul PixelBuffer::sample(double x, double y) const {
    if (empty()) {
        return {};
    }
    // Moves from pixel centres to whole indices: x = 2.5 gives pixel 2 alone, x = 3.0 an even mix
    // of 2 and 3. Rounding uses floor because values left of the first centre are negative.
    const double fx = x - 0.5, fy = y - 0.5;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = static_cast<float>(fx - x0), ty = static_cast<float>(fy - y0);
    const Premul& a = clamped(x0, y0);
    const Premul& b = clamped(x0 + 1, y0);
    const Premul& c = clamped(x0, y0 + 1);
    const Premul& d = clamped(x0 + 1, y0 + 1);
    auto mix = [&](float pa, float pb, float pc, float pd) {
        const float top = pa + (pb - pa) * tx, bottom = pc + (pd - pc) * tx;
        return top + (bottom - top) * ty;
    };
    return {mix(a.r, b.r, c.r, d.r), mix(a.g, b.g, c.g, d.g), mix(a.b, b.b, c.b, d.b),
            mix(a.a, b.a, c.a, d.a)};
}

void PixelBuffer::fill(const Color& color) {
    std::fill(_pixels.begin(), _pixels.end(), Premul::of(color));
}

// No bounds check here or in add(), so the caller keeps x and y inside the picture.
void PixelBuffer::over(int x, int y, const Premul& src) {
    Premul& d = at(x, y);
    const float k = 1.0f - src.a;
    d = {src.r + d.r * k, src.g + d.g * k, src.b + d.b * k, src.a + d.a * k};
}

void PixelBuffer::add(int x, int y, const Premul& src) {
    Premul& d = at(x, y);
    const float light = std::min(1.0f, std::max({src.r, src.g, src.b}));
    // Light fills part of the remaining transparency, so it shows on clear pixels: alpha 0.5 with
    // light 0.4 becomes 0.7. Colour isn't capped.
    d = {d.r + src.r, d.g + src.g, d.b + src.b, d.a + (1.0f - d.a) * light};
}

void PixelBuffer::composite(const PixelBuffer& layer, double opacity) {
    if (layer._width != _width || layer._height != _height) {
        return;
    }
    const float k = static_cast<float>(opacity);
    for (size_t i = 0; i < _pixels.size(); ++i) {
        const Premul s = layer._pixels[i].scaled(k);
        Premul& d = _pixels[i];
        const float rest = 1.0f - s.a;
        d = {s.r + d.r * rest, s.g + d.g * rest, s.b + d.b * rest, s.a + d.a * rest};
    }
}

void PixelBuffer::add_light(const PixelBuffer& layer, double strength) {
    if (layer._width != _width || layer._height != _height) {
        return;
    }
    const float k = static_cast<float>(strength);
    for (size_t i = 0; i < _pixels.size(); ++i) {
        const Premul s = layer._pixels[i].scaled(k);
        Premul& d = _pixels[i];
        const float light = std::min(1.0f, std::max({s.r, s.g, s.b}));
        d = {d.r + s.r, d.g + s.g, d.b + s.b, d.a + (1.0f - d.a) * light};
    }
}

void PixelBuffer::mask_by(const PixelBuffer& mask) {
    if (mask._width != _width || mask._height != _height) {
        return;
    }
    for (size_t i = 0; i < _pixels.size(); ++i) {
        // Only the mask's alpha matters, clamped so that the mask can never brighten a pixel.
        _pixels[i] = _pixels[i].scaled(std::clamp(mask._pixels[i].a, 0.0f, 1.0f));
    }
}

void PixelBuffer::multiply_alpha(double factor) {
    const float k = static_cast<float>(factor);
    for (Premul& p : _pixels) {
        p = p.scaled(k);
    }
}

std::vector<uint8_t> PixelBuffer::to_bytes(bool with_alpha) const {
    const size_t channels = with_alpha ? 4 : 3;
    std::vector<uint8_t> out(_pixels.size() * channels);
    for (size_t i = 0; i < _pixels.size(); ++i) {
        const Premul& p = _pixels[i];
        const float a = std::clamp(p.a, 0.0f, 1.0f);
        // Opaque output keeps the premultiplied colour, as if laid on black.
        const float k = with_alpha ? (a > 1e-6f ? 1.0f / a : 0.0f) : 1.0f;
        uint8_t* o = out.data() + i * channels;
        // Colour above alpha, as left by added light, is cut to 255 by to_byte.
        o[0] = to_byte(p.r * k);
        o[1] = to_byte(p.g * k);
        o[2] = to_byte(p.b * k);
        if (with_alpha) {
            o[3] = to_byte(a);
        }
    }
    return out;
}

PixelBuffer PixelBuffer::from_rgba(int width, int height, const std::vector<uint8_t>& rgba) {
    PixelBuffer out(width, height);
    // Too few bytes give a clear picture of the requested size; extra bytes are ignored.
    if (rgba.size() < out._pixels.size() * 4) {
        return out;
    }
    for (size_t i = 0; i < out._pixels.size(); ++i) {
        // Straight colour has to be multiplied by alpha here, since the blending above expects it
        // that way.
        const float a = rgba[i * 4 + 3] / 255.0f;
        out._pixels[i] = {rgba[i * 4] / 255.0f * a, rgba[i * 4 + 1] / 255.0f * a,
                          rgba[i * 4 + 2] / 255.0f * a, a};
    }
    return out;
}
