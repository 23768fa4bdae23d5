/*
 * Drives the summon through static functions that work on the record in `match.quorvath` and on
 * the match's wheel fields, so what changes during a duel lives in the match. A step of `tick`
 * serves at most one phase: slash windup, rush, ordinary windup, or free movement, which ends by
 * trying to start the next attack. Hits arrive in `hurt`, which reduces them by what was learned
 * and then learns from the rest. A wheel filled by `tick_wheel` is the condition for
 * `_model_world_slash`, and the slash that follows sets the learned flag that stops both.
 */
#include "fighters/quorvath/QuorvathSummon.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "data/DataLoader.h"
#include "duel/DamageKind.h"
#include "duel/DuelMath.h"
#include "duel/v2/DuelV2Match.h"
#include "fighters/FighterModule.h"
#include "fighters/FighterRoster.h"
#include "fighters/quorvath/QuorvathAdaptation.h"
#include "fighters/quorvath/QuorvathWords.h"
#include "fighters/veyl/PunchStyle.h"
#include "fighters/veyl/VeylModule.h"
#include "results/BattleRecord.h"

namespace {

using duel_math::clamp_point;
using duel_math::direction_or;
using duel_math::non_negative;
using duel_math::segment_point_distance;
using duel_math::usable_scale;
using duel_math::whole_number_text;

constexpr double DEGREES = std::numbers::pi / 180.0;
// Timers are sums of many small steps, so comparisons against a limit allow this much rounding
// error.
constexpr double THRESHOLD_EPSILON = DuelMatch::SUM_TOLERANCE;

// Effect looks of the summon's entry, attacks and adaptive slash.
constexpr double SUMMON_ENTRY_LIFE = 1.2;
constexpr double SUMMON_ENTRY_RADIUS = 240.0;
constexpr double RUSH_TRAIL_LIFE = 0.18;
constexpr double RUSH_TRAIL_RADIUS = 70.0;
constexpr double INTERRUPT_LIFE = 0.6;
constexpr double INTERRUPT_RADIUS = 110.0;
constexpr double MODEL_CHARGE_RADIUS = 170.0;
constexpr double MODEL_SLASH_LIFE = 0.7;
constexpr double MODEL_SLASH_RADIUS = 100.0;
constexpr double WORLD_LEARNED_LIFE = 1.5;
constexpr double WORLD_LEARNED_RADIUS = 260.0;
constexpr double ADAPTATION_TURN_LIFE = 0.7;
constexpr double ADAPTATION_TURN_RADIUS = 150.0;
constexpr double WHEEL_SHOWN_LIFE = 1.0;
constexpr double WHEEL_SHOWN_RADIUS = 150.0;
constexpr double WHEEL_QUARTER_LIFE = 0.75;
constexpr double WHEEL_QUARTER_RADIUS = 190.0;

const char* attack_effect(int kind) {
    switch (kind) {
        case SummonRecord::RUSH:
            return "quorvath_rush";
        case SummonRecord::STOMP:
            return "quorvath_stomp";
        default:
            return "quorvath_sweep";
    }
}

// Quarters of the wheel completed by `gathered` of `duration` seconds.
int wheel_quarters(double gathered, double duration) {
    constexpr int QUARTERS = QuorvathSummon::WHEEL_QUARTERS;
    // The negated test also catches NaN. A wheel without a duration counts as complete, and the
    // division below never sees zero.
    if (!(duration > 0.0)) {
        return QUARTERS;
    }
    // With 30 of 40 seconds gathered the share is 3, so three quarters are done; the tolerance
    // keeps a sum that is a rounding error short of 30 from flooring to 2.
    const double share = gathered / duration * QUARTERS + THRESHOLD_EPSILON;
    return std::clamp(static_cast<int>(std::floor(share)), 0, QUARTERS);
}

// A resistance number of technique data, kept within 0..1.
double unit_share(double value) {
    // NaN and infinities become 0, meaning no resistance; `std::clamp` alone would let a NaN
    // through.
    return std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0;
}

double count_down(double value, double dt) {
    return DuelMatch::count_down(value, dt);
}

bool valid_side(int side) {
    return side == 0 || side == 1;
}

}  // namespace

bool QuorvathSummon::summoner_present(const DuelV2Match& match) {
    return match.is_morrak(SUMMONER_SIDE);
}

