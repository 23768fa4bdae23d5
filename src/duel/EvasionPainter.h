// What the evasion model's dodge badge and flash are drawn with: filled
// discs, lines and arcs in world units. The simulation only describes the
// picture; a battle view implements this on its canvas under its camera.
#pragma once

#include "core/Vec2.h"
#include "data/TintColor.h"

class EvasionPainter {
  public:
    virtual ~EvasionPainter() = default;

    virtual void disc(Vec2 center, double radius, const TintColor& color) = 0;
    virtual void line(Vec2 from, Vec2 to, const TintColor& color, double width) = 0;
    // Angles in radians, clockwise on screen (y points down), from `start` to `end`.
    virtual void arc(Vec2 center, double radius, double start, double end, int segments,
                     const TintColor& color, double width) = 0;
};
