// The brief's multipliers for the summoned combatant's health and strikes.
#pragma once

#include <string_view>

struct SummonScale {
    double health = 1.0;  // at least 0.1
    double damage = 1.0;  // at least 0

    // The field named by a brief key ("health" or "damage"), or null.
    double* field(std::string_view key) {
        if (key == "health")
            return &health;
        if (key == "damage")
            return &damage;
        return nullptr;
    }
};
