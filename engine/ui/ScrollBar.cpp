/*
 * Turns a content length, a visible length and an offset into a thumb rectangle, and pointer
 * positions back into an offset. Dragging does not change the bar's own offset: on_drag reports
 * the wanted one, and the thumb moves once set_extent is called with it. One pointer is tracked
 * from press to release, with _grab holding its distance from the thumb's start.
 */
#include "engine/ui/ScrollBar.h"

#include <algorithm>
#include <cmath>

#include "engine/input/InputEvent.h"
#include "engine/render/Canvas.h"

ScrollBar::ScrollBar(bool vertical, std::string name) : Control(std::move(name)), _vertical(vertical) {}

void ScrollBar::set_extent(double content, double visible, double offset) {
    // Negative and non-finite lengths count as 0; unchanged values cause no redraw.
    const auto ok = [](double v) { return std::isfinite(v) ? std::max(0.0, v) : 0.0; };
    if (ok(content) != _content || ok(visible) != _visible || ok(offset) != _offset) {
        _content = ok(content);
        _visible = ok(visible);
        _offset = ok(offset);
        queue_redraw();
    }
}

Rect2 ScrollBar::thumb_rect() const {
    const double track = _vertical ? size().y : size().x;
    if (_content <= 0.0 || track <= 0.0) {
        return Rect2({}, size());
    }
    // The thumb takes the visible share of the track, but at least 24: track 200, visible 200 and
    // content 1000 give 40. The inner min keeps the lower bound from passing the upper one on a
    // track shorter than 24.
    const double length = std::clamp(track * _visible / _content, std::min(track, 24.0), track);
    const double range = std::max(0.0, _content - _visible);
    // Continuing that example, offset 400 of a range of 800 puts the start at (200 - 40) * 0.5 =
    // 80.
    const double start = range > 0.0 ? (track - length) * std::clamp(_offset / range, 0.0, 1.0) : 0.0;
    return _vertical ? Rect2{0.0, start, size().x, length} : Rect2{start, 0.0, length, size().y};
}

double ScrollBar::_offset_at(double along) const {
    const double track = _vertical ? size().y : size().x;
    const Rect2 thumb = thumb_rect();
    const double length = _vertical ? thumb.size.y : thumb.size.x;
    const double free = track - length;
    const double range = std::max(0.0, _content - _visible);
    // A thumb that fills the track has nowhere to go, and the division below would be by zero.
    if (free <= 0.0) {
        return 0.0;
    }
    // The inverse of thumb_rect: a pointer at 90 that gripped the thumb 10 from its start gives 80
    // / 160 * 800 = 400.
    return std::clamp((along - _grab) / free, 0.0, 1.0) * range;
}

void ScrollBar::gui_input(InputEvent& event) {
    const bool press_kind =
        event.type == InputType::TOUCH ||
        (event.type == InputType::MOUSE_BUTTON && event.button == MouseButton::LEFT && !event.from_touch);
    const double along = _vertical ? event.local_position.y : event.local_position.x;
    // While one pointer holds the thumb, presses of others are ignored. Mouse events that come
    // from a touch are left out, since the touch itself is handled.
    if (press_kind && event.pressed && !_pointer) {
        const Rect2 thumb = thumb_rect();
        const double start = _vertical ? thumb.position.y : thumb.position.x;
        const double length = _vertical ? thumb.size.y : thumb.size.x;
        // Taken on the thumb it keeps its grip; on the track the thumb's middle jumps there.
        _grab = (along >= start && along <= start + length) ? along - start : length * 0.5;
        _pointer = event.index;
        if (on_drag) {
            on_drag(_offset_at(along));
        }
        event.set_handled();
    } else if (press_kind && !event.pressed && _pointer && *_pointer == event.index) {
        _pointer.reset();
        event.set_handled();
    } else if ((event.type == InputType::TOUCH_DRAG ||
                (event.type == InputType::MOUSE_MOTION && !event.from_touch)) &&
               _pointer && *_pointer == event.index) {
        if (on_drag) {
            on_drag(_offset_at(along));
        }
        event.set_handled();
    }
}

void ScrollBar::draw(Canvas& canvas) {
    const Rect2 track({}, size());
    const double r = std::min(size().x, size().y) * 0.5;
    canvas.draw_polygon(Canvas::rounded_rect_points(track, r, 4), Color{0.55f, 0.65f, 0.85f, 0.12f});
    canvas.draw_polygon(Canvas::rounded_rect_points(thumb_rect(), r, 4), Color{0.75f, 0.83f, 1.0f, 0.55f});
}
