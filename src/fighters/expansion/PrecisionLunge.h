// The ratio fighter's precision lunge under way: from where to where, its
// time left of its whole time, its direction and the evasion id its strike carries.
#pragma once

#include <string>

#include "core/Vec2.h"

struct PrecisionLunge {
    Vec2 origin;
    Vec2 destination;
    double left = 0.0;
    double duration = 0.0;
    Vec2 direction{1.0, 0.0};
    std::string token;
};
