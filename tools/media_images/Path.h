// Builds outlines for the canvas from lines and curves, plus the shape tricks
// the art leans on: mirrored halves, smoothed loops and moved copies.
#pragma once

#include <vector>

#include "engine/base/Transform2D.h"
#include "engine/base/Vec2d.h"

class Path {
  public:
    explicit Path(Vec2d start) { _points.push_back(start); }

    Path& line(Vec2d to);
    Path& quad(Vec2d control, Vec2d to, int steps = 10);
    Path& cubic(Vec2d c1, Vec2d c2, Vec2d to, int steps = 14);
    // From the angle `from` to `to` (radians, clockwise on screen) around center.
    Path& arc(Vec2d center, Vec2d radii, double from, double to, int steps = 16);
    const std::vector<Vec2d>& points() const { return _points; }
    operator const std::vector<Vec2d>&() const { return _points; }

    // A closed outline from its left half, drawn from the top of the axis x = 0
    // down to the bottom of it: the right half is the mirror image, walked back up.
    static std::vector<Vec2d> mirrored(const std::vector<Vec2d>& left_half);
    // A closed Catmull-Rom loop through the control points.
    static std::vector<Vec2d> smooth_loop(const std::vector<Vec2d>& controls, int steps = 8);
    // An open Catmull-Rom curve through the points.
    static std::vector<Vec2d> smooth_line(const std::vector<Vec2d>& controls, int steps = 8);
    static std::vector<Vec2d> moved(const std::vector<Vec2d>& points, const Transform2D& transform);
    static std::vector<Vec2d> flipped_x(const std::vector<Vec2d>& points);
    // An ellipse of `count` points.
    static std::vector<Vec2d> ellipse(Vec2d center, Vec2d radii, int count = 48, double turn = 0.0);
    // A regular star: `points` tips at `outer`, notches at `inner`.
    static std::vector<Vec2d> star(Vec2d center, double outer, double inner, int points, double turn = 0.0);
    // The part of `subject` inside the convex polygon `window` (either winding).
    static std::vector<Vec2d> clip_convex(const std::vector<Vec2d>& subject,
                                          const std::vector<Vec2d>& window);
    // A tapered stroke along a polyline, `width` at the start narrowing to `end_width`.
    static std::vector<Vec2d> taper(const std::vector<Vec2d>& spine, double width, double end_width);

  private:
    std::vector<Vec2d> _points;
};
