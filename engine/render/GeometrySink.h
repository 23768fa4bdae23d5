// Where tessellated triangles go: the SDL renderer, or a sink that only counts.
#pragma once

#include <optional>
#include <span>

#include "engine/base/Rect2.h"
#include "engine/render/BlendMode.h"
#include "engine/render/DeviceVertex.h"

class Texture;

class GeometrySink {
  public:
    // How far, in device pixels, a circle's chords may stray from it by default.
    static constexpr double CURVE_TOLERANCE = 0.25;

    virtual ~GeometrySink() = default;
    // One batch of triangles sharing a base texture (null: untextured) and a blend mode.
    virtual void draw_geometry(const Texture* texture, BlendMode blend,
                               std::span<const DeviceVertex> vertices, std::span<const int> indices) = 0;
    // Device-pixel clip for what follows; std::nullopt draws everywhere.
    virtual void set_clip(std::optional<Rect2> clip) = 0;
    // True for a sink that samples the texel at the floor of coordinate times size
    // and so reads one texel past an image wherever a triangle's coordinate rests
    // on its far edge (SDL's software renderer). The canvas then keeps fringes on
    // the edge texels' centres and nudges near edges off float rounding. Exact
    // samplers (OpenGL) get the coordinates as drawn.
    virtual bool needs_texel_guard() const { return false; }
    // For a sink that drops the fraction of every vertex position and samples
    // triangles at pixel centres (SDL's software renderer): the coverage lookup
    // of CoverageRamp, made with its pixels. The canvas then puts every vertex on
    // a whole pixel itself and draws untextured shapes through the lookup, so
    // edges get exact coverage instead of a half-tone pixel. Exact sinks answer
    // null and get the plain one-pixel fringe.
    virtual const Texture* coverage_texture() { return nullptr; }
    // The chord tolerance circles are cut to on this sink; a sink may ask for
    // finer curves than the default.
    virtual double curve_tolerance() const { return CURVE_TOLERANCE; }
    // The texture to sample for `base` when about `texels_per_pixel` of its texels fall
    // on each screen pixel: `base` itself for a sampler that filters, or a copy resized
    // near one texel a pixel for one that samples nearest-neighbour. The copy covers
    // the same picture, so texture coordinates stay as they are.
    virtual const Texture* texture_for(const Texture& base, double /*texels_per_pixel*/) { return &base; }
};
