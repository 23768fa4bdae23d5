// A summoned spirit that chases its owner's enemy and strikes it at
// intervals. It passes through everything and ignores seals and drags.
#pragma once

#include "core/Vec2.h"

struct MemeSummon {
    int side = 0;  // owner
    Vec2 pos;
    double life = 0.0;      // seconds left
    double cooldown = 0.0;  // seconds until it may strike again
};
