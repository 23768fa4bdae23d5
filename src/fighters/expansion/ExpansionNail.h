// A nail planted on the field by the nail fighter: whose it is, where it
// stands, its number (1 to 8, repeating) and its order, the count of nails
// its owner had planted when it landed. Owner and order name it: no two nails
// of a match share them.
#pragma once

#include "core/Vec2.h"

struct ExpansionNail {
    int owner = 0;
    Vec2 pos;
    int number = 1;
    int order = 0;

    bool same(const ExpansionNail& other) const { return owner == other.owner && order == other.order; }
};