const CombatantDefinition& QuorvathSummon::definition() {
    // Loaded on the first call and kept for the life of the program, so the returned reference
    // stays valid. The roster has to list `QUORVATH_ID`, because its entry is read directly.
    static const CombatantDefinition loaded = DataLoader::definition_or_default(
        std::string(FighterRoster::find(FighterRoster::QUORVATH_ID)->data_path));
    return loaded;
}

QuorvathAdaptation* QuorvathSummon::adaptation(DuelV2Match& match) {
    if (!match.quorvath) {
        return nullptr;
    }
    const PassiveParameters& parameters = definition().passive_parameters;
    if (!match.quorvath->adaptation_state) {
        match.quorvath->adaptation_state.emplace(parameters);
    }
    if (!match.quorvath->control_adaptation) {
        match.quorvath->control_adaptation.emplace(parameters);
    }
    // This points into the record itself, so it must not be kept past a reset or replacement of
    // the slot.
    return &*match.quorvath->adaptation_state;
}

// ---------------------------------------------------------------------------
// Entry, shapes and the hits it takes

bool QuorvathSummon::enter(DuelV2Match& match) {
    constexpr int side = SUMMONER_SIDE;
    if (!summoner_present(match) || !match._live(side) || match.quorvath_used) {
        return false;
    }
    const DuelFighter& owner = match.fighters[side];
    // The comparison is strict: with 100 maximum health and a threshold of 0.5, the summon enters
    // at 49 but not at exactly 50.
    if (owner.health.current_hp >= owner.health.max_hp * match.quorvath_threshold()) {
        return false;
    }
    // Blocks a second entry and, together with `quorvath_alive()`, lets `tick_wheel` tell a
    // defeated summon from one not yet called.
    match.quorvath_used = true;
    match.record.release(side, "quorvath");
    const Vec2 arena = match.arena_size();
    const Vec2 entry = owner.pos + ENTRY_OFFSET;
    SummonRecord summon;
    summon.pos = clamp_point(entry, ENTRY_MARGIN, arena);
    summon.hp = match.quorvath_max_hp();
    summon.cooldown = match.settings().quorvath_initial_delay;
    summon.kind = SummonRecord::SWEEP;
    // A unit vector is needed from the start, because `_start_attack` falls back to the previous
    // direction when it can't derive one from the positions.
    summon.direction = Vec2{-1.0, 0.0};
    summon.model_direction = Vec2{1.0, 0.0};
    match.quorvath = summon;
    match.fx("summon", summon.pos, side, SUMMON_ENTRY_LIFE, QuorvathWords::SUMMONED, SUMMON_ENTRY_RADIUS);
    return true;
}

bool QuorvathSummon::attack_hits(const DuelV2Match& match, Vec2 point, double radius) {
    if (!match.quorvath_alive()) {
        return false;
    }
    const SummonRecord& summon = *match.quorvath;
    // A rush is judged by its whole lane ahead of the current position, whereas `_tick_rush` tests
    // only the stretch covered in one step.
    if (summon.kind == SummonRecord::RUSH) {
        const Vec2 end = summon.pos + summon.direction.normalized() * RUSH_LENGTH;
        return segment_point_distance(summon.pos, end, point) <=
               match.settings().quorvath_radius + radius + RUSH_MARGIN;
    }
    const Vec2 offset = point - summon.pos;
    const double distance = offset.length();
    const bool stomp = summon.kind == SummonRecord::STOMP;
    // Reach is measured to the near edge of the circle: a sweep of 410 touches a body of radius 40
    // whose centre is 450 away.
    if (distance > (stomp ? STOMP_REACH : SWEEP_REACH) + radius) {
        return false;
    }
    // A circle that covers the summon's own centre is hit whatever the facing. Returning here also
    // keeps the divisions below away from zero.
    if (stomp || distance <= radius) {
        return true;
    }
    // Rounding can push the dot product slightly past 1, for which `std::acos` would give NaN.
    const double cos_angle = std::clamp(summon.direction.normalized().dot(offset / distance), -1.0, 1.0);
    // A circle touches the edge of the cone before its centre is inside, so the cone is widened by
    // the angle the radius spans. Radius 50 at distance 100 adds 30 degrees, and a centre up to
    // 105 degrees off the facing is still hit.
    const double widening = std::asin(std::clamp(radius / distance, 0.0, 1.0));
    return std::acos(cos_angle) <= SWEEP_HALF_ANGLE_DEGREES * DEGREES + widening;
}

