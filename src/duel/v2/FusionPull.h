// A red orb being drawn into a blue field, about to burst as a fused purple.
#pragma once

#include "core/Vec2.h"

struct FusionPull {
    int owner = 0;
    Vec2 start;                // where the red orb was before the step it fused in
    Vec2 pos;                  // current position of the red orb
    Vec2 target;               // the blue field's centre, where the purple bursts
    double left = 0.22;        // seconds of pull left
    double range_scale = 1.0;  // larger when both parts came from empowered chants
};
