// A 2D point or vector for engine geometry, in doubles. It converts from any
// type with x and y members (such as the game's Vec2), so game code can hand
// its own points to the drawing calls unchanged.
#pragma once

#include <cmath>
#include <concepts>

struct Vec2d {
    double x = 0.0;
    double y = 0.0;

    constexpr Vec2d() = default;
    constexpr Vec2d(double x_, double y_) : x(x_), y(y_) {}
    template <typename T>
    requires(!std::same_as<T, Vec2d> &&
             requires(const T& t) {
                 { t.x } -> std::convertible_to<double>;
                 { t.y } -> std::convertible_to<double>;
             }) constexpr Vec2d(const T& t)
        : x(static_cast<double>(t.x)), y(static_cast<double>(t.y)) {}

    constexpr Vec2d operator+(Vec2d o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2d operator-(Vec2d o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2d operator-() const { return {-x, -y}; }
    constexpr Vec2d operator*(double s) const { return {x * s, y * s}; }
    constexpr Vec2d operator*(Vec2d o) const { return {x * o.x, y * o.y}; }
    constexpr Vec2d operator/(double s) const { return {x / s, y / s}; }
    constexpr Vec2d& operator+=(Vec2d o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2d& operator-=(Vec2d o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vec2d& operator*=(double s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr bool operator==(const Vec2d&) const = default;

    constexpr double dot(Vec2d o) const { return x * o.x + y * o.y; }
    constexpr double cross(Vec2d o) const { return x * o.y - y * o.x; }
    constexpr double length_squared() const { return x * x + y * y; }
    double length() const { return std::sqrt(length_squared()); }
    double distance_to(Vec2d o) const { return (o - *this).length(); }
    // The zero vector stays zero instead of dividing by zero.
    Vec2d normalized() const {
        const double len = length();
        return len > 0.0 ? Vec2d{x / len, y / len} : Vec2d{};
    }
    // (y, -x): a quarter turn counter-clockwise on a y-down screen.
    constexpr Vec2d orthogonal() const { return {y, -x}; }
    Vec2d rotated(double radians) const {
        const double c = std::cos(radians), s = std::sin(radians);
        return {x * c - y * s, x * s + y * c};
    }
    constexpr Vec2d lerp(Vec2d to, double t) const { return {x + (to.x - x) * t, y + (to.y - y) * t}; }
    static Vec2d from_angle(double radians) { return {std::cos(radians), std::sin(radians)}; }
};

constexpr Vec2d operator*(double s, Vec2d v) {
    return v * s;
}