void QuorvathSummon::hurt(DuelV2Match& match, double amount, const std::string& kind) {
    if (!match.quorvath_alive()) {
        return;
    }
    // Only the attacks of its foe reach the summon, so every hit counts as that fighter's.
    const int attacker_side = match.quorvath_target_side() == 1 ? 1 : 0;
    DuelFighter& attacker = match.fighters[attacker_side];
    const std::string key = FighterModule::adaptation_key(match, attacker_side, kind);
    const std::string category = QuorvathAdaptation::category_for(attacker.definition, key);
    const FighterModule* module = match.module_for(attacker_side);
    // Either the attacker's module or the attack itself can bypass; a bypassing hit skips both the
    // reduction and the learning below.
    const bool bypass = (module && module->bypasses_adaptation(match, attacker_side)) ||
                        QuorvathAdaptation::bypasses(attacker.definition, key);
    // The attacker's boost, healing scale and side scale are multiplied in here, so a caller that
    // had already included them would count them twice.
    double dealt = std::max(0.0, amount) * attacker.flash_boost * attacker.healing_damage_scale() *
                   usable_scale(match.side_scales[attacker_side].damage, 0.0);
    QuorvathAdaptation* learned = match.quorvath_adaptation();
    if (!bypass) {
        dealt *= 1.0 - learned->reduction(category);
    }
    // A hit that is fully resisted, zero or NaN fails the first test and infinity the second. Such
    // a hit ends here without a flash, a boost or any learning.
    if (!(dealt > 0.0) || !std::isfinite(dealt)) {
        return;
    }
    // Raised after `dealt` was computed, so a black flash isn't strengthened by the boost it
    // earns.
    if (kind == DamageKind::BLACK_FLASH) {
        attacker.gain_flash_boost();
    }
    SummonRecord& summon = *match.quorvath;
    summon.hp = std::max(0.0, summon.hp - dealt);
    summon.hit_flash = HIT_FLASH;
    // Learning comes after the health loss, so this hit met the old resistance and later ones meet
    // the new. What is observed is the reduced amount: 100 against a reduction of 0.25 teaches as
    // 75.
    if (!bypass && learned->observe(category, match.elapsed, dealt)) {
        match.fx("adaptation_turn", summon.pos, SUMMONER_SIDE, ADAPTATION_TURN_LIFE,
                 learned->summary(BattleRecord::kind_name(attacker.definition, key)), ADAPTATION_TURN_RADIUS);
    }
    // The cap keeps the number within the 64-bit integer that `%lld` prints; the health loss above
    // isn't capped.
    match.fx("damage", summon.pos, attacker_side, 0.65, whole_number_text("%lld", std::min(dealt, 1e15)),
             0.0);
    // The record stays in the slot with zero health, so a filled slot doesn't mean a living
    // summon; use `quorvath_alive()` for that.
    if (summon.hp <= 0.0) {
        summon.windup = 0.0;
        summon.model_windup = 0.0;
        match.fx("summon_end", summon.pos, attacker_side, 1.2, QuorvathWords::DEFEATED, 250.0);
    }
}

