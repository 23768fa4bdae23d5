// Shoulders and clothes in head units (see FacePainter), from the neck down to
// y = 470 for a bust, or to the waist for a posed figure, whose torso leaves
// the arms out (they are drawn on their own, see ArmPainter): the body goes
// under the head, the collar over the neck, and the trims and seams after
// the shading so they stay crisp.
#pragma once

#include <vector>

#include "FighterLook.h"
#include "engine/render/Canvas.h"

class OutfitPainter {
  public:
    static void body(Canvas& canvas, const FighterLook& look, bool posed = false);
    static void collar(Canvas& canvas, const FighterLook& look);
    static void details(Canvas& canvas, const FighterLook& look, bool posed = false);
    static std::vector<Vec2d> torso(const FighterLook& look, bool posed = false);
    // Where a posed figure's arm meets its shoulder (side -1 left, 1 right).
    static Vec2d shoulder(const FighterLook& look, double side);
};
