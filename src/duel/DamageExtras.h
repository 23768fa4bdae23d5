// The optional details a caller may pass with a hit: whether the guard counts,
// whether the amount is already scaled, where the push comes from, the evasion
// token, the technique duel's defence, barrier and punch-style switches, and
// whether the attacking side only takes the credit for it.
#pragma once

#include <optional>
#include <string>

#include "core/Vec2.h"

struct DamageExtras {
    std::optional<bool> guarded;           // default: the victim's guard at the moment of the hit
    bool true_damage = false;              // no guard reduction and no outgoing factors
    bool pre_scaled = false;               // the attacker's factors are already in the amount
    std::optional<Vec2> knockback_origin;  // default: the attacker's position
    std::optional<std::string> evade_id;
    std::optional<bool> amplified;  // default: the attacker's amplification at the moment of the hit
    std::optional<std::string> punch_style;
    bool preserve_chain = false;
    std::optional<double> damage_scale;
    bool ignore_defense = false;
    double defense_ignore = 0.0;  // share of the victim's defence ignored, 0..1
    bool bypass_infinity = false;
    bool fusion = false;
    // Credited to the attacking side but not struck by its fighter (a ritual
    // unit turned on its own summoner): the record counts it as the
    // attacker's, but none of the attacker's outgoing factors or reactions to
    // a landed hit run for it.
    bool credited_only = false;
};
