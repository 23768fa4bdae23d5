#include "engine/ui/GuiDispatcher.h"

#include "engine/core/SceneTree.h"
#include "engine/input/InputEvent.h"

namespace {
bool is_press(const InputEvent& e) {
    return (e.type == InputType::TOUCH || e.type == InputType::MOUSE_BUTTON) && e.pressed;
}
bool is_release(const InputEvent& e) {
    return (e.type == InputType::TOUCH || e.type == InputType::MOUSE_BUTTON) && !e.pressed;
}
// Touches and the mouse button share capture slots by pointer index; a synthesised
// mouse event captures separately from its touch so neither steals the other's.
int capture_key(const InputEvent& e) {
    if (e.type == InputType::TOUCH || e.type == InputType::TOUCH_DRAG) {
        return e.index;
    }
    return e.from_touch ? -1000 : -1;
}
}  // namespace

Control* GuiDispatcher::_hit(Node* node, Vec2d window_point) {
    auto* control = dynamic_cast<Control*>(node);
    if (control) {
        if (!control->is_visible()) {
            return nullptr;
        }
        if (control->clips_contents() && !control->has_point(control->window_to_local(window_point))) {
            return nullptr;
        }
    }
    for (size_t i = node->child_count(); i-- > 0;) {
        if (Control* hit = _hit(node->child(i), window_point)) {
            return hit;
        }
    }
    if (control && control->mouse_filter() != MouseFilter::IGNORE &&
        control->has_point(control->window_to_local(window_point))) {
        return control;
    }
    return nullptr;
}

Control* GuiDispatcher::hit_test(Vec2d window_point) const {
    return _hit(&_tree.root(), window_point);
}

void GuiDispatcher::_deliver(Control* target, InputEvent& event) {
    // From the hit control up through its parents: PASS hands on what it did not handle.
    for (Control* c = target; c && !event.handled; c = c->parent_control()) {
        if (!c->is_visible_in_tree()) {
            break;
        }
        if (c->mouse_filter() == MouseFilter::IGNORE && event.is_pointer()) {
            continue;
        }
        NodeRef<Control> guard(c);
        event.local_position = event.is_pointer() ? c->window_to_local(event.position) : Vec2d{};
        c->gui_input(event);
        if (!guard) {
            break;  // freed while handling
        }
        // A wheel turn that the control under the pointer did not use goes on to
        // the controls around it, so a list scrolls wherever the pointer rests
        // on it, over its panels and buttons too.
        if (event.is_pointer() && c->mouse_filter() == MouseFilter::STOP &&
            event.type != InputType::MOUSE_WHEEL) {
            event.handled = true;
        }
    }
}

void GuiDispatcher::_hand_over(NodeRef<Control>& held, Control* now, Signal<> Control::*exited,
                               Signal<> Control::*entered) {
    Control* before = held.get();
    if (now == before) {
        return;
    }
    held = NodeRef<Control>(now);
    if (before) {
        (before->*exited).emit();
    }
    // The one left may have freed the new one or moved on again; then it was never entered.
    if (now && held.get() == now) {
        (now->*entered).emit();
    }
}

void GuiDispatcher::_update_hover(Vec2d window_point) {
    _hand_over(_hovered, hit_test(window_point), &Control::mouse_exited, &Control::mouse_entered);
}

void GuiDispatcher::dispatch(InputEvent& event) {
    if (event.type == InputType::KEY) {
        if (Control* focus = _focus.get(); focus && focus->is_visible_in_tree()) {
            _deliver(focus, event);
        }
        return;
    }
    if (event.type == InputType::MOUSE_MOTION && !event.from_touch) {
        _update_hover(event.position);
    }
    const int key = capture_key(event);
    Control* target = nullptr;
    if (auto it = _captured.find(key); it != _captured.end()) {
        target = it->second.get();
        if (is_release(event)) {
            _captured.erase(it);
        }
    }
    if (!target && (event.type == InputType::MOUSE_MOTION || is_press(event) || is_release(event) ||
                    event.type == InputType::MOUSE_WHEEL)) {
        target = hit_test(event.position);
        if (target && is_press(event)) {
            _captured[key] = NodeRef<Control>(target);
            if (target->focus_mode() != FocusMode::NONE) {
                set_focus(target);
            }
        }
    }
    if (target) {
        _deliver(target, event);
    }
}

void GuiDispatcher::set_focus(Control* control) {
    _hand_over(_focus, control, &Control::focus_exited, &Control::focus_entered);
}

CursorShape GuiDispatcher::cursor_shape() const {
    const Control* h = _hovered.get();
    return h ? h->cursor_shape() : CursorShape::ARROW;
}

void GuiDispatcher::forget(Node* node) {
    auto inside = [node](Node* n) { return n && (n == node || node->is_ancestor_of(n)); };
    if (inside(_hovered.get())) {
        _hovered.reset();
    }
    if (inside(_focus.get())) {
        _focus.reset();
    }
    std::erase_if(_captured, [&](const auto& kv) { return !kv.second || inside(kv.second.get()); });
}
