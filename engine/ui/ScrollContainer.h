// Shows a part of one content control and scrolls it: offsets per axis with
// their own modes, thin scroll bars, the mouse wheel, following the keyboard
// focus, and dragging the content with a finger (and optionally the mouse).
// A drag starts only past the dead zone; then every control inside hears
// SCROLL_BEGIN (buttons drop their press, so the one under the finger does
// not fire), and SCROLL_END when the pointer is let go. The drag watches
// input before the controls under it, so a press on a button can still
// become a scroll.
#pragma once

#include <optional>

#include "engine/base/Signal.h"
#include "engine/ui/Container.h"
#include "engine/ui/ScrollBar.h"

enum class ScrollMode {
    DISABLED,  // no scrolling along this axis; the content takes the container's length
    AUTO,      // scrolls, with a bar while the content is longer
    ALWAYS,    // scrolls, with a bar always
    NEVER,     // scrolls, never with a bar
};

class ScrollContainer : public Container {
  public:
    explicit ScrollContainer(std::string name = "");

    Vec2d scroll() const { return _scroll; }
    double h_scroll() const { return _scroll.x; }
    double v_scroll() const { return _scroll.y; }
    // Kept between 0 and the largest offset the content allows.
    void set_h_scroll(double offset);
    void set_v_scroll(double offset);
    Vec2d max_scroll() const;

    ScrollMode horizontal_mode() const { return _h_mode; }
    ScrollMode vertical_mode() const { return _v_mode; }
    void set_horizontal_mode(ScrollMode mode);
    void set_vertical_mode(ScrollMode mode);
    double dead_zone() const { return _dead_zone; }
    void set_dead_zone(double pixels);
    bool follows_focus() const { return _follow_focus; }
    void set_follow_focus(bool follow) { _follow_focus = follow; }
    // Touches always drag; the real mouse's left button drags when this is set.
    void set_mouse_drag(bool enabled) { _mouse_drag = enabled; }
    double wheel_step() const { return _wheel_step; }
    void set_wheel_step(double pixels);

    // The first child control (the scroll bars aside).
    Control* content() const;
    // Scrolls just far enough that `control` (inside the content) is shown whole.
    void ensure_control_visible(const Control* control);
    bool is_dragging() const { return _dragging; }
    bool is_tracking() const { return _pointer.has_value(); }
    const ScrollBar* bar(bool vertical) const { return vertical ? _v_bar : _h_bar; }

    Signal<> scroll_started;
    Signal<> scroll_ended;

  protected:
    Vec2d minimum_size() const override;
    void sort_children() override;
    void input(InputEvent& event) override;
    void gui_input(InputEvent& event) override;
    void notification(Notification what) override;
    void process(double delta) override;

  private:
    void _ensure_bars();
    void _place_content();
    void _update_bars();
    void _set_scroll(Vec2d offset);
    void _begin_drag();
    void _cancel();
    bool _scrolls(bool vertical) const;
    bool _bar_shown(bool vertical) const;
    bool _hits_inside(Vec2d window_point) const;

    Vec2d _scroll;
    ScrollMode _h_mode = ScrollMode::AUTO;
    ScrollMode _v_mode = ScrollMode::AUTO;
    double _dead_zone = 0.0;
    bool _follow_focus = false;
    bool _mouse_drag = false;
    double _wheel_step = 80.0;
    ScrollBar* _h_bar = nullptr;
    ScrollBar* _v_bar = nullptr;
    NodeRef<Control> _last_focus;

    // The tracked press: -1 the mouse, 0 and up a touch.
    std::optional<int> _pointer;
    Vec2d _origin;
    Vec2d _start_scroll;
    bool _dragging = false;
};
