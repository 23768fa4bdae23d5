// A companion unit on the arena field (the summoned companion, or the prequel
// fighter's guardian sent out): a unit the enemy can hit, with its life, its
// claw timing and direction, and the evasion id of the claw under way.
#pragma once

#include <limits>
#include <string>

#include "core/Vec2.h"
#include "fighters/ArenaUnit.h"

struct CompanionUnit : ArenaUnit {
    double max_hp = 0.0;
    double life = std::numeric_limits<double>::infinity();  // seconds left; endless for the guardian
    double wait = 0.0;                                      // before the next claw may start
    double windup = 0.0;                                    // until the started claw lands
    Vec2 direction{1.0, 0.0};
    std::string token;
};
