// The slot-machine fighter's rush under way: seconds left, direction, whether
// it has absorbed a hit, and the evasion id its strike carries. The fighter is
// held in place by the match while one runs and takes no knockback.
#pragma once

#include <string>

#include "core/Vec2.h"

struct JaxtelRush {
    double left = 0.0;
    Vec2 direction{1.0, 0.0};
    bool absorbed = false;
    std::string token;
};
