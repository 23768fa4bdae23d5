// One input event as the nodes see it: a touch, the mouse or a physical key,
// with positions in window pixels and in design-canvas pixels.
#pragma once

#include <string_view>

#include "engine/base/Vec2d.h"
#include "engine/input/Key.h"

enum class InputType {
    TOUCH,         // a finger down or up (`pressed`), or lifted by the system (`cancelled`)
    TOUCH_DRAG,    // a finger moved
    MOUSE_BUTTON,  // a mouse button down or up
    MOUSE_MOTION,  // the mouse moved
    MOUSE_WHEEL,   // the wheel turned (`wheel` holds the steps)
    KEY,           // a physical key down or up
};

enum class MouseButton { NONE, LEFT, RIGHT, MIDDLE };

// The named actions every screen understands.
inline constexpr std::string_view ACTION_ACCEPT = "ui_accept";
inline constexpr std::string_view ACTION_CANCEL = "ui_cancel";

struct InputEvent {
    InputType type = InputType::KEY;

    // Pointer events. `index` is the touch index (lowest free, from 0); the mouse uses -1.
    int index = -1;
    Vec2d position;         // window pixels (device pixels of the drawing surface)
    Vec2d canvas_position;  // the same point in design-canvas pixels
    Vec2d local_position;   // the point in the receiving control's own pixels (GUI phase only)
    Vec2d relative;         // motion since the last event of this pointer, window pixels
    bool pressed = false;
    bool cancelled = false;  // the system took the touch away; no release action should fire
    MouseButton button = MouseButton::NONE;
    bool button_held = false;  // mouse motion with the left button down
    bool from_touch = false;   // a mouse event the platform made up from a touch
    Vec2d wheel;

    // Key events.
    Key key = Key::UNKNOWN;
    bool echo = false;  // an auto-repeat of a key already held

    // Set by a handler to stop the event going further.
    bool handled = false;

    bool is_pointer() const { return type != InputType::KEY; }
    bool is_touch() const { return type == InputType::TOUCH || type == InputType::TOUCH_DRAG; }
    bool is_key_press(Key k) const { return type == InputType::KEY && key == k && pressed && !echo; }
    bool is_left_click() const {
        return type == InputType::MOUSE_BUTTON && button == MouseButton::LEFT && !from_touch;
    }
    // Whether this event presses or releases a named action (see InputMap).
    bool is_action(std::string_view action) const;
    bool is_action_pressed(std::string_view action) const { return pressed && !echo && is_action(action); }
    bool is_action_released(std::string_view action) const { return !pressed && is_action(action); }
    void set_handled() { handled = true; }
};
