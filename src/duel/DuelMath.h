// Small sums both duel matches and the fighters' modules lean on: key lists,
// finite and non-negative values, keeping a point inside the arena, a
// direction with a fallback, whole numbers in text and distances to segments.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "core/Vec2.h"

namespace duel_math {

inline bool one_of(std::string_view key, std::initializer_list<std::string_view> keys) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

inline bool contains(std::span<const std::string_view> keys, std::string_view key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

inline double lerp(double from, double to, double t) {
    return from + (to - from) * t;
}

inline double round_to_cents(double value) {
    return std::round(value * 100.0) / 100.0;
}

// A multiplier read back from a table: never below its floor, and a value that
// is not a number counts as untouched.
inline double usable_scale(double value, double floor) {
    return std::isnan(value) ? 1.0 : std::max(value, floor);
}

inline bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Not-a-number and infinities count as nothing.
inline double non_negative(double value) {
    return std::isfinite(value) ? std::max(0.0, value) : 0.0;
}

// Keeps a coordinate `margin` inside 0..size; a body wider than the arena stays at its middle.
inline double clamp_axis(double value, double margin, double size) {
    const double low = margin;
    const double high = size - margin;
    if (low > high) {
        return size * 0.5;
    }
    return std::clamp(value, low, high);
}

// The direction from one point to another, or the fallback when they coincide.
// The point kept `margin` inside a `size` area on both axes.
inline Vec2 clamp_point(Vec2 point, double margin, Vec2 size) {
    return Vec2{clamp_axis(point.x, margin, size.x), clamp_axis(point.y, margin, size.y)};
}

inline Vec2 direction_or(Vec2 from, Vec2 to, Vec2 fallback) {
    const Vec2 direction = from.direction_to(to);
    return direction.is_zero() ? fallback : direction;
}

// A printf format with one `%lld`, filled with the value rounded to a whole number.
inline std::string whole_number_text(const char* format, double value) {
    char buffer[48];
    std::snprintf(buffer, sizeof(buffer), format, static_cast<long long>(std::llround(value)));
    return buffer;
}

// How far a point lies from the segment start -> finish.
inline double segment_point_distance(Vec2 start, Vec2 finish, Vec2 point) {
    const Vec2 segment = finish - start;
    const double length_squared = segment.length_squared();
    const double t =
        length_squared > 0.0 ? std::clamp((point - start).dot(segment) / length_squared, 0.0, 1.0) : 0.0;
    return (start + segment * t).distance_to(point);
}

}  // namespace duel_math
