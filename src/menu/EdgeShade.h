// A deep-navy cover that darkens the left side and the top and bottom bands
// of art, so text laid over it stays readable. The shading is a small
// gradient image made once per shade and stretched over the rectangle, so no
// per-pixel program is needed. It never takes the pointer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/ColorRect.h"

class Renderer;

class EdgeShade : public ColorRect {
  public:
    static constexpr Color NAVY{0.015f, 0.025f, 0.075f, 1.0f};
    // Texels across and down the gradient image; it is smooth enough stretched to a full screen.
    static constexpr int TEXTURE_SIZE = 128;

    explicit EdgeShade(std::string name = "");

    // The cover's opacity at (u, v), both running 0 to 1 across and down.
    static double opacity_at(double u, double v);
    // The gradient image's RGBA bytes, each texel sampled at its centre.
    static std::vector<uint8_t> gradient_pixels(int width, int height);

  protected:
    void draw(Canvas& canvas) override;

  private:
    const TexturePtr& _gradient();

    TexturePtr _texture;
    const Renderer* _texture_owner = nullptr;
};
