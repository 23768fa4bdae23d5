/*
 * Computes one uniform scale and a centring offset in fit(), which the other three methods build
 * on, so mapping a point out and back agrees.
 */
#include "engine/core/DesignCanvas.h"

#include <algorithm>
#include <cmath>

CanvasFit DesignCanvas::fit(Vec2d window, Vec2d design) {
    CanvasFit out;
    const bool usable = window.x > 0.0 && window.y > 0.0 && design.x > 0.0 && design.y > 0.0 &&
                        std::isfinite(window.x) && std::isfinite(window.y);
    if (!usable) {
        // A negative or non-finite side counts as 0, so the offset stays finite.
        const double wx = std::isfinite(window.x) ? std::max(0.0, window.x) : 0.0;
        const double wy = std::isfinite(window.y) ? std::max(0.0, window.y) : 0.0;
        out.scale = 0.0;
        out.offset = Vec2d{wx, wy} * 0.5;
        return out;
    }
    // The tighter axis sets the scale and the other gets equal bars: a 540 x 1300 window gives
    // min(0.5, 0.556) = 0.5 and offset (0, 65).
    out.scale = std::min(window.x / design.x, window.y / design.y);
    out.offset = (window - design * out.scale) * 0.5;
    return out;
}

Transform2D DesignCanvas::transform(Vec2d window, Vec2d design) {
    const CanvasFit f = fit(window, design);
    return {{f.scale, 0.0}, {0.0, f.scale}, f.offset};
}

Vec2d DesignCanvas::window_to_canvas(Vec2d point, Vec2d window, Vec2d design) {
    const CanvasFit f = fit(window, design);
    if (!(f.scale > 0.0)) {
        return design * 0.5;
    }
    return (point - f.offset) / f.scale;
}

Vec2d DesignCanvas::canvas_to_window(Vec2d point, Vec2d window, Vec2d design) {
    const CanvasFit f = fit(window, design);
    return point * f.scale + f.offset;
}
