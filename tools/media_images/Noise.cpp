/*
 * Derives repeatable noise by hashing integer lattice coordinates with the seed, so no table is
 * stored. One kind blends the four hashed corners around a point, another sums such blends, and
 * the third measures distance to hashed points.
 */
#include "Noise.h"

#include <algorithm>
#include <cmath>

namespace {
uint64_t mix(uint64_t z) {
    z += 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

double smooth(double t) {
    // The slope is zero at 0 and 1, so neighbouring cells join without a crease.
    return t * t * (3.0 - 2.0 * t);
}
}  // namespace

double Noise::_lattice(int64_t x, int64_t y) const {
    const uint64_t h =
        mix(_seed ^ mix(static_cast<uint64_t>(x) * 0x632be59bd9b4e019ULL + static_cast<uint64_t>(y)));
    // Keeps 53 bits, which a double holds exactly, giving 0 up to but not including 1.
    return static_cast<double>(h >> 11) * (1.0 / 9007199254740992.0);
}

double Noise::value(double x, double y) const {
    // Floor keeps negatives right: -0.3 lies in cell -1 at 0.7.
    const double fx = std::floor(x), fy = std::floor(y);
    const auto ix = static_cast<int64_t>(fx), iy = static_cast<int64_t>(fy);
    const double tx = smooth(x - fx), ty = smooth(y - fy);
    const double a = _lattice(ix, iy), b = _lattice(ix + 1, iy);
    const double c = _lattice(ix, iy + 1), d = _lattice(ix + 1, iy + 1);
    const double top = a + (b - a) * tx, bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

double Noise::fractal(double x, double y, int octaves) const {
    double sum = 0.0, weight = 1.0, total = 0.0, scale = 1.0;
    for (int i = 0; i < std::max(1, octaves); ++i) {
        // Each octave is shifted so the lattices do not line up.
        sum += weight * value(x * scale + 17.3 * i, y * scale - 9.1 * i);
        total += weight;
        weight *= 0.5;
        scale *= 2.0;
    }
    // Three octaves divide by 1.75; counts below one act as one.
    return sum / total;
}

double Noise::cells(double x, double y) const {
    const auto cx = static_cast<int64_t>(std::floor(x)), cy = static_cast<int64_t>(std::floor(y));
    double best = 9.0;
    for (int64_t j = -1; j <= 1; ++j) {
        for (int64_t i = -1; i <= 1; ++i) {
            const double px = static_cast<double>(cx + i) + _lattice(cx + i, cy + j);
            // Swapped, offset coordinates keep the y jitter independent of x.
            const double py = static_cast<double>(cy + j) + _lattice(cy + j + 7919, cx + i - 104729);
            best = std::min(best, std::hypot(x - px, y - py));
        }
    }
    return best;
}
