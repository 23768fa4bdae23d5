#include "duel/AiCombatBrain.h"

#include <algorithm>
#include <numbers>

#include "duel/DuelEvasion.h"
#include "duel/v2/DuelV2Match.h"

namespace {

bool valid_side(int side) {
    return side == 0 || side == 1;
}

}  // namespace

bool AiCombatBrain::update(const DuelV2Match& battle, int side, double dt) {
    if (!valid_side(side) || battle.paused || battle.ended || battle.hitstop > 0.0) {
        return false;
    }
    // A frame time that is negative or not a number moves no clock.
    const double step = dt > 0.0 ? dt : 0.0;
    retreat_left = std::max(0.0, retreat_left - step);
    _tick_strafe(step);
    _sample_enemy(battle.fighters[1 - side].pos, step);

    const DuelFighter& self = battle.fighters[side];
    if (self.last_offensive_hit > hit_seen) {
        // It connected: whatever whiff it was backing off from is forgotten.
        hit_seen = self.last_offensive_hit;
        retreat_left = 0.0;
    }
    _watch_punch(battle, side, step);
    return false;
}

void AiCombatBrain::_tick_strafe(double dt) {
    strafe_left -= dt;
    if (strafe_left <= 0.0) {
        strafe_sign = rng.chance(0.5) ? 1.0 : -1.0;
        strafe_left = rng.randf_range(STRAFE_MIN_SECONDS, STRAFE_MAX_SECONDS);
    }
}

void AiCombatBrain::_sample_enemy(Vec2 enemy_pos, double dt) {
    if (!sampled) {
        sampled = true;
        sample_pos = enemy_pos;
        sample_left = 0.0;
        return;
    }
    sample_left += dt;
    if (sample_left + TIME_EPSILON < SAMPLE_SECONDS) {
        return;
    }
    // sample_left is at least a whole window here, never zero.
    observed_velocity = (enemy_pos - sample_pos) / sample_left;
    sample_pos = enemy_pos;
    sample_left = 0.0;
}

void AiCombatBrain::_watch_punch(const DuelV2Match& battle, int side, double dt) {
    const DuelFighter& self = battle.fighters[side];
    if (self.cast_kind == "punch" && self.cast_id != punch_id) {
        punch_id = self.cast_id;
        punch_started = battle.elapsed;
        punch_wait = std::max(PUNCH_WATCH_SECONDS, self.cast_left + PUNCH_WATCH_MARGIN);
    }
    if (punch_wait <= 0.0) {
        return;
    }
    punch_wait -= dt;
    if (punch_wait > 0.0) {
        return;
    }
    punch_wait = 0.0;
    if (self.last_offensive_hit < punch_started) {
        retreat_left = WHIFF_RETREAT_SECONDS;
    }
}

Vec2 AiCombatBrain::aim(Vec2 origin, Vec2 target, double speed) {
    // Written so that a speed that is not a number also falls back to the floor.
    const double flight_speed = speed >= MIN_AIM_SPEED ? speed : MIN_AIM_SPEED;
    const double flight_time = std::clamp(origin.distance_to(target) / flight_speed, 0.0, MAX_LEAD_SECONDS);
    const double angle = rng.randf_range(0.0, 2.0 * std::numbers::pi);
    const double miss = rng.randf_range(0.0, AIM_ERROR);
    return target + observed_velocity * flight_time + Vec2::from_angle(angle) * miss;
}

bool AiCombatBrain::confirm_flash(DuelV2Match& battle, int side) {
    if (!valid_side(side)) {
        return false;
    }
    DuelFighter& self = battle.fighters[side];
    if (!self.flash_offer || !DuelEvasion::actionable(battle, side)) {
        return false;
    }
    // A press of no length is the shortest tap there is, so the release
    // always reads as a confirmation rather than a guard.
    self.defense_held = true;
    self.defense_hold_time = 0.0;
    battle.defense_release(side);
    return self.flash_ready > 0.0;
}

bool AiCombatBrain::try_domain(DuelV2Match& battle, int side) {
    if (!valid_side(side)) {
        return false;
    }
    const DuelFighter& self = battle.fighters[side];
    if (battle.skill_data(side, "domain") == nullptr || self.domain > 0.0 || self.chant_left > 0.0) {
        return false;
    }
    if (self.energy < battle.skill_cost(side, "domain")) {
        return false;
    }
    return battle.cast(side, "domain", battle.fighters[1 - side].pos);
}
