// Splits a simple polygon (concave allowed) into triangles by ear clipping.
#pragma once

#include <span>
#include <vector>

#include "engine/base/Vec2d.h"

class Triangulator {
  public:
    // Appends index triples into `out`; false (and nothing appended) when the outline
    // is degenerate or self-crossing so that no ear can be found.
    static bool triangulate(std::span<const Vec2d> points, std::vector<int>& out);
    // Twice the signed area: positive when the points turn clockwise on a y-down screen.
    static double signed_area2(std::span<const Vec2d> points);
    static bool is_convex(std::span<const Vec2d> points);
};
