// A unit the shikigami summoner's ritual calls: a unit on the field that
// both fighters can hit, which runs the summoned combatant's attack cycle
// (`summon`) against the fighter it is after, one unit at a time through the
// match's summon slot. While it runs there the slot's position and health are
// the unit's. A fallen unit stays in the list at 0 hit points.
#pragma once

#include "fighters/ArenaUnit.h"
#include "fighters/quorvath/SummonRecord.h"

struct RitualUnit : ArenaUnit {
    SummonRecord summon;
    int target_side = 0;  // the fighter it is after; it may turn on its own summoner
    double max_hp = 0.0;
    double damage = 0.0;  // per strike
};
