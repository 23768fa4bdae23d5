// A zone on the ground: a blue field pulls the opponent in, a burn field
// hurts it every half second.
#pragma once

#include <optional>
#include <string>

#include "core/Vec2.h"

struct DuelField {
    std::string kind;  // "blue" or "burn"
    int owner = 0;
    Vec2 pos;
    double radius = 0.0;
    double life = 0.0;                  // seconds left
    double pulse = 0.0;                 // accumulator of a burn's half-second pulses
    std::optional<double> chant_power;  // chanted blue fields of the technique duel
};
