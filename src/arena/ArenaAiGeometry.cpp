/*
 * Turns the current match state into one snapshot of directions, distances and energy flags,
 * worked out in order because the melee flag builds on the flash, energy and reach values before
 * it.
 */
#include "arena/ArenaAiGeometry.h"

#include "duel/AiCombatBrain.h"
#include "duel/DuelMath.h"
#include "duel/v2/DuelV2Ai.h"
#include "duel/v2/DuelV2Match.h"

ArenaAiGeometry ArenaAiGeometry::measure(const DuelV2Match& match, int side, const AiCombatBrain& brain) {
    ArenaAiGeometry g;
    if (side != 0 && side != 1) {
        return g;
    }
    const DuelFighter& self = match.fighters[side];
    const DuelFighter& enemy = match.fighters[1 - side];
    const Vec2 middle = match.arena_size() * 0.5;
    g.toward =
        duel_math::direction_or(self.pos, enemy.pos, duel_math::direction_or(self.pos, middle, {1.0, 0.0}));
    // A strafe_sign of exactly 0 counts as positive, so the tangent is not zeroed.
    g.tangent = g.toward.orthogonal() * (brain.strafe_sign < 0.0 ? -1.0 : 1.0);
    g.distance = self.pos.distance_to(enemy.pos);
    g.punch_range = self.definition.radius + enemy.definition.radius + PUNCH_MARGIN;
    g.fist_reaches = g.distance <= match.basic_attack_range(side, self.punch_flash);
    // A maximum of 0 gives a share of 0, below 0.15, so melee is then on at any distance.
    const double energy = share(self.energy, self.max_energy);
    g.low_energy = energy < DuelV2Ai::LOW_ENERGY_RATIO;
    g.pursue_flash = g.low_energy && (self.flash_offer || self.flash_ready > 0.0 || self.punch_hits > 0);
    g.melee = g.pursue_flash || g.distance < g.punch_range + MELEE_MARGIN || self.burnout > 0.0 ||
              energy < MELEE_ENERGY_RATIO;
    return g;
}
