// A shikigami dog on the arena field: a unit its owner's enemy can hit, with
// its life, facing, opening pounce, bite timing and the damage of both.
#pragma once

#include <optional>
#include <string>

#include "core/Vec2.h"
#include "fighters/ArenaUnit.h"

struct ShikigamiDog : ArenaUnit {
    double max_hp = 0.0;
    double life = 0.0;  // seconds left on the field
    Vec2 dir{1.0, 0.0};
    double pounce = 0.0;  // distance of the opening pounce still to travel
    double wait = 0.0;    // before the next bite
    double windup = 0.0;  // of the bite under way
    double amount = 0.0;  // pounce damage
    double bite = 0.0;    // bite damage
    double pose_left = 0.0;
    std::optional<std::string> evade_id;
};
