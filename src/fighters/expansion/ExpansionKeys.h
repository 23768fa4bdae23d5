// The roster expansion fighters' skill keys in button order, the names of
// the tuning numbers their rules read from the definitions, and the kinds of
// damage and effect they make, written once.
#pragma once

#include <array>
#include <string_view>

#include "fighters/FighterRoster.h"
#include "fighters/Loadout.h"

struct ExpansionKeys {
    static constexpr std::array<Loadout, 4> LOADOUTS{{
        {FighterRoster::KESTRIN_ID, {"nail", "resonance", "hairpin", "hairpin_chain"}},
        {FighterRoster::HOLVARD_ID, {"ratio", "precision", "collapse", "overtime"}},
        {FighterRoster::BRENNIK_ID, {"convergence", "piercing", "supernova", "flow"}},
        {FighterRoster::GARVO_ID, {"boogie", "feint", "stone", "cheer"}},
    }};

    // --- skill keys, which are also the kinds of the damage they deal ---
    static constexpr std::string_view NAIL = "nail";
    static constexpr std::string_view RESONANCE = "resonance";
    static constexpr std::string_view HAIRPIN = "hairpin";
    static constexpr std::string_view HAIRPIN_CHAIN = "hairpin_chain";
    static constexpr std::string_view RATIO = "ratio";
    static constexpr std::string_view PRECISION = "precision";
    static constexpr std::string_view COLLAPSE = "collapse";  // free while the fighter's pillar stands
    static constexpr std::string_view OVERTIME = "overtime";
    static constexpr std::string_view CONVERGENCE = "convergence";
    static constexpr std::string_view PIERCING = "piercing";
    static constexpr std::string_view SUPERNOVA = "supernova";
    static constexpr std::string_view FLOW = "flow";
    static constexpr std::string_view BOOGIE = "boogie";
    static constexpr std::string_view FEINT = "feint";
    static constexpr std::string_view STONE = "stone";
    static constexpr std::string_view CHEER = "cheer";
    // Kinds of damage that are no skill of their own.
    static constexpr std::string_view SHARD = "shard";  // a burst pillar's fragment
    static constexpr std::string_view BLOOD_POISON = "blood_poison";

    // --- tuning numbers of the definitions' passive parameters ---
    // The nail fighter.
    static constexpr std::string_view MAX_NAILS = "max_nails";
    static constexpr std::string_view LINK_SECONDS = "link_seconds";
    static constexpr std::string_view CHAIN_INTERVAL = "chain_interval";
    // The ratio fighter.
    static constexpr std::string_view WEAK_ANGLE_DEGREES = "weak_angle_degrees";
    static constexpr std::string_view WEAK_INTERVAL = "weak_interval";
    static constexpr std::string_view WEAK_SECONDS = "weak_seconds";
    static constexpr std::string_view WEAK_MULTIPLIER = "weak_multiplier";
    static constexpr std::string_view OVERTIME_INTERVAL = "overtime_interval";
    static constexpr std::string_view OVERTIME_MULTIPLIER = "overtime_multiplier";
    static constexpr std::string_view OVERTIME_WEAK_MULTIPLIER = "overtime_weak_multiplier";
    static constexpr std::string_view OVERTIME_SPEED = "overtime_speed";
    static constexpr std::string_view PILLAR_HEALTH = "pillar_health";
    static constexpr std::string_view SHARD_MIN = "shard_min";
    static constexpr std::string_view SHARD_MAX = "shard_max";
    static constexpr std::string_view SHARD_RANGE = "shard_range";
    // The blood fighter; a key's blood cost is the key followed by BLOOD_COST_SUFFIX.
    static constexpr std::string_view BLOOD_INITIAL = "blood_initial";
    static constexpr std::string_view BLOOD_MAX = "blood_max";
    static constexpr std::string_view BLOOD_COST_SUFFIX = "_blood";
    static constexpr std::string_view BLOOD_CONVERSION_COST = "blood_conversion_cost";
    static constexpr std::string_view BLOOD_CONVERSION_RATE = "blood_conversion_rate";
    static constexpr std::string_view FLOW_DRAIN = "flow_drain";
    static constexpr std::string_view FLOW_MULTIPLIER = "flow_multiplier";
    static constexpr std::string_view FLOW_SPEED = "flow_speed";
    static constexpr std::string_view COMPRESSION_MIN = "compression_min";
    static constexpr std::string_view COMPRESSION_DAMAGE = "compression_damage";
    static constexpr std::string_view COMPRESSION_SPEED = "compression_speed";
    static constexpr std::string_view COMPRESSION_MOVE = "compression_move";
    static constexpr std::string_view POISON_POWER = "poison_power";
    static constexpr std::string_view POISON_SECONDS = "poison_seconds";
    static constexpr std::string_view POISON_SLOW = "poison_slow";
    static constexpr std::string_view POISON_SLOW_CAP = "poison_slow_cap";
    // The swap fighter.
    static constexpr std::string_view SWAP_SELECTION_SECONDS = "swap_selection_seconds";
    static constexpr std::string_view SWAP_SLOW_SCALE = "swap_slow_scale";
    static constexpr std::string_view CHEER_HEALTH_RATIO = "cheer_health_ratio";
    static constexpr std::string_view CHEER_WINDOW = "cheer_window";
    static constexpr std::string_view FEINT_MULTIPLIER = "feint_multiplier";

    // Every effect of the module is posted under this prefix and the rest of its kind.
    static constexpr std::string_view EFFECT_PREFIX = "roster_";
    static constexpr std::string_view IMPACT_PREFIX = "impact_";
};
