// The slot-machine fighter's skill keys, effect kinds and the tuning numbers
// its rules read, written once.
#pragma once

#include <array>
#include <string_view>

struct JaxtelKeys {
    static constexpr std::string_view DOORS = "jaxtel_doors";
    static constexpr std::string_view BALL = "jaxtel_ball";
    static constexpr std::string_view RUSH = "jaxtel_rush";
    // Its rush while in jackpot: its own technique, caption and cooldown.
    static constexpr std::string_view JACKPOT_STRIKE = "jaxtel_jackpot_strike";
    static constexpr std::array<std::string_view, 3> KEYS{DOORS, BALL, RUSH};

    // Its effects are "jaxtel_" + what they show; a phase's is "jaxtel_" + the phase's word.
    static constexpr std::string_view EFFECT_PREFIX = "jaxtel_";
    static constexpr std::string_view DOMAIN_EFFECT = "jaxtel_domain";
    static constexpr std::string_view JACKPOT_EFFECT = "jaxtel_jackpot";
    static constexpr std::string_view DOORS_CLOSE_EFFECT = "jaxtel_doors_close";

    // Tuning numbers of its passive parameters; a phase lasts the number
    // named by the phase's word + PHASE_SECONDS.
    static constexpr std::string_view PREVIEW_WEIGHTS = "preview_weights";  // a list of three
    static constexpr std::string_view PREVIEW_CHANCES = "preview_chances";  // a list of three
    static constexpr std::string_view PROBABILITY_BONUS = "probability_bonus";
    static constexpr std::string_view MAX_PREVIEW_CHANCE = "max_preview_chance";
    static constexpr std::string_view PHASE_SECONDS = "_seconds";
    static constexpr std::string_view FAST_DURATION_SCALE = "fast_duration_scale";
    static constexpr std::string_view JACKPOT_SECONDS = "jackpot_seconds";
    static constexpr std::string_view JACKPOT_HEAL_RATIO = "jackpot_heal_ratio";
    static constexpr std::string_view JACKPOT_ATTACK = "jackpot_attack";
    static constexpr std::string_view JACKPOT_SPEED = "jackpot_speed";
    static constexpr std::string_view JACKPOT_DOOR_DELAY = "jackpot_door_delay";
    static constexpr std::string_view BALL_SPREAD = "ball_spread";
    static constexpr std::string_view RUSH_ABSORBED_POWER = "rush_absorbed_power";
    static constexpr std::string_view DOORS_STUN = "doors_stun";
    static constexpr std::string_view THIRD_PUSH = "third_push";
};
