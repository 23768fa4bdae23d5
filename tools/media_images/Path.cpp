/*
 * Turns lines, curves and arcs into plain point lists, with each builder call adding to the points
 * and returning the path so that calls chain. The static helpers work on finished lists and return
 * new ones, leaving their input alone. Outlines are closed by implication: the first point isn't
 * repeated at the end.
 */
#include "Path.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
// Gives p1 at t = 0 and p2 at t = 1; p0 and p3 only bend the curve between them, which is why
// neighbouring segments join smoothly.
Vec2d catmull(Vec2d p0, Vec2d p1, Vec2d p2, Vec2d p3, double t) {
    const double t2 = t * t, t3 = t2 * t;
    return (p1 * 2.0 + (p2 - p0) * t + (p0 * 2.0 - p1 * 5.0 + p2 * 4.0 - p3) * t2 +
            (p1 * 3.0 - p0 - p2 * 3.0 + p3) * t3) *
           0.5;
}
}  // namespace

Path& Path::line(Vec2d to) {
    _points.push_back(to);
    return *this;
}

Path& Path::quad(Vec2d control, Vec2d to, int steps) {
    // A copy, not a reference, because the pushes below may reallocate the list.
    const Vec2d from = _points.back();
    // Starts at 1 since the current point is already in the list; the last step has t = 1 and
    // lands on the end point.
    for (int i = 1; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps, u = 1.0 - t;
        _points.push_back(from * (u * u) + control * (2.0 * u * t) + to * (t * t));
    }
    return *this;
}

Path& Path::cubic(Vec2d c1, Vec2d c2, Vec2d to, int steps) {
    const Vec2d from = _points.back();
    for (int i = 1; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps, u = 1.0 - t;
        _points.push_back(from * (u * u * u) + c1 * (3.0 * u * u * t) + c2 * (3.0 * u * t * t) +
                          to * (t * t * t));
    }
    return *this;
}

Path& Path::arc(Vec2d center, Vec2d radii, double from, double to, int steps) {
    // Unlike the curves this includes step 0, so 16 steps add 17 points, and a straight edge joins
    // the previous point to the start of the arc.
    for (int i = 0; i <= steps; ++i) {
        const double a = from + (to - from) * i / steps;
        _points.push_back(center + Vec2d{std::cos(a) * radii.x, std::sin(a) * radii.y});
    }
    return *this;
}

// For example (0,0), (-5,2), (0,4) gains only (5,2), because both axis points are skipped on the
// way back.
std::vector<Vec2d> Path::mirrored(const std::vector<Vec2d>& left_half) {
    std::vector<Vec2d> out = left_half;
    for (size_t i = left_half.size(); i-- > 0;) {
        const Vec2d p = left_half[i];
        // Points on the axis are shared by both halves.
        if (std::fabs(p.x) < 1e-9) {
            continue;
        }
        out.push_back({-p.x, p.y});
    }
    return out;
}

std::vector<Vec2d> Path::smooth_loop(const std::vector<Vec2d>& c, int steps) {
    const size_t n = c.size();
    if (n < 3) {
        return c;
    }
    std::vector<Vec2d> out;
    out.reserve(n * static_cast<size_t>(steps));
    for (size_t i = 0; i < n; ++i) {
        // Indices wrap so the seam is as smooth as the rest; adding n before taking 1 keeps the
        // unsigned index from underflowing at i = 0.
        const Vec2d p0 = c[(i + n - 1) % n], p1 = c[i], p2 = c[(i + 1) % n], p3 = c[(i + 2) % n];
        // Stops short of t = 1, which is the next segment's first point. Four controls at 8 steps
        // give 32 points.
        for (int s = 0; s < steps; ++s) {
            out.push_back(catmull(p0, p1, p2, p3, static_cast<double>(s) / steps));
        }
    }
    return out;
}

std::vector<Vec2d> Path::smooth_line(const std::vector<Vec2d>& c, int steps) {
    const size_t n = c.size();
    if (n < 3) {
        return c;
    }
    std::vector<Vec2d> out;
    for (size_t i = 0; i + 1 < n; ++i) {
        // The ends have no outer neighbour, so the end point stands in for it.
        const Vec2d p0 = c[i == 0 ? 0 : i - 1], p1 = c[i], p2 = c[i + 1], p3 = c[std::min(n - 1, i + 2)];
        for (int s = 0; s < steps; ++s) {
            out.push_back(catmull(p0, p1, p2, p3, static_cast<double>(s) / steps));
        }
    }
    // The segments leave out their own end, so the last point is added here: 3 points at 8 steps
    // give 17.
    out.push_back(c.back());
    return out;
}

