/*
 * Places children one after another along one axis and gives each the full extent across it.
 * minimum_size adds up the children's minimums and gaps, while sort_children works out slot
 * lengths, then the start position, then fits each child to its slot. Both use layout_children(),
 * so they work from the same kind of list.
 */
#include "engine/ui/BoxContainer.h"

#include <algorithm>
#include <cmath>

BoxContainer::BoxContainer(bool vertical, std::string name)
    : Container(std::move(name)), _vertical(vertical) {}

// A non-finite value is ignored and a negative one becomes 0. The gaps count towards the minimum
// size, so that is refreshed as well as the sort.
void BoxContainer::set_separation(double separation) {
    if (std::isfinite(separation)) {
        _separation = std::max(0.0, separation);
        update_minimum_size();
        queue_sort();
    }
}

void BoxContainer::set_alignment(BoxAlignment alignment) {
    _alignment = alignment;
    queue_sort();
}

Vec2d BoxContainer::minimum_size() const {
    double along = 0.0, across = 0.0;
    const auto kids = layout_children();
    for (const Control* c : kids) {
        const Vec2d m = c->combined_minimum_size();
        along += _vertical ? m.y : m.x;
        across = std::max(across, _vertical ? m.x : m.y);
    }
    // An empty list must skip this, since size() - 1 would wrap round to a huge unsigned number.
    if (!kids.empty()) {
        along += _separation * static_cast<double>(kids.size() - 1);
    }
    return _vertical ? Vec2d{across, along} : Vec2d{along, across};
}

void BoxContainer::sort_children() {
    const auto kids = layout_children();
    if (kids.empty()) {
        return;
    }
    const double length = _vertical ? size().y : size().x;
    const double across = _vertical ? size().x : size().y;
    const size_t n = kids.size();
    std::vector<double> mins(n), lengths(n);
    std::vector<bool> expands(n);
    double fixed = _separation * static_cast<double>(n - 1);
    for (size_t i = 0; i < n; ++i) {
        const Vec2d m = kids[i]->combined_minimum_size();
        mins[i] = _vertical ? m.y : m.x;
        lengths[i] = mins[i];
        const int flags = _vertical ? kids[i]->size_flags_vertical : kids[i]->size_flags_horizontal;
        expands[i] = (flags & SizeFlags::EXPAND) != 0;
        if (!expands[i]) {
            fixed += mins[i];
        }
    }
    // Expanding children share the free length by ratio; one whose minimum is larger
    // than its share keeps its minimum and leaves the sharing, and the rest share again.
    bool any_expand = std::find(expands.begin(), expands.end(), true) != expands.end();
    if (any_expand) {
        std::vector<bool> sharing = expands;
        // With length 300, no separation, equal ratios and minimums of 200 and 50, the first share
        // of 150 is too small for the 200. That child keeps 200, the room falls to 100 and the
        // other gets 100. Each unsettled pass removes one child from the sharing, so the loop
        // ends.
        for (bool settled = false; !settled;) {
            settled = true;
            double room = length - fixed, ratio_sum = 0.0;
            for (size_t i = 0; i < n; ++i) {
                if (sharing[i]) {
                    ratio_sum += std::max(0.0, kids[i]->stretch_ratio);
                } else if (expands[i]) {
                    room -= lengths[i];
                }
            }
            for (size_t i = 0; i < n; ++i) {
                if (!sharing[i]) {
                    continue;
                }
                // A negative ratio counts as 0; such a child gets a share of 0 and falls back to
                // its minimum if that is larger.
                const double ratio = std::max(0.0, kids[i]->stretch_ratio);
                const double share = ratio_sum > 0.0 ? std::max(0.0, room) * ratio / ratio_sum : 0.0;
                if (share < mins[i]) {
                    sharing[i] = false;
                    lengths[i] = mins[i];
                    settled = false;
                    // Shares worked out in this pass used the old room and ratio sum, so the pass
                    // starts over.
                    break;
                }
                lengths[i] = share;
            }
        }
    }
    double used = _separation * static_cast<double>(n - 1);
    for (const double l : lengths) {
        used += l;
    }
    double pos = 0.0;
    if (!any_expand) {
        if (_alignment == BoxAlignment::CENTER) {
            pos = std::floor((length - used) * 0.5);
        } else if (_alignment == BoxAlignment::END) {
            pos = length - used;
        }
        // When the children need more than the length, the row starts at 0 and overflows at the
        // end only.
        pos = std::max(0.0, pos);
    }
    for (size_t i = 0; i < n; ++i) {
        const Rect2 cell =
            _vertical ? Rect2{0.0, pos, across, lengths[i]} : Rect2{pos, 0.0, lengths[i], across};
        // Along the axis the child fills its slot; across it follows its own flags.
        Control& c = *kids[i];
        int& along_flags = _vertical ? c.size_flags_vertical : c.size_flags_horizontal;
        const int saved = along_flags;
        along_flags = SizeFlags::FILL;
        fit_child_in_rect(c, cell);
        // The flags must be put back, because the next sort reads EXPAND from them.
        along_flags = saved;
        pos += lengths[i] + _separation;
    }
}
