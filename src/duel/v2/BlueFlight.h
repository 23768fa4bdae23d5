// A blue orb of the first fixed fighter on its way to where its blue field
// will open.
#pragma once

#include <optional>
#include <string>

#include "core/Vec2.h"

struct BlueFlight {
    int owner = 0;
    Vec2 pos;                    // starts at the caster
    Vec2 target;                 // where it stops
    Vec2 dir{1.0, 0.0};          // cast direction at release, drawn as its trail
    bool domain_guided = false;  // released under the caster's sure hit: the target follows the enemy
    double chant_power = 1.0;    // damage factor of an empowered chant
    double chant_range = 1.0;    // radius factor of an empowered chant
    std::optional<std::string> evade_id;  // named the first time the evasion model asks
};