std::vector<Vec2d> Path::moved(const std::vector<Vec2d>& points, const Transform2D& transform) {
    std::vector<Vec2d> out;
    out.reserve(points.size());
    for (const Vec2d p : points) {
        out.push_back(transform.xform(p));
    }
    return out;
}

// Mirroring reverses the winding, and walking the points backwards restores it.
std::vector<Vec2d> Path::flipped_x(const std::vector<Vec2d>& points) {
    std::vector<Vec2d> out;
    out.reserve(points.size());
    for (auto it = points.rbegin(); it != points.rend(); ++it) {
        out.push_back({-it->x, it->y});
    }
    return out;
}

std::vector<Vec2d> Path::ellipse(Vec2d center, Vec2d radii, int count, double turn) {
    std::vector<Vec2d> out;
    const int n = std::max(3, count);
    for (int i = 0; i < n; ++i) {
        const double a = turn + 2.0 * std::numbers::pi * i / n;
        out.push_back(center + Vec2d{std::cos(a) * radii.x, std::sin(a) * radii.y});
    }
    return out;
}

std::vector<Vec2d> Path::star(Vec2d center, double outer, double inner, int points, double turn) {
    std::vector<Vec2d> out;
    const int n = std::max(2, points);
    for (int i = 0; i < n * 2; ++i) {
        // The quarter turn back puts the first tip straight up at turn 0, with y pointing down.
        // Five tips give 10 points, 36 degrees apart, alternating tip and notch.
        const double a = turn - std::numbers::pi / 2.0 + std::numbers::pi * i / n;
        out.push_back(center + Vec2d::from_angle(a) * (i % 2 == 0 ? outer : inner));
    }
    return out;
}

std::vector<Vec2d> Path::taper(const std::vector<Vec2d>& spine, double width, double end_width) {
    const size_t n = spine.size();
    if (n < 2) {
        return {};
    }
    std::vector<Vec2d> left, right;
    for (size_t i = 0; i < n; ++i) {
        // The direction at a point runs between its two neighbours, or along the single adjoining
        // segment at the ends.
        const Vec2d a = spine[i == 0 ? 0 : i - 1], b = spine[std::min(n - 1, i + 1)];
        const Vec2d normal = (b - a).normalized().orthogonal();
        const double t = static_cast<double>(i) / static_cast<double>(n - 1);
        // The width changes by point number, not by length: 10 to 2 over five points gives halves
        // of 5, 4, 3, 2 and 1.
        const double half = (width + (end_width - width) * t) * 0.5;
        left.push_back(spine[i] + normal * half);
        right.push_back(spine[i] - normal * half);
    }
    // Down the left side and back up the right makes one closed outline.
    std::vector<Vec2d> out = left;
    out.insert(out.end(), right.rbegin(), right.rend());
    return out;
}

std::vector<Vec2d> Path::clip_convex(const std::vector<Vec2d>& subject, const std::vector<Vec2d>& window) {
    const size_t n = window.size();
    if (n < 3 || subject.size() < 3) {
        return {};
    }
    // Which side of each window edge counts as inside follows the window's winding.
    double area = 0.0;
    for (size_t i = 0; i < n; ++i) {
        area += window[i].cross(window[(i + 1) % n]);
    }
    const double sign = area >= 0.0 ? 1.0 : -1.0;
    std::vector<Vec2d> out = subject;
    // Each window edge cuts what the previous edges left over, which works only for a convex
    // window.
    for (size_t i = 0; i < n && !out.empty(); ++i) {
        const Vec2d a = window[i], b = window[(i + 1) % n];
        auto inside = [&](Vec2d p) { return sign * (b - a).cross(p - a) >= 0.0; };
        std::vector<Vec2d> kept;
        for (size_t j = 0; j < out.size(); ++j) {
            const Vec2d p = out[j], q = out[(j + 1) % out.size()];
            const bool pin = inside(p), qin = inside(q);
            if (pin) {
                kept.push_back(p);
            }
            if (pin != qin) {
                // The signed distances give the crossing point: 3 and -1 put it 3 / 4 of the way
                // from p to q.
                const double dp = (b - a).cross(p - a), dq = (b - a).cross(q - a);
                const double denom = dp - dq;
                kept.push_back(std::fabs(denom) > 1e-12 ? p + (q - p) * (dp / denom) : p);
            }
        }
        out = std::move(kept);
    }
    return out.size() >= 3 ? out : std::vector<Vec2d>{};
}
