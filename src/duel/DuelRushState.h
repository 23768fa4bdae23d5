// An arena fighter's rush or lunge as the evasion model reads it: whether one
// moves the fighter, for how long still, whether it has hit, which kind it is
// and where it goes.
#pragma once

#include <string>

#include "core/Vec2.h"

struct DuelRushState {
    bool rush = false;      // a rush or lunge is moving the fighter
    double dash = 0.0;      // seconds of that movement left
    bool rush_hit = false;  // it has already hit
    std::string rush_key;   // "lunge" for a lunge, otherwise a rush
    Vec2 direction{1.0, 0.0};
};
