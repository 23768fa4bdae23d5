/*
 * Maps a pointer position to the ratio that Range keeps, and draws track, fill and grabber from
 * it. A press raises drag_started, jumps the value to the pointer and tracks that pointer; motion
 * follows it, and _end_drag closes the drag with drag_ended. Arrow keys change the value without a
 * drag. _follow and grabber_center use the same usable width in opposite directions, so they must
 * change together.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/input/InputEvent.h"
#include "engine/render/Canvas.h"
#include "engine/render/Renderer.h"

namespace {
constexpr double TRACK_HEIGHT = 10.0;
constexpr double PLAIN_GRABBER = 32.0;
}  // namespace

Slider::Slider(std::string name)
    : Range(std::move(name)),
      _track(Color::hex("1b2941"), Color::transparent(), 0.0, 5.0),
      _fill(Color::hex("66c4ff"), Color::transparent(), 0.0, 5.0) {
    set_focus_mode(FocusMode::ALL);
    // The grabber is lit while hovered, and hovering changes no value, so it has to ask for its
    // own redraw.
    mouse_entered.connect([this] { queue_redraw(); });
    mouse_exited.connect([this] { queue_redraw(); });
}

void Slider::set_track_style(const StyleBox& style) {
    _track = style;
    update_minimum_size();
    queue_redraw();
}

void Slider::set_fill_style(const StyleBox& style) {
    _fill = style;
    queue_redraw();
}

void Slider::set_grabber(TexturePtr normal, TexturePtr highlighted) {
    _grabber = std::move(normal);
    _grabber_highlight = std::move(highlighted);
    update_minimum_size();
    queue_redraw();
}

double Slider::_grabber_width() const {
    return _grabber ? _grabber->width() : PLAIN_GRABBER;
}

Vec2d Slider::minimum_size() const {
    const double grab_h = _grabber ? _grabber->height() : PLAIN_GRABBER;
    const Vec2d track = _track.minimum_size();
    return {std::max(track.x, _grabber_width()), std::max({grab_h, track.y, TRACK_HEIGHT})};
}

Vec2d Slider::grabber_center() const {
    const double half = _grabber_width() * 0.5;
    // The grabber stays whole inside the slider, so its centre travels the width less one grabber:
    // at 232 wide with a grabber of 32, a ratio of 0.25 gives 16 + 200 * 0.25 = 66.
    const double usable = std::max(0.0, size().x - 2.0 * half);
    return {half + usable * ratio(), size().y * 0.5};
}

void Slider::_follow(double x) {
    const double half = _grabber_width() * 0.5;
    const double usable = size().x - 2.0 * half;
    // The reverse of that: x 66 gives 50 / 200 = 0.25. Positions past the ends are clamped by
    // set_ratio, the step may still snap the result, and a slider no wider than its grabber goes
    // to the minimum.
    set_ratio(usable > 0.0 ? (x - half) / usable : 0.0);
}

void Slider::_end_drag() {
    if (_pointer) {
        // Cleared before the signal, so a handler that leads back here does not raise drag_ended
        // twice. The signal carries whether the value differs from the one at the press.
        _pointer.reset();
        queue_redraw();
        drag_ended.emit(value() != _value_at_press);
    }
}

void Slider::gui_input(InputEvent& event) {
    const bool press_kind =
        event.type == InputType::TOUCH ||
        (event.type == InputType::MOUSE_BUTTON && event.button == MouseButton::LEFT && !event.from_touch);
    const bool motion =
        event.type == InputType::TOUCH_DRAG || (event.type == InputType::MOUSE_MOTION && !event.from_touch);
    if (event.type == InputType::KEY && event.pressed && _editable) {
        // Without a step, a key press moves a hundredth of the range: 0.5 on 0 to 50.
        const double nudge = step() > 0.0 ? step() : (max_value() - min_value()) / 100.0;
        if (event.key == Key::LEFT) {
            set_value(value() - nudge);
            event.set_handled();
        } else if (event.key == Key::RIGHT) {
            set_value(value() + nudge);
            event.set_handled();
        }
        return;
    }
    if (press_kind && event.pressed && !event.cancelled && !_pointer && _editable) {
        _pointer = event.index;
        // Recorded before the signal and the jump, since both can change the value and a cancelled
        // drag has to return to this one.
        _value_at_press = value();
        drag_started.emit();
        _follow(event.local_position.x);
        event.set_handled();
    } else if (press_kind && !event.pressed && _pointer && *_pointer == event.index) {
        _end_drag();
        event.set_handled();
    } else if (motion && _pointer && *_pointer == event.index) {
        _follow(event.local_position.x);
        event.set_handled();
    }
}

void Slider::notification(Notification what) {
    if (what == Notification::SCROLL_BEGIN && _pointer) {
        // The finger was scrolling the list, not setting this slider: the
        // value its press jumped to goes back.
        set_value(_value_at_press);
        _end_drag();
    } else if (what == Notification::SCROLL_BEGIN || what == Notification::FOCUS_OUT ||
               what == Notification::VISIBILITY_CHANGED) {
        _end_drag();
    } else if (what == Notification::RESIZED) {
        queue_redraw();
    }
}

void Slider::draw(Canvas& canvas) {
    const double track_h = std::max(TRACK_HEIGHT, _track.minimum_size().y);
    const Rect2 track{0.0, (size().y - track_h) * 0.5, size().x, track_h};
    _track.draw(canvas, track);
    const Vec2d center = grabber_center();
    // The fill ends under the grabber's centre rather than at ratio times width, so the two stay
    // together near the ends.
    if (center.x > 0.0) {
        _fill.draw(canvas, {0.0, track.position.y, center.x, track_h});
    }
    const bool lit = is_dragging() || is_hovered() || has_focus();
    // Without a highlighted image the normal one is used when lit; without a normal one either, a
    // plain disc is drawn.
    const TexturePtr& image = (lit && _grabber_highlight) ? _grabber_highlight : _grabber;
    if (image) {
        canvas.draw_texture_rect(image, Rect2(center - image->size() * 0.5, image->size()));
    } else {
        canvas.draw_disc(center, PLAIN_GRABBER * 0.5, lit ? Color::white() : _fill.fill);
    }
}

TexturePtr Slider::disc_grabber(Renderer* renderer, int size,
                                const std::vector<std::pair<double, Color>>& discs) {
    if (renderer == nullptr || size <= 0 || size > 1024) {
        return nullptr;
    }
    auto sorted = discs;
    // The largest disc is painted first, so smaller ones stay visible on top. Equal radii keep
    // their given order, which leaves the later one showing.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    const Vec2d middle{size * 0.5, size * 0.5};
    return renderer->render_to_texture(size, size, [&](Canvas& canvas) {
        for (const auto& [radius, color] : sorted) {
            if (radius > 0.0) {
                canvas.draw_disc(middle, radius, color);
            }
        }
    });
}
