// Shoulders and clothes in head units (see FacePainter), from the neck down to
// y = 470: the body goes under the head, the collar over the neck, and the
// trims and seams after the shading so they stay crisp.
#pragma once

#include <vector>

#include "FighterLook.h"
#include "engine/render/Canvas.h"

class OutfitPainter {
  public:
    static void body(Canvas& canvas, const FighterLook& look);
    static void collar(Canvas& canvas, const FighterLook& look);
    static void details(Canvas& canvas, const FighterLook& look);
    static std::vector<Vec2d> torso(const FighterLook& look);
};
