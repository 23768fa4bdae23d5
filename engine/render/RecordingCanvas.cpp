/*
 * Turns canvas calls into a list of commands that can be inspected or replayed onto another
 * canvas. Every recorded call goes through _add, which appends a command stamped with the
 * transform, opacity and blend mode in force; the caller then fills in the fields its kind uses.
 * State calls are recorded and also applied to the canvas's own state stack, so later stamps stay
 * right. Replay sends the calls in recorded order through _play and closes whatever saves and
 * clips the recording left open.
 */
#include "engine/render/RecordingCanvas.h"

#include <algorithm>

RecordingCanvas::RecordingCanvas() = default;

// The state goes back together with the commands, so the next recording does not start under a
// leftover transform or opacity. Pointers handed out by shapes() and of_kind() dangle after this.
void RecordingCanvas::clear() {
    _commands.clear();
    _state.reset();
}

// The pointers lead into _commands and own nothing; use them before recording more or clearing.
// Drawing order is kept.
std::vector<const DrawCommand*> RecordingCanvas::shapes() const {
    std::vector<const DrawCommand*> out;
    for (const auto& c : _commands) {
        if (!c.is_state()) {
            out.push_back(&c);
        }
    }
    return out;
}

std::vector<const DrawCommand*> RecordingCanvas::of_kind(DrawKind kind) const {
    std::vector<const DrawCommand*> out;
    for (const auto& c : _commands) {
        if (c.kind == kind) {
            out.push_back(&c);
        }
    }
    return out;
}

size_t RecordingCanvas::count(DrawKind kind) const {
    return static_cast<size_t>(std::count_if(_commands.begin(), _commands.end(),
                                             [kind](const DrawCommand& c) { return c.kind == kind; }));
}

// The stamp is taken before the caller changes the state, so a state command carries the state it
// acts on and the next command carries the result. Fill in the returned reference straight away,
// before another command is added.
DrawCommand& RecordingCanvas::_add(DrawKind kind) {
    DrawCommand& c = _commands.emplace_back();
    c.kind = kind;
    c.state_transform = _state.top().transform;
    c.state_opacity = _state.top().opacity;
    c.state_blend = _state.top().blend;
    return c;
}

void RecordingCanvas::save() {
    _add(DrawKind::SAVE);
    // Comes after _add, as in the other state calls, so that the command is stamped with the state
    // before the change.
    _state.save();
}

void RecordingCanvas::restore() {
    // An unmatched restore would unbalance the frame's canvas on replay.
    if (_state.depth() <= 1) {
        return;
    }
    _add(DrawKind::RESTORE);
    _state.restore();
}

void RecordingCanvas::apply_transform(const Transform2D& transform) {
    _add(DrawKind::TRANSFORM).transform = transform;
    _state.apply_transform(transform);
}

void RecordingCanvas::multiply_opacity(double opacity) {
    _add(DrawKind::OPACITY).value = opacity;
    _state.multiply_opacity(opacity);
}

void RecordingCanvas::set_blend_mode(BlendMode mode) {
    _add(DrawKind::BLEND).blend = mode;
    _state.set_blend_mode(mode);
}

void RecordingCanvas::push_clip_rect(const Rect2& rect) {
    // Clips are recorded but not tracked in _state, so stamps say nothing about clipping; balance
    // is enforced during replay instead.
    _add(DrawKind::PUSH_CLIP).rect = rect;
}

void RecordingCanvas::pop_clip_rect() {
    _add(DrawKind::POP_CLIP);
}

void RecordingCanvas::draw_rect(const Rect2& rect, const Color& color) {
    DrawCommand& c = _add(DrawKind::RECT);
    c.rect = rect;
    c.color = color;
}

void RecordingCanvas::draw_rect_outline(const Rect2& rect, const Color& color, double width) {
    DrawCommand& c = _add(DrawKind::RECT_OUTLINE);
    c.rect = rect;
    c.color = color;
    c.width = width;
}

