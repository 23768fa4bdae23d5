// One row of the battle record: what one source key (a technique, a punch,
// a wall slam...) did for one side. `name` is filled only in a snapshot.
#pragma once

#include <string>

struct BattleSkillRow {
    std::string id;  // the row key (a source key after the alias table)
    double damage = 0.0;
    int hits = 0;
    int casts = 0;
    std::string name;  // caption shown by the recap; "" until frozen
};
