// Art cut to a circle with a soft rim: the covering image of a texture
// rectangle drawn as a textured disc whose opacity falls from 1 to 0 between
// 47 % and 50 % of the way from the centre to the edge, so portraits get a
// round, antialiased border without a per-pixel program.
#pragma once

#include <string>

#include "engine/ui/TextureRect.h"

class CircleMaskedArt : public TextureRect {
  public:
    static constexpr double FEATHER_START = 0.47;
    static constexpr double FEATHER_END = 0.5;

    explicit CircleMaskedArt(TexturePtr texture = nullptr, std::string name = "");

    // Opacity factor at a distance from the centre, in units of the rectangle's size.
    static double mask_at(double distance);

  protected:
    void draw(Canvas& canvas) override;
};
