// A scene tree with a full-window root control, and helpers that push touches
// and mouse events through it, for the control tests.
#pragma once

#include <memory>

#include "engine/core/ManualClock.h"
#include "engine/core/SceneTree.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/Control.h"

// Input goes in through the tree, as InputEvent values, instead of being handed to a control
// directly, so a test also covers how the tree picks the receiver.
class ControlsScene {
  public:
    ControlsScene() : tree(&clock) {
        auto screen = std::make_unique<Control>("Screen");
        screen->set_rect({0, 0, 1080, 2340});
        screen->set_mouse_filter(MouseFilter::IGNORE);
        // The tree takes over the screen; `root` only borrows it and is valid as long as the tree
        // keeps that scene.
        root = static_cast<Control*>(tree.set_main_scene(std::move(screen)));
    }

    template <typename T, typename... Args>
    T* add(Args&&... args) {
        return root->make_child<T>(std::forward<Args>(args)...);
    }

    void touch(int index, Vec2d at, bool pressed, bool cancelled = false) {
        InputEvent e;
        e.type = InputType::TOUCH;
        e.index = index;
        e.position = at;
        e.pressed = pressed;
        e.cancelled = cancelled;
        tree.push_input(e);
    }
    void drag(int index, Vec2d at) {
        InputEvent e;
        e.type = InputType::TOUCH_DRAG;
        e.index = index;
        e.position = at;
        tree.push_input(e);
    }
    // `held` travels inside the motion event itself, so a mouse drag needs it set on every move,
    // whatever mouse_button() sent before.
    void mouse_move(Vec2d at, bool held = false) {
        InputEvent e;
        e.type = InputType::MOUSE_MOTION;
        e.position = at;
        e.button_held = held;
        tree.push_input(e);
    }
    void mouse_button(Vec2d at, bool pressed) {
        InputEvent e;
        e.type = InputType::MOUSE_BUTTON;
        e.button = MouseButton::LEFT;
        e.position = at;
        e.pressed = pressed;
        tree.push_input(e);
    }
    // `steps` > 0 turns the wheel away from the user, toward the top of a list.
    void wheel(Vec2d at, double steps) {
        InputEvent e;
        e.type = InputType::MOUSE_WHEEL;
        e.position = at;
        e.wheel = {0.0, steps};
        tree.push_input(e);
    }
    // Press and release arrive at the same point with no frame between them.
    void tap(Vec2d at, int index = 0) {
        touch(index, at, true);
        touch(index, at, false);
    }
    void frame(double delta = 1.0 / 60.0) { tree.process_frame(delta); }

    // Declared before `tree`, which is constructed with its address; members are destroyed in
    // reverse order, so the clock also outlives the tree.
    ManualClock clock;
    SceneTree tree;
    Control* root = nullptr;
};
