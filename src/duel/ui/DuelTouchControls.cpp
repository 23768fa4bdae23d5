/*
 * Turns raw touch, mouse and key events into held actions and movement for the fighter the human
 * plays. Events arrive in input, which passes pointers to the virtual hooks and keys to _key; from
 * there a movement key changes the held set and an action key calls _action. The pointer map, the
 * movement set and the stick are shared state, and process reads the first two to decide whether
 * the keys steer this frame. New input counts only while the match accepts it, whereas cancelling,
 * clearing and losing focus work during a pause too.
 */
#include "duel/ui/DuelTouchControls.h"

#include <algorithm>
#include <vector>

#include "duel/DuelMatch.h"
#include "duel/ui/DuelHudStyle.h"
#include "engine/core/SceneTree.h"
#include "engine/input/InputEvent.h"
#include "engine/text/RendererGlyphTextures.h"

DuelTouchControls::DuelTouchControls(std::string name) : Control(std::move(name)) {
    set_rect({{0.0, 0.0}, DesignCanvas::DESIGN_SIZE});
    set_mouse_filter(MouseFilter::IGNORE);
}

void DuelTouchControls::enter_tree() {
    // The pad reads raw input itself; being hit by the GUI would take touches
    // from the view's and the pad's own buttons.
    set_mouse_filter(MouseFilter::IGNORE);
    set_position({0.0, 0.0});
}

// --- queries ------------------------------------------------------------------------

bool DuelTouchControls::accepts_input() const {
    return _battle && !_battle->paused && !_battle->ended;
}

int DuelTouchControls::player_index() const {
    return _battle ? _battle->player_index : 0;
}

DuelFighter* DuelTouchControls::player_fighter() const {
    return _battle ? &_battle->fighter(_battle->player_index) : nullptr;
}

bool DuelTouchControls::held_by_pointer(std::string_view action) const {
    return std::any_of(pointers.begin(), pointers.end(),
                       [action](const auto& entry) { return entry.second == action; });
}

Vec2 DuelTouchControls::keyboard_direction() const {
    const auto held = [this](Key key) { return keyboard_move.count(key) ? 1.0 : 0.0; };
    // Opposite keys cancel out, and a diagonal is cut to length 1 so it is no faster than a
    // straight run: D and W give (1, -1), which becomes about (0.71, -0.71).
    return Vec2{held(Key::D) - held(Key::A), held(Key::S) - held(Key::W)}.limit_length(1.0);
}

// --- input --------------------------------------------------------------------------

void DuelTouchControls::input(InputEvent& event) {
    // Read, never taken: the GUI still gets every event after the pad.
    if (!accepts_input()) {
        // Releases are dropped here as well as presses, so a pointer or key held when the match
        // pauses stays recorded until clear_inputs, cancel_pointer or a focus loss removes it.
        return;
    }
    switch (event.type) {
        case InputType::TOUCH:
            if (event.cancelled) {
                cancel_pointer(event.index);
            } else {
                pointer(event.index, window_to_local(event.position), event.pressed);
            }
            return;
        case InputType::TOUCH_DRAG:
            drag_pointer(event.index, window_to_local(event.position));
            return;
        case InputType::MOUSE_BUTTON:
            if (event.button == MouseButton::LEFT && !event.from_touch) {
                pointer(MOUSE_POINTER, window_to_local(event.position), event.pressed);
            }
            return;
        case InputType::MOUSE_MOTION:
            if (!event.from_touch) {
                drag_pointer(MOUSE_POINTER, window_to_local(event.position));
            }
            return;
        case InputType::KEY:
            // Amplification is a toggle, so passing on auto-repeats would flip it back and forth
            // while the key stays down.
            if (!event.echo) {
                _key(event.key, event.pressed);
            }
            return;
        case InputType::MOUSE_WHEEL:
            return;
    }
}

bool DuelTouchControls::_key(Key key, bool pressed) {
    if (std::find(MOVE_KEYS.begin(), MOVE_KEYS.end(), key) != MOVE_KEYS.end()) {
        if (pressed) {
            keyboard_move.insert(key);
        } else {
            keyboard_move.erase(key);
        }
        return true;
    }
    for (const KeyAction& entry : KEY_ACTIONS) {
        if (entry.key == key) {
            _action(entry.action, pressed);
            return true;
        }
    }
    return false;
}

void DuelTouchControls::_action(const std::string& action, bool pressed) {
    if (!accepts_input() || !pressed) {
        return;  // neither base action does anything on release
    }
    const int side = player_index();
    if (action == AMPLIFICATION) {
        if (_battle->is_morrak(side)) {
            _battle->set_amplification(side, !_battle->fighter(side).amplification);
        }
    } else if (action == HEAL) {
        _battle->heal(side);
    }
}

// --- letting go -----------------------------------------------------------------------

void DuelTouchControls::cancel_pointer(int id) {
    const auto found = pointers.find(id);
    // The action is copied before the erase, which destroys the string in the map. An unknown id
    // leaves it empty, so no branch below matches and the call ends in a harmless redraw.
    const std::string action = found == pointers.end() ? std::string() : found->second;
    if (found != pointers.end()) {
        pointers.erase(found);
    }
    DuelFighter* f = player_fighter();
    if (action == MOVE) {
        stick = Vec2{};
        if (_battle) {
            _battle->set_move(player_index(), Vec2{});
        }
    } else if (f && action == DEFENSE) {
        f->cancel_defense();
    } else if (f && action == PUNCH) {
        f->punch_held = false;
    } else if (f && action == ULTIMATE) {
        f->ult_held = false;
        f->ult_hold = 0.0;
    }
    queue_redraw();
}

void DuelTouchControls::clear_inputs() {
    pointers.clear();
    keyboard_move.clear();
    stick = Vec2{};
    if (DuelFighter* f = player_fighter()) {
        f->clear_input();
    }
    queue_redraw();
}

void DuelTouchControls::_focus_lost() {
    // The ids are collected first because cancel_pointer erases from the map, which would
    // invalidate the iterator of a loop running over it.
    std::vector<int> ids;
    for (const auto& entry : pointers) {
        ids.push_back(entry.first);
    }
    for (int id : ids) {
        cancel_pointer(id);
    }
    // With the set empty and no pointer on the stick, the next process that accepts input sends a
    // zero direction, which stops a fighter the keys were moving.
    keyboard_move.clear();
    stick = Vec2{};
}

void DuelTouchControls::notification(Notification what) {
    if (what == Notification::FOCUS_OUT || what == Notification::APP_PAUSED) {
        _focus_lost();
    }
}

// --- every frame ------------------------------------------------------------------------

void DuelTouchControls::process(double /*delta*/) {
    // A finger on the stick outranks the keys; otherwise the keys move the
    // fighter every frame, so letting go of them all stops it.
    if (accepts_input() && !held_by_pointer(MOVE)) {
        _battle->set_move(player_index(), keyboard_direction());
    }
    queue_redraw();
}

void DuelTouchControls::_text(Canvas& canvas, std::string_view value, Vec2d center, int size,
                              const Color& color, double raster_scale) const {
    RendererGlyphTextures::attach_if_any(tree() ? tree()->renderer() : nullptr);
    DuelHudStyle::outlined_text(canvas, value, center, size, color, raster_scale);
}
