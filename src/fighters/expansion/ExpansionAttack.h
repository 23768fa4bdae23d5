// One of the expansion module's attacks in flight, of either side: a shot
// (a nail, a blood shot or a pillar's shard) that flies straight until its
// travel runs out, or a blood ball that rolls to its destination and waits
// there as a mine. Its key is also the kind of the damage it deals, and its
// token is the evasion id every hit of it carries.
#pragma once

#include <string>

#include "core/Vec2.h"
#include "fighters/expansion/ExpansionKeys.h"

struct ExpansionAttack {
    int owner = 0;
    std::string key;
    Vec2 pos;
    Vec2 origin;  // where it was launched
    Vec2 dir{1.0, 0.0};
    double speed = 0.0;   // world units per second
    double radius = 0.0;  // a shot's own radius; a ball's blast radius
    double amount = 0.0;  // damage before the match's scaling
    std::string token;

    // A shot's travel still allowed, in world units.
    double left = 0.0;
    // A ball's resting point, seconds to live and the radius it touches with.
    Vec2 destination;
    double life = 0.0;
    double contact_radius = 0.0;

    bool ball() const { return key == ExpansionKeys::SUPERNOVA; }
};
