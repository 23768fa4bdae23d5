// The controls tests' scene with keys and timed runs added, for the menu
// kit's tests, and a switch for the reduced-motion setting that puts the
// environment back afterwards.
#pragma once

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "engine/input/InputEvent.h"
#include "engine/platform/ProjectSettings.h"
#include "support/ControlsScene.h"

class UiKitScene : public ControlsScene {
  public:
    void key(Key k, bool pressed) {
        InputEvent e;
        e.type = InputType::KEY;
        e.key = k;
        e.pressed = pressed;
        tree.push_input(e);
    }
    // A tap in the middle of a control, wherever it sits, and the frame after it.
    void tap_middle(const Control& control) {
        tap(control.local_to_window(control.size() * 0.5));
        frame();
    }
    void run(double seconds, double delta = 1.0 / 60.0) {
        for (double t = 0.0; t < seconds - 1e-9; t += delta) {
            frame(delta);
        }
    }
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
