/*
 * Keeps one offset, _scroll, and shows it by placing the content at its negative. Setters, bars,
 * wheel, focus and drags change it through _set_scroll, which clamps it and calls _place_content
 * to move the content and refresh the bars; a sort clamps and places by itself. A drag runs
 * through input: a press is only remembered, motion starts the scrolling, and _cancel ends the
 * tracking on release, hiding, pause or loss of focus. The bars are made by the first sort and are
 * children like the content.
 */
#include "engine/ui/ScrollContainer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneTree.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/GuiDispatcher.h"

ScrollContainer::ScrollContainer(std::string name) : Container(std::move(name)) {
    set_clip_contents(true);
    set_mouse_filter(MouseFilter::PASS);
}

void ScrollContainer::set_horizontal_mode(ScrollMode mode) {
    _h_mode = mode;
    // The mode decides both whether the content's minimum counts and what size the content gets,
    // so measuring and sorting run again.
    update_minimum_size();
    queue_sort();
}

void ScrollContainer::set_vertical_mode(ScrollMode mode) {
    _v_mode = mode;
    update_minimum_size();
    queue_sort();
}

void ScrollContainer::set_dead_zone(double pixels) {
    _dead_zone = std::isfinite(pixels) ? std::max(0.0, pixels) : 0.0;
}

void ScrollContainer::set_wheel_step(double pixels) {
    _wheel_step = std::isfinite(pixels) ? std::max(0.0, pixels) : 0.0;
}

bool ScrollContainer::_scrolls(bool vertical) const {
    return (vertical ? _v_mode : _h_mode) != ScrollMode::DISABLED;
}

Control* ScrollContainer::content() const {
    for (size_t i = 0; i < child_count(); ++i) {
        auto* c = dynamic_cast<Control*>(child(i));
        // The bars are skipped by type, and a child waiting for deletion gives way to the next
        // control, so content can be swapped by queueing the old one for deletion.
        if (c && !dynamic_cast<ScrollBar*>(c) && !c->is_queued_for_deletion()) {
            return c;
        }
    }
    return nullptr;
}

Vec2d ScrollContainer::max_scroll() const {
    const Control* c = content();
    if (!c) {
        return {};
    }
    // Content 1000 high in a view 400 high can scroll by 600. A disabled axis has a limit of 0,
    // which makes _set_scroll hold it at 0.
    return {_scrolls(false) ? std::max(0.0, c->size().x - size().x) : 0.0,
            _scrolls(true) ? std::max(0.0, c->size().y - size().y) : 0.0};
}

void ScrollContainer::_set_scroll(Vec2d offset) {
    const Vec2d most = max_scroll();
    const auto ok = [](double v) { return std::isfinite(v) ? v : 0.0; };
    const Vec2d next{std::clamp(ok(offset.x), 0.0, most.x), std::clamp(ok(offset.y), 0.0, most.y)};
    // An offset already at its limit ends here, so pushing further against an end moves nothing.
    if (next == _scroll) {
        return;
    }
    _scroll = next;
    _place_content();
}

void ScrollContainer::set_h_scroll(double offset) {
    _set_scroll({offset, _scroll.y});
}
void ScrollContainer::set_v_scroll(double offset) {
    _set_scroll({_scroll.x, offset});
}

Vec2d ScrollContainer::minimum_size() const {
    // Along a scrolling axis any size will do; along a fixed one the content's minimum counts.
    const Control* c = content();
    if (!c) {
        return {};
    }
    const Vec2d m = c->combined_minimum_size();
    return {_scrolls(false) ? 0.0 : m.x, _scrolls(true) ? 0.0 : m.y};
}

void ScrollContainer::_ensure_bars() {
    if (!_h_bar) {
        _h_bar = make_child<ScrollBar>(false, "HScrollBar");
        // Going through the setter gives a dragged bar the same clamping as every other source of
        // scrolling.
        _h_bar->on_drag = [this](double offset) { set_h_scroll(offset); };
    }
    if (!_v_bar) {
        _v_bar = make_child<ScrollBar>(true, "VScrollBar");
        _v_bar->on_drag = [this](double offset) { set_v_scroll(offset); };
    }
    // Bars stay last, so they are drawn over the content and hit first.
    if (_h_bar->index_in_parent() != static_cast<int>(child_count()) - 2) {
        move_child(_h_bar, child_count() - 1);
    }
    if (_v_bar->index_in_parent() != static_cast<int>(child_count()) - 1) {
        move_child(_v_bar, child_count() - 1);
    }
}

