/*
 * Computes outline points for rounded rectangles and circles, stepping the angle evenly and
 * clamping the point counts.
 */
#include "engine/render/Canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

std::vector<Vec2d> Canvas::rounded_rect_points(const Rect2& rect, double radius, int corner_points) {
    // The inner max keeps the upper bound from going below zero, which clamp() requires. A 100 x
    // 40 rectangle with radius 30 gets 20.
    const double r = std::clamp(radius, 0.0, std::max(0.0, std::min(rect.size.x, rect.size.y) * 0.5));
    const Vec2d p = rect.position, e = rect.end();
    if (r <= 0.0) {
        return {p, {e.x, p.y}, e, {p.x, e.y}};
    }
    const int n = std::clamp(corner_points, 1, 64);
    // Listed clockwise from the top right, matching the start angles below; reordering them would
    // cross the outline.
    const Vec2d centers[4] = {{e.x - r, p.y + r}, {e.x - r, e.y - r}, {p.x + r, e.y - r}, {p.x + r, p.y + r}};
    std::vector<Vec2d> out;
    out.reserve(static_cast<size_t>(4 * (n + 1)));
    for (int corner = 0; corner < 4; ++corner) {
        // Top-right corner starts pointing up (-pi/2); each next corner a quarter turn on.
        const double start = -std::numbers::pi / 2.0 + corner * std::numbers::pi / 2.0;
        // Both ends of the arc are included, so 8 corner points give 9 per corner and 36 in all.
        for (int i = 0; i <= n; ++i) {
            const double a = start + (std::numbers::pi / 2.0) * i / n;
            out.push_back(centers[corner] + Vec2d{std::cos(a), std::sin(a)} * r);
        }
    }
    return out;
}

std::vector<Vec2d> Canvas::circle_points(Vec2d center, double radius, int point_count) {
    const int n = std::clamp(point_count, 3, 4096);
    std::vector<Vec2d> out;
    out.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double a = 2.0 * std::numbers::pi * i / n;
        out.push_back(center + Vec2d{std::cos(a), std::sin(a)} * radius);
    }
    return out;
}
