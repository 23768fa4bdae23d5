#include "engine/input/SdlInputTranslator.h"

#include <SDL.h>

void SdlInputTranslator::set_geometry(Vec2d surface_size, Vec2d point_scale) {
    _surface = surface_size;
    _point_scale = (point_scale.x > 0.0 && point_scale.y > 0.0) ? point_scale : Vec2d{1.0, 1.0};
}

Key SdlInputTranslator::key_from_scancode(int scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        return static_cast<Key>(static_cast<int>(Key::A) + (scancode - SDL_SCANCODE_A));
    }
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        return static_cast<Key>(static_cast<int>(Key::NUM_1) + (scancode - SDL_SCANCODE_1));
    }
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
        return static_cast<Key>(static_cast<int>(Key::F1) + (scancode - SDL_SCANCODE_F1));
    }
    switch (scancode) {
        case SDL_SCANCODE_0:
            return Key::NUM_0;
        case SDL_SCANCODE_SPACE:
            return Key::SPACE;
        case SDL_SCANCODE_RETURN:
            return Key::ENTER;
        case SDL_SCANCODE_KP_ENTER:
            return Key::KP_ENTER;
        case SDL_SCANCODE_ESCAPE:
            return Key::ESCAPE;
        case SDL_SCANCODE_BACKSPACE:
            return Key::BACKSPACE;
        case SDL_SCANCODE_TAB:
            return Key::TAB;
        case SDL_SCANCODE_LSHIFT:
            return Key::LEFT_SHIFT;
        case SDL_SCANCODE_RSHIFT:
            return Key::RIGHT_SHIFT;
        case SDL_SCANCODE_LCTRL:
            return Key::LEFT_CTRL;
        case SDL_SCANCODE_RCTRL:
            return Key::RIGHT_CTRL;
        case SDL_SCANCODE_LALT:
            return Key::LEFT_ALT;
        case SDL_SCANCODE_RALT:
            return Key::RIGHT_ALT;
        case SDL_SCANCODE_LEFT:
            return Key::LEFT;
        case SDL_SCANCODE_RIGHT:
            return Key::RIGHT;
        case SDL_SCANCODE_UP:
            return Key::UP;
        case SDL_SCANCODE_DOWN:
            return Key::DOWN;
        case SDL_SCANCODE_AC_BACK:
            return Key::BACK;
        default:
            return Key::UNKNOWN;
    }
}

void SdlInputTranslator::cancel_touches(std::vector<InputEvent>& out) {
    for (int index : _touches.cancel_all()) {
        InputEvent e;
        e.type = InputType::TOUCH;
        e.index = index;
        e.pressed = false;
        e.cancelled = true;
        out.push_back(e);
    }
}

void SdlInputTranslator::translate(const SDL_Event& event, std::vector<InputEvent>& out) {
    switch (event.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            const SDL_TouchFingerEvent& f = event.tfinger;
            InputEvent e;
            e.position = {f.x * _surface.x, f.y * _surface.y};
            e.relative = {f.dx * _surface.x, f.dy * _surface.y};
            if (event.type == SDL_FINGERDOWN) {
                e.type = InputType::TOUCH;
                e.index = _touches.press(static_cast<int64_t>(f.fingerId));
                e.pressed = true;
            } else if (event.type == SDL_FINGERUP) {
                const auto index = _touches.release(static_cast<int64_t>(f.fingerId));
                if (!index) {
                    return;  // a finger we never saw go down (its press came before a cancel)
                }
                e.type = InputType::TOUCH;
                e.index = *index;
            } else {
                const auto index = _touches.index_of(static_cast<int64_t>(f.fingerId));
                if (!index) {
                    return;
                }
                e.type = InputType::TOUCH_DRAG;
                e.index = *index;
            }
            out.push_back(e);
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const SDL_MouseButtonEvent& b = event.button;
            InputEvent e;
            e.type = InputType::MOUSE_BUTTON;
            e.index = -1;
            e.position = {b.x * _point_scale.x, b.y * _point_scale.y};
            e.pressed = event.type == SDL_MOUSEBUTTONDOWN;
            e.button = b.button == SDL_BUTTON_LEFT     ? MouseButton::LEFT
                       : b.button == SDL_BUTTON_RIGHT  ? MouseButton::RIGHT
                       : b.button == SDL_BUTTON_MIDDLE ? MouseButton::MIDDLE
                                                       : MouseButton::NONE;
            e.from_touch = b.which == SDL_TOUCH_MOUSEID;
            _last_mouse = e.position;
            out.push_back(e);
            return;
        }
        case SDL_MOUSEMOTION: {
            const SDL_MouseMotionEvent& m = event.motion;
            InputEvent e;
            e.type = InputType::MOUSE_MOTION;
            e.index = -1;
            e.position = {m.x * _point_scale.x, m.y * _point_scale.y};
            e.relative = {m.xrel * _point_scale.x, m.yrel * _point_scale.y};
            e.button_held = (m.state & SDL_BUTTON_LMASK) != 0;
            e.from_touch = m.which == SDL_TOUCH_MOUSEID;
            _last_mouse = e.position;
            out.push_back(e);
            return;
        }
        case SDL_MOUSEWHEEL: {
            InputEvent e;
            e.type = InputType::MOUSE_WHEEL;
            e.index = -1;
            e.position = _last_mouse;
            e.wheel = {event.wheel.preciseX, event.wheel.preciseY};
            e.from_touch = event.wheel.which == SDL_TOUCH_MOUSEID;
            out.push_back(e);
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            InputEvent e;
            e.type = InputType::KEY;
            e.key = key_from_scancode(event.key.keysym.scancode);
            e.pressed = event.type == SDL_KEYDOWN;
            e.echo = event.key.repeat != 0;
            if (e.key != Key::UNKNOWN) {
                out.push_back(e);
            }
            return;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                cancel_touches(out);
            }
            return;
        case SDL_APP_WILLENTERBACKGROUND:
            cancel_touches(out);
            return;
        default:
            return;
    }
}
