// The second fixed fighter's skill keys and the damage kinds of its
// techniques, written once, with the lists its rules read.
#pragma once

#include <array>
#include <string_view>

#include "duel/DamageKind.h"
#include "duel/SkillKeys.h"

struct MorrakKeys {
    static constexpr std::string_view DISMANTLE = "dismantle";
    static constexpr std::string_view CLEAVE = "cleave";
    static constexpr std::string_view WORLD = "world";
    static constexpr std::string_view WORLD_FINISH = "world_finish";  // never cast
    static constexpr std::string_view SUPER = SkillKeys::SUPER;
    static constexpr std::string_view FIRE = "fire";  // the super's arrow, as a kind
    static constexpr std::string_view SHRINE = DamageKind::SHRINE;
    static constexpr std::string_view AMPLIFICATION = "amplification";
    static constexpr std::string_view QUORVATH = "quorvath";  // the key that asks for the summon

    // Its own techniques, which no other fighter's rules let it cast.
    static constexpr std::array<std::string_view, 4> TECHNIQUES{DISMANTLE, CLEAVE, WORLD, WORLD_FINISH};
    // What the brief may tune, and what amplification does not let it cast.
    static constexpr std::array<std::string_view, 4> CAST{DISMANTLE, CLEAVE, WORLD, SUPER};
    // Everything it winds up: what the base duel's amplification holds back
    // and what the first fixed fighter's insight shows.
    static constexpr std::array<std::string_view, 5> WOUND_UP{DISMANTLE, CLEAVE, WORLD, WORLD_FINISH, SUPER};
    // Keys that fly along the aimed direction to their full reach.
    static constexpr std::array<std::string_view, 3> DIRECTION_AIMED{DISMANTLE, WORLD, SUPER};
    // Keys its domain's sure hit turns on the enemy at their release, and the
    // kinds that sure hit carries past evasion and the barrier.
    static constexpr std::array<std::string_view, 4> SURE_HIT_AIMED{WORLD, CLEAVE, DISMANTLE, SUPER};
    static constexpr std::array<std::string_view, 4> SURE_HIT_KINDS{DISMANTLE, CLEAVE, FIRE, WORLD};
    // The techniques its AI weighs, in that order.
    static constexpr std::array<std::string_view, 4> AI_TECHNIQUES{DISMANTLE, CLEAVE, SUPER, WORLD};
};
