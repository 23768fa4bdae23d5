/*
 * Paints a style box over the control's whole rectangle; the style is kept as a copy, and
 * replacing it needs no more than a redraw.
 */
#include "engine/ui/Panel.h"

StyleBox Panel::default_style() {
    StyleBox style(Color::hex("101a2d"), Color::hex("829ed1"), 2.0, 16.0);
    style.set_content_margins(24.0, 18.0);
    return style;
}

Panel::Panel(std::string name) : Panel(default_style(), std::move(name)) {}

Panel::Panel(const StyleBox& style, std::string name) : Control(std::move(name)), _style(style) {}

void Panel::set_style(const StyleBox& style) {
    _style = style;
    queue_redraw();
}

void Panel::draw(Canvas& canvas) {
    _style.draw(canvas, Rect2({}, size()));
}
