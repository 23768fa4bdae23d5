/*
 * Resizes an RGBA picture in two passes, first along rows and then down columns, which costs far
 * less than blending a full two-dimensional footprint per pixel. The weights for each axis are
 * worked out once and shared by every row or column. Colour is held as premultiplied doubles
 * between the passes and is divided by alpha and rounded to bytes only at the end.
 */
#include "engine/render/ImageResampler.h"

#include <algorithm>
#include <cmath>

namespace {
struct Tap {
    int index;
    double weight;
};

// For every output sample along one axis, the input samples it blends and their weights.
std::vector<std::vector<Tap>> taps(int from, int to) {
    std::vector<std::vector<Tap>> out(static_cast<size_t>(to));
    // Input texels per output sample; above 1 the axis shrinks. The axes are judged separately, so
    // one may shrink while the other grows.
    const double step = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        auto& list = out[static_cast<size_t>(i)];
        if (step > 1.0) {
            // Shrinking: the input span under this output sample, partly covered texels weighed by their
            // share.
            const double lo = i * step, hi = (i + 1) * step;
            // Going from 5 texels to 2 gives a step of 2.5: sample 0 spans 0 to 2.5 and takes
            // texels 0, 1 and 2 with weights 0.4, 0.4 and 0.2, which sum to 1.
            for (int j = static_cast<int>(std::floor(lo)); j < static_cast<int>(std::ceil(hi)); ++j) {
                const double w = std::min(hi, j + 1.0) - std::max(lo, static_cast<double>(j));
                if (w > 0.0) {
                    list.push_back({std::clamp(j, 0, from - 1), w / step});
                }
            }
        } else {
            // Growing: the two nearest texel centres, the picture's edge held at its last texel.
            const double at = (i + 0.5) * step - 0.5;
            const int j = static_cast<int>(std::floor(at));
            const double t = at - j;
            list.push_back({std::clamp(j, 0, from - 1), 1.0 - t});
            list.push_back({std::clamp(j + 1, 0, from - 1), t});
        }
    }
    return out;
}
}  // namespace

std::vector<uint8_t> ImageResampler::resize(std::span<const uint8_t> rgba, int width, int height,
                                            int to_width, int to_height) {
    if (width <= 0 || height <= 0 || to_width <= 0 || to_height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        return {};
    }
    // Premultiplied, so a clear texel adds nothing to its neighbours' colour.
    std::vector<double> source(rgba.size());
    for (size_t p = 0; p < rgba.size(); p += 4) {
        const double a = rgba[p + 3] / 255.0;
        source[p] = rgba[p] / 255.0 * a;
        source[p + 1] = rgba[p + 1] / 255.0 * a;
        source[p + 2] = rgba[p + 2] / 255.0 * a;
        source[p + 3] = a;
    }
    const auto across = taps(width, to_width), down = taps(height, to_height);
    // Already at the output width but still at the input height, since the second pass needs every
    // source row.
    std::vector<double> rows(static_cast<size_t>(to_width) * static_cast<size_t>(height) * 4, 0.0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < to_width; ++x) {
            double* out = &rows[(static_cast<size_t>(y) * to_width + x) * 4];
            for (const Tap& tap : across[static_cast<size_t>(x)]) {
                const double* in = &source[(static_cast<size_t>(y) * width + tap.index) * 4];
                for (int c = 0; c < 4; ++c) {
                    out[c] += in[c] * tap.weight;
                }
            }
        }
    }
    std::vector<uint8_t> result(static_cast<size_t>(to_width) * static_cast<size_t>(to_height) * 4);
    for (int y = 0; y < to_height; ++y) {
        for (int x = 0; x < to_width; ++x) {
            double sum[4] = {0.0, 0.0, 0.0, 0.0};
            for (const Tap& tap : down[static_cast<size_t>(y)]) {
                const double* in = &rows[(static_cast<size_t>(tap.index) * to_width + x) * 4];
                for (int c = 0; c < 4; ++c) {
                    sum[c] += in[c] * tap.weight;
                }
            }
            uint8_t* out = &result[(static_cast<size_t>(y) * to_width + x) * 4];
            const double a = std::clamp(sum[3], 0.0, 1.0);
            for (int c = 0; c < 3; ++c) {
                // Undoes the premultiplication; a practically clear pixel becomes black instead of
                // dividing by almost zero.
                const double straight = a > 1e-9 ? sum[c] / a : 0.0;
                out[c] = static_cast<uint8_t>(std::lround(std::clamp(straight, 0.0, 1.0) * 255.0));
            }
            out[3] = static_cast<uint8_t>(std::lround(a * 255.0));
        }
    }
    return result;
}