bool QuorvathSummon::take_punch(DuelV2Match& match, int side) {
    if (!match.summon_faces(side)) {
        return false;
    }
    DuelFighter& f = match.fighters[side];
    const bool flash = f.punch_flash;
    const Vec2 summon = match.quorvath->pos;
    const double to_summon = f.pos.distance_to(summon);
    // Distances run between centres. On a tie with the enemy the summon isn't chosen.
    if (to_summon > match.basic_attack_range(side, flash) ||
        to_summon >= f.pos.distance_to(match.fighters[1 - side].pos)) {
        return false;
    }
    // Consumed only once the punch is known to land here; after the early returns above, the flag
    // is still set for the punch's further handling.
    f.punch_flash = false;
    // A flash replaces the current style, so a flashed red or blue punch gets the flash multiplier
    // and skips the colour's energy cost, impact and push.
    const std::string style =
        flash ? std::string(punch_style_word(PunchStyle::flash)) : f.current_punch_style;
    const PunchStyle named = punch_style_named(style);
    const double factor = flash                       ? DuelRules::BLACK_FLASH_DAMAGE
                          : named == PunchStyle::red  ? VeylModule::RED_PUNCH_DAMAGE
                          : named == PunchStyle::blue ? VeylModule::BLUE_PUNCH_DAMAGE
                                                      : 1.0;
    match.hurt_quorvath(f.definition.base_attack() * factor * match.basic_attack_power(side),
                        std::string(flash ? DamageKind::BLACK_FLASH : DamageKind::BODY));
    if (!flash) {
        match._record_punch_hit(side);
    }
    if (DuelEffect* swing = match.fx("punch", f.pos, side, 0.22, "", 100.0, summon)) {
        swing->punch_style = style;
        swing->blue_punch = named == PunchStyle::blue;
    }
    if (named == PunchStyle::blue && !flash) {
        // The cost is taken after the hit and floored at zero, so a punch the fighter can't fully
        // pay for still lands.
        f.energy = std::max(0.0, f.energy - match.punch_cost(style, side));
        if (DuelEffect* impact = match.fx("blue_punch_impact", summon, side, 0.25, "", 95.0)) {
            impact->quorvath = true;
        }
        match.hitstop = std::max(match.hitstop, VeylModule::BLUE_PUNCH_HIT_STOP);
    } else if (named == PunchStyle::red && !flash) {
        f.energy = std::max(0.0, f.energy - match.punch_cost(style, side));
        if (DuelEffect* impact = match.fx("red_punch_impact", summon, side, 0.32, "", 180.0)) {
            impact->quorvath = true;
        }
        // The push points away from the puncher: with the fighter at x = 100 and the summon at x =
        // 200 on the same height, the summon goes to x = 380 unless the arena's bounds stop it.
        const Vec2 thrown = summon + direction_or(f.pos, summon, Vec2{1.0, 0.0}) * RED_PUNCH_PUSH;
        match.quorvath->pos = clamp_point(thrown, match.settings().quorvath_radius, match.arena_size());
        match.hitstop = std::max(match.hitstop, VeylModule::RED_PUNCH_HIT_STOP);
    } else if (flash) {
        f.add_energy(
            std::max(DuelRules::BLACK_FLASH_ENERGY_MIN, f.max_energy * DuelRules::BLACK_FLASH_ENERGY_RATIO));
        f.zone = DuelRules::BLACK_FLASH_ZONE_SECONDS;
        // Raised before the text is built, so the chain number shown includes this flash.
        f.combo += 1;
        match.fx("black_flash", summon, side, 0.45,
                 whole_number_text(QuorvathWords::BLACK_FLASH_CHAIN, f.combo), 210.0);
        match.hitstop = std::max(match.hitstop, DuelRules::BLACK_FLASH_HIT_STOP);  // hitstop only ever rises
    }
    return true;
}

// ---------------------------------------------------------------------------
// The summon's step

void QuorvathSummon::tick(DuelV2Match& match, double dt) {
    if (!match.quorvath_alive()) {
        return;
    }
    SummonRecord& summon = *match.quorvath;
    // These two timers run before the frozen check, so the flash and pose still fade while the
    // summon is held.
    summon.hit_flash = count_down(summon.hit_flash, dt);
    summon.pose_left = count_down(summon.pose_left, dt);
    if (_frozen(match)) {
        // Being held cancels the attack outright, while the summoner's amplification only suspends
        // the slash. `world_progress` is left alone, so a cancelled slash can wind up again once
        // the hold ends.
        summon.windup = 0.0;
        summon.rush_left = 0.0;
        summon.model_windup = 0.0;
        return;
    }
    if (summon.model_windup > 0.0) {
        // The summoner's amplification holds the slash; it is not lost.
        if (!match.adaptation_paused()) {
            summon.model_windup = count_down(summon.model_windup, dt);
            if (summon.model_windup <= THRESHOLD_EPSILON) {
                _release_adaptive_slash(match);
            }
        }
        return;
    }
    // Comes before the rush and windup branches so that modelling also grows during those phases.
    // It takes over the step only when the slash begins.
    if (_model_world_slash(match, dt)) {
        return;
    }
    if (summon.rush_left > 0.0) {
        _tick_rush(match, dt);
        return;
    }
    if (summon.windup > 0.0) {
        summon.windup = count_down(summon.windup, dt);
        if (summon.windup <= THRESHOLD_EPSILON) {
            _resolve_windup(match);
        }
        return;
    }
    _move_free(match, dt);
}

bool QuorvathSummon::_frozen(const DuelV2Match& match) {
    // The target's own domain may hold it still.
    const int target = match.quorvath_target_side();
    const FighterModule* module = valid_side(target) ? match.module_for(target) : nullptr;
    return module && module->holds_summon(match, target);
}