bool ScrollContainer::_bar_shown(bool vertical) const {
    const ScrollMode mode = vertical ? _v_mode : _h_mode;
    if (mode == ScrollMode::ALWAYS) {
        return true;
    }
    if (mode != ScrollMode::AUTO) {
        return false;
    }
    return (vertical ? max_scroll().y : max_scroll().x) > 0.0;
}

void ScrollContainer::_update_bars() {
    const Control* c = content();
    const double t = ScrollBar::THICKNESS;
    // Both visibilities are settled before the rectangles, because each bar is shortened by the
    // thickness of the other when that one is shown. At 300 by 200 with both bars, the horizontal
    // one is 290 long at y 190, leaving the corner free.
    _h_bar->set_visible(_bar_shown(false));
    _v_bar->set_visible(_bar_shown(true));
    _h_bar->set_rect(
        {0.0, std::max(0.0, size().y - t), std::max(0.0, size().x - (_v_bar->is_visible() ? t : 0.0)), t});
    _v_bar->set_rect(
        {std::max(0.0, size().x - t), 0.0, t, std::max(0.0, size().y - (_h_bar->is_visible() ? t : 0.0))});
    _h_bar->set_extent(c ? c->size().x : 0.0, size().x, _scroll.x);
    _v_bar->set_extent(c ? c->size().y : 0.0, size().y, _scroll.y);
}

void ScrollContainer::_place_content() {
    if (Control* c = content()) {
        c->set_position({-_scroll.x, -_scroll.y});
    }
    // The offset can be set before the first sort has made the bars.
    if (_h_bar && _v_bar) {
        _update_bars();
    }
    queue_redraw();
}

void ScrollContainer::sort_children() {
    _ensure_bars();
    if (Control* c = content()) {
        const Vec2d m = c->combined_minimum_size();
        // The content is never smaller than the view, and fixed axes take the view's length.
        const double w = _scrolls(false) ? std::max(m.x, size().x) : size().x;
        const double h = _scrolls(true) ? std::max(m.y, size().y) : size().y;
        c->set_size({w, h});
    }
    const Vec2d most = max_scroll();
    // A smaller content or larger view can lower the limit: an offset of 600 becomes 250 when only
    // 250 is left. This does not use _set_scroll, which would return early on an unchanged offset,
    // while content and bars need placing after each sort.
    _scroll = {std::min(_scroll.x, most.x), std::min(_scroll.y, most.y)};
    _place_content();
}

void ScrollContainer::ensure_control_visible(const Control* control) {
    const Control* c = content();
    // A null control, or one outside the content, leaves the offset alone.
    if (!control || !c || !(control == c || c->is_ancestor_of(control))) {
        return;
    }
    // The control's rectangle in this container's pixels, as it stands now.
    const Vec2d top_left = window_to_local(control->local_to_window({}));
    const Vec2d bottom_right = window_to_local(control->local_to_window(control->size()));
    Vec2d next = _scroll;
    // Works on one axis, moving for the end first and the start last, so a control longer than the
    // view shows its start. In a view of 100, a control from 20 to 170 first adds 70, which puts
    // its start at -50, then takes 50 back: 20 in all.
    const auto fit = [](double start, double end, double view, double& offset) {
        if (end > view) {
            offset += end - view;
            start -= end - view;
        }
        if (start < 0.0) {
            offset += start;
        }
    };
    fit(top_left.x, bottom_right.x, size().x, next.x);
    fit(top_left.y, bottom_right.y, size().y, next.y);
    _set_scroll(next);
}

bool ScrollContainer::_hits_inside(Vec2d window_point) const {
    // A panel laid over the list takes the touch; only presses that reach this container may drag it.
    SceneTree* t = tree();
    if (!t) {
        return false;
    }
    const Control* hit = t->gui().hit_test(window_point);
    return hit == this || (hit && is_ancestor_of(hit));
}

void ScrollContainer::_begin_drag() {
    propagate_notification(Notification::SCROLL_BEGIN);
    scroll_started.emit();
}

void ScrollContainer::_cancel() {
    // Without a tracked pointer there is nothing to end, so each tracked press gets its end
    // notification and signal at most once.
    if (!_pointer) {
        return;
    }
    // The state is cleared before anyone is told, so a listener that leads back here finds no drag
    // to end again.
    _pointer.reset();
    _dragging = false;
    // A control hearing SCROLL_END may delete this container; the guard then turns false and the
    // signal, which would be gone too, is not touched.
    NodeRef<Node> guard(this);
    propagate_notification(Notification::SCROLL_END);
    if (guard) {
        scroll_ended.emit();
    }
}

