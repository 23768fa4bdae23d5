/*
 * Advances one side's companion by a time step, and clears its slot when its time, its health or
 * its owner runs out. A living unit first drifts with any push, then either continues a claw
 * already winding up or pursues and perhaps starts a new one. The claw's direction and evasion
 * token are fixed at its start and used when it lands. The position is brought back inside the
 * arena at the end.
 */
#include "fighters/adepts/CompanionUnitRules.h"

#include <algorithm>
#include <string>

#include "duel/DuelMath.h"
#include "duel/v2/DuelV2Match.h"
#include "fighters/FighterRoster.h"
#include "fighters/adepts/ArenaAdepts.h"

namespace {

using duel_math::non_negative;
using R = FighterRoster;

}  // namespace

void CompanionUnitRules::tick(ArenaAdepts& h, DuelV2Match& match, int side, double dt) {
    std::optional<CompanionUnit>& slot = h.sevras[ArenaAdepts::slot(side)];
    if (!slot) {
        return;
    }
    CompanionUnit& unit = *slot;
    const DuelFighter& owner = match.fighter(side);
    const int enemy_side = 1 - side;
    const DuelFighter& enemy = match.fighter(enemy_side);
    const bool prequel = ArenaAdepts::is(match, side, R::LIOREN_PREQUEL_ID);
    unit.life -= dt;
    if (unit.life <= 0.0 || unit.hp <= 0.0 || !owner.alive()) {
        h.effect(match, side, "sevra_end", unit.pos, unit.pos, END_RADIUS, ArenaAdepts::EFFECT_LIFE);
        // The slot is emptied before sevra_ended runs, so the unit already counts as gone there.
        slot.reset();
        if (ArenaAdepts::is(match, side, R::LIOREN_ID)) {
            h.lioren.sevra_ended(match, side);
        }
        return;
    }
    unit.pos += unit.velocity * dt;
    const double speed = unit.velocity.length();
    // At speed 300 and a step of 0.05 the drag takes 60 and scales the velocity by 0.8. At 60 or
    // less it becomes zero, which also avoids dividing by zero.
    unit.velocity = speed > DRAG * dt ? unit.velocity * ((speed - DRAG * dt) / speed) : Vec2{};
    if (unit.windup > 0.0) {
        unit.windup = DuelMatch::count_down(unit.windup, dt);
        if (unit.windup <= 0.0) {
            h.effect(match, side, "sevra_claw", unit.pos, unit.pos + unit.direction * CLAW_REACH, CLAW_RADIUS,
                     ArenaAdepts::EFFECT_LIFE);
            const Vec2 toward = unit.pos.direction_to(enemy.pos);
            // An enemy right on top of the unit is in front of it.
            const bool front = toward.is_zero() || unit.direction.dot(toward) > CLAW_FRONT;
            if (front && unit.pos.distance_to(enemy.pos) <= CLAW_REACH + enemy.definition.radius) {
                const double amount =
                    prequel ? h.parameter(match, side, "sevra_damage")
                            : owner.definition.base_attack() * h.parameter(match, side, "sevra_power");
                DamageExtras extra;
                extra.evade_id = unit.token;
                extra.knockback_origin = unit.pos;
                match.damage(side, std::string(AdeptKeys::SEVRA_STRIKE), amount, CLAW_PUSH, extra);
                // The damage call may end the match or empty the slot, and the reference to the
                // unit must not be used after that.
                if (match.ended || !h.sevras[ArenaAdepts::slot(side)]) {
                    return;
                }
            }
        }
    } else {
        unit.wait = DuelMatch::count_down(unit.wait, dt);
        const bool hunting = owner.pos.distance_to(enemy.pos) <= h.parameter(match, side, "sevra_leash");
        const Vec2 pursuit = hunting ? enemy.pos : owner.pos;
        const double distance = unit.pos.distance_to(pursuit);
        if (distance > PURSUIT_DISTANCE) {
            // Capping the step at the distance keeps the unit from overshooting.
            const double step =
                std::min(distance, non_negative(h.parameter(match, side, "sevra_speed")) * dt);
            unit.pos += unit.pos.direction_to(pursuit) * step;
        } else if (hunting && unit.wait <= 0.0) {
            unit.windup = CLAW_WINDUP;
            unit.direction = duel_math::direction_or(unit.pos, enemy.pos, unit.direction);
            const double interval = non_negative(h.parameter(match, side, "sevra_interval"));
            // The wait does not run during a wind-up. For an interval of 1.0 the prequel's wait is
            // 0.78, so claws start 1.0 apart; otherwise they start 1.22 apart.
            unit.wait = prequel ? std::max(0.0, interval - CLAW_WINDUP) : interval;
            unit.token = h.token(side);
        }
    }
    unit.pos = ArenaAdepts::inside(match, unit.pos, UNIT_RADIUS);
}
