// The brief's per-side multipliers: health, outgoing damage and energy, and
// the share taken off every technique cooldown of that side.
#pragma once

#include <optional>
#include <string_view>

#include "duel/v2/ScaleKey.h"

struct SideScale {
    double health = 1.0;    // at least 0.1
    double damage = 1.0;    // at least 0
    double energy = 1.0;    // at least 0.1
    double cooldown = 0.0;  // share removed, 0..1

    // The multiplier of a key, and of a brief key ("health", "damage",
    // "energy", "cooldown"); null for any other key.
    double& field(ScaleKey key) {
        switch (key) {
            case ScaleKey::health:
                return health;
            case ScaleKey::damage:
                return damage;
            case ScaleKey::energy:
                return energy;
            case ScaleKey::cooldown:
                break;
        }
        return cooldown;
    }
    double* field(std::string_view name) {
        const std::optional<ScaleKey> key = scale_key_named(name);
        return key ? &field(*key) : nullptr;
    }
};
