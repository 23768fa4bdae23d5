// A flying slash on the meme arena. Walls do not stop it and it outlives
// its owner; it is used up by the first body it touches.
#pragma once

#include "core/Vec2.h"

struct MemeProjectile {
    int side = 0;  // owner
    Vec2 pos;
    Vec2 velocity;
    double radius = 0.0;
    double damage = 0.0;
    double life = 0.0;  // seconds left
};
