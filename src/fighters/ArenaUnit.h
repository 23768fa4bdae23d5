// Something on the arena field besides the two fighters that attacks can hit:
// a shikigami dog, a ritual unit, a companion unit. An attack reaches it when
// its shape, widened by UNIT_REACH, reaches the unit's position.
#pragma once

#include "core/Vec2.h"

struct ArenaUnit {
    static constexpr double UNIT_REACH = 65.0;

    Vec2 pos;
    double hp = 0.0;
    Vec2 velocity;
    int owner = 0;  // the side that brought it onto the field

    bool alive() const { return hp > 0.0; }
};
