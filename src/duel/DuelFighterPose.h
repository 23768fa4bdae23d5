// The part of a fighter that the effect drawings read: where it stands, how
// wide its body is, what it winds up and which stance and domain it holds. The match answers it from
// its fighters; the arena's shared effects layer answers it from its own
// snapshots.
#pragma once

#include <string>

#include "core/Vec2.h"

class DuelFighter;

struct DuelFighterPose {
    Vec2 pos;
    double radius = 60.0;  // the body's, from its definition
    Vec2 cast_origin;
    Vec2 cast_direction{1.0, 0.0};
    std::string cast_kind;
    double cast_left = 0.0;
    bool line_locked = false;
    double domain = 0.0;
    bool amplification = false;
    double amplification_switch = 0.0;
    double heal_left = 0.0;

    static DuelFighterPose of(const DuelFighter& fighter);
};
