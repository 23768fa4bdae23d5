// One thing a training enemy's shaped skill put in play: a moving attack (a
// shot or a rush) or a placed field, and the probe a threat scan builds for a
// field still winding up. Moving attacks travel until they hit or spend their
// range; fields wait out their delay, strike once, then hit again every field
// tick while the player stays inside, and fade for a moment after expiring.
#pragma once

#include <string>

#include "core/Vec2.h"
#include "training/TrainingShape.h"

struct TrainingAttack {
    // How long an expired field stays on screen.
    static constexpr double AFTERGLOW_SECONDS = 0.22;

    std::string key;                                  // the skill that made it
    TrainingShape shape = TrainingShape::projectile;  // projectile for fan and burst shots too
    Vec2 pos;                                         // moves for attacks
    Vec2 origin;                                      // never moves; the push comes from here
    Vec2 dir{1.0, 0.0};                               // unit direction
    double radius = 0.0;
    double range = 0.0;  // a moving attack's distance still to travel; a line's length
    double speed = 0.0;
    double left = 0.0;   // field life (s)
    double delay = 0.0;  // seconds before it acts
    double tick = 0.0;   // seconds to a field's next repeated hit
    bool hit = false;    // a field's first strike or an attack's first hit has happened
    double amount = 0.0;
    std::string evade_id;
    Vec2 safe;                 // the safe hole's centre
    double safe_radius = 0.0;  // 0: no hole
    double visual_left = AFTERGLOW_SECONDS;

    bool moving() const { return is_moving_shape(shape); }
    // A field that has struck and whose life is spent, still fading out.
    bool fading() const { return !moving() && hit && left <= 0.0; }
};
