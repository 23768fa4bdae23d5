// A toad's tongue dragging a fighter toward its summoner: the displacement
// still to apply and the seconds left to apply it in, at an even pace.
#pragma once

#include "core/Vec2.h"

struct ShikigamiPull {
    int target = 0;  // the side pulled
    Vec2 remaining;
    double left = 0.0;
};
