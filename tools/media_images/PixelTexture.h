// A texture whose pixels live in memory, for the software painter: glyph
// pages, finished layers drawn again, and images read back from disk.
#pragma once

#include <memory>

#include "PixelBuffer.h"
#include "engine/render/Texture.h"

class PixelTexture : public Texture {
  public:
    explicit PixelTexture(PixelBuffer pixels);

    const PixelBuffer& pixels() const { return _pixels; }
    PixelBuffer& pixels() { return _pixels; }
    // Bilinear, clamped to the edge, at a texture coordinate from 0 to 1.
    Premul sample_uv(double u, double v) const;

  private:
    PixelBuffer _pixels;
};
