/*
 * Paints gradients and glows into pixel buffers, and derives blurs, outlines, edge lighting,
 * shading and scaled copies from them. The edge effects share one idea: a covered pixel lies near
 * an edge if the layer's alpha is missing a short step away, and the direction of that step
 * chooses the lit or the shaded side. The resulting mask is softened with the blur before it
 * colours the layer. Shading and tinting keep the layer's alpha, so its outline doesn't change.
 * Neighbourhood effects read from one buffer and write to another, as a pixel already changed
 * would spoil its neighbours.
 */
#include "PixelEffects.h"

#include <algorithm>
#include <cmath>

namespace {
// One horizontal or vertical box pass of radius r, clear outside the picture.
void box_pass(const std::vector<Premul>& in, std::vector<Premul>& out, int w, int h, int r, bool horizontal) {
    // Keeps a running sum along each line, so the cost doesn't grow with the radius. The two
    // vectors must be different, because pixels leaving the window are read after their output has
    // been written.
    const int length = horizontal ? w : h, lines = horizontal ? h : w;
    // Always divides by the full window, even at the border. With r = 1 the first pixel becomes (0
    // + p0 + p1) / 3, so shapes fade out toward the picture's edge.
    const float scale = 1.0f / static_cast<float>(2 * r + 1);
    for (int line = 0; line < lines; ++line) {
        auto index = [&](int i) {
            return horizontal ? static_cast<size_t>(line) * w + i : static_cast<size_t>(i) * w + line;
        };
        Premul sum{};
        // Fills the window for position 0, skipping whatever hangs over either end.
        for (int i = -r; i <= r; ++i) {
            if (i >= 0 && i < length) {
                const Premul& p = in[index(i)];
                sum = {sum.r + p.r, sum.g + p.g, sum.b + p.b, sum.a + p.a};
            }
        }
        for (int i = 0; i < length; ++i) {
            out[index(i)] = sum.scaled(scale);
            // After writing position i, the window slides on to i + 1: one pixel drops out and one
            // comes in.
            const int leaving = i - r, entering = i + r + 1;
            if (leaving >= 0) {
                const Premul& p = in[index(leaving)];
                sum = {sum.r - p.r, sum.g - p.g, sum.b - p.b, sum.a - p.a};
            }
            if (entering < length) {
                const Premul& p = in[index(entering)];
                sum = {sum.r + p.r, sum.g + p.g, sum.b + p.b, sum.a + p.a};
            }
        }
    }
}

// Outside the picture counts as clear, whereas sample() alone would repeat the border pixel. A
// shape cut off by the picture's edge therefore has an edge there too.
float alpha_at(const PixelBuffer& b, double x, double y) {
    if (x < 0.0 || y < 0.0 || x >= b.width() || y >= b.height()) {
        return 0.0f;
    }
    return b.sample(x, y).a;
}
}  // namespace

// Expects stops in ascending order. Before the first and after the last stop their colours carry
// on unchanged.
Color PixelEffects::ramp(const std::vector<GradientStop>& stops, double t) {
    if (stops.empty()) {
        return Color::transparent();
    }
    if (t <= stops.front().at) {
        return stops.front().color;
    }
    for (size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].at) {
            const double span = stops[i].at - stops[i - 1].at;
            // With stops at 0.2 and 0.6, t = 0.3 gives k = 0.25. Two stops at the same place make
            // a hard change of colour, and the test avoids dividing by their zero distance.
            const double k = span > 1e-9 ? (t - stops[i - 1].at) / span : 1.0;
            return stops[i - 1].color.lerp(stops[i].color, k);
        }
    }
    return stops.back().color;
}

// Calls paint with pixel centres and lays the straight-alpha result over what is there, so clear
// colours leave the target as it was.
void PixelEffects::field(PixelBuffer& target, const std::function<Color(double x, double y)>& paint) {
    for (int y = 0; y < target.height(); ++y) {
        for (int x = 0; x < target.width(); ++x) {
            target.over(x, y, Premul::of(paint(x + 0.5, y + 0.5)));
        }
    }
}

