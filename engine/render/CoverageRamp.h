// The coverage lookup for sinks that snap vertices to whole pixels (SDL's
// software renderer). Such a sink cannot place a one-pixel alpha ramp between
// pixel centres, so an edge would always leave a half-tone pixel. Instead each
// fringe vertex, already on a whole pixel, carries its exact distance from the
// edge as a texture coordinate: coordinates interpolate linearly, so every
// pixel centre gets its own exact distance, and the texture turns distance
// into coverage (the clamp a linear colour ramp cannot do). The texture is
// white; its alpha at (u, v) is the smaller coverage of the two distances, so
// a stroke carries the distances to both its sides at once.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

class CoverageRamp {
  public:
    // Texels along each axis of the lookup texture.
    static constexpr int SIZE = 512;
    // Distances it covers, in pixels either side of an edge; fringe rings sit
    // INSET inside and outside an edge, so snapping (at most half a pixel per
    // axis) never moves one onto a pixel the edge only partly covers.
    static constexpr double REACH = 3.0;
    static constexpr double INSET = 1.5;
    // The renderer reads a texel or two off the exact one; coverage this close to
    // a pixel's edge counts as none (or full), so an edge on a whole pixel leaves
    // no faint tint beside it.
    static constexpr double SLACK = 2.5 * 2.0 * REACH / SIZE;

    // Coverage of a pixel whose centre lies `outside` pixels beyond an edge (negative: inside).
    static double coverage(double outside) { return std::clamp(0.5 - outside, 0.0, 1.0); }
    // The texture coordinate for that distance; 0 is deep inside (full coverage).
    static double coordinate(double outside) {
        const double u = (outside + REACH) / (2.0 * REACH);
        return std::clamp(u, 0.0, 1.0 - 0.5 / SIZE);
    }
    // The lookup texture as RGBA rows.
    static std::vector<uint8_t> pixels() {
        std::vector<uint8_t> rgba(static_cast<size_t>(SIZE) * SIZE * 4, 255);
        auto at = [](int i) {
            const double outside = (i + 0.5) / SIZE * 2.0 * REACH - REACH;
            return std::clamp((0.5 - outside - SLACK) / (1.0 - 2.0 * SLACK), 0.0, 1.0);
        };
        for (int y = 0; y < SIZE; ++y) {
            for (int x = 0; x < SIZE; ++x) {
                const double a = std::min(at(x), at(y));
                rgba[(static_cast<size_t>(y) * SIZE + x) * 4 + 3] = static_cast<uint8_t>(a * 255.0 + 0.5);
            }
        }
        return rgba;
    }
};
