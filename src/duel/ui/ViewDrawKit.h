// The small sums and strokes the battle views draw with: opacity clamps,
// unit vectors and perpendiculars, phases, easing, arcs that look round at
// any span, rings and discs that skip a zero radius, a wide stroke under a
// thin one, and an effect's life and fade. Written once for the base view
// and the technique-duel view.
#pragma once

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <string_view>

#include "duel/DuelEffect.h"
#include "engine/base/Color.h"
#include "engine/base/Vec2d.h"
#include "engine/render/Canvas.h"

namespace view_kit {

inline constexpr double PI = std::numbers::pi;
inline constexpr double TAU = 2.0 * PI;
// An effect record that carries no life of its own lasts this long.
inline constexpr double DEFAULT_EFFECT_LIFE = 0.5;

// 0..1; NaN reads as `fallback`.
inline double clamp01(double value, double fallback = 0.0) {
    return std::isnan(value) ? fallback : std::clamp(value, 0.0, 1.0);
}

inline Color at(const Color& color, double opacity) {
    return color.with_alpha(clamp01(opacity));
}

inline Vec2d unit(double angle) {
    return Vec2d::from_angle(angle);
}

// The perpendicular (y, -x).
inline Vec2d side_of(Vec2d d) {
    return d.orthogonal();
}

// The unit direction of v, or +x for a zero or broken vector.
inline Vec2d direction_or_x(Vec2d v) {
    const double length = v.length();
    if (!(length > 0.0) || !std::isfinite(length)) {
        return {1.0, 0.0};
    }
    return v / length;
}

inline double frac(double x) {
    return x - std::floor(x);
}

// x mod m in 0..m.
inline double wrap(double x, double m) {
    return x - std::floor(x / m) * m;
}

inline double lerp(double from, double to, double t) {
    return from + (to - from) * t;
}

inline double smoothstep(double from, double to, double x) {
    const double t = clamp01((x - from) / (to - from));
    return t * t * (3.0 - 2.0 * t);
}

// Enough points for an arc of this span to look round.
inline int arc_points(double span) {
    return std::max(6, static_cast<int>(std::ceil(std::abs(span) / TAU * 64.0)));
}

inline void arc(Canvas& c, Vec2d center, double radius, double start, double span, const Color& color,
                double width) {
    if (!(radius > 0.0) || !(std::abs(span) > 0.0)) {
        return;
    }
    c.draw_arc(center, radius, start, start + span, arc_points(span), color, width);
}

// An arc from the top of the circle running clockwise over `share` of a turn.
inline void sweep(Canvas& c, Vec2d center, double radius, double share, const Color& color, double width) {
    arc(c, center, radius, -PI / 2.0, clamp01(share) * TAU, color, width);
}

inline void ring(Canvas& c, Vec2d center, double radius, const Color& color, double width) {
    if (radius > 0.0) {
        c.draw_ring(center, radius, color, width);
    }
}

inline void disc(Canvas& c, Vec2d center, double radius, const Color& color) {
    if (radius > 0.0) {
        c.draw_disc(center, radius, color);
    }
}

// A wide faint stroke under a thin bright one.
inline void layered_line(Canvas& c, Vec2d from, Vec2d to, const Color& under, double under_width,
                         const Color& over, double over_width) {
    c.draw_line(from, to, under, under_width);
    c.draw_line(from, to, over, over_width);
}

// The effect's life and its fade. A record without a life of its own (none
// set, or a broken one) lasts DEFAULT_EFFECT_LIFE and, without a time left
// either, is shown whole.
struct EffectClock {
    double life = DEFAULT_EFFECT_LIFE;
    double alpha = 1.0;
    double progress = 0.0;
};

inline EffectClock effect_clock_of(const DuelEffect& e) {
    EffectClock clock;
    double ttl = e.ttl;
    if (e.life > 0.0 && std::isfinite(e.life)) {
        clock.life = std::max(e.life, 0.01);
    } else if (!(ttl > 0.0)) {
        ttl = clock.life;
    }
    clock.alpha = clamp01(ttl / clock.life);
    clock.progress = 1.0 - clock.alpha;
    return clock;
}

inline bool one_of(std::string_view value, std::initializer_list<std::string_view> options) {
    return std::find(options.begin(), options.end(), value) != options.end();
}

}  // namespace view_kit
