// Pixel work the triangle canvas cannot do well: smooth gradients over a
// whole picture, soft glows, blurs for shadows and bloom, outlines and rim
// light taken from a layer's shape, vignettes and per-pixel fields (noise).
#pragma once

#include <functional>
#include <vector>

#include "PixelBuffer.h"
#include "engine/base/Color.h"
#include "engine/base/Vec2d.h"

struct GradientStop {
    double at;
    Color color;
};

class PixelEffects {
  public:
    // The colour at t (clamped) along the stops, which are sorted by `at`.
    static Color ramp(const std::vector<GradientStop>& stops, double t);

    // Laid over the whole picture: colour by the position projected on from -> to.
    static void linear_gradient(PixelBuffer& target, Vec2d from, Vec2d to,
                                const std::vector<GradientStop>& stops);
    // Laid over the picture: colour by the distance from the centre over the radii (an ellipse).
    static void radial_gradient(PixelBuffer& target, Vec2d center, Vec2d radii,
                                const std::vector<GradientStop>& stops);
    // Light added around a point, fading like a bell curve to nothing near 2.2 radii.
    static void glow(PixelBuffer& target, Vec2d center, double radius, const Color& color, double strength);
    // Light along a segment (a beam or a streak), fading across it over `radius`.
    static void glow_line(PixelBuffer& target, Vec2d from, Vec2d to, double radius, const Color& color,
                          double strength);
    // Any per-pixel picture laid over the target; `paint` gets pixel centres.
    static void field(PixelBuffer& target, const std::function<Color(double x, double y)>& paint);

    // A blur close to a Gaussian of about this radius (three box passes); outside counts as clear.
    static PixelBuffer blurred(const PixelBuffer& source, double radius);
    // The layer's shape filled with one colour.
    static PixelBuffer silhouette(const PixelBuffer& source, const Color& color);
    // The shape grown by `radius` pixels (alpha only), with a soft edge.
    static PixelBuffer grown(const PixelBuffer& source, double radius);
    // An outline of this width laid under the layer.
    static void outline(PixelBuffer& layer, double width, const Color& color);
    // Light on the edges that face `toward_light` (a unit vector), `width` pixels deep.
    static void rim_light(PixelBuffer& layer, Vec2d toward_light, double width, const Color& color,
                          double strength);
    // Shade on the edges that face away from the light.
    static void inner_shade(PixelBuffer& layer, Vec2d toward_light, double width, const Color& color,
                            double strength);
    // Cel shading: the same band as inner_shade but cut with a hard edge, so a
    // shape reads as two flat tones. `depth` is roughly how far the shade
    // reaches in from the edges facing away from the light.
    static void cel_shade(PixelBuffer& layer, Vec2d toward_light, double depth, const Color& color,
                          double strength = 1.0);
    // The same hard-edged band, multiplying the layer by `tint` instead of
    // replacing its colour, for shapes of several materials (a sleeve and a bare arm).
    static void cel_multiply(PixelBuffer& layer, Vec2d toward_light, double depth, const Color& tint);
    // The layer moved by `offset` pixels (bilinear, clear where it came from outside).
    static PixelBuffer shifted(const PixelBuffer& source, Vec2d offset);
    // The bright parts, blurred and added back as a haze of light.
    static void bloom(PixelBuffer& target, double threshold, double radius, double strength);
    // Darkens toward the corners.
    static void vignette(PixelBuffer& target, double strength, const Color& color);
    // A smaller (or larger) copy, each output pixel the average of the area it covers.
    static PixelBuffer resized(const PixelBuffer& source, int width, int height);
    // Shifts the colour of the layer toward `color` by `amount`, keeping alpha.
    static void tint(PixelBuffer& layer, const Color& color, double amount);
};
