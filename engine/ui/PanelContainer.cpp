/*
 * Reserves the style's margins around the children: they are added to the largest child minimum,
 * and every laid-out child gets the same inner rectangle, so several children overlap.
 */
#include "engine/ui/PanelContainer.h"

#include "engine/ui/Panel.h"

PanelContainer::PanelContainer(std::string name) : PanelContainer(Panel::default_style(), std::move(name)) {}

PanelContainer::PanelContainer(const StyleBox& style, std::string name)
    : Container(std::move(name)), _style(style) {
    set_mouse_filter(MouseFilter::STOP);
}

void PanelContainer::set_style(const StyleBox& style) {
    _style = style;
    // The margins feed both the minimum size and the inner rectangle, so a redraw alone would
    // leave children at their old places.
    update_minimum_size();
    queue_sort();
    queue_redraw();
}

Vec2d PanelContainer::minimum_size() const {
    return _largest_child_minimum() + _style.minimum_size();
}

void PanelContainer::sort_children() {
    const Rect2 inner = _style.content_rect(Rect2({}, size()));
    for (Control* c : layout_children()) {
        fit_child_in_rect(*c, inner);
    }
}

void PanelContainer::draw(Canvas& canvas) {
    _style.draw(canvas, Rect2({}, size()));
}
