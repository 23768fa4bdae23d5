// A specialist's guided move under way: the skill that started it (also the
// kind of its closing strike), from where to where, its time left of its
// whole time, its direction, whether it ends in a strike, and the cast's
// evasion id. The fighter is held in place while one runs. The three-core
// fighter's carrying charge also notes whether it has caught the enemy and
// the time to its next pulse.
#pragma once

#include <string>

#include "core/Vec2.h"

struct GuidedMove {
    std::string key;
    Vec2 origin;
    Vec2 destination;
    double left = 0.0;
    double duration = 0.0;
    Vec2 direction{1.0, 0.0};
    bool attack = true;
    std::string token;
    bool carry = false;   // it takes the enemy along instead of striking at its end
    bool caught = false;  // the enemy is being carried
    double pulse = 0.0;   // seconds to the next pulse of a carry
};