void PixelEffects::linear_gradient(PixelBuffer& target, Vec2d from, Vec2d to,
                                   const std::vector<GradientStop>& stops) {
    const Vec2d axis = to - from;
    const double length2 = axis.length_squared();
    if (length2 <= 1e-12) {
        return;
    }
    // Projects the pixel onto the axis, giving 0 at `from` and 1 at `to`. On an axis from (0,0) to
    // (100,0), x = 25 gives 0.25 whatever y is.
    field(target, [&](double x, double y) { return ramp(stops, (Vec2d{x, y} - from).dot(axis) / length2); });
}

void PixelEffects::radial_gradient(PixelBuffer& target, Vec2d center, Vec2d radii,
                                   const std::vector<GradientStop>& stops) {
    if (radii.x <= 0.0 || radii.y <= 0.0) {
        return;
    }
    field(target, [&](double x, double y) {
        // The distance is 1 on the ellipse with these radii. The last stop's colour continues
        // outward to the corners, so a fade has to end in a clear stop.
        return ramp(stops, std::hypot((x - center.x) / radii.x, (y - center.y) / radii.y));
    });
}

void PixelEffects::glow(PixelBuffer& target, Vec2d center, double radius, const Color& color,
                        double strength) {
    if (radius <= 0.0) {
        return;
    }
    // At 2.2 radii the falloff is down to about 0.0004, so at ordinary strengths the square loop
    // area leaves no visible border.
    const double reach = radius * 2.2;
    // Clipping to the target keeps add() in bounds. A glow wholly outside gives an empty range,
    // and nothing is drawn.
    const int x0 = std::max(0, static_cast<int>(center.x - reach)),
              x1 = std::min(target.width(), static_cast<int>(center.x + reach) + 1);
    const int y0 = std::max(0, static_cast<int>(center.y - reach)),
              y1 = std::min(target.height(), static_cast<int>(center.y + reach) + 1);
    const Premul light = Premul::of(color);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const double d = std::hypot(x + 0.5 - center.x, y + 0.5 - center.y) / radius;
            // Falls from full strength at the centre to about 0.2 at one radius.
            const double k = strength * std::exp(-d * d * 1.6);
            if (k > 0.001) {
                target.add(x, y, light.scaled(static_cast<float>(k)));
            }
        }
    }
}

void PixelEffects::glow_line(PixelBuffer& target, Vec2d from, Vec2d to, double radius, const Color& color,
                             double strength) {
    if (radius <= 0.0) {
        return;
    }
    const Vec2d axis = to - from;
    const double length2 = axis.length_squared();
    const double reach = radius * 2.2;
    const int x0 = std::max(0, static_cast<int>(std::min(from.x, to.x) - reach));
    const int x1 = std::min(target.width(), static_cast<int>(std::max(from.x, to.x) + reach) + 1);
    const int y0 = std::max(0, static_cast<int>(std::min(from.y, to.y) - reach));
    const int y1 = std::min(target.height(), static_cast<int>(std::max(from.y, to.y) + reach) + 1);
    const Premul light = Premul::of(color);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Vec2d p{x + 0.5, y + 0.5};
            // The clamp holds the nearest point on the segment, which rounds off both ends. A line
            // without length uses t = 0 and becomes a round glow at `from`.
            const double t = length2 > 1e-12 ? std::clamp((p - from).dot(axis) / length2, 0.0, 1.0) : 0.0;
            const double d = p.distance_to(from + axis * t) / radius;
            const double k = strength * std::exp(-d * d * 1.6);
            if (k > 0.001) {
                target.add(x, y, light.scaled(static_cast<float>(k)));
            }
        }
    }
}

PixelBuffer PixelEffects::blurred(const PixelBuffer& source, double radius) {
    PixelBuffer out = source;
    // Three rounds of box blur come close to a Gaussian. Radius 5 gives boxes of r = 3; anything
    // below 0.85 rounds to 0 and returns a plain copy.
    const int r = static_cast<int>(std::lround(radius / 1.7));
    if (r < 1 || source.empty()) {
        return out;
    }
    std::vector<Premul> scratch(out.pixels().size());
    for (int pass = 0; pass < 3; ++pass) {
        // Each round goes to scratch and back, so the finished picture is in `out`.
        box_pass(out.pixels(), scratch, out.width(), out.height(), r, true);
        box_pass(scratch, out.pixels(), out.width(), out.height(), r, false);
    }
    return out;
}

