/*
 * Thickens a glyph by giving each output pixel the strongest weighted coverage found in a disc
 * around it. disc_taps() lists the disc's offsets and weights once per call, and grow() applies
 * that list to every pixel of an enlarged bitmap.
 */
#include "engine/text/GlyphDilation.h"

#include <algorithm>
#include <cmath>

namespace {

// An offset to sample and its weight in fixed point, where 256 is full strength.
struct Tap {
    int dx;
    int dy;
    int weight;  // 0..256
};

std::vector<Tap> disc_taps(double radius) {
    std::vector<Tap> taps;
    const int reach = static_cast<int>(std::ceil(radius));
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            // The weight fades over the last pixel of the disc. At radius 1.5, offset (1, 0) gets
            // 256, (1, 1) gets 150, and (2, 0) gets 0 and is dropped.
            const double falloff = radius + 0.5 - std::sqrt(static_cast<double>(dx * dx + dy * dy));
            const int weight = static_cast<int>(std::lround(std::clamp(falloff, 0.0, 1.0) * 256.0));
            if (weight > 0) {
                taps.push_back({dx, dy, weight});
            }
        }
    }
    // Full-weight taps first: most pixels reach 255 through them and stop early.
    std::stable_sort(taps.begin(), taps.end(),
                     [](const Tap& a, const Tap& b) { return a.weight > b.weight; });
    return taps;
}

}  // namespace

GlyphBitmap GlyphDilation::grow(const GlyphBitmap& glyph, double radius) {
    // Written as a negation so that a NaN radius also returns the glyph unchanged.
    if (!(radius > 0.0) || glyph.empty()) {
        return glyph;
    }
    radius = std::min(radius, MAX_RADIUS);
    const int reach = static_cast<int>(std::ceil(radius));
    const auto taps = disc_taps(radius);
    GlyphBitmap out;
    // The bitmap gains `reach` pixels on each side and its offset moves back by as much, so the
    // original ink keeps its place against the pen.
    out.width = glyph.width + 2 * reach;
    out.height = glyph.height + 2 * reach;
    out.left = glyph.left - reach;
    out.top = glyph.top - reach;
    out.coverage.assign(static_cast<size_t>(out.width) * out.height, 0);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            // May fall outside the source glyph, where at() returns 0.
            const int sx = x - reach, sy = y - reach;
            int best = 0;
            for (const Tap& tap : taps) {
                const int value = glyph.at(sx + tap.dx, sy + tap.dy) * tap.weight;
                best = std::max(best, value);
                // No tap can exceed this product, so the search can stop.
                if (best >= 255 * 256) {
                    break;
                }
            }
            // Drops the weight's scale: coverage 200 at weight 150 is 30000, stored as 117.
            out.coverage[static_cast<size_t>(y) * out.width + x] = static_cast<uint8_t>(best >> 8);
        }
    }
    return out;
}
