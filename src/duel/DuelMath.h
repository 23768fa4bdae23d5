// Small sums the duel matches, the trials and the fighters' modules lean on:
// key lists, finite, non-negative and clamped values, keeping a point inside
// the arena, a direction with a fallback, text from a format, prices and
// distances to segments. Each is written once, here.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <optional>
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

// Text made from a printf format and its values; what does not fit 128 bytes is cut.
template <typename... Values>
std::string format_text(const char* format, Values... values) {
    char buffer[128];
    std::snprintf(buffer, sizeof(buffer), format, values...);
    return buffer;
}

// A printf format with one `%lld`, filled with the value rounded to a whole number.
inline std::string whole_number_text(const char* format, double value) {
    return format_text(format, static_cast<long long>(std::llround(value)));
}

// A price as plain decimal text with at least one decimal, to the cent:
// 55 reads "55.0", 7.65 reads "7.65".
inline std::string price_text(double value) {
    std::string text = format_text("%.2f", value);
    while (text.size() > 1 && text.back() == '0' && text[text.size() - 2] != '.') {
        text.pop_back();
    }
    return text;
}

// A value brought into low..high; a value that is not a number, or none at all, keeps the current one.
inline double clamp_or_keep(double value, double low, double high, double current) {
    return std::isnan(value) ? current : std::clamp(value, low, high);
}
inline double clamp_or_keep(const std::optional<double>& value, double low, double high, double current) {
    return value ? clamp_or_keep(*value, low, high, current) : current;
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
