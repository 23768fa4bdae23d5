// The first fixed fighter's skill keys and the damage kinds of its
// techniques, written once, with the lists its rules read.
#pragma once

#include <array>
#include <string_view>

#include "duel/SkillKeys.h"

struct VeylKeys {
    static constexpr std::string_view BLUE = "blue";
    static constexpr std::string_view RED = "red";
    static constexpr std::string_view PURPLE = "purple";  // the fused purple, never cast
    static constexpr std::string_view PURPLE_INSTANT = "purple_instant";
    static constexpr std::string_view PURPLE_CHANT = "purple_chant";
    static constexpr std::string_view SUPER = SkillKeys::SUPER;
    static constexpr std::string_view UNLIMITED = "unlimited";  // the super's blast, as a kind
    static constexpr std::string_view BARRIER = "infinity";     // the barrier's technique

    // Its own techniques, which no other fighter's rules let it cast.
    static constexpr std::array<std::string_view, 5> TECHNIQUES{BLUE, RED, PURPLE, PURPLE_INSTANT,
                                                                PURPLE_CHANT};
    // What the brief may tune.
    static constexpr std::array<std::string_view, 6> TUNABLE{BLUE,           RED,         PURPLE, SUPER,
                                                             PURPLE_INSTANT, PURPLE_CHANT};
    // Wind-ups it walks slowly through.
    static constexpr std::array<std::string_view, 5> AIMED{BLUE, RED, SUPER, PURPLE_INSTANT, PURPLE_CHANT};
    // Keys that fly along the aimed direction to their full reach.
    static constexpr std::array<std::string_view, 4> DIRECTION_AIMED{BLUE, RED, PURPLE_INSTANT, PURPLE_CHANT};
    // Keys its domain's sure hit turns on the enemy at their release, and the
    // kinds that sure hit carries past evasion and the barrier.
    static constexpr std::array<std::string_view, 3> SURE_HIT_AIMED{BLUE, RED, SUPER};
    static constexpr std::array<std::string_view, 4> SURE_HIT_KINDS{BLUE, RED, PURPLE, UNLIMITED};
    // The base duel's prices its discount applies to.
    static constexpr std::array<std::string_view, 6> BASE_DISCOUNTED{
        BLUE, RED, PURPLE, SUPER, SkillKeys::DOMAIN, SkillKeys::HEAL};
    // The techniques its AI weighs, in that order.
    static constexpr std::array<std::string_view, 5> AI_TECHNIQUES{BLUE, RED, PURPLE_INSTANT, PURPLE_CHANT,
                                                                   SUPER};
};
