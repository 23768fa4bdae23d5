// What the first fixed fighter's chant is drawn with: the camera that places a
// fighter on screen, a progress arc and outlined words, all in screen pixels.
// The simulation only describes the picture; the technique-duel view
// implements this on its drawing layer under its camera.
#pragma once

#include <string_view>

#include "core/Vec2.h"
#include "data/TintColor.h"

class ChantPainter {
  public:
    // A screen rectangle: left/top corner and size, in pixels.
    struct Rect {
        double x = 0.0;
        double y = 0.0;
        double width = 0.0;
        double height = 0.0;

        double right() const { return x + width; }
        double bottom() const { return y + height; }
        bool contains(Vec2 point) const {
            return point.x >= x && point.x <= right() && point.y >= y && point.y <= bottom();
        }
    };

    virtual ~ChantPainter() = default;

    // The camera: a world point on screen, and screen pixels per world unit.
    virtual Vec2 world_to_screen(Vec2 point) const = 0;
    virtual double zoom() const = 0;

    // Angles in radians, clockwise on screen (y points down), from `start` to `end`.
    virtual void arc(Vec2 center, double radius, double start, double end, int segments,
                     const TintColor& color, double width) = 0;

    // Words in the named font at a pixel size; `baseline_left` is the start of the baseline.
    virtual double text_width(std::string_view text, std::string_view font, double size) const = 0;
    virtual void text_outline(Vec2 baseline_left, std::string_view text, std::string_view font, double size,
                              double outline_width, const TintColor& color) = 0;
    virtual void text(Vec2 baseline_left, std::string_view text, std::string_view font, double size,
                      const TintColor& color) = 0;
};
