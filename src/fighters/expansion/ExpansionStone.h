// A stone the swap fighter has thrown: a place it can trade to, with its
// seconds left. Its id, given by its module, names it while it lies there.
#pragma once

#include "core/Vec2.h"

struct ExpansionStone {
    int id = 0;
    Vec2 pos;
    double life = 0.0;
};
