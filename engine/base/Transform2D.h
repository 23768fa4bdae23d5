// A 2D affine transform (2x3): p' = x_axis * p.x + y_axis * p.y + origin.
// Composition reads right to left: (a * b).xform(p) == a.xform(b.xform(p)).
#pragma once

#include <cmath>
#include <optional>

#include "engine/base/Vec2d.h"

struct Transform2D {
    Vec2d x_axis{1.0, 0.0};
    Vec2d y_axis{0.0, 1.0};
    Vec2d origin{0.0, 0.0};

    constexpr Transform2D() = default;
    constexpr Transform2D(Vec2d x, Vec2d y, Vec2d o) : x_axis(x), y_axis(y), origin(o) {}

    static constexpr Transform2D translation(Vec2d offset) { return {{1.0, 0.0}, {0.0, 1.0}, offset}; }
    static constexpr Transform2D scaling(Vec2d factor) { return {{factor.x, 0.0}, {0.0, factor.y}, {}}; }
    static Transform2D rotation(double radians) {
        const double c = std::cos(radians), s = std::sin(radians);
        return {{c, s}, {-s, c}, {}};
    }

    constexpr Vec2d xform(Vec2d p) const { return x_axis * p.x + y_axis * p.y + origin; }
    constexpr Vec2d basis_xform(Vec2d v) const { return x_axis * v.x + y_axis * v.y; }
    constexpr Transform2D operator*(const Transform2D& o) const {
        return {basis_xform(o.x_axis), basis_xform(o.y_axis), xform(o.origin)};
    }
    constexpr double determinant() const { return x_axis.x * y_axis.y - x_axis.y * y_axis.x; }
    // Pixels of this transform per unit, for widths and antialiasing; exact for uniform scales.
    double scale_factor() const { return std::sqrt(std::fabs(determinant())); }

    // A collapsed transform (zero scale) has no inverse.
    std::optional<Transform2D> inverse() const {
        const double det = determinant();
        if (!(std::fabs(det) > 1e-12) || !std::isfinite(det)) {
            return std::nullopt;
        }
        const double inv = 1.0 / det;
        const Vec2d ix{y_axis.y * inv, -x_axis.y * inv};
        const Vec2d iy{-y_axis.x * inv, x_axis.x * inv};
        const Transform2D basis{ix, iy, {}};
        return Transform2D{ix, iy, -basis.basis_xform(origin)};
    }

    constexpr bool operator==(const Transform2D&) const = default;
};
