// A 2D point or vector in world units. Plain doubles so a seeded match gives
// the same numbers everywhere.
#pragma once

#include <cmath>

// Small value type: the compound assignments change the vector in place, while the other
// operations return a new value and leave their operands alone.
struct Vec2 {
    double x = 0.0;
    double y = 0.0;

    constexpr Vec2() = default;
    constexpr Vec2(double x_, double y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(double s) const { return {x * s, y * s}; }
    // There is no zero check here, unlike in normalized: dividing by 0 yields infinities or NaN.
    constexpr Vec2 operator/(double s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vec2& operator*=(double s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Compares the components exactly, without a tolerance, so results that differ by a rounding
    // error are unequal.
    constexpr bool operator==(const Vec2&) const = default;

    constexpr double dot(Vec2 o) const { return x * o.x + y * o.y; }
    // The sign tells the turn: (1, 0) cross (0, 1) is 1, and swapping the two gives -1.
    constexpr double cross(Vec2 o) const { return x * o.y - y * o.x; }
    constexpr double length_squared() const { return x * x + y * y; }
    double length() const { return std::sqrt(length_squared()); }
    double distance_to(Vec2 o) const { return (o - *this).length(); }
    // Skips the square root; compare it with a squared radius.
    double distance_squared_to(Vec2 o) const { return (o - *this).length_squared(); }
    double angle() const { return std::atan2(y, x); }
    constexpr bool is_zero() const { return x == 0.0 && y == 0.0; }

    // The zero vector stays zero instead of dividing by zero.
    Vec2 normalized() const {
        const double len = length();
        return len > 0.0 ? Vec2{x / len, y / len} : Vec2{};
    }
    Vec2 limit_length(double max_length) const {
        const double len = length();
        // Shortens but never lengthens: (3, 4) has length 5, so a limit of 2 scales it by 0.4 to
        // (1.2, 1.6).
        return (len > max_length && len > 0.0) ? *this * (max_length / len) : *this;
    }
    Vec2 rotated(double radians) const {
        // A positive angle turns +x towards +y: (1, 0) rotated by a quarter turn becomes (0, 1),
        // up to rounding.
        const double c = std::cos(radians), s = std::sin(radians);
        return {x * c - y * s, x * s + y * c};
    }
    // t is not clamped, so values outside 0..1 extrapolate beyond the two ends.
    constexpr Vec2 lerp(Vec2 to, double t) const { return {x + (to.x - x) * t, y + (to.y - y) * t}; }
    // Two equal points give the zero vector, not a unit direction.
    Vec2 direction_to(Vec2 to) const { return (to - *this).normalized(); }
    // A quarter turn the opposite way to a positive rotated: (1, 0) becomes (0, -1).
    constexpr Vec2 orthogonal() const { return {y, -x}; }

    static Vec2 from_angle(double radians) { return {std::cos(radians), std::sin(radians)}; }
};

constexpr Vec2 operator*(double s, Vec2 v) {
    return v * s;
}
