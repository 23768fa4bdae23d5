/*
 * Gives all children the same inner rectangle, so several children overlap. The minimum size adds
 * the margins to the largest child minimum, and sorting takes them off again: a child 100 wide
 * with side margins 8 and 12 needs 120.
 */
#include "engine/ui/MarginContainer.h"

#include <algorithm>
#include <cmath>

MarginContainer::MarginContainer(std::string name) : Container(std::move(name)) {}

void MarginContainer::set_margins(const StyleMargins& margins) {
    // Non-finite margins become 0; negative ones are kept and let children reach outside, which is
    // why the sizes below are clamped at 0.
    const auto ok = [](double v) { return std::isfinite(v) ? v : 0.0; };
    _margins = {ok(margins.left), ok(margins.top), ok(margins.right), ok(margins.bottom)};
    update_minimum_size();
    queue_sort();
}

Vec2d MarginContainer::minimum_size() const {
    const Vec2d most = _largest_child_minimum();
    return {std::max(0.0, most.x + _margins.left + _margins.right),
            std::max(0.0, most.y + _margins.top + _margins.bottom)};
}

void MarginContainer::sort_children() {
    const Rect2 inner{_margins.left, _margins.top, std::max(0.0, size().x - _margins.left - _margins.right),
                      std::max(0.0, size().y - _margins.top - _margins.bottom)};
    for (Control* c : layout_children()) {
        fit_child_in_rect(*c, inner);
    }
}
