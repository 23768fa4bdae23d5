// The ratio fighter's pillar: where it stands, its hit points, its seconds
// left and its radius. It stops attacks that run into it.
#pragma once

#include "core/Vec2.h"

struct ExpansionPillar {
    Vec2 pos;
    double hp = 0.0;
    double life = 0.0;
    double radius = 0.0;
};
