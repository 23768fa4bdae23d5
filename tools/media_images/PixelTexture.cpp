/*
 * Wraps an in-memory picture as a texture and scales 0-to-1 coordinates up to pixels.
 */
#include "PixelTexture.h"

// The base reads the size before the pixels are moved out.
PixelTexture::PixelTexture(PixelBuffer pixels)
    : Texture(pixels.width(), pixels.height()), _pixels(std::move(pixels)) {}

Premul PixelTexture::sample_uv(double u, double v) const {
    return _pixels.sample(u * _pixels.width(), v * _pixels.height());
}
