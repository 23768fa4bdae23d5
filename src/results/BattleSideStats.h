// What one side did in a fight: damage dealt and taken, healing, black
// flashes, evasions and one row per source key that was cast or hit.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "results/BattleSkillRow.h"
#include "results/JackpotStats.h"

struct BattleSideStats {
    double damage = 0.0;   // health this side took from the enemy
    double taken = 0.0;    // health this side lost to the enemy
    double healing = 0.0;  // health this side restored
    int black_flashes = 0;
    int evades = 0;
    std::map<std::string, BattleSkillRow, std::less<>> skills;  // by row key
    std::optional<JackpotStats> jaxtel;                         // only after the side's first jackpot
};