void RecordingCanvas::draw_disc(Vec2d center, double radius, const Color& color, int point_count) {
    DrawCommand& c = _add(DrawKind::DISC);
    c.center = center;
    c.radius = radius;
    c.color = color;
    c.point_count = point_count;
}

void RecordingCanvas::draw_ring(Vec2d center, double radius, const Color& color, double width,
                                int point_count) {
    DrawCommand& c = _add(DrawKind::RING);
    c.center = center;
    c.radius = radius;
    c.color = color;
    c.width = width;
    c.point_count = point_count;
}

void RecordingCanvas::draw_arc(Vec2d center, double radius, double start_angle, double end_angle,
                               int point_count, const Color& color, double width) {
    DrawCommand& c = _add(DrawKind::ARC);
    c.center = center;
    c.radius = radius;
    c.start_angle = start_angle;
    c.end_angle = end_angle;
    c.point_count = point_count;
    c.color = color;
    c.width = width;
}

void RecordingCanvas::draw_line(Vec2d from, Vec2d to, const Color& color, double width) {
    DrawCommand& c = _add(DrawKind::LINE);
    // A line has no field of its own for its start; it borrows center, and _play reads it back
    // from there.
    c.center = from;
    c.to = to;
    c.color = color;
    c.width = width;
}

void RecordingCanvas::draw_polyline(std::span<const Vec2d> points, const Color& color, double width,
                                    bool closed) {
    DrawCommand& c = _add(DrawKind::POLYLINE);
    // The span is only a view of the caller's memory, so the points are copied to outlive the
    // call.
    c.points.assign(points.begin(), points.end());
    c.color = color;
    c.width = width;
    c.closed = closed;
}

void RecordingCanvas::draw_polygon(std::span<const Vec2d> points, const Color& color) {
    DrawCommand& c = _add(DrawKind::POLYGON);
    c.points.assign(points.begin(), points.end());
    c.color = color;
}

void RecordingCanvas::draw_polygon_colors(std::span<const Vec2d> points, std::span<const Color> colors) {
    DrawCommand& c = _add(DrawKind::POLYGON_COLORS);
    // Points and colours are copied as given, without comparing their counts; a mismatch reaches
    // the replay target unchanged.
    c.points.assign(points.begin(), points.end());
    c.colors.assign(colors.begin(), colors.end());
}

void RecordingCanvas::draw_textured_polygon(const TexturePtr& texture, std::span<const Vec2d> points,
                                            std::span<const Vec2d> uvs, const Color& tint) {
    DrawCommand& c = _add(DrawKind::TEXTURED_POLYGON);
    // The command keeps the texture handle for the later replay, not a copy of the picture.
    c.texture = texture;
    c.points.assign(points.begin(), points.end());
    c.uvs.assign(uvs.begin(), uvs.end());
    c.color = tint;
}

void RecordingCanvas::draw_texture_rect(const TexturePtr& texture, const Rect2& dest, const Color& tint) {
    DrawCommand& c = _add(DrawKind::TEXTURE_RECT);
    c.texture = texture;
    c.rect = dest;
    c.color = tint;
}

void RecordingCanvas::draw_texture_region(const TexturePtr& texture, const Rect2& dest, const Rect2& source,
                                          const Color& tint) {
    DrawCommand& c = _add(DrawKind::TEXTURE_REGION);
    c.texture = texture;
    c.rect = dest;
    c.source = source;
    c.color = tint;
}

void RecordingCanvas::draw_sprite(const TexturePtr& texture, Vec2d center, Vec2d size, double angle,
                                  const Color& tint) {
    DrawCommand& c = _add(DrawKind::SPRITE);
    c.texture = texture;
    c.center = center;
    c.size = size;
    c.angle = angle;
    c.color = tint;
}

void RecordingCanvas::draw_mesh(const TexturePtr& texture, std::span<const MeshVertex> vertices,
                                std::span<const int> indices, std::string_view label) {
    DrawCommand& c = _add(DrawKind::MESH);
    c.texture = texture;
    c.vertices.assign(vertices.begin(), vertices.end());
    c.indices.assign(indices.begin(), indices.end());
    // Copied into a string because the view may point at text that is gone by the time of replay.
    c.label = std::string(label);
}

