// An afterimage the ratio fighter leaves in overtime: whose, where, and its
// seconds left.
#pragma once

#include "core/Vec2.h"

struct ExpansionTrail {
    int owner = 0;
    Vec2 pos;
    double life = 0.0;
};
