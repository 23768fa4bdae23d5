// What the first fixed fighter's insight shows of its opponent's wind-up: which
// cast, how long until it lands, where, and its line once the line is locked.
#pragma once

#include <optional>
#include <string>

#include "core/Vec2.h"

struct ClearveilInsight {
    std::string kind;
    double remaining = 0.0;  // wind-up left
    Vec2 pos;                // the opponent's position
    bool locked = false;
    std::optional<Vec2> origin;     // only while locked
    std::optional<Vec2> direction;  // only while locked
};
