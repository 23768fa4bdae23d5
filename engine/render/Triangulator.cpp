/*
 * Cuts an outline into index triples by clipping one ear at a time from a ring of the vertices
 * that remain. The sign of the outline's area is multiplied into the turn and inside tests, so
 * both windings run through the same comparisons. Nothing is kept between calls.
 */
#include "engine/render/Triangulator.h"

#include <cmath>

namespace {
// The sign tells which way the path turns at b; zero means the three points are collinear or
// neighbours coincide.
double cross3(Vec2d a, Vec2d b, Vec2d c) {
    return (b - a).cross(c - b);
}

bool inside_triangle(Vec2d p, Vec2d a, Vec2d b, Vec2d c, double sign) {
    // Points on an edge count as inside, so a vertex touching a candidate ear blocks it.
    const double d1 = (b - a).cross(p - a) * sign;
    const double d2 = (c - b).cross(p - b) * sign;
    const double d3 = (a - c).cross(p - c) * sign;
    return d1 >= 0.0 && d2 >= 0.0 && d3 >= 0.0;
}
}  // namespace

// Shoelace sum: the square (0,0), (1,0), (1,1), (0,1) adds 0 + 1 + 1 + 0 = 2, twice its area.
double Triangulator::signed_area2(std::span<const Vec2d> p) {
    double sum = 0.0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec2d a = p[i], b = p[(i + 1) % p.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

bool Triangulator::is_convex(std::span<const Vec2d> p) {
    const size_t n = p.size();
    if (n < 3) {
        return false;
    }
    int sign = 0;
    for (size_t i = 0; i < n; ++i) {
        // Turns within the tolerance are skipped, so collinear points are allowed, but an outline
        // with no real turn is not convex.
        const double c = cross3(p[i], p[(i + 1) % n], p[(i + 2) % n]);
        if (c > 1e-12) {
            if (sign < 0)
                return false;
            sign = 1;
        } else if (c < -1e-12) {
            if (sign > 0)
                return false;
            sign = -1;
        }
    }
    return sign != 0;
}

bool Triangulator::triangulate(std::span<const Vec2d> p, std::vector<int>& out) {
    const size_t n = p.size();
    if (n < 3) {
        return false;
    }
    const double area = signed_area2(p);
    // Written as a negated comparison so that a NaN area is refused too.
    if (!(std::fabs(area) > 1e-12)) {
        return false;
    }
    const double sign = area > 0.0 ? 1.0 : -1.0;
    std::vector<int> ring(n);
    for (size_t i = 0; i < n; ++i) {
        ring[i] = static_cast<int>(i);
    }
    const size_t start = out.size();
    // First look for proper ears; only when none is left accept flat ones (collinear points).
    bool allow_flat = false;
    while (ring.size() > 3) {
        const size_t m = ring.size();
        bool clipped = false;
        for (size_t i = 0; i < m && !clipped; ++i) {
            const int a = ring[(i + m - 1) % m], b = ring[i], c = ring[(i + 1) % m];
            const double turn = cross3(p[a], p[b], p[c]) * sign;
            if (turn < 0.0 || (turn == 0.0 && !allow_flat)) {
                continue;
            }
            bool blocked = false;
            for (size_t k = 0; k < m && !blocked; ++k) {
                const int v = ring[k];
                // Compared by position as well as index, so a repeated point does not block an ear
                // at its own corner.
                if (v == a || v == b || v == c || p[v] == p[a] || p[v] == p[b] || p[v] == p[c]) {
                    continue;
                }
                blocked = turn > 0.0 && inside_triangle(p[v], p[a], p[b], p[c], sign);
            }
            if (blocked) {
                continue;
            }
            out.insert(out.end(), {a, b, c});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (!clipped) {
            if (allow_flat) {
                // Drops only the triples of this call; what the caller already had in the vector
                // stays.
                out.resize(start);
                return false;
            }
            allow_flat = true;
        } else {
            // A clip changes the neighbours' turns, so proper ears are looked for again first.
            allow_flat = false;
        }
    }
    out.insert(out.end(), {ring[0], ring[1], ring[2]});
    return true;
}
