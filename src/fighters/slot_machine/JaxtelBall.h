// A ball the slot-machine fighter has shot: it flies until it hits, runs out
// of travel or meets the ruins' edge a second time, bouncing off the first.
#pragma once

#include <string>

#include "core/Vec2.h"

struct JaxtelBall {
    int owner = 0;
    Vec2 pos;
    Vec2 dir{1.0, 0.0};  // unit vector
    double left = 0.0;   // travel left, world units
    double radius = 0.0;
    int bounces = 0;    // 0 or 1
    std::string token;  // its own evasion id
    // The cast's token, shared by the balls of one cast: at most one of them starts a draw.
    std::string preview_token;
};
