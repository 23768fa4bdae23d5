// Something the swap fighter can trade places with now: the enemy fighter, a
// stone, or a unit on the field, with where it stands. Two options are the
// same when they name the same thing, wherever it has moved since it was
// listed: the enemy by its side, a stone by its owner and id, a unit by its
// identity.
#pragma once

#include "core/Vec2.h"

struct ArenaUnit;

struct SwapOption {
    enum class Kind { fighter, stone, unit };

    Kind kind = Kind::fighter;
    int side = 0;   // a fighter's side; a stone's owner
    int stone = 0;  // a stone's id
    const ArenaUnit* unit = nullptr;
    Vec2 pos;

    // Names the same thing as the other option; where each stands does not count.
    bool same(const SwapOption& other) const {
        return kind == other.kind && side == other.side && stone == other.stone && unit == other.unit;
    }
};
