// A unit the shikigami summoner's ritual calls: the summoned combatant's
// record, run by the same summon rules one unit at a time, plus whose it is,
// which fighter it is after, its health ceiling, its damage per strike and
// the drift pushes give it. A fallen unit stays in the list at 0 hit points.
#pragma once

#include "core/Vec2.h"
#include "fighters/quorvath/SummonRecord.h"

struct RitualUnit : SummonRecord {
    int owner = 0;        // the summoner's side
    int target_side = 0;  // the fighter it is after; it may turn on its own summoner
    double max_hp = 0.0;
    double damage = 0.0;
    Vec2 velocity;
};
