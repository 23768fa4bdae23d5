// A scene tree with a full-canvas screen for the menu kit's tests, helpers
// that push touches, mouse events and keys through it, and a switch for the
// reduced-motion setting that puts the environment back afterwards.
#pragma once

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/ManualClock.h"
#include "engine/core/SceneTree.h"
#include "engine/input/InputEvent.h"
#include "engine/platform/ProjectSettings.h"
#include "engine/ui/Control.h"

class UiKitScene {
  public:
    UiKitScene() : tree(&clock) {
        auto screen = std::make_unique<Control>("Screen");
        screen->set_rect({0, 0, 1080, 2340});
        screen->set_mouse_filter(MouseFilter::IGNORE);
        root = static_cast<Control*>(tree.set_main_scene(std::move(screen)));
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
    void mouse_button(Vec2d at, bool pressed) {
        InputEvent e;
        e.type = InputType::MOUSE_BUTTON;
        e.button = MouseButton::LEFT;
        e.position = at;
        e.pressed = pressed;
        tree.push_input(e);
    }
    void mouse_move(Vec2d at, bool held) {
        InputEvent e;
        e.type = InputType::MOUSE_MOTION;
        e.position = at;
        e.button_held = held;
        tree.push_input(e);
    }
    void key(Key k, bool pressed) {
        InputEvent e;
        e.type = InputType::KEY;
        e.key = k;
        e.pressed = pressed;
        tree.push_input(e);
    }
    void frame(double delta = 1.0 / 60.0) { tree.process_frame(delta); }
    void run(double seconds, double delta = 1.0 / 60.0) {
        for (double t = 0.0; t < seconds - 1e-9; t += delta) {
            frame(delta);
        }
    }

    ManualClock clock;
    SceneTree tree;
    Control* root = nullptr;
};

// Forces the reduced-motion setting for the life of the guard.
class ReducedMotion {
  public:
    explicit ReducedMotion(bool on) {
        if (const char* old = std::getenv(ProjectSettings::REDUCED_MOTION_VARIABLE)) {
            _old = old;
        }
        setenv(ProjectSettings::REDUCED_MOTION_VARIABLE, on ? "1" : "0", 1);
    }
    ~ReducedMotion() {
        if (_old) {
            setenv(ProjectSettings::REDUCED_MOTION_VARIABLE, _old->c_str(), 1);
        } else {
            unsetenv(ProjectSettings::REDUCED_MOTION_VARIABLE);
        }
    }
    ReducedMotion(const ReducedMotion&) = delete;
    ReducedMotion& operator=(const ReducedMotion&) = delete;

  private:
    std::optional<std::string> _old;
};
