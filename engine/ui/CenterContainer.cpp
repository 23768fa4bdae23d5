/*
 * Centres children at their minimum size, rounding positions down to whole pixels: 50 wide in 101
 * starts at 25.
 */
#include "engine/ui/CenterContainer.h"

#include <cmath>

Vec2d CenterContainer::minimum_size() const {
    return _largest_child_minimum();
}

void CenterContainer::sort_children() {
    for (Control* c : layout_children()) {
        const Vec2d m = c->combined_minimum_size();
        c->set_position({std::floor((size().x - m.x) * 0.5), std::floor((size().y - m.y) * 0.5)});
        c->set_size(m);
    }
}