bool QuorvathSummon::_model_world_slash(DuelV2Match& match, double dt) {
    // Modelling needs a full wheel first, so the two durations run one after the other.
    if (!match.world_unlock_allowed() || !_adaptation_complete(match) || match.world_learned() ||
        match.adaptation_paused()) {
        return false;
    }
    const double needed = match.model_duration();
    match.world_progress = std::min(needed, match.world_progress + dt);
    if (match.world_progress < needed - THRESHOLD_EPSILON) {
        return false;
    }
    match.world_progress = needed;
    SummonRecord& summon = *match.quorvath;
    // Progress is already full here, so an attack under way is allowed to finish and the slash
    // begins on the first step after it.
    if (summon.windup > 0.0 || summon.rush_left > 0.0) {
        return false;
    }
    const int target = match.quorvath_target_side();
    // Without a target the aim is the summon's own position, and the direction below falls back to
    // the right.
    const Vec2 aim = valid_side(target) ? match.fighters[target].pos : summon.pos;
    summon.evade_id.reset();
    summon.model_windup = match.settings().quorvath_model_windup;
    // Origin and direction are fixed as the windup starts, so a target can step off the line
    // before the release.
    summon.model_origin = summon.pos;
    summon.model_direction = direction_or(summon.pos, aim, Vec2{1.0, 0.0});
    match.fx("model_charge", summon.pos, SUMMONER_SIDE, summon.model_windup, QuorvathWords::MODEL_CHARGE,
             MODEL_CHARGE_RADIUS, summon.pos + summon.model_direction * SLASH_LENGTH);
    return true;
}

void QuorvathSummon::_release_adaptive_slash(DuelV2Match& match) {
    if (!match.quorvath_alive()) {
        return;
    }
    SummonRecord& summon = *match.quorvath;
    summon.model_windup = 0.0;
    // If the world slash was learned during the windup, the slash is dropped without effect,
    // damage or cooldown.
    if (match.world_learned()) {
        return;
    }
    const Vec2 origin = summon.model_origin;
    const Vec2 end = origin + summon.model_direction.normalized() * SLASH_LENGTH;
    match.fx("model_slash", origin, SUMMONER_SIDE, MODEL_SLASH_LIFE, QuorvathWords::MODEL_SLASH,
             MODEL_SLASH_RADIUS, end);
    // Asked again at release, since the answer may have changed during the windup. When it is no,
    // the slash still strikes but teaches nothing.
    const bool unlock = match.world_unlock_allowed();
    if (unlock) {
        // Ends both processes: `tick_wheel` and `_model_world_slash` return early once this is
        // set.
        match.world_learned() = true;
        match.world_first_pending = true;
    }
    summon.cooldown = SLASH_COOLDOWN;
    summon.pose = SummonRecord::SWEEP;
    summon.pose_left = POSE_SECONDS;
    if (unlock) {
        match.fx("world_learned", match.fighters[SUMMONER_SIDE].pos, SUMMONER_SIDE, WORLD_LEARNED_LIFE,
                 QuorvathWords::WORLD_LEARNED, WORLD_LEARNED_RADIUS);
    }
    // Unlike the other attacks, the slash strikes the summoner's opponent through `match.damage`
    // and doesn't go through `quorvath_strike`.
    const DuelFighter& victim = match.fighters[1 - SUMMONER_SIDE];
    if (segment_point_distance(origin, end, victim.pos) <= SLASH_REACH + victim.definition.radius) {
        DamageExtras extra;
        extra.knockback_origin = origin;
        // Not pre-scaled: the summoner's damage scale applies in the damage rule.
        const double amount = match.settings().quorvath_damage * match.quorvath_scales.damage * SLASH_FACTOR;
        match.damage(SUMMONER_SIDE, std::string(DamageKind::QUORVATH_MODEL), amount, SLASH_KNOCKBACK, extra);
    }
}

