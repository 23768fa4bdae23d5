// What the first fixed fighter's insight shows of side 1's wind-up: which
// cast, how long until it lands, where, and its line once the line is locked.
#pragma once

#include <optional>
#include <string>

#include "core/Vec2.h"

struct ClearveilInsight {
    std::string kind;
    double remaining = 0.0;  // wind-up left
    Vec2 pos;                // side 1's position
    bool locked = false;
    std::optional<Vec2> origin;     // only while locked
    std::optional<Vec2> direction;  // only while locked
};
