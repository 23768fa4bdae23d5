// A rectangle of the UI: literal position and size in parent pixels, scale about
// a pivot, inherited visibility and opacity, a mouse filter, and a retained
// picture: draw() runs only when a redraw is queued and what it drew is replayed
// every frame, so a control whose processing stops keeps its last picture.
// Layouts and styled controls subclass it (minimum_size, size flags, gui_input).
//
// GUI input: touches and the mouse both arrive. A control that acts on presses
// should take touches and ignore mouse events with `from_touch` set, or the other
// way round, so one finger never acts twice.
#pragma once

#include <string>

#include "engine/base/Rect2.h"
#include "engine/base/Signal.h"
#include "engine/base/Transform2D.h"
#include "engine/core/Node.h"
#include "engine/render/RecordingCanvas.h"

class Canvas;

enum class MouseFilter {
    STOP,    // takes the pointer event and stops it there
    PASS,    // takes it and passes it on to the parent controls when not handled
    IGNORE,  // is never hit; controls below it (and its children) still are
};

enum class FocusMode { NONE, CLICK, ALL };

// Which way a control grows when its content needs more height than it was given:
// down from its top (END), up from its bottom (BEGIN), or half each way (BOTH).
enum class GrowDirection { BEGIN, END, BOTH };

enum class CursorShape { ARROW, POINTING_HAND, IBEAM, MOVE };

// Bits for the size flags that containers read.
struct SizeFlags {
    static constexpr int FILL = 1;
    static constexpr int EXPAND = 2;
    static constexpr int SHRINK_CENTER = 4;
    static constexpr int SHRINK_END = 8;
};

class Control : public Node {
  public:
    explicit Control(std::string name = "");

    // --- geometry (parent pixels) -------------------------------------------------------
    Vec2d position() const { return _position; }
    void set_position(Vec2d position);
    Vec2d size() const { return _size; }
    // Never smaller than the combined minimum size; extra height goes the grow direction's way.
    void set_size(Vec2d size);
    GrowDirection grow_vertical() const { return _grow_vertical; }
    void set_grow_vertical(GrowDirection direction);
    Rect2 rect() const { return {_position, _size}; }
    void set_rect(const Rect2& rect);
    Vec2d custom_minimum_size() const { return _custom_minimum; }
    void set_custom_minimum_size(Vec2d size);
    // The larger of the custom minimum and the content's own minimum.
    Vec2d combined_minimum_size() const;
    // Call when what minimum_size() returns has changed.
    void update_minimum_size();
    Vec2d scale() const { return _scale; }
    void set_scale(Vec2d scale);
    Vec2d pivot_offset() const { return _pivot; }
    void set_pivot_offset(Vec2d pivot);
    double rotation() const { return _rotation; }
    void set_rotation(double radians);
    // Keeps the control the size of its parent control (or of the window at the top).
    void set_fill_parent(bool fill);
    bool fills_parent() const { return _fill_parent; }

    Transform2D local_transform() const;
    // From this control's pixels to window pixels.
    Transform2D global_transform() const;
    Vec2d window_to_local(Vec2d window_point) const;
    Vec2d local_to_window(Vec2d local_point) const;
    Control* parent_control() const;

    // --- visibility and opacity -----------------------------------------------------------
    bool is_visible() const { return _visible; }
    void set_visible(bool visible);
    void show() { set_visible(true); }
    void hide() { set_visible(false); }
    // Visible itself and every control above it, and inside a tree.
    bool is_visible_in_tree() const;
    double opacity() const { return _opacity; }
    void set_opacity(double opacity);
    double inherited_opacity() const;
    bool clips_contents() const { return _clip_contents; }
    void set_clip_contents(bool clip);
    // Drawn before (under) the parent's own picture.
    bool draws_behind_parent() const { return _behind_parent; }
    void set_draw_behind_parent(bool behind);

    // --- input ------------------------------------------------------------------------
    MouseFilter mouse_filter() const { return _mouse_filter; }
    void set_mouse_filter(MouseFilter filter) { _mouse_filter = filter; }
    FocusMode focus_mode() const { return _focus_mode; }
    void set_focus_mode(FocusMode mode) { _focus_mode = mode; }
    void grab_focus();
    void release_focus();
    bool has_focus() const;
    bool is_hovered() const;
    CursorShape cursor_shape() const { return _cursor; }
    void set_cursor_shape(CursorShape shape) { _cursor = shape; }
    // Whether a point in this control's pixels belongs to it (a round button narrows this).
    virtual bool has_point(Vec2d local_point) const;

    int size_flags_horizontal = SizeFlags::FILL;
    int size_flags_vertical = SizeFlags::FILL;
    double stretch_ratio = 1.0;

    // --- drawing ----------------------------------------------------------------------
    void queue_redraw() { _redraw_queued = true; }
    bool is_redraw_queued() const { return _redraw_queued; }
    // The retained picture, as last drawn (records draw() and then `drawing`).
    const RecordingCanvas& picture() const { return _picture; }
    // Records the picture now if a redraw is queued (the painter does this every frame).
    void update_picture();

    // Others can draw on this control: connected callables add to its picture.
    Signal<Canvas&> drawing;
    Signal<> resized;
    Signal<> minimum_size_changed;
    Signal<> visibility_changed;
    Signal<> mouse_entered;
    Signal<> mouse_exited;
    Signal<> focus_entered;
    Signal<> focus_exited;

  protected:
    // Draws this control's own picture in its own pixels.
    virtual void draw(Canvas& /*canvas*/) {}
    // Pointer events that hit this control (local_position is filled) and keys while it has focus.
    virtual void gui_input(InputEvent& /*event*/) {}
    // The size the content needs; containers and labels answer it.
    virtual Vec2d minimum_size() const { return {}; }

  private:
    friend class GuiDispatcher;
    void _internal_enter() override;
    void _internal_notification(Notification what) override;
    void _apply_fill();
    void _resize_fill_children();
    void _apply_size(Vec2d size);

    Vec2d _position;
    Vec2d _size;
    Vec2d _custom_minimum;
    GrowDirection _grow_vertical = GrowDirection::END;
    double _asked_height = 0.0;  // the height last asked for, before the minimum
    double _grow_shift = 0.0;    // how far growth about that height moved the top
    Vec2d _scale{1.0, 1.0};
    Vec2d _pivot;
    double _rotation = 0.0;
    double _opacity = 1.0;
    bool _visible = true;
    bool _fill_parent = false;
    bool _clip_contents = false;
    bool _behind_parent = false;
    bool _redraw_queued = true;
    MouseFilter _mouse_filter = MouseFilter::STOP;
    FocusMode _focus_mode = FocusMode::NONE;
    CursorShape _cursor = CursorShape::ARROW;
    RecordingCanvas _picture;
};