void QuorvathSummon::_tick_rush(DuelV2Match& match, double dt) {
    SummonRecord& summon = *match.quorvath;
    const Vec2 before = summon.pos;
    const Vec2 arena = match.arena_size();
    const double margin = match.settings().quorvath_radius;
    // The last step is cut to the time left, so the length doesn't depend on the step size: 0.28
    // seconds at about 3857 units per second make 1080, unless the arena's bounds cut it short.
    const Vec2 moved = before + summon.direction.normalized() * (RUSH_SPEED * std::min(dt, summon.rush_left));
    summon.pos = clamp_point(moved, margin, arena);
    summon.rush_left = count_down(summon.rush_left, dt);
    if (summon.rush_left <= THRESHOLD_EPSILON) {
        summon.rush_left = 0.0;
    }
    // Copied before the strike, because the slot may be empty once `quorvath_strike` returns;
    // nothing after the strike may read through `summon`.
    const Vec2 after = summon.pos;
    const bool ended_rush = summon.rush_left <= 0.0;
    const int target = match.quorvath_target_side();
    if (!summon.rush_hit && valid_side(target)) {
        const DuelFighter& victim = match.fighters[target];
        const double reach = margin + victim.definition.radius + RUSH_MARGIN;
        // Tests the stretch just covered, not only the end point. A step of 1/60 second moves
        // about 64 units, and a longer one could jump over a body.
        if (segment_point_distance(before, after, victim.pos) <= reach) {
            summon.rush_hit = true;
            // Not pre-scaled: the summoner's damage scale applies in the damage rule.
            match.quorvath_strike(target, match.settings().quorvath_damage * match.quorvath_scales.damage,
                                  KNOCKBACK, before);
        }
    }
    match.fx("quorvath_trail", after, SUMMONER_SIDE, RUSH_TRAIL_LIFE, "", RUSH_TRAIL_RADIUS, before);
    if (ended_rush && match.quorvath) {
        // For a rush the cooldown starts when the run ends, since `_resolve_windup` returns before
        // setting one.
        match.quorvath->cooldown = match.settings().quorvath_attack_delay;
        match.quorvath->kind = SummonRecord::STOMP;
    }
}

void QuorvathSummon::_resolve_windup(DuelV2Match& match) {
    SummonRecord& summon = *match.quorvath;
    // Copied because it is still needed after the strike, when the record may no longer be there.
    const int kind = summon.kind;
    summon.windup = 0.0;
    summon.pose = kind;
    summon.pose_left = POSE_SECONDS;
    const double shown = kind == SummonRecord::STOMP ? STOMP_REACH : SWEEP_REACH;
    match.fx(attack_effect(kind), summon.pos, SUMMONER_SIDE, POSE_SECONDS, "", shown,
             summon.pos + summon.direction.normalized() * shown);
    if (kind == SummonRecord::RUSH) {
        summon.rush_left = RUSH_SECONDS;
        summon.rush_hit = false;
        return;
    }
    const int target = match.quorvath_target_side();
    // The hit is judged now, but with the direction set when the windup began, so a target that
    // has left the reach or the cone is missed.
    if (valid_side(target) &&
        match.quorvath_attack_hits(match.fighters[target].pos, match.fighters[target].definition.radius)) {
        const bool stomp = kind == SummonRecord::STOMP;
        // Not pre-scaled: the summoner's damage scale applies in the damage rule.
        const double amount =
            match.settings().quorvath_damage * match.quorvath_scales.damage * (stomp ? STOMP_FACTOR : 1.0);
        const double taken = match.quorvath_strike(target, amount, KNOCKBACK, summon.pos);
        // A stomp that took no health leaves the target's cast and dash running.
        if (stomp && taken > 0.0) {
            _interrupt_by_stomp(match, target);
        }
    }
    if (!match.quorvath) {
        return;
    }
    match.quorvath->cooldown = match.settings().quorvath_attack_delay;
    // Moves to the next of the three kinds and wraps round. A rush never gets here; `_tick_rush`
    // names its successor.
    match.quorvath->kind = (kind + 1) % 3;
}

void QuorvathSummon::_interrupt_by_stomp(DuelV2Match& match, int target) {
    DuelFighter& f = match.fighters[target];
    f.cast_kind.clear();
    f.cast_left = 0.0;
    // `busy` is overwritten even if it was longer, while `stun` keeps the larger value: 0.6
    // seconds left stay 0.6.
    f.busy = STOMP_INTERRUPT;
    f.stun = std::max(f.stun, STOMP_INTERRUPT);
    match.cancel_dash(target);
    match.fx("interrupt", f.pos, SUMMONER_SIDE, INTERRUPT_LIFE, QuorvathWords::STOMP_INTERRUPT,
             INTERRUPT_RADIUS);
}

