/*
 * Resolves a built-in move once its wind-up is over. The key picks the handler: punches, sweep,
 * stomp and slash test their reach and hit at once, while a rush only arms the side's dash record
 * and view state. The movement step then asks rush_contact about the path ahead until the single
 * hit lands. Damage goes through the match, which may take nothing or end the fight, so the
 * follow-up effects test for both.
 */
#include "arena/ArenaBuiltInMoves.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "arena/ArenaMatch.h"
#include "duel/DuelMath.h"

namespace {

using duel_math::contains;
using duel_math::non_negative;
using duel_math::one_of;
using duel_math::segment_point_distance;

constexpr std::string_view LUNGE = "lunge";
constexpr std::string_view STEP = "dovren_step";
constexpr std::string_view DIVERGENT = "divergent";
constexpr std::string_view CRUSHING = "crushing";
constexpr std::string_view SWEEP = "sweep";
constexpr std::string_view RUSH = "rush";
constexpr std::string_view STOMP = "stomp";
constexpr std::string_view MODEL = "model";

}  // namespace

bool ArenaBuiltInMoves::is_move(std::string_view key) {
    return contains(ArenaMatch::BUILT_IN_MOVES, key);
}

void ArenaBuiltInMoves::release(ArenaMatch& match, int side, const std::string& key) {
    if (side != 0 && side != 1) {
        return;
    }
    // The strike, sweep and slash handlers dereference skill_data for the same key without a test
    // of their own, so this early return is what they rely on.
    const DuelTechniqueData* technique = match.skill_data(side, key);
    if (technique == nullptr) {
        return;
    }
    match.states[side].direction = match.fighters[side].cast_direction;
    const double reach = non_negative(technique->cast_range);
    if (one_of(key, {LUNGE, STEP})) {
        _start_rush(match, side, key, reach, non_negative(technique->projectile_speed));
    } else if (key == RUSH) {
        _start_rush(match, side, key, reach, RUSH_SPEED);
    } else if (one_of(key, {DIVERGENT, CRUSHING})) {
        _strike(match, side, key);
    } else if (one_of(key, {SWEEP, STOMP})) {
        _sweep_or_stomp(match, side, key);
    } else if (key == MODEL) {
        _model(match, side);
    }
}

void ArenaBuiltInMoves::_start_rush(ArenaMatch& match, int side, const std::string& key, double reach,
                                    double speed) {
    const DuelFighter& f = match.fighters[side];
    const Vec2 direction = f.cast_direction;
    const bool adaptive = key == RUSH;
    match.fx(std::string(adaptive ? "rush" : "dash"), f.pos, side, EFFECT_LIFE, "",
             adaptive ? reach : EFFECT_RADIUS, f.pos + direction * reach);
    // Written as a negation so that NaN is refused too; the division by speed below depends on it.
    if (!(speed > 0.0)) {
        return;  // a rush that cannot move goes nowhere
    }
    ArenaSideState& state = match.states[side];
    state.rush_key = key;
    // The time follows from the distance: a reach of 300 at a speed of 1500 runs for 0.2 seconds.
    state.dash = reach / speed;
    state.rush = true;
    state.rush_hit = false;
    DashState& dash = match.dashes[side];
    dash.remaining = state.dash;
    dash.direction = direction;
    dash.speed = speed;
}

bool ArenaBuiltInMoves::rush_contact(ArenaMatch& match, int side, double dt) {
    ArenaSideState& state = match.states[side];
    DashState& dash = match.dashes[side];
    const DuelFighter& f = match.fighters[side];
    // True tells the caller to go on moving, not that something was hit. A stunned or void-locked
    // fighter makes no contact, but its hit is not used up either.
    if (!state.rush || !dash.running() || state.rush_hit || match.void_locked(side) || f.stun > 0.0) {
        return true;
    }
    const DuelFighter& enemy = match.fighters[1 - side];
    // The path covers only the time the dash has left: with dt 0.02 and 0.01 remaining it is half
    // a step long, so nothing beyond the dash's end is struck.
    const Vec2 path_end = f.pos + dash.direction * (dash.speed * std::min(dt, dash.remaining));
    if (!(segment_point_distance(f.pos, path_end, enemy.pos) <
          f.definition.radius + enemy.definition.radius)) {
        return true;
    }
    // Set before the damage and whatever it returns, so a hit that is blocked for 0 uses up the
    // rush as well.
    state.rush_hit = true;
    const std::string key = state.rush_key;
    const DuelTechniqueData* technique = match.skill_data(side, key);
    match.damage(side, key, match._amount(side, key), technique ? non_negative(technique->knockback) : 0.0);
    if (match.ended) {
        return false;
    }
    if (one_of(key, {LUNGE, STEP})) {
        // A lunge stops on the body it meets; the adaptive rush runs on through.
        const DuelFighter& hit = match.fighters[1 - side];
        match.fx("punch", match.fighters[side].pos, side, LUNGE_HIT_LIFE, "", EFFECT_RADIUS, hit.pos);
        dash.remaining = 0.0;
    }
    return true;
}

