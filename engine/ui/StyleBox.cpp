#include "engine/ui/StyleBox.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Canvas.h"
#include "engine/render/MeshVertex.h"

namespace {

double finite_or(double value, double fallback) {
    return std::isfinite(value) ? value : fallback;
}

bool finite_rect(const Rect2& r) {
    return std::isfinite(r.position.x) && std::isfinite(r.position.y) && std::isfinite(r.size.x) &&
           std::isfinite(r.size.y);
}

// Enough points per corner that the curve stays smooth at its size.
int corner_points(double radius) {
    return std::clamp(static_cast<int>(std::ceil(radius / 3.0)), 2, 24);
}

}  // namespace

StyleBox::StyleBox(Color fill_, Color border_, double border_width_, double corner_radius_)
    : fill(fill_), border(border_), border_width(border_width_), corner_radius(corner_radius_) {}

StyleBox StyleBox::empty() {
    StyleBox style;
    style.draw_fill = false;
    style.shadow_size = 0.0;
    return style;
}

double StyleBox::radius_for(Vec2d size) const {
    const double half_shorter = std::max(0.0, std::min(finite_or(size.x, 0.0), finite_or(size.y, 0.0)) * 0.5);
    return std::clamp(finite_or(corner_radius, 0.0), 0.0, half_shorter);
}

Rect2 StyleBox::content_rect(const Rect2& rect) const {
    const auto& m = content_margins;
    const double x = rect.position.x + m.left, y = rect.position.y + m.top;
    const double w = std::max(0.0, rect.size.x - m.left - m.right);
    const double h = std::max(0.0, rect.size.y - m.top - m.bottom);
    return {x, y, w, h};
}

Vec2d StyleBox::minimum_size() const {
    const auto& m = content_margins;
    return {std::max(0.0, m.left + m.right), std::max(0.0, m.top + m.bottom)};
}

void StyleBox::set_content_margins(double horizontal, double vertical) {
    content_margins = {horizontal, vertical, horizontal, vertical};
}

StyleBox& StyleBox::with_opacity(double opacity) {
    fill = fill.faded(opacity);
    border = border.faded(opacity);
    shadow = shadow.faded(opacity);
    return *this;
}

bool StyleBox::draws_anything() const {
    return (draw_fill && fill.a > 0.0f) || (border_width > 0.0 && border.a > 0.0f) ||
           (shadow_size > 0.0 && shadow.a > 0.0f);
}

void StyleBox::draw(Canvas& canvas, const Rect2& rect) const {
    if (!finite_rect(rect) || !rect.has_area()) {
        return;
    }
    const double radius = radius_for(rect.size);
    if (shadow_size > 0.0 && shadow.a > 0.0f) {
        draw_shadow(canvas, rect, radius);
    }
    const double bw = std::clamp(finite_or(border_width, 0.0), 0.0, std::min(rect.size.x, rect.size.y) * 0.5);
    const bool has_border = bw > 0.0 && border.a > 0.0f;
    if (draw_fill && fill.a > 0.0f) {
        // Under an opaque border the fill reaches the border's middle so no seam shows;
        // a see-through border keeps the fill to its inside edge.
        const double inset = has_border ? (border.a >= 1.0f ? bw * 0.5 : bw) : 0.0;
        const Rect2 inner = rect.grown(-inset);
        const double r = std::max(0.0, radius - inset);
        const auto points = Canvas::rounded_rect_points(inner, r, corner_points(r));
        canvas.draw_polygon(points, fill);
    }
    if (has_border) {
        // A stroke along the border's middle line covers exactly the border.
        const Rect2 middle = rect.grown(-bw * 0.5);
        const double r = std::max(0.0, radius - bw * 0.5);
        const auto points = Canvas::rounded_rect_points(middle, r, corner_points(r));
        canvas.draw_polyline(points, border, bw, true);
    }
}

void StyleBox::draw_shadow(Canvas& canvas, const Rect2& rect, double radius) const {
    // A ring that fades from the shadow colour at the edge to nothing at shadow_size
    // out, over a filled core: one mesh of per-vertex colours.
    const double size = std::min(finite_or(shadow_size, 0.0), 512.0);
    const Rect2 core{rect.position + shadow_offset, rect.size};
    const int n = corner_points(radius + size);
    // A hair of radius keeps square corners on the same point count as the rounded outer edge.
    const auto inner = Canvas::rounded_rect_points(core, std::max(radius, 1e-6), n);
    const auto outer = Canvas::rounded_rect_points(core.grown(size), radius + size, n);
    if (inner.size() != outer.size() || inner.size() < 3) {
        return;
    }
    const Color clear = shadow.with_alpha(0.0);
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;
    const int count = static_cast<int>(inner.size());
    vertices.push_back({core.center(), shadow, {}});
    for (int i = 0; i < count; ++i) {
        vertices.push_back({inner[i], shadow, {}});
        vertices.push_back({outer[i], clear, {}});
    }
    for (int i = 0; i < count; ++i) {
        const int a = 1 + 2 * i, b = 1 + 2 * ((i + 1) % count);
        indices.insert(indices.end(), {0, a, b});                       // core
        indices.insert(indices.end(), {a, a + 1, b + 1, a, b + 1, b});  // fade
    }
    canvas.draw_mesh(nullptr, vertices, indices, "shadow");
}
