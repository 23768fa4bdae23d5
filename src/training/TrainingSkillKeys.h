// The training enemies' skill keys, written once, and the keys of the hidden
// opponent's fixed list. The keys that the enemy's choice treats apart are
// named here too.
#pragma once

#include <array>
#include <string_view>

#include "duel/SkillKeys.h"
#include "fighters/morrak/MorrakKeys.h"

struct TrainingSkillKeys {
    static constexpr std::string_view CURSE_BOLT = "curse_bolt";
    static constexpr std::string_view CURSE_RUSH = "curse_rush";
    static constexpr std::string_view CURSE_BURST = "curse_burst";
    static constexpr std::string_view ROOT_SPIKE = "root_spike";
    static constexpr std::string_view WOOD_BALL = "wood_ball";
    static constexpr std::string_view ROOT_BIND = "root_bind";
    static constexpr std::string_view ROOT_BLOOM = "root_bloom";
    static constexpr std::string_view CURSE_GUARD = "curse_guard";
    static constexpr std::string_view WATER_JET = "water_jet";
    static constexpr std::string_view FISH_SWARM = "fish_swarm";
    static constexpr std::string_view WHIRLPOOL = "whirlpool";
    static constexpr std::string_view STRETCH = "stretch";
    static constexpr std::string_view MORPH_RUSH = "morph_rush";
    static constexpr std::string_view REMNANT = "remnant";
    static constexpr std::string_view FIRE_BARRAGE = "fire_barrage";
    static constexpr std::string_view GROUND_FIRE = "ground_fire";
    static constexpr std::string_view FLAME_BURST = "flame_burst";
    static constexpr std::string_view METEOR = "meteor";
    static constexpr std::string_view DOMAIN = SkillKeys::DOMAIN;

    // What the hidden opponent may use, in the order its choice walks them.
    static constexpr std::array<std::string_view, 6> HIDDEN{MorrakKeys::DISMANTLE,     MorrakKeys::CLEAVE,
                                                            MorrakKeys::AMPLIFICATION, SkillKeys::DOMAIN,
                                                            SkillKeys::SUPER,          MorrakKeys::WORLD};
};
