// A flat panel style drawn at a rectangle: fill colour, one border colour and
// width for all sides, one corner radius (never more than half the shorter
// side), a soft shadow and the content margins a control keeps inside it.
// Controls use it as their background; custom drawing calls draw() directly.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Rect2.h"
#include "engine/base/Vec2d.h"

class Canvas;

struct StyleMargins {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
};

class StyleBox {
  public:
    StyleBox() = default;
    StyleBox(Color fill, Color border, double border_width, double corner_radius);

    // A style that draws nothing and keeps no margins (a button that draws only its text).
    static StyleBox empty();

    Color fill = Color{0.6f, 0.6f, 0.6f, 1.0f};
    bool draw_fill = true;
    Color border = Color::transparent();
    double border_width = 0.0;
    double corner_radius = 0.0;
    Color shadow = Color{0.0f, 0.0f, 0.0f, 0.6f};
    double shadow_size = 0.0;  // how far the shadow fades out beyond the edge
    Vec2d shadow_offset;
    StyleMargins content_margins;

    // The radius actually drawn at a rectangle of this size.
    double radius_for(Vec2d size) const;
    // The rectangle left for content inside the margins (never negative).
    Rect2 content_rect(const Rect2& rect) const;
    // The smallest size the style needs: its margins.
    Vec2d minimum_size() const;
    void set_content_margins(double horizontal, double vertical);
    StyleBox& with_opacity(double opacity);

    // Shadow, then fill, then border; nothing for a rectangle without area.
    void draw(Canvas& canvas, const Rect2& rect) const;
    bool draws_anything() const;

  private:
    void draw_shadow(Canvas& canvas, const Rect2& rect, double radius) const;
};
