// One training battle as the match builds it: the route node it came from,
// the enemy's definition, the skills it may choose from and its side scales.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/CombatantDefinition.h"
#include "training/TrainingNode.h"

struct TrainingEncounter {
    TrainingNode node;  // the floor and node the battle stands on
    std::string enemy;  // the enemy id
    TrainingTier rank = TrainingTier::normal;
    CombatantDefinition definition;
    std::vector<std::string> allowed_skills;
    double health_scale = 1.0;
    double damage_scale = 1.0;
    double energy_scale = 1.0;
};

// What a caller may set on an encounter instead of the catalogue's own choice.
struct TrainingEncounterOverrides {
    std::optional<std::vector<std::string>> allowed_skills;
    std::optional<double> health_scale;
    std::optional<double> damage_scale;
};
