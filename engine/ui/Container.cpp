/*
 * Decides when a subclass's sort_children() runs and gives it helpers for measuring and placing
 * children. Resizes, a child's minimum-size or visibility signal, and a per-frame check of the
 * child list all lead to sort_now(). Placing a child can raise those same signals, so sort_now()
 * turns a nested call into another pass instead of recursing.
 */
#include "engine/ui/Container.h"

#include <algorithm>

namespace {
constexpr int MAX_SORT_PASSES = 4;
}  // namespace

Container::Container(std::string name) : Control(std::move(name)) {
    set_mouse_filter(MouseFilter::PASS);
}

std::vector<Control*> Container::layout_children() const {
    std::vector<Control*> out;
    for (size_t i = 0; i < child_count(); ++i) {
        auto* c = dynamic_cast<Control*>(child(i));
        if (c && c->is_visible() && !c->is_queued_for_deletion()) {
            out.push_back(c);
        }
    }
    return out;
}

Vec2d Container::_largest_child_minimum() const {
    Vec2d most;
    for (const Control* c : layout_children()) {
        const Vec2d m = c->combined_minimum_size();
        most = {std::max(most.x, m.x), std::max(most.y, m.y)};
    }
    return most;
}

void Container::fit_child_in_rect(Control& child, const Rect2& cell) {
    const Vec2d min = child.combined_minimum_size();
    // Works on one axis, and FILL wins if several flags are set. With start 10, room 100 and need
    // 31, SHRINK_CENTER gives 10 + floor(34.5) = 44 and SHRINK_END gives 79. A FILL cell smaller
    // than the minimum is raised to it later by set_size().
    const auto place = [](int flags, double start, double room, double need, double& pos, double& len) {
        if (flags & SizeFlags::FILL) {
            pos = start;
            len = room;
        } else if (flags & SizeFlags::SHRINK_CENTER) {
            len = need;
            pos = start + std::floor((room - need) * 0.5);
        } else if (flags & SizeFlags::SHRINK_END) {
            len = need;
            pos = start + room - need;
        } else {
            len = need;
            pos = start;
        }
    };
    double x = 0.0, y = 0.0, w = 0.0, h = 0.0;
    place(child.size_flags_horizontal, cell.position.x, cell.size.x, min.x, x, w);
    place(child.size_flags_vertical, cell.position.y, cell.size.y, min.y, y, h);
    child.set_position({x, y});
    child.set_size({w, h});
}

void Container::_watch_children() {
    bool same = _watched.size() == child_count();
    for (size_t i = 0; same && i < child_count(); ++i) {
        // Compared position by position, so a reordering counts as a change too.
        same = _watched[i].get() == child(i);
    }
    if (same) {
        return;
    }
    // Children already in the list keep their listeners; adding more would run the layout twice
    // for one signal.
    const auto watched = [this](const Node* n) {
        return std::any_of(_watched.begin(), _watched.end(), [n](const auto& r) { return r.get() == n; });
    };
    std::vector<NodeRef<Node>> now;
    for (size_t i = 0; i < child_count(); ++i) {
        now.emplace_back(child(i));
        auto* c = dynamic_cast<Control*>(child(i));
        if (!c || watched(c)) {
            continue;
        }
        // listen() drops the call once this container is gone, so a child moved elsewhere is safe.
        listen(c->minimum_size_changed, [this] {
            update_minimum_size();
            sort_now();
        });
        listen(c->visibility_changed, [this] {
            update_minimum_size();
            sort_now();
        });
    }
    // The list is replaced before update_minimum_size(), which can resize this container and come
    // back here through sort_now(); by then the children must compare as unchanged.
    _watched = std::move(now);
    _sort_queued = true;
    update_minimum_size();
}

void Container::sort_now() {
    _watch_children();
    if (_sorting) {
        _resort = true;  // a child changed while being placed: go round again afterwards
        return;
    }
    _sorting = true;
    // The cap stops children that keep changing as they are placed from looping for ever; after
    // four passes the last placement stands.
    for (int pass = 0; pass < MAX_SORT_PASSES; ++pass) {
        _resort = false;
        sort_children();
        if (!_resort) {
            break;
        }
    }
    _sorting = false;
    _sort_queued = false;
    queue_redraw();
}

void Container::notification(Notification what) {
    if (what == Notification::RESIZED) {
        sort_now();
    }
}

void Container::process(double /*delta*/) {
    _watch_children();
    if (_sort_queued) {
        sort_now();
    }
}

void Container::ready() {
    sort_now();
}
