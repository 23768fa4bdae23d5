// A short-lived mark for the view to draw: a seal or execution, a kick or
// throw, a teleport, a black flash, a dodge or a damage number.
#pragma once

#include <string>

#include "core/Vec2.h"
#include "meme_brawl/MemeRecordKey.h"

enum class MemeEffectKind {
    JUDGMENT,     // a seal passed, or a sword hit that executed
    KICK,         // a kick or a throw; `direction` is the push
    SWAP,         // a teleport, at the old and at the new place
    BLACK_FLASH,  // a black flash hit
    DODGE,        // a dodged hit; `text` says so
    DAMAGE,       // a damage number
};

struct MemeEffect {
    MemeEffectKind kind = MemeEffectKind::DAMAGE;
    Vec2 pos;               // world point
    double life = 0.0;      // seconds left
    double duration = 0.0;  // total life
    Vec2 direction;         // KICK: unit vector of the push
    std::string text;       // DODGE: its word; DAMAGE: the amount rounded, as digits
    // DAMAGE only:
    int victim = 0;  // the side that lost the health
    MemeRecordKey attack = MemeRecordKey::CONTACT;
    double amount = 0.0;
    double created = 0.0;  // the match's elapsed time when it was made
    int lane = 0;          // 0 to 2, so numbers on one victim do not overlap
};
