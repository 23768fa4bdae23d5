// The canvas that tessellates every call into antialiased triangles in device
// pixels (the feathered fringe is built after the transform, so scaled drawing
// stays crisp) and hands them to a GeometrySink, batching consecutive draws that
// share a texture, blend mode and clip into one submission.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/Canvas.h"
#include "engine/render/CanvasStateStack.h"
#include "engine/render/GeometrySink.h"

class GeometryCanvas : public Canvas {
  public:
    explicit GeometryCanvas(GeometrySink& sink);
    ~GeometryCanvas() override;

    // Starts a frame: the state stack is reset to `base` (device pixels per unit).
    void begin(const Transform2D& base = {}, double opacity = 1.0);
    // Sends what is batched; call at the end of a frame.
    void flush();

    size_t batches_sent() const { return _batches; }
    size_t vertices_emitted() const { return _vertex_total; }
    Transform2D current_transform() const { return _state.top().transform; }
    double current_opacity() const { return _state.top().opacity; }

    void save() override;
    void restore() override;
    void apply_transform(const Transform2D& transform) override;
    void multiply_opacity(double opacity) override;
    void set_blend_mode(BlendMode mode) override;
    void push_clip_rect(const Rect2& rect) override;
    void pop_clip_rect() override;

    void draw_rect(const Rect2& rect, const Color& color) override;
    void draw_rect_outline(const Rect2& rect, const Color& color, double width) override;
    void draw_disc(Vec2d center, double radius, const Color& color, int point_count = 0) override;
    void draw_ring(Vec2d center, double radius, const Color& color, double width,
                   int point_count = 0) override;
    void draw_arc(Vec2d center, double radius, double start_angle, double end_angle, int point_count,
                  const Color& color, double width) override;
    void draw_line(Vec2d from, Vec2d to, const Color& color, double width = 1.0) override;
    void draw_polyline(std::span<const Vec2d> points, const Color& color, double width = 1.0,
                       bool closed = false) override;
    void draw_polygon(std::span<const Vec2d> points, const Color& color) override;
    void draw_polygon_colors(std::span<const Vec2d> points, std::span<const Color> colors) override;
    void draw_textured_polygon(const TexturePtr& texture, std::span<const Vec2d> points,
                               std::span<const Vec2d> uvs, const Color& tint = Color::white()) override;
    void draw_texture_rect(const TexturePtr& texture, const Rect2& dest,
                           const Color& tint = Color::white()) override;
    void draw_texture_region(const TexturePtr& texture, const Rect2& dest, const Rect2& source,
                             const Color& tint = Color::white()) override;
    void draw_sprite(const TexturePtr& texture, Vec2d center, Vec2d size, double angle = 0.0,
                     const Color& tint = Color::white()) override;
    void draw_mesh(const TexturePtr& texture, std::span<const MeshVertex> vertices,
                   std::span<const int> indices, std::string_view label = {}) override;

    // Points a circle of this device radius needs to look round: no chord strays
    // further than `tolerance` pixels from it.
    static int auto_point_count(double device_radius, double tolerance = GeometrySink::CURVE_TOLERANCE);

  private:
    struct Rgba8 {
        uint8_t r, g, b, a;
    };
    // Where a textured draw's coordinates may go in its base texture.
    struct UvLimits {
        Rect2 bounds;  // the image (a region's part of the base), in base coordinates
        Vec2d texel;   // one texel of the base, in coordinates
        bool guard = false;
    };

    // `part` narrows the bounds to a part of `texture`, in its own 0..1 coordinates;
    // `sampled` is the picture the sink reads (texture's base, or a resized copy of it).
    UvLimits _uv_limits(const Texture& texture, std::optional<Rect2> part, const Texture& sampled) const;
    // A coordinate for the inside of a fill or a mesh, and one for a fill's fringe.
    static Vec2d _inside_uv(Vec2d uv, const UvLimits& limits);
    static Vec2d _fringe_uv(Vec2d uv, const UvLimits& limits);

    Rgba8 _rgba(const Color& c) const;
    // Device pixels per unit along the current transform's longest axis.
    double _curve_scale() const;
    // auto_point_count for a circle of this radius under the current transform, on this sink.
    int _auto_points(double radius) const;
    void _use(const Texture* texture);
    void _circle_points(Vec2d center, double radius, double start, double end, int count, bool include_end);
    // Fills the outline held in _pts (device), with _cols/_uvs per point; the uvs are
    // in `texture`'s base, and `texture` (a region, perhaps), or `part` of it, bounds them.
    void _fill_outline(const Texture* texture, std::optional<Rect2> part = std::nullopt);
    // Strokes the line held in _pts (device).
    void _stroke_outline(Rgba8 color, double device_width, bool closed);
    // For sinks with a coverage lookup: the fill of _fill_outline on whole pixels
    // (false, drawing nothing, for a shape too thin for it), and the stroke of the
    // first `n` points of _pts.
    bool _fill_covered(const Texture& ramp, bool convex);
    void _stroke_covered(const Texture& ramp, Rgba8 color, double width, bool closed, size_t n);
    void _covered_triangle(const Vec2d (&q)[3], const Vec2d (&uv)[3], const Rgba8 (&c)[3]);
    void _covered_quad(const Vec2d (&q)[4], const Vec2d (&uv)[4], const Rgba8 (&c)[4]);
    void _textured_quad(const TexturePtr& texture, const Vec2d corners[4], const Vec2d uvs[4],
                        const Color& tint, std::optional<Rect2> part = std::nullopt);
    void _emit(Vec2d p, Rgba8 c, Vec2d uv);
    DeviceVertex* _grow_vertices(size_t count);
    int* _grow_indices(size_t count);
    void _fringe_indices(int inner, int outer, int n);
    const std::vector<Vec2d>& _unit_circle(int count);

    GeometrySink& _sink;
    CanvasStateStack _state;
    std::vector<std::optional<Rect2>> _clips;

    std::vector<DeviceVertex> _vertices;
    std::vector<int> _indices;
    const Texture* _batch_texture = nullptr;
    BlendMode _batch_blend = BlendMode::ALPHA;
    size_t _batches = 0;
    size_t _vertex_total = 0;

    // Scratch, reused between calls so a frame allocates nothing once warm.
    std::vector<Vec2d> _pts;
    std::vector<Rgba8> _cols;
    std::vector<Vec2d> _uvs;
    std::vector<Vec2d> _offsets;
    std::vector<Vec2d> _normals;
    std::vector<int> _tris;
    std::vector<Vec2d> _ring_in;
    std::vector<Vec2d> _ring_out;
    std::vector<double> _cap_in;
    std::array<std::vector<Vec2d>, 257> _unit_circles;
};
