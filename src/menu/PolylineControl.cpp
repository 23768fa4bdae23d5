/*
 * Stores a list of points and strokes them as one line, open or closed, on each draw.
 */
#include "menu/PolylineControl.h"

#include <cmath>

#include "engine/render/Canvas.h"

// A width that is zero, negative or not finite becomes 1, so the stroke stays visible.
PolylineControl::PolylineControl(std::vector<Vec2d> points, const Color& color, double width, bool closed,
                                 std::string name)
    : Control(std::move(name)),
      _points(std::move(points)),
      _color(color),
      _width(std::isfinite(width) && width > 0.0 ? width : 1.0),
      _closed(closed) {
    set_mouse_filter(MouseFilter::IGNORE);
}

void PolylineControl::draw(Canvas& canvas) {
    if (_points.size() >= 2) {
        canvas.draw_polyline(_points, _color, _width, _closed);
    }
}
