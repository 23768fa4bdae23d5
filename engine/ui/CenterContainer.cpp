#include "engine/ui/CenterContainer.h"

#include <algorithm>
#include <cmath>

Vec2d CenterContainer::minimum_size() const {
    Vec2d most;
    for (const Control* c : layout_children()) {
        const Vec2d m = c->combined_minimum_size();
        most = {std::max(most.x, m.x), std::max(most.y, m.y)};
    }
    return most;
}

void CenterContainer::sort_children() {
    for (Control* c : layout_children()) {
        const Vec2d m = c->combined_minimum_size();
        c->set_position({std::floor((size().x - m.x) * 0.5), std::floor((size().y - m.y) * 0.5)});
        c->set_size(m);
    }
}
