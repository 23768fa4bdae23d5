// The brief's multipliers for the summoned combatant's health and strikes.
#pragma once

#include <optional>
#include <string_view>

#include "duel/v2/ScaleKey.h"

struct SummonScale {
    double health = 1.0;  // at least 0.1
    double damage = 1.0;  // at least 0

    // The multiplier named by a brief key ("health" or "damage"), or null.
    double* field(std::string_view name) {
        const std::optional<ScaleKey> key = scale_key_named(name);
        if (key == ScaleKey::health) {
            return &health;
        }
        return key == ScaleKey::damage ? &damage : nullptr;
    }
};
