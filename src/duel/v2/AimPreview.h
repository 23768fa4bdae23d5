// What the player is aiming right now, written by the technique-duel pad and
// drawn by the views: the pad action being aimed, the aimed world point and
// the aiming side. The match only ever clears it.
#pragma once

#include <string>

#include "core/Vec2.h"

struct AimPreview {
    std::string kind;  // "blue", "red", "ultimate" or "fire"
    Vec2 target;
    int owner = 0;
};
