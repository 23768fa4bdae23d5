// One side's dash: where it goes, how much of it is left, and the cooldown
// before the next one. The cooldown runs in real time; the dash itself runs on
// the scaled game clock, so hitstop holds a dash in place but not its cooldown.
#pragma once

#include "core/Vec2.h"

struct DashState {
    Vec2 direction{1.0, 0.0};  // unit vector of the current or last dash
    double remaining = 0.0;    // seconds of dash left; above 0 while dashing
    double cooldown = 0.0;     // real seconds until the next dash
    double speed = 0.0;        // units per second of the current dash
    // A dash that is wound up before it moves. Nothing in the technique duel
    // starts one, so these stay false and 0 until a mode does.
    bool charging = false;
    double charge = 0.0;

    bool running() const { return remaining > 0.0; }
    // Running or winding up: the fighter walks, casts and buffers nothing meanwhile.
    bool in_progress() const { return running() || charging; }
    bool ready() const { return !in_progress() && cooldown <= 0.0; }
};
