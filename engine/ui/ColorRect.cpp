/*
 * Records one filled rectangle, or nothing when the size is empty or the colour is fully
 * transparent.
 */
#include "engine/ui/ColorRect.h"

#include "engine/render/Canvas.h"

ColorRect::ColorRect(Color color, std::string name) : Control(std::move(name)), _color(color) {}

void ColorRect::set_color(const Color& color) {
    _color = color;
    queue_redraw();
}

void ColorRect::draw(Canvas& canvas) {
    if (size().x > 0.0 && size().y > 0.0 && _color.a > 0.0f) {
        canvas.draw_rect(Rect2({}, size()), _color);
    }
}
