// A polyline as a child control: antialiased strokes that stay on screen as
// long as their parent, for outlines such as the display kit's octagonal
// frames. Its points are in the parent's pixels; it never takes the pointer.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Vec2d.h"
#include "engine/ui/Control.h"

class PolylineControl : public Control {
  public:
    PolylineControl(std::vector<Vec2d> points, const Color& color, double width, bool closed = false,
                    std::string name = "");

    const std::vector<Vec2d>& points() const { return _points; }
    const Color& color() const { return _color; }
    double width() const { return _width; }
    bool closed() const { return _closed; }

  protected:
    void draw(Canvas& canvas) override;

  private:
    std::vector<Vec2d> _points;
    Color _color;
    double _width;
    bool _closed;
};
