// The one drawing interface of the engine: shapes, polylines, polygons and
// textures in the canvas's current coordinates, under a stack of transforms,
// opacity, blend mode and clip. Every stroke and fill is antialiased with a
// fringe about one device pixel wide. Widths and radii are in units of the
// current transform. Angles are radians from +x, turning clockwise on screen.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Rect2.h"
#include "engine/base/Transform2D.h"
#include "engine/base/Vec2d.h"
#include "engine/render/BlendMode.h"
#include "engine/render/MeshVertex.h"
#include "engine/render/Texture.h"

class Canvas {
  public:
    virtual ~Canvas() = default;

    // --- state ----------------------------------------------------------------------
    // save() pushes transform, opacity and blend mode; restore() pops them.
    virtual void save() = 0;
    virtual void restore() = 0;
    // current = current * transform (the new transform applies first to drawn points).
    virtual void apply_transform(const Transform2D& transform) = 0;
    virtual void multiply_opacity(double opacity) = 0;
    virtual void set_blend_mode(BlendMode mode) = 0;
    // Clips to a rectangle of the current coordinates (its device bounding box).
    virtual void push_clip_rect(const Rect2& rect) = 0;
    virtual void pop_clip_rect() = 0;

    void translate(Vec2d offset) { apply_transform(Transform2D::translation(offset)); }
    void rotate(double radians) { apply_transform(Transform2D::rotation(radians)); }
    void scale(Vec2d factor) { apply_transform(Transform2D::scaling(factor)); }
    void scale(double factor) { scale(Vec2d{factor, factor}); }

    // --- shapes ---------------------------------------------------------------------
    virtual void draw_rect(const Rect2& rect, const Color& color) = 0;
    virtual void draw_rect_outline(const Rect2& rect, const Color& color, double width) = 0;
    // point_count 0 picks a count that keeps the edge smooth at the drawn size.
    virtual void draw_disc(Vec2d center, double radius, const Color& color, int point_count = 0) = 0;
    virtual void draw_ring(Vec2d center, double radius, const Color& color, double width,
                           int point_count = 0) = 0;
    // point_count points from start_angle to end_angle (at least 2).
    virtual void draw_arc(Vec2d center, double radius, double start_angle, double end_angle, int point_count,
                          const Color& color, double width) = 0;
    virtual void draw_line(Vec2d from, Vec2d to, const Color& color, double width = 1.0) = 0;
    virtual void draw_polyline(std::span<const Vec2d> points, const Color& color, double width = 1.0,
                               bool closed = false) = 0;
    // Any simple polygon, concave ones too.
    virtual void draw_polygon(std::span<const Vec2d> points, const Color& color) = 0;
    // One colour per point; missing colours repeat the last one given (white when none).
    virtual void draw_polygon_colors(std::span<const Vec2d> points, std::span<const Color> colors) = 0;

    // --- textures -------------------------------------------------------------------
    // A null texture draws nothing. uvs run from 0 to 1 across the texture; missing ones are 0.
    virtual void draw_textured_polygon(const TexturePtr& texture, std::span<const Vec2d> points,
                                       std::span<const Vec2d> uvs, const Color& tint = Color::white()) = 0;
    virtual void draw_texture_rect(const TexturePtr& texture, const Rect2& dest,
                                   const Color& tint = Color::white()) = 0;
    // `source` in the texture's pixels.
    virtual void draw_texture_region(const TexturePtr& texture, const Rect2& dest, const Rect2& source,
                                     const Color& tint = Color::white()) = 0;
    // The whole texture on a size x size rectangle centred on center, turned by angle about it.
    virtual void draw_sprite(const TexturePtr& texture, Vec2d center, Vec2d size, double angle = 0.0,
                             const Color& tint = Color::white()) = 0;
    // Raw triangles (no fringe), e.g. glyph quads from a font atlas; a null texture
    // draws them untextured. `label` is kept by recording canvases (say, the text drawn).
    virtual void draw_mesh(const TexturePtr& texture, std::span<const MeshVertex> vertices,
                           std::span<const int> indices, std::string_view label = {}) = 0;

    // --- helpers --------------------------------------------------------------------
    // The outline of a rectangle with rounded corners, clockwise on screen from the
    // top edge; a radius larger than half a side is reduced to fit.
    static std::vector<Vec2d> rounded_rect_points(const Rect2& rect, double radius, int corner_points = 8);
    // point_count points on a circle (closed: the last does not repeat the first).
    static std::vector<Vec2d> circle_points(Vec2d center, double radius, int point_count);
};
