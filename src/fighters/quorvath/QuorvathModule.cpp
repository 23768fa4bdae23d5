/*
 * Sets the fighter's movement for the step, then tries its long-range actions in a fixed order;
 * the first one the arena accepts ends the step, and otherwise a sweep or stomp is cast if the
 * enemy is within the sweep's range.
 */
#include "fighters/quorvath/QuorvathModule.h"

#include "arena/ArenaAiGeometry.h"
#include "arena/ArenaMatch.h"

bool QuorvathModule::ai(DuelV2Match& match, int side, AiCombatBrain& brain) {
    ArenaMatch* arena = ArenaMatch::of(match);
    if (arena == nullptr || !serves(match, side)) {
        return false;
    }
    const ArenaAiGeometry g = ArenaAiGeometry::measure(match, side, brain);
    DuelFighter& self = match.fighters[side];
    const DuelFighter& enemy = match.fighters[1 - side];
    const double close = self.definition.radius + enemy.definition.radius + CLOSE_MARGIN;
    self.move = g.distance > close ? g.toward : g.tangent * INSIDE_STRAFE;
    if (g.distance > RUSH_DISTANCE && arena->cast(side, "rush", enemy.pos)) {
        return true;
    }
    // Past 1000 the rush qualifies too and is tried first, so a dash follows only when the rush
    // was refused.
    if (g.distance > DASH_DISTANCE && arena->dash(side, g.toward)) {
        return true;
    }
    // The match refuses the slash until the adaptation clock is full.
    if (g.distance > MODEL_DISTANCE && arena->cast(side, "model", enemy.pos)) {
        return true;
    }
    const DuelTechniqueData* sweep = arena->skill_data(side, "sweep");
    if (sweep && g.distance <= sweep->cast_range) {
        arena->cast(side, arena->rng.chance(STOMP_CHANCE) ? "stomp" : "sweep", enemy.pos);
    }
    return true;
}
