// An axis-aligned rectangle: top-left position and size, in doubles.
#pragma once

#include <algorithm>

#include "engine/base/Vec2d.h"

struct Rect2 {
    Vec2d position;
    Vec2d size;

    constexpr Rect2() = default;
    constexpr Rect2(Vec2d position_, Vec2d size_) : position(position_), size(size_) {}
    constexpr Rect2(double x, double y, double w, double h) : position(x, y), size(w, h) {}

    constexpr Vec2d end() const { return position + size; }
    constexpr Vec2d center() const { return position + size * 0.5; }
    constexpr bool has_area() const { return size.x > 0.0 && size.y > 0.0; }
    // Half-open, so two rectangles that touch never both claim the shared edge.
    constexpr bool contains(Vec2d p) const {
        return p.x >= position.x && p.y >= position.y && p.x < position.x + size.x &&
               p.y < position.y + size.y;
    }
    // A negative amount shrinks; a rectangle never shrinks past zero size.
    constexpr Rect2 grown(double amount) const {
        const double w = std::max(0.0, size.x + 2.0 * amount), h = std::max(0.0, size.y + 2.0 * amount);
        return {center().x - w * 0.5, center().y - h * 0.5, w, h};
    }
    constexpr Rect2 intersection(const Rect2& o) const {
        const double x0 = std::max(position.x, o.position.x), y0 = std::max(position.y, o.position.y);
        const double x1 = std::min(end().x, o.end().x), y1 = std::min(end().y, o.end().y);
        return {x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0)};
    }
    constexpr bool operator==(const Rect2&) const = default;
};
