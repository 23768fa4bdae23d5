/*
 * Measures the children into column and row tracks, then turns those tracks into cell rectangles.
 * minimum_size() and sort_children() both start from _measure(), so the reported minimum and the
 * placed cells agree. Setters only store values and ask for a new minimum and a new sort. A
 * child's index alone decides its cell.
 */
#include "engine/ui/GridContainer.h"

#include <algorithm>
#include <cmath>
#include <numeric>

GridContainer::GridContainer(int columns, std::string name) : Container(std::move(name)) {
    set_columns(columns);
}

void GridContainer::set_columns(int columns) {
    // At least one column, since _measure() divides by the column count.
    _columns = std::max(1, columns);
    update_minimum_size();
    queue_sort();
}

void GridContainer::set_separation(double horizontal, double vertical) {
    _h_sep = std::isfinite(horizontal) ? std::max(0.0, horizontal) : 0.0;
    _v_sep = std::isfinite(vertical) ? std::max(0.0, vertical) : 0.0;
    update_minimum_size();
    queue_sort();
}

GridContainer::Tracks GridContainer::_measure(const std::vector<Control*>& kids) const {
    Tracks t;
    // Columns that would stay empty get no track and so no separation: 2 children in 5 columns
    // give 2 tracks. The inner max keeps the divisor at 1 when there are no children.
    const size_t cols = static_cast<size_t>(std::min<int>(_columns, std::max<size_t>(1, kids.size())));
    // Rounds up so a part-filled last row counts: 7 children in 3 columns give (7 + 2) / 3 = 3
    // rows.
    const size_t rows = (kids.size() + cols - 1) / cols;
    t.widths.assign(cols, 0.0);
    t.expand_cols.assign(cols, false);
    t.heights.assign(rows, 0.0);
    t.expand_rows.assign(rows, false);
    for (size_t i = 0; i < kids.size(); ++i) {
        const size_t c = i % cols, r = i / cols;
        const Vec2d m = kids[i]->combined_minimum_size();
        t.widths[c] = std::max(t.widths[c], m.x);
        t.heights[r] = std::max(t.heights[r], m.y);
        t.expand_cols[c] = t.expand_cols[c] || (kids[i]->size_flags_horizontal & SizeFlags::EXPAND);
        t.expand_rows[r] = t.expand_rows[r] || (kids[i]->size_flags_vertical & SizeFlags::EXPAND);
    }
    return t;
}

Vec2d GridContainer::minimum_size() const {
    const auto kids = layout_children();
    // Without this return, an empty grid would have zero rows and the unsigned size() - 1 below
    // would wrap to a huge number.
    if (kids.empty()) {
        return {};
    }
    const Tracks t = _measure(kids);
    const double w = std::accumulate(t.widths.begin(), t.widths.end(), 0.0) +
                     _h_sep * static_cast<double>(t.widths.size() - 1);
    const double h = std::accumulate(t.heights.begin(), t.heights.end(), 0.0) +
                     _v_sep * static_cast<double>(t.heights.size() - 1);
    return {w, h};
}

void GridContainer::sort_children() {
    const auto kids = layout_children();
    if (kids.empty()) {
        return;
    }
    Tracks t = _measure(kids);
    // Free space goes evenly to the expanding tracks.
    const auto spread = [](std::vector<double>& tracks, const std::vector<bool>& expand, double room) {
        const auto n = static_cast<double>(std::count(expand.begin(), expand.end(), true));
        // With no room to share, tracks keep their minimum and the cells may run past the grid's
        // edge.
        if (n <= 0.0 || room <= 0.0) {
            return;
        }
        for (size_t i = 0; i < tracks.size(); ++i) {
            if (expand[i]) {
                tracks[i] += room / n;
            }
        }
    };
    // Separations are part of this minimum, so only true surplus is shared: size 200 with minimum
    // 108 and two expanding columns adds 46 to each.
    const Vec2d min = minimum_size();
    spread(t.widths, t.expand_cols, size().x - min.x);
    spread(t.heights, t.expand_rows, size().y - min.y);
    const size_t cols = t.widths.size();
    std::vector<double> xs(cols, 0.0), ys(t.heights.size(), 0.0);
    // Each track starts after the one before plus a gap: widths 50, 30, 20 with separation 4 start
    // at 0, 54 and 88.
    for (size_t c = 1; c < cols; ++c) {
        xs[c] = xs[c - 1] + t.widths[c - 1] + _h_sep;
    }
    for (size_t r = 1; r < ys.size(); ++r) {
        ys[r] = ys[r - 1] + t.heights[r - 1] + _v_sep;
    }
    for (size_t i = 0; i < kids.size(); ++i) {
        const size_t c = i % cols, r = i / cols;
        fit_child_in_rect(*kids[i], {xs[c], ys[r], t.widths[c], t.heights[r]});
    }
}
