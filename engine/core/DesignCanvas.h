// The fixed design canvas (1080 x 2340) fitted into a window: uniformly scaled by
// min(width / 1080, height / 2340) and centred, and window points mapped back.
#pragma once

#include "engine/base/Transform2D.h"
#include "engine/base/Vec2d.h"

struct CanvasFit {
    double scale = 1.0;
    Vec2d offset;  // window pixels of the canvas's top-left corner
};

class DesignCanvas {
  public:
    static constexpr Vec2d DESIGN_SIZE{1080.0, 2340.0};

    // A window (or design) with no area gives scale 0 and the window's centre as offset.
    static CanvasFit fit(Vec2d window, Vec2d design = DESIGN_SIZE);
    static Transform2D transform(Vec2d window, Vec2d design = DESIGN_SIZE);
    // A window point in canvas pixels; with scale 0 every point maps to the canvas centre.
    static Vec2d window_to_canvas(Vec2d point, Vec2d window, Vec2d design = DESIGN_SIZE);
    static Vec2d canvas_to_window(Vec2d point, Vec2d window, Vec2d design = DESIGN_SIZE);
};
