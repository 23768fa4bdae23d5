// A shikigami's strike on its way across the field (the nue, toad, serpent
// or elephant): a wide point that travels its reach along a fixed direction,
// hitting the first unit or the enemy fighter it reaches, with its damage
// fixed at launch.
#pragma once

#include <optional>
#include <string>

#include "core/Vec2.h"

struct ShikigamiAttack {
    std::string key;  // which shikigami
    int owner = 0;
    Vec2 pos;
    Vec2 origin;  // where it was launched
    Vec2 dir{1.0, 0.0};
    double left = 0.0;    // reach still to travel
    double speed = 0.0;   // units per second
    double radius = 0.0;  // half its width
    double amount = 0.0;  // damage, already scaled
    double delay = 0.0;   // seconds before it starts to move
    std::optional<std::string> evade_id;
    bool echo = false;  // the domain's second nue
};
