// Two projectiles of opposite sides that meet head-on within one step: when
// and where they meet, so the step can settle its clashes earliest first.
#pragma once

#include "core/Vec2.h"

struct ProjectileClash {
    int first = 0;  // projectile ids, in list order
    int second = 0;
    double time = 0.0;  // seconds into the step
    Vec2 point;         // midway between the two at the moment they meet
};