PixelBuffer PixelEffects::silhouette(const PixelBuffer& source, const Color& color) {
    PixelBuffer out(source.width(), source.height());
    const Premul c = Premul::of(color);
    for (size_t i = 0; i < out.pixels().size(); ++i) {
        // Takes only the source's alpha, so soft edges stay soft in the new colour.
        out.pixels()[i] = c.scaled(source.pixels()[i].a);
    }
    return out;
}

PixelBuffer PixelEffects::grown(const PixelBuffer& source, double radius) {
    PixelBuffer out(source.width(), source.height());
    // The extra half pixel makes room for a soft rim. Radius 2 gives weight 1 at distance 1, 0.5
    // at distance 2 and 0 at distance 3.
    const int r = static_cast<int>(std::ceil(radius + 0.5));
    std::vector<std::pair<Vec2d, float>> taps;
    for (int j = -r; j <= r; ++j) {
        for (int i = -r; i <= r; ++i) {
            const float k = static_cast<float>(std::clamp(radius + 0.5 - std::hypot(i, j), 0.0, 1.0));
            if (k > 0.0f) {
                taps.push_back({{static_cast<double>(i), static_cast<double>(j)}, k});
            }
        }
    }
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            // Takes the strongest tap, not a sum, so solid areas stay at their own alpha. The work
            // is pixels times taps, so it rises with the square of the radius.
            float best = 0.0f;
            for (const auto& [offset, k] : taps) {
                const int sx = x + static_cast<int>(offset.x), sy = y + static_cast<int>(offset.y);
                if (source.contains(sx, sy)) {
                    best = std::max(best, source.at(sx, sy).a * k);
                }
            }
            out.at(x, y) = {best, best, best, best};
        }
    }
    return out;
}

void PixelEffects::outline(PixelBuffer& layer, double width, const Color& color) {
    // The outline grows outward but can't pass the buffer's border, so the layer needs a clear
    // margin of about the width.
    PixelBuffer under = silhouette(grown(layer, width), color);
    under.composite(layer);
    layer = std::move(under);
}

void PixelEffects::rim_light(PixelBuffer& layer, Vec2d toward_light, double width, const Color& color,
                             double strength) {
    const Vec2d d = toward_light.normalized() * width;
    PixelBuffer rim(layer.width(), layer.height());
    for (int y = 0; y < layer.height(); ++y) {
        for (int x = 0; x < layer.width(); ++x) {
            const float inside = layer.at(x, y).a;
            if (inside <= 0.0f) {
                continue;
            }
            // Looks one width toward the light: if the layer is missing there, the pixel is on the
            // lit edge.
            const float beyond = alpha_at(layer, x + 0.5 + d.x, y + 0.5 + d.y);
            const float k = inside * (1.0f - beyond);
            rim.at(x, y) = {k, k, k, k};
        }
    }
    rim = blurred(rim, std::max(1.0, width * 0.35));
    const Premul c = Premul::of(color);
    for (size_t i = 0; i < rim.pixels().size(); ++i) {
        Premul& p = layer.pixels()[i];
        // The blur spreads past the shape, and the smaller of the two alphas holds the light back
        // inside it.
        const float k = std::min(rim.pixels()[i].a, p.a) * static_cast<float>(strength);
        p = {p.r + c.r * k, p.g + c.g * k, p.b + c.b * k, p.a};
    }
}

void PixelEffects::inner_shade(PixelBuffer& layer, Vec2d toward_light, double width, const Color& color,
                               double strength) {
    // The minus sign looks away from the light, so this marks the side opposite to the one
    // rim_light brightens.
    const Vec2d d = toward_light.normalized() * -width;
    PixelBuffer shade(layer.width(), layer.height());
    for (int y = 0; y < layer.height(); ++y) {
        for (int x = 0; x < layer.width(); ++x) {
            const float inside = layer.at(x, y).a;
            if (inside <= 0.0f) {
                continue;
            }
            const float beyond = alpha_at(layer, x + 0.5 + d.x, y + 0.5 + d.y);
            const float k = inside * (1.0f - beyond);
            shade.at(x, y) = {k, k, k, k};
        }
    }
    shade = blurred(shade, std::max(1.0, width * 0.5));
    // Made opaque here because the colour's alpha already goes into k below; otherwise it would
    // count twice.
    const Premul c = Premul::of(color.with_alpha(1.0));
    for (size_t i = 0; i < shade.pixels().size(); ++i) {
        Premul& p = layer.pixels()[i];
        const float k = std::min(shade.pixels()[i].a, 1.0f) * static_cast<float>(strength) * color.a;
        // Toward the shade colour, weighted by how much of the pixel is there.
        p = {p.r + (c.r * p.a - p.r) * k, p.g + (c.g * p.a - p.g) * k, p.b + (c.b * p.a - p.b) * k, p.a};
    }
}

