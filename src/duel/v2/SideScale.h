// The brief's per-side multipliers: health, outgoing damage and energy, and
// the share taken off every technique cooldown of that side.
#pragma once

#include <string_view>

struct SideScale {
    double health = 1.0;    // at least 0.1
    double damage = 1.0;    // at least 0
    double energy = 1.0;    // at least 0.1
    double cooldown = 0.0;  // share removed, 0..1

    // The field named by a brief key ("health", "damage", "energy",
    // "cooldown"), or null for any other key.
    double* field(std::string_view key) {
        if (key == "health")
            return &health;
        if (key == "damage")
            return &damage;
        if (key == "energy")
            return &energy;
        if (key == "cooldown")
            return &cooldown;
        return nullptr;
    }
};
