// Resizes RGBA pictures with filtering: an area average when shrinking and a
// bilinear blend when growing, worked on premultiplied colour so transparent
// texels never bleed their hidden colour into an edge. The software renderer
// samples its textures nearest-neighbour; drawn from a copy resized to about
// one texel per screen pixel, a picture is filtered instead of shimmering.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

class ImageResampler {
  public:
    // `rgba` is `width` x `height` tightly packed; the result is `to_width` x `to_height`,
    // covering the same picture edge to edge. Empty for a size or buffer that does not fit.
    static std::vector<uint8_t> resize(std::span<const uint8_t> rgba, int width, int height, int to_width,
                                       int to_height);
};