namespace {
// How much of each pixel lies in the hard-edged band that faces away from the light (0 to 1).
std::vector<float> cel_band(const PixelBuffer& layer, Vec2d toward_light, double depth);
}  // namespace

void PixelEffects::cel_multiply(PixelBuffer& layer, Vec2d toward_light, double depth, const Color& tint) {
    if (depth <= 0.0) {
        return;
    }
    // Complete before the loop starts, and based on alpha alone, which the loop leaves unchanged.
    const std::vector<float> band = cel_band(layer, toward_light, depth);
    for (size_t i = 0; i < band.size(); ++i) {
        Premul& p = layer.pixels()[i];
        // The band fades the tint in: tint 0.6 at k = 0.5 multiplies by 0.8. Unlike cel_shade,
        // this keeps the differences between the colours beneath.
        const float k = band[i];
        p = {p.r * (1.0f + (tint.r - 1.0f) * k), p.g * (1.0f + (tint.g - 1.0f) * k),
             p.b * (1.0f + (tint.b - 1.0f) * k), p.a};
    }
}

void PixelEffects::cel_shade(PixelBuffer& layer, Vec2d toward_light, double depth, const Color& color,
                             double strength) {
    if (depth <= 0.0) {
        return;
    }
    const std::vector<float> band = cel_band(layer, toward_light, depth);
    const Premul c = Premul::of(color.with_alpha(1.0));
    for (size_t i = 0; i < band.size(); ++i) {
        Premul& p = layer.pixels()[i];
        // At k = 1 the pixel takes on the shade colour entirely, scaled by its own alpha to stay
        // premultiplied.
        const float k = band[i] * static_cast<float>(strength) * color.a;
        p = {p.r + (c.r * p.a - p.r) * k, p.g + (c.g * p.a - p.g) * k, p.b + (c.b * p.a - p.b) * k, p.a};
    }
}

namespace {
std::vector<float> cel_band(const PixelBuffer& layer, Vec2d toward_light, double depth) {
    // Where the layer ends a little way toward the light, the pixel faces away from it.
    const Vec2d d = toward_light.normalized() * (-depth);
    PixelBuffer away(layer.width(), layer.height());
    for (int y = 0; y < layer.height(); ++y) {
        for (int x = 0; x < layer.width(); ++x) {
            if (layer.at(x, y).a <= 0.0f) {
                continue;
            }
            // The sample lies `depth` pixels away from the light, so k is high near the far edge
            // and 0 deep inside a solid shape.
            const float k = 1.0f - alpha_at(layer, x + 0.5 + d.x, y + 0.5 + d.y);
            away.at(x, y) = {k, k, k, k};
        }
    }
    // Smooth the band a little so its edge follows the shape, then cut it at half.
    away = PixelEffects::blurred(away, std::max(1.0, depth * 0.35));
    // Steepness of the cut. Depth 10 gives 6, so the band goes from 0 to 1 between about 0.34 and
    // 0.50 of the blurred value. The minimum of 2 keeps shallow bands from going soft.
    const float sharp = static_cast<float>(std::max(2.0, depth * 0.6));
    std::vector<float> out(away.pixels().size(), 0.0f);
    for (size_t i = 0; i < out.size(); ++i) {
        // Clear pixels stay at 0 even where the blur has spread onto them.
        if (layer.pixels()[i].a > 0.0f) {
            out[i] = std::clamp((away.pixels()[i].a - 0.42f) * sharp + 0.5f, 0.0f, 1.0f);
        }
    }
    return out;
}
}  // namespace

PixelBuffer PixelEffects::shifted(const PixelBuffer& source, Vec2d offset) {
    PixelBuffer out(source.width(), source.height());
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            // Works backwards from the output: with offset (3, 0), pixel 5 reads source pixel 2.
            // Places with no source stay clear, and whatever moves past the border is lost.
            const double sx = x + 0.5 - offset.x, sy = y + 0.5 - offset.y;
            if (sx < 0.0 || sy < 0.0 || sx >= source.width() || sy >= source.height()) {
                continue;
            }
            out.at(x, y) = source.sample(sx, sy);
        }
    }
    return out;
}