void ScrollContainer::input(InputEvent& event) {
    // A hidden container must not go on scrolling, so a press it was tracking is dropped.
    if (!is_visible_in_tree()) {
        _cancel();
        return;
    }
    int pointer = 0;
    bool press_or_release = false, motion = false;
    if (event.type == InputType::TOUCH) {
        pointer = event.index;
        press_or_release = true;
    } else if (event.type == InputType::TOUCH_DRAG) {
        pointer = event.index;
        motion = true;
    } else if (_mouse_drag && !event.from_touch && event.type == InputType::MOUSE_BUTTON &&
               event.button == MouseButton::LEFT) {
        pointer = -1;
        press_or_release = true;
    } else if (_mouse_drag && !event.from_touch && event.type == InputType::MOUSE_MOTION) {
        pointer = -1;
        motion = true;
    } else {
        return;
    }
    const Vec2d point = window_to_local(event.position);

    if (press_or_release && event.pressed && !event.cancelled) {
        // The first pointer keeps the drag; a second finger is ignored until the first is let go.
        if (_pointer || !has_point(point)) {
            return;
        }
        for (const ScrollBar* b : {_h_bar, _v_bar}) {
            if (b && b->is_visible() && b->rect().contains(point)) {
                return;  // the bar drags itself
            }
        }
        if (!_hits_inside(event.position)) {
            return;
        }
        _pointer = pointer;
        _origin = point;
        // Motion is measured from the press, not from the previous event, so the rounding of each
        // step does not add up over a long drag.
        _start_scroll = _scroll;
        _dragging = false;
        return;  // not consumed: the control under the finger still hears the press
    }
    if (!_pointer || *_pointer != pointer) {
        return;
    }
    if (motion) {
        Vec2d offset = point - _origin;
        // Fixed axes are removed before the dead zone is tested, so with a dead zone above 0 a
        // sideways swipe over a vertical list does not start a drag.
        if (!_scrolls(false)) {
            offset.x = 0.0;
        }
        if (!_scrolls(true)) {
            offset.y = 0.0;
        }
        if (!_dragging) {
            // With the default dead zone of 0 this never holds, so the first motion event starts
            // the drag.
            if (offset.length() < _dead_zone) {
                return;
            }
            _dragging = true;
            _begin_drag();
        }
        // Content follows the finger, so the offset goes the other way: pressed at y 300 with
        // scroll 100, a finger at 260 gives 100 + 40 = 140. The distance covered inside the dead
        // zone counts as well.
        _set_scroll({std::round(_start_scroll.x - offset.x), std::round(_start_scroll.y - offset.y)});
        event.set_handled();
        return;
    }
    // Release or cancellation of the tracked pointer.
    if (_dragging || event.cancelled) {
        _begin_drag();
        event.set_handled();
        // The control that took the press still waits for its release: tell it the press was cancelled.
        if (SceneTree* t = tree()) {
            InputEvent cancel = event;
            cancel.cancelled = true;
            // The copy is taken from an event just marked as handled, so the mark is removed
            // before it is sent out on its own.
            cancel.handled = false;
            t->gui().dispatch(cancel);
        }
    }
    _cancel();
}

void ScrollContainer::gui_input(InputEvent& event) {
    if (event.type != InputType::MOUSE_WHEEL || _wheel_step <= 0.0) {
        return;
    }
    const Vec2d before = _scroll;
    // The vertical axis has first claim on the wheel: at offset 200 with step 80, a wheel y of 1
    // gives 120. If only the horizontal axis scrolls, a plain vertical wheel moves that one
    // instead.
    if (_scrolls(true) && event.wheel.y != 0.0) {
        set_v_scroll(_scroll.y - event.wheel.y * _wheel_step);
    } else if (_scrolls(false)) {
        set_h_scroll(_scroll.x - (event.wheel.x != 0.0 ? event.wheel.x : event.wheel.y) * _wheel_step);
    }
    // At the end of the range nothing moves, and the event stays unhandled for others to use.
    if (!(before == _scroll)) {
        event.set_handled();
    }
}

void ScrollContainer::notification(Notification what) {
    Container::notification(what);
    // The release may never arrive once the window has lost focus or the app is paused, so the
    // tracking ends here.
    if (what == Notification::FOCUS_OUT || what == Notification::APP_PAUSED) {
        _cancel();
    } else if (what == Notification::VISIBILITY_CHANGED && !is_visible_in_tree()) {
        _cancel();
    }
}

void ScrollContainer::process(double delta) {
    Container::process(delta);
    if (!_follow_focus || !tree()) {
        return;
    }
    Control* focus = tree()->gui().focus_owner();
    // Only a change of focus scrolls; otherwise the view would be pulled back to the focused
    // control on each call and could not be scrolled away from it.
    if (focus != _last_focus.get()) {
        _last_focus = NodeRef<Control>(focus);
        ensure_control_visible(focus);
    }
}