void ArenaBuiltInMoves::_strike(ArenaMatch& match, int side, const std::string& key) {
    const DuelFighter& f = match.fighters[side];
    const DuelTechniqueData& technique = *match.skill_data(side, key);
    const double reach = non_negative(technique.cast_range);
    const Vec2 direction = f.cast_direction;
    match.fx("punch", f.pos, side, EFFECT_LIFE, "", EFFECT_RADIUS, f.pos + direction * reach);
    const int enemy = 1 - side;
    DuelFighter& target = match.fighters[enemy];
    // Reach is measured to the target's edge, and the cosine of 0.5 allows 60 degrees to either
    // side of the punch.
    if (f.pos.distance_to(target.pos) > reach + target.definition.radius ||
        direction.dot(f.pos.direction_to(target.pos)) < STRIKE_CONE_COS) {
        return;
    }
    // Read before the hit, because the damage call may change the guard, and only a guard that
    // stood when the punch arrived is broken.
    const bool guarded = target.guard;
    if (match.damage(side, key, match._amount(side, key), non_negative(technique.knockback)) <= 0.0) {
        return;
    }
    const PassiveParameters& passive = match.fighters[side].definition.passive_parameters;
    if (key == DIVERGENT) {
        if (!match.ended) {
            // Its echo lands a moment later, for the fighter's own strength.
            DelayedHit echo;
            echo.owner = side;
            echo.left = non_negative(passive.number("divergent_delay", DEFAULT_ECHO_DELAY));
            echo.amount = match.fighters[side].definition.base_attack() *
                          non_negative(passive.number("divergent_echo_power", DEFAULT_ECHO_POWER));
            match.delayed_hits()->push_back(echo);
        }
        return;
    }
    if (guarded && !match.ended) {
        target.cancel_defense();
        // The longer stun wins: one of 0.5 seconds stays when the break is worth 0.3.
        target.stun =
            std::max(target.stun, non_negative(passive.number("guard_break_stun", DEFAULT_GUARD_BREAK_STUN)));
        match.fx("notice", target.pos, enemy, EFFECT_LIFE, "防御打断", 0.0);
    }
}

void ArenaBuiltInMoves::_sweep_or_stomp(ArenaMatch& match, int side, const std::string& key) {
    const DuelFighter& f = match.fighters[side];
    const DuelTechniqueData& technique = *match.skill_data(side, key);
    const double reach = non_negative(technique.cast_range);
    const Vec2 direction = f.cast_direction;
    match.fx(key, f.pos, side, EFFECT_LIFE, "", reach, f.pos + direction * reach);
    const int enemy = 1 - side;
    DuelFighter& target = match.fighters[enemy];
    if (f.pos.distance_to(target.pos) > reach + target.definition.radius) {
        return;
    }
    const bool stomp = key == STOMP;
    const double cone = std::cos(SWEEP_HALF_ANGLE_DEGREES * std::numbers::pi / 180.0);
    // Only the sweep is held to its cone; a stomp reaches all round the fighter.
    if (!stomp && direction.dot(f.pos.direction_to(target.pos)) < cone) {
        return;
    }
    const double taken = match.damage(side, key, match._amount(side, key), non_negative(technique.knockback));
    if (stomp && taken > 0.0 && !match.ended) {
        target.stun = STOMP_STUN;  // set, not raised: a longer stun is cut short too
        target.cast_kind.clear();
        match.states[enemy].cast.clear();
    }
}

void ArenaBuiltInMoves::_model(ArenaMatch& match, int side) {
    const DuelFighter& f = match.fighters[side];
    const DuelTechniqueData& technique = *match.skill_data(side, MODEL);
    const Vec2 end = f.pos + f.cast_direction * non_negative(technique.cast_range);
    const double width = std::max(MODEL_MIN_WIDTH, non_negative(technique.hit_radius));
    match.fx("line", f.pos, side, EFFECT_LIFE, "model", width, end);
    const DuelFighter& target = match.fighters[1 - side];
    // The distance is taken from the centre line, so width works as a half width: 100 with a
    // target radius of 30 hits up to 130 on either side.
    if (segment_point_distance(f.pos, end, target.pos) <= width + target.definition.radius) {
        match.damage(side, std::string(MODEL), match._amount(side, MODEL), non_negative(technique.knockback));
    }
}