void QuorvathSummon::_move_free(DuelV2Match& match, double dt) {
    SummonRecord& summon = *match.quorvath;
    // The cooldown runs only in this free phase; windups, rushes and being held don't use it up.
    summon.cooldown = count_down(summon.cooldown, dt);
    const int target = match.quorvath_target_side();
    if (!valid_side(target)) {
        return;
    }
    const Vec2 goal = match.fighters[target].pos;
    const double distance = summon.pos.distance_to(goal);
    if (distance > CHASE_DISTANCE) {
        const double step = std::min(non_negative(match.settings().quorvath_speed) * dt, distance);
        summon.pos += summon.pos.direction_to(goal) * step;
    }
    _pull_by_blue_fields(match, dt);
    const double radius = match.settings().quorvath_radius;
    // Runs after the chase and the pull, so neither can leave the summon inside a body. The clamp
    // comes last, so near a wall the arena's bounds win over the separation.
    for (const DuelFighter& f : match.fighters) {
        const double apart = radius + f.definition.radius;
        if (summon.pos.distance_to(f.pos) < apart) {
            summon.pos = f.pos + direction_or(f.pos, summon.pos, Vec2{1.0, 0.0}) * apart;
        }
    }
    summon.pos = clamp_point(summon.pos, radius, match.arena_size());
    // Tried from the final position of this step, so distance and direction match where the summon
    // now stands.
    if (summon.cooldown <= THRESHOLD_EPSILON) {
        _start_attack(match);
    }
}

void QuorvathSummon::_pull_by_blue_fields(DuelV2Match& match, double dt) {
    for (const DuelField& field : match.fields) {
        if (field.kind != "blue" || !match.quorvath ||
            match.quorvath->pos.distance_to(field.pos) > PULL_REACH) {
            continue;
        }
        // Called for its effect, not its result: the control model dereferenced below must exist
        // by now.
        match.quorvath_adaptation();
        const DuelTechniqueData* blue = match.skill_data(field.owner, "blue");
        if (blue == nullptr) {
            continue;  // a field without its technique cannot pull
        }
        SummonRecord& summon = *match.quorvath;
        QuorvathAdaptation& control = *summon.control_adaptation;
        const std::string& category = blue->control_adaptation_category;
        const double cap = unit_share(blue->control_resistance_cap);
        // Three layers at 0.2 each would give 0.6, but a cap of 0.5 holds it there; the pull is
        // then 160 * 0.5 = 80 units per second before the match's pull scale.
        const double resisted =
            std::min(cap, control.layers_of(category) * unit_share(blue->control_resistance_per_stack));
        const double factor = 1.0 - resisted;
        const double distance = summon.pos.distance_to(field.pos);
        const double pull = non_negative(PULL_SPEED * dt * factor * match.blue_pull_scale());
        // Limited to the remaining distance, so the summon stops at the field's centre and doesn't
        // swing past it.
        summon.pos += summon.pos.direction_to(field.pos) * std::min(pull, distance);
        // At the cap the factor equals 1 - cap and learning stops. What is observed here is time
        // in the field, `dt`, not damage.
        if (factor > 1.0 - cap + THRESHOLD_EPSILON && control.observe(category, match.elapsed, dt)) {
            match.fx("adaptation_turn", summon.pos, SUMMONER_SIDE, ADAPTATION_TURN_LIFE,
                     QuorvathWords::PULL_ADAPTED, ADAPTATION_TURN_RADIUS);
        }
    }
}

void QuorvathSummon::_start_attack(DuelV2Match& match) {
    SummonRecord& summon = *match.quorvath;
    // Needs a valid target; `_move_free` returns before this call when there is none.
    const int target = match.quorvath_target_side();
    const Vec2 goal = match.fighters[target].pos;
    const double distance = summon.pos.distance_to(goal);
    // Past 550 whatever attack was due becomes a rush. Between 490 and 550 a sweep or stomp stays
    // due but is out of reach, so it waits while the chase goes on.
    if (distance > RUSH_DISTANCE) {
        summon.kind = SummonRecord::RUSH;
    }
    const double reach = summon.kind == SummonRecord::RUSH ? RUSH_REACH : CLOSE_REACH;
    // No windup starts and the cooldown stays run out, so the attack is tried again on the next
    // free step.
    if (distance > reach) {
        return;
    }
    const DuelV2Settings& s = match.settings();
    summon.evade_id.reset();
    summon.target = goal;
    // Held from here until the attack resolves, and a rush keeps it for its whole run.
    summon.direction = direction_or(summon.pos, goal, summon.direction);
    switch (summon.kind) {
        case SummonRecord::RUSH:
            summon.windup = s.quorvath_rush_windup;
            break;
        case SummonRecord::STOMP:
            summon.windup = s.quorvath_stomp_windup;
            break;
        default:
            summon.windup = s.quorvath_sweep_windup;
            break;
    }
}

