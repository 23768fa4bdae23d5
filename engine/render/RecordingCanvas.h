// A canvas that keeps every call with its parameters. Controls draw into one as
// their retained picture, which is replayed into the frame's canvas every frame;
// tests read the commands directly.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/Canvas.h"
#include "engine/render/CanvasStateStack.h"
#include "engine/render/DrawCommand.h"

// Drawing and state calls both enter one ordered list, and a state stack runs alongside it during
// recording, so the current transform and opacity can be read without a replay.
class RecordingCanvas : public Canvas {
  public:
    RecordingCanvas();

    // Refers to the live list, not a snapshot: later calls and clear() show through it.
    const std::vector<DrawCommand>& commands() const { return _commands; }
    // Drawing commands only (no state changes).
    std::vector<const DrawCommand*> shapes() const;
    // These are pointers rather than copies, so they hold only while the commands stay where they
    // are. A vector may move its elements when it grows.
    std::vector<const DrawCommand*> of_kind(DrawKind kind) const;
    size_t count(DrawKind kind) const;
    // Counts state changes too, so a recording without shapes need not be empty.
    bool empty() const { return _commands.empty(); }
    void clear();
    // Draws everything into `target` under its current state, leaving that state as it was.
    void replay(Canvas& target) const;

    // The state built up while recording; whatever transform the replay target has is not part of
    // it.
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
    // The spans only borrow the caller's arrays, so anything a later replay needs has to be copied
    // during the call.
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

  private:
    // The reference is for filling in the command at once; it must not be held across another
    // recorded call.
    DrawCommand& _add(DrawKind kind);
    // Static, so the running counts live with the caller and carry from one command to the next
    // through the two references.
    static void _play(const DrawCommand& c, Canvas& target, int& depth, int& clips);

    // In call order, which replay depends on because state commands affect the shapes after them.
    std::vector<DrawCommand> _commands;
    CanvasStateStack _state;
};
