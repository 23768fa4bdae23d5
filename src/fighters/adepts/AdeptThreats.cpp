/*
 * Checks three sources of danger from the other side: its cast in wind-up, its guided move and its
 * companion unit. Each that can reach this side is offered to the match's evasion model with the
 * time left and the attack's token, by which the later hit can be matched to the threat.
 */
#include "fighters/adepts/AdeptThreats.h"

#include "duel/DuelMath.h"
#include "duel/v2/DuelV2Match.h"
#include "fighters/adepts/ArenaAdepts.h"
#include "fighters/adepts/CompanionUnitRules.h"

namespace {

using duel_math::contains;
using duel_math::non_negative;
using duel_math::one_of;
using K = AdeptKeys;

// The wind-ups that release as a line along the cast direction.
bool line_technique(std::string_view key) {
    return one_of(key, {K::RENNOA_SWEEP, K::KADREL_BREAK, K::KADREL_CHAIN, K::LIOREN_SLASH}) ||
           contains(ArenaAdepts::SPEECH, key);
}

}  // namespace

std::vector<EvasionThreat> AdeptThreats::against(ArenaAdepts& h, DuelV2Match& match, int side) {
    std::vector<EvasionThreat> list;
    if (side != 0 && side != 1) {
        return list;
    }
    const int caster = 1 - side;
    const DuelFighter& self = match.fighter(side);
    const DuelFighter& enemy = match.fighter(caster);
    const double body = self.definition.radius;
    const double window = match.settings().evasion_window;
    if (line_technique(enemy.cast_kind)) {
        if (const DuelTechniqueData* t = ArenaAdepts::technique(match, caster, enemy.cast_kind)) {
            // The path is measured from where the enemy stands now. With a hit radius of 40 and a
            // body of 30, a line passing 69 away threatens and one at 70 does not.
            const Vec2 end = enemy.pos + enemy.cast_direction * non_negative(t->cast_range);
            if (duel_math::segment_point_distance(enemy.pos, end, self.pos) <
                non_negative(t->hit_radius) + body) {
                match.evasion.consider(list, match.cast_token(caster), side, enemy.cast_left, window);
            }
        }
    }
    // The destination counts, not the mover's present place, because the strike falls at the end
    // of the move.
    if (const std::optional<GuidedMove>& move = h.moves[static_cast<size_t>(caster)];
        move && move->attack && move->destination.distance_to(self.pos) < MOVE_REACH + body) {
        match.evasion.consider(list, move->token, side, move->left, window);
    }
    if (const std::optional<CompanionUnit>& unit = h.sevras[static_cast<size_t>(caster)];
        unit && unit->windup > 0.0 &&
        unit->pos.distance_to(self.pos) < CompanionUnitRules::CLAW_REACH + body) {
        match.evasion.consider(list, unit->token, side, unit->windup, window);
    }
    return list;
}