void PixelEffects::bloom(PixelBuffer& target, double threshold, double radius, double strength) {
    PixelBuffer bright(target.width(), target.height());
    const float t = static_cast<float>(threshold);
    for (size_t i = 0; i < bright.pixels().size(); ++i) {
        const Premul& p = target.pixels()[i];
        const float level = std::max({p.r, p.g, p.b});
        if (level > t) {
            // Keeps only the part above the threshold, so the bloom starts from zero without a
            // visible step: level 0.9 with threshold 0.6 keeps a third.
            const float k = (level - t) / std::max(1e-4f, level);
            bright.pixels()[i] = {p.r * k, p.g * k, p.b * k, p.a * k};
        }
    }
    // The target is changed only now, after the bright parts have been copied out and blurred.
    target.add_light(blurred(bright, radius), strength);
}

void PixelEffects::vignette(PixelBuffer& target, double strength, const Color& color) {
    const double cx = target.width() * 0.5, cy = target.height() * 0.5;
    field(target, [&](double x, double y) {
        // Dividing by the root of 2 makes the corners 1 and the middle of each side about 0.71.
        const double d = std::hypot((x - cx) / cx, (y - cy) / cy) / std::sqrt(2.0);
        // Nothing darkens within 0.45 of the centre. The middle of a side gets k of about 0.47,
        // which squared is some 22 percent of the strength.
        const double k = std::clamp((d - 0.45) / 0.55, 0.0, 1.0);
        return color.with_alpha(strength * k * k);
    });
}

void PixelEffects::tint(PixelBuffer& layer, const Color& color, double amount) {
    const float k = static_cast<float>(std::clamp(amount, 0.0, 1.0));
    for (Premul& p : layer.pixels()) {
        // Scaling the colour by the pixel's alpha keeps the result premultiplied, so clear pixels
        // stay clear. The colour's own alpha isn't used.
        p = {p.r + (color.r * p.a - p.r) * k, p.g + (color.g * p.a - p.g) * k,
             p.b + (color.b * p.a - p.b) * k, p.a};
    }
}

PixelBuffer PixelEffects::resized(const PixelBuffer& source, int width, int height) {
    PixelBuffer out(width, height);
    if (source.empty() || out.empty()) {
        return out;
    }
    const double sx = static_cast<double>(source.width()) / width,
                 sy = static_cast<double>(source.height()) / height;
    // Bilinear sampling serves only when neither side shrinks. Otherwise it would skip source
    // pixels, so the loops below average the whole area each output pixel covers.
    if (sx <= 1.0 && sy <= 1.0) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                out.at(x, y) = source.sample((x + 0.5) * sx, (y + 0.5) * sy);
            }
        }
        return out;
    }
    for (int y = 0; y < height; ++y) {
        const double y0 = y * sy, y1 = (y + 1) * sy;
        for (int x = 0; x < width; ++x) {
            const double x0 = x * sx, x1 = (x + 1) * sx;
            Premul sum{};
            double total = 0.0;
            for (int j = static_cast<int>(y0); j < static_cast<int>(std::ceil(y1)) && j < source.height();
                 ++j) {
                // The covered part of the source row, between 0 and 1. Going from 5 rows to 2, the
                // first output row weighs its sources 1, 1 and 0.5, the second 0.5, 1 and 1.
                const double wy = std::min<double>(j + 1, y1) - std::max<double>(j, y0);
                for (int i = static_cast<int>(x0); i < static_cast<int>(std::ceil(x1)) && i < source.width();
                     ++i) {
                    const double wx = std::min<double>(i + 1, x1) - std::max<double>(i, x0);
                    const float k = static_cast<float>(wx * wy);
                    const Premul& p = source.at(i, j);
                    sum = {sum.r + p.r * k, sum.g + p.g * k, sum.b + p.b * k, sum.a + p.a * k};
                    total += wx * wy;
                }
            }
            // Divides by the area actually gathered. Averaging premultiplied values keeps clear
            // pixels from bleeding their colour into the edges.
            out.at(x, y) = sum.scaled(total > 0.0 ? static_cast<float>(1.0 / total) : 0.0f);
        }
    }
    return out;
}