// ---------------------------------------------------------------------------
// The adaptation wheel

double QuorvathSummon::adaptation_duration(const DuelV2Match& match) {
    return match.settings().adaptation_seconds_for(match.difficulty);
}

double QuorvathSummon::model_duration(const DuelV2Match& match) {
    return match.settings().world_learn_seconds_for(match.difficulty);
}

bool QuorvathSummon::adaptation_paused(const DuelV2Match& match) {
    const DuelFighter& f = match.fighters[SUMMONER_SIDE];
    // A running `amplification_switch` pauses as much as the amplification itself.
    return f.amplification || f.amplification_switch > 0.0;
}

bool QuorvathSummon::_adaptation_complete(const DuelV2Match& match) {
    return match.adaptation >= match.adaptation_duration() - THRESHOLD_EPSILON;
}

void QuorvathSummon::activate_wheel(DuelV2Match& match) {
    const DuelFighter& f = match.fighters[SUMMONER_SIDE];
    // Repeated calls do nothing once the wheel is active, so its effect shows a single time.
    // Health must be strictly below the ratio.
    if (match.wheel_active || !summoner_present(match) || !match._live(SUMMONER_SIDE) ||
        f.health.current_hp >= f.health.max_hp * match.settings().wheel_health_ratio) {
        return;
    }
    match.wheel_active = true;
    match.fx("wheel", f.pos, SUMMONER_SIDE, WHEEL_SHOWN_LIFE, QuorvathWords::WHEEL_SHOWN, WHEEL_SHOWN_RADIUS);
}

void QuorvathSummon::start_adaptation_on_hit(DuelV2Match& match) {
    // Tried first, so the hit that brings the wheel out can also start the adaptation.
    match._activate_wheel();
    if (match.wheel_active && !match.adaptation_paused()) {
        match.adaptation_started = true;
    }
}

bool QuorvathSummon::_barrier_exposes_adaptation(const DuelV2Match& match) {
    constexpr int barrier_side = 1 - SUMMONER_SIDE;
    if (!match.infinity_active(barrier_side)) {
        return false;
    }
    const Vec2 barrier = match.fighters[barrier_side].pos;
    const double outer = match.settings().infinity_outer;
    // Either body within the outer radius is enough; a defeated summon doesn't count.
    return match.fighters[SUMMONER_SIDE].pos.distance_to(barrier) <= outer ||
           (match.quorvath_alive() && match.quorvath->pos.distance_to(barrier) <= outer);
}

void QuorvathSummon::tick_wheel(DuelV2Match& match, double dt) {
    match._activate_wheel();
    const bool summon_defeated = match.quorvath_used && !match.quorvath_alive();
    if (!match.wheel_active || match.world_learned() || summon_defeated || match.adaptation_paused() ||
        match.void_locked(SUMMONER_SIDE)) {
        return;
    }
    // Nearness to the barrier can start the adaptation without a hit. Moving away again doesn't
    // clear the flag.
    if (!match.adaptation_started && _barrier_exposes_adaptation(match)) {
        match.adaptation_started = true;
    }
    if (!match.adaptation_started) {
        return;
    }
    const double duration = match.adaptation_duration();
    const int quarters_before = wheel_quarters(match.adaptation, duration);
    match.adaptation = std::min(duration, match.adaptation + dt);
    if (_adaptation_complete(match)) {
        // Removes the rounding remainder, so a full wheel holds exactly its duration.
        match.adaptation = duration;
    }
    const int quarters_after = wheel_quarters(match.adaptation, duration);
    const Vec2 at = match.quorvath_alive() ? match.quorvath->pos : match.fighters[SUMMONER_SIDE].pos;
    // A long step can cross several marks: going from 9 to 21 of 40 seconds shows quarters 1 and
    // 2. On a full wheel both counts are 4 and nothing is shown.
    for (int quarter = quarters_before + 1; quarter <= quarters_after; ++quarter) {
        match.fx("wheel", at, SUMMONER_SIDE, WHEEL_QUARTER_LIFE,
                 whole_number_text(QuorvathWords::WHEEL_QUARTER, quarter), WHEEL_QUARTER_RADIUS);
    }
}