// Reissues one command on t. The stamped state fields are not used: state is rebuilt by repeating
// the state calls, so the picture lands on top of whatever transform and opacity the target
// already has. depth and clips count the saves and clips this replay has opened and not yet
// closed, and must be carried from one command to the next.
void RecordingCanvas::_play(const DrawCommand& c, Canvas& t, int& depth, int& clips) {
    switch (c.kind) {
        case DrawKind::SAVE:
            t.save();
            ++depth;
            break;
        case DrawKind::RESTORE:
            // The save made by replay() itself is not counted in depth, so a recorded restore can
            // never consume it or anything the target saved earlier.
            if (depth > 0) {
                t.restore();
                --depth;
            }
            break;
        case DrawKind::TRANSFORM:
            t.apply_transform(c.transform);
            break;
        case DrawKind::OPACITY:
            t.multiply_opacity(c.value);
            break;
        case DrawKind::BLEND:
            t.set_blend_mode(c.blend);
            break;
        case DrawKind::PUSH_CLIP:
            t.push_clip_rect(c.rect);
            ++clips;
            break;
        case DrawKind::POP_CLIP:
            // A pop without a push in this recording is dropped, since it would remove a clip
            // belonging to the target's owner.
            if (clips > 0) {
                t.pop_clip_rect();
                --clips;
            }
            break;
        case DrawKind::RECT:
            t.draw_rect(c.rect, c.color);
            break;
        case DrawKind::RECT_OUTLINE:
            t.draw_rect_outline(c.rect, c.color, c.width);
            break;
        case DrawKind::DISC:
            t.draw_disc(c.center, c.radius, c.color, c.point_count);
            break;
        case DrawKind::RING:
            t.draw_ring(c.center, c.radius, c.color, c.width, c.point_count);
            break;
        case DrawKind::ARC:
            t.draw_arc(c.center, c.radius, c.start_angle, c.end_angle, c.point_count, c.color, c.width);
            break;
        case DrawKind::LINE:
            t.draw_line(c.center, c.to, c.color, c.width);
            break;
        case DrawKind::POLYLINE:
            t.draw_polyline(c.points, c.color, c.width, c.closed);
            break;
        case DrawKind::POLYGON:
            t.draw_polygon(c.points, c.color);
            break;
        case DrawKind::POLYGON_COLORS:
            t.draw_polygon_colors(c.points, c.colors);
            break;
        case DrawKind::TEXTURED_POLYGON:
            t.draw_textured_polygon(c.texture, c.points, c.uvs, c.color);
            break;
        case DrawKind::TEXTURE_RECT:
            t.draw_texture_rect(c.texture, c.rect, c.color);
            break;
        case DrawKind::TEXTURE_REGION:
            t.draw_texture_region(c.texture, c.rect, c.source, c.color);
            break;
        case DrawKind::SPRITE:
            t.draw_sprite(c.texture, c.center, c.size, c.angle, c.color);
            break;
        case DrawKind::MESH:
            t.draw_mesh(c.texture, c.vertices, c.indices, c.label);
            break;
    }
}

// The target must be a different canvas: replaying onto this one would append to _commands while
// it is being walked. The recording is left untouched and can be replayed again.
void RecordingCanvas::replay(Canvas& target) const {
    // One outer save keeps the picture's own state changes from leaking out.
    target.save();
    int depth = 0, clips = 0;
    for (const auto& c : _commands) {
        _play(c, target, depth, clips);
    }
    // Closes what the recording left open: with two pushes and one pop, clips is 1 here and one
    // more pop is sent. Clips need this count of their own because they are pushed and popped
    // separately from save and restore.
    while (clips-- > 0) {
        target.pop_clip_rect();
    }
    // Unwinds the recording's unmatched saves first, so that the final restore pairs with the
    // outer save above.
    while (depth-- > 0) {
        target.restore();
    }
    target.restore();
}
