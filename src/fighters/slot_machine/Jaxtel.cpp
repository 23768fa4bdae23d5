/*
 * Runs a gambling game per side on top of a duel: opening the domain starts a round, a damaging
 * door or ball hit may start a draw, and a won draw turns the round into a timed jackpot. tick
 * drives the step: first the living sides it serves, with their punch window, jackpot or draw and
 * rush, then the shared doors and balls, whose hits feed begin_preview. A cast passes through
 * on_cast, which notes whether a rush was cast in jackpot, and release later reads that note.
 * Per-side state sits in arrays indexed through at(), while doors and balls carry their owner.
 */
#include "fighters/slot_machine/Jaxtel.h"

#include <algorithm>
#include <cmath>

#include "arena/ArenaMatch.h"
#include "duel/AiCombatBrain.h"
#include "duel/DamageExtras.h"
#include "duel/DamageKind.h"
#include "duel/DomainKind.h"
#include "duel/DuelEvasion.h"
#include "duel/DuelMath.h"

namespace {

using duel_math::non_negative;
using duel_math::segment_point_distance;

bool valid_side(int side) {
    return side == 0 || side == 1;
}

// Any value but 1 maps to index 0, so a bad side reads side 0 instead of running off an array.
// Where a bad side must be refused, valid_side or serves has to be asked first.
size_t at(int side) {
    return static_cast<size_t>(side == 1 ? 1 : 0);
}

// The answer may be null, and the callers here test it before they use anything that belongs to
// the arena.
ArenaMatch* arena_of(DuelV2Match& match) {
    return ArenaMatch::of(match);
}

// A point the ruins moved is one that met their edge.
bool moved(Vec2 from, Vec2 to) {
    // Compares squares to spare a square root. The tolerance keeps rounding in the constraint from
    // counting as a contact, which would turn a ball around in open ground.
    return from.distance_squared_to(to) > DuelMatch::SUM_TOLERANCE * DuelMatch::SUM_TOLERANCE;
}

// The technique's number, 0 for a fighter without it.
template <typename Field>
double number_of(const DuelTechniqueData* technique, Field field) {
    // The field comes in as a pointer to member, so one null check serves range, radius, speed,
    // duration, knockback and recovery alike.
    return technique ? non_negative(technique->*field) : 0.0;
}

// A hit of the technique: the fighter's attack times the technique's power.
double hit_amount(const DuelFighter& f, const DuelTechniqueData* technique) {
    return technique ? f.definition.base_attack() * technique->power : 0.0;
}

}  // namespace

bool Jaxtel::is_key(std::string_view key) {
    return std::find(KEYS.begin(), KEYS.end(), key) != KEYS.end();
}

// The timer itself is the state; there is no separate flag to keep in step. A bad side answers
// false.
bool Jaxtel::in_jackpot(int side) const {
    return valid_side(side) && jackpot[at(side)] > 0.0;
}

// ---------------------------------------------------------------------------
// The round

void Jaxtel::open(DuelV2Match& match, int side) {
    if (!serves(match, side)) {
        return;
    }
    const size_t s = at(side);
    _clear_sequence(side);
    // Tokens count per round, so a hit whose token was used in an earlier round may try again in
    // this one.
    seen[s].clear();
    round_active[s] = true;
    // next_mode is left as it is, so the mode a win chose also holds for later rounds until
    // another win replaces it.
    mode[s] = next_mode[s];
    damage_taken[s] = 0.0;
    DuelFighter& f = match.fighters[s];
    f.domain_kind = std::string(domain_kind_word(DomainKind::jaxtel));
    match.fx(std::string(JaxtelKeys::DOMAIN_EFFECT), f.pos, side, DOMAIN_FX_LIFE, "", DOMAIN_FX_RADIUS);
}

void Jaxtel::interrupted(DuelV2Match& match, int side) {
    if (!serves(match, side)) {
        return;
    }
    const size_t s = at(side);
    // The chain breaks only if a round was running. start_jackpot clears the flag itself, so a
    // domain that ended in a win leaves the chain whole even if this is called afterwards.
    if (round_active[s]) {
        match.record.jaxtel_break_chain(side);
    }
    round_active[s] = false;
    _clear_sequence(side);
}

// Touches the draw alone: the round, the used tokens, the jackpot timer and the last winning digit
// stay as they are.
void Jaxtel::_clear_sequence(int side) {
    if (!valid_side(side)) {
        return;
    }
    const size_t s = at(side);
    phase[s] = JaxtelPhase::idle;
    phase_left[s] = 0.0;
    phase_duration[s] = 0.0;
    preview_tier[s] = NO_TIER;
    reels[s] = {};
    chance[s] = 0.0;
    pending[s].reset();
}

// ---------------------------------------------------------------------------
// Draws

std::optional<int> Jaxtel::_draw_tier(DuelV2Match& match, int side) const {
    const std::vector<double> weights =
        match.fighters[at(side)].definition.passive_parameters.list(JaxtelKeys::PREVIEW_WEIGHTS);
    // Fewer weights than tiers means no draw; weights beyond the tiers are ignored.
    if (weights.size() < static_cast<size_t>(TIERS)) {
        return std::nullopt;
    }
    double sum = 0.0;
    for (int tier = 0; tier < TIERS; ++tier) {
        sum += weights[static_cast<size_t>(tier)];
    }
    // Written as a negation so that a NaN sum is refused too, since a comparison with NaN is
    // false.
    if (!(sum > 0.0) || !std::isfinite(sum)) {
        return std::nullopt;  // nothing to draw from
    }
    // Walks the weights, taking each off the roll until it drops below zero. With weights 6, 3, 1
    // the sum is 10; a roll of 7 leaves 1 after the first tier and -2 after the second, so tier 1
    // is drawn.
    double roll = match.rng.randf_range(0.0, sum);
    for (int tier = 0; tier < TIERS; ++tier) {
        roll -= weights[static_cast<size_t>(tier)];
        if (roll < 0.0) {
            return tier;
        }
    }
    // Reached when the roll equals the sum or rounding leaves a trace: 10 minus 6, 3 and 1 is 0,
    // which is not below zero, so the last tier takes it.
    return TIERS - 1;
}

bool Jaxtel::begin_preview(DuelV2Match& match, int side, const std::string& token,
                           std::string_view source_key, Vec2 source_pos) {
    if (!serves(match, side)) {
        return false;
    }
    const size_t s = at(side);
    const DuelFighter& f = match.fighters[s];
    // These refusals come before the token is stored, so a hit outside a running round does not
    // use its token up.
    if (!round_active[s] || !(f.domain > 0.0) || !f.alive() || match.ended || seen[s].contains(token)) {
        return false;
    }
    seen[s].insert(token);  // a hit during a running draw uses its token up
    if (phase[s] != JaxtelPhase::idle || in_jackpot(side)) {
        return false;
    }
    // The random calls run in a fixed order: tier, win, digit, miss. Moving one changes what the
    // same random sequence yields for the rest of the match.
    const std::optional<int> tier = _draw_tier(match, side);
    const std::vector<double> chances = f.definition.passive_parameters.list(JaxtelKeys::PREVIEW_CHANCES);
    // The token stays spent even when the weights or chances turn out unusable.
    if (!tier || chances.size() < static_cast<size_t>(TIERS)) {
        return false;
    }
    double odds = chances[static_cast<size_t>(*tier)];
    // The bonus goes on before the cap, so it cannot lift the odds past the maximum: 0.3 plus 0.2
    // under a cap of 0.4 gives 0.4.
    if (mode[s] == JaxtelMode::probability_up) {
        odds += parameter(match, side, JaxtelKeys::PROBABILITY_BONUS);
    }
    // A cap below 0 becomes 0, which keeps the lower bound of the clamp from exceeding the upper
    // one, as std::clamp requires. With 0.0 as the first argument, std::max also turns a NaN cap
    // into 0.
    const double most = std::max(0.0, parameter(match, side, JaxtelKeys::MAX_PREVIEW_CHANCE));
    // NaN is caught first because std::clamp would hand it straight through.
    odds = std::isnan(odds) ? 0.0 : std::clamp(odds, 0.0, most);
    const bool won = match.rng.randf() < odds;
    const int digit = static_cast<int>(match.rng.randi_range(1, DIGITS));
    // Shifts the digit by 1 to 6 places round a ring of 7, so the result is in 1..7 and differs
    // from the digit. For digit 6 and a shift of 3: (5 + 3) % 7 + 1 = 2. It is rolled on a win as
    // well, so both outcomes use the same number of random calls.
    const int miss = static_cast<int>((digit - 1 + match.rng.randi_range(1, DIGITS - 1)) % DIGITS) + 1;
    preview_tier[s] = *tier;
    chance[s] = odds;
    // The outcome is settled here; the phases that follow only reveal it, so changing the mode or
    // the odds during the draw has no effect on who wins.
    pending[s] = JaxtelDraw{won, digit, won ? digit : miss};
    reels[s] = {};
    // The effect pointer may be null. The draw runs on without it, as the fields below only label
    // what is shown.
    if (DuelEffect* shown = _set_phase(match, side, JaxtelPhase::preview)) {
        shown->source_key = std::string(source_key);
        shown->source_pos = source_pos;
        shown->tier = *tier;
    }
    return true;
}

// The parameter's key is the phase's word followed by a shared suffix. In time_short the length is
// scaled, so 2.0 seconds at a scale of 0.5 lasts 1.0.
double Jaxtel::phase_seconds(const DuelV2Match& match, int side, JaxtelPhase of) const {
    const std::string key = std::string(jaxtel_phase_word(of)) + std::string(JaxtelKeys::PHASE_SECONDS);
    double seconds = non_negative(parameter(match, side, key));
    if (valid_side(side) && mode[at(side)] == JaxtelMode::time_short) {
        seconds *= non_negative(parameter(match, side, JaxtelKeys::FAST_DURATION_SCALE));
    }
    return seconds;
}

DuelEffect* Jaxtel::_set_phase(DuelV2Match& match, int side, JaxtelPhase next) {
    if (!valid_side(side)) {
        return nullptr;
    }
    const size_t s = at(side);
    // The length is read once, at the start of the phase. phase_left then counts down while
    // phase_duration keeps the full length for comparison.
    const double seconds = phase_seconds(match, side, next);
    phase[s] = next;
    phase_duration[s] = seconds;
    phase_left[s] = seconds;
    const std::string kind = std::string(JaxtelKeys::EFFECT_PREFIX) + std::string(jaxtel_phase_word(next));
    return match.fx(kind, match.fighters[s].pos, side, seconds, "", PHASE_FX_RADIUS);
}

// Loops because one step may cross several phases. With 0.04 seconds of preview left and a step of
// 0.1, the reach begins at once and is charged the other 0.06; a phase of no length is passed in
// the same step.
void Jaxtel::_advance_sequence(DuelV2Match& match, int side, double dt) {
    if (!valid_side(side)) {
        return;
    }
    const size_t s = at(side);
    double left = dt;
    while (phase[s] != JaxtelPhase::idle) {
        // A remainder within the tolerance counts as finished, so rounding cannot leave a sliver
        // of a phase for another step.
        if (phase_left[s] - left > DuelMatch::SUM_TOLERANCE) {
            phase_left[s] -= left;
            return;
        }
        // Finishing early by the tolerance can make this difference slightly negative, hence the
        // floor at 0.
        left = std::max(0.0, left - phase_left[s]);  // what the next phase gets
        phase_left[s] = 0.0;
        const JaxtelDraw draw = pending[s].value_or(JaxtelDraw{});
        switch (phase[s]) {
            case JaxtelPhase::preview:
                // The first two reels match on a loss too. The third stays at 0, still rolling,
                // until the reach ends.
                reels[s] = {draw.digit, draw.digit, 0};
                _set_phase(match, side, JaxtelPhase::reach);
                break;
            case JaxtelPhase::reach:
                // On a win this is the same digit as the other two, on a loss the shifted one from
                // begin_preview.
                reels[s][REELS - 1] = draw.last;
                if (!draw.won) {
                    _set_phase(match, side, JaxtelPhase::result);
                    break;
                }
                winning_digit[s] = draw.digit;
                // An odd digit such as 7 gives probability_up, an even one such as 4 gives
                // time_short. It goes into next_mode, so it takes effect when the next domain
                // opens.
                next_mode[s] = draw.digit % 2 == 1 ? JaxtelMode::probability_up : JaxtelMode::time_short;
                start_jackpot(match, side);
                // The rest of the step is dropped here; the jackpot's own clock starts with the
                // next tick.
                return;
            case JaxtelPhase::result:
            case JaxtelPhase::idle:
                _clear_sequence(side);
                return;
        }
    }
}

// ---------------------------------------------------------------------------
// The jackpot

void Jaxtel::start_jackpot(DuelV2Match& match, int side) {
    if (!serves(match, side)) {
        return;
    }
    const size_t s = at(side);
    DuelFighter& f = match.fighters[s];
    // A jackpot under way is neither restarted nor lengthened.
    if (!f.alive() || in_jackpot(side)) {
        return;
    }
    // Cleared before the domain goes, so that interrupted would find no round to lose and
    // on_damage stops adding to the break total.
    round_active[s] = false;
    phase[s] = JaxtelPhase::idle;  // the reels keep the winning digits and the tier stays
    phase_left[s] = 0.0;
    phase_duration[s] = 0.0;
    pending[s].reset();
    // The domain gives way to the jackpot: no burnout, and the chain goes on.
    f.domain = 0.0;
    f.domain_kind.clear();
    match.clash.reset();
    f.burnout = 0.0;
    f.domain_lock = 0.0;
    f.energy = f.max_energy;
    jackpot[s] = non_negative(parameter(match, side, JaxtelKeys::JACKPOT_SECONDS));
    match.record.jaxtel_jackpot(side, true);
    match.fx(std::string(JaxtelKeys::JACKPOT_EFFECT), f.pos, side, JACKPOT_FX_LIFE, "", JACKPOT_FX_RADIUS);
    // A zero length leaves in_jackpot false, and tick would then not reach the end for it. Ending
    // it here gives the record its closing call and the fighter its refill.
    if (!in_jackpot(side)) {
        end_jackpot(match, side);  // a jackpot of no length is over at once
    }
}

void Jaxtel::end_jackpot(DuelV2Match& match, int side) {
    if (!serves(match, side)) {
        return;
    }
    const size_t s = at(side);
    jackpot[s] = 0.0;
    // The record is told before the check for life, so a fallen fighter's jackpot is closed there
    // as well; the refill below is for a living one.
    match.record.jaxtel_jackpot(side, false);
    DuelFighter& f = match.fighters[s];
    if (!f.alive()) {
        return;
    }
    f.energy = f.max_energy;
    f.burnout = 0.0;
    f.domain_lock = 0.0;
    match.cooldowns[s]["domain"] = 0.0;  // it may open the domain again at once
}

// ---------------------------------------------------------------------------
// Releases

bool Jaxtel::release(DuelV2Match& match, int side, const std::string& key) {
    ArenaMatch* arena = arena_of(match);
    if (arena == nullptr || !serves(match, side) || !is_key(key)) {
        return false;
    }
    const size_t s = at(side);
    // Goes by the note made at the cast, not by the jackpot now, because the jackpot may begin or
    // run out during the wind-up.
    const bool strike = key == JaxtelKeys::RUSH && jackpot_strike_cast[s];
    const std::string actual = strike ? std::string(JaxtelKeys::JACKPOT_STRIKE) : key;
    // The qualified call runs DuelV2Match's own lookup and bypasses any override in the arena. The
    // key has already been swapped above.
    const DuelTechniqueData* technique = arena->DuelV2Match::skill_data(side, actual);
    DuelFighter& f = match.fighters[s];
    const double range = number_of(technique, &DuelTechniqueData::cast_range);
    const double hit_radius = number_of(technique, &DuelTechniqueData::hit_radius);
    // Aiming closer than the range lands there: a target 300 away with a range of 500 gives 300.
    // The point is then held inside the ruins with room for the hit radius.
    const double reach = std::min(range, f.pos.distance_to(f.cast_target));
    const Vec2 target = arena->constrain_to_ruins(f.pos + f.cast_direction * reach, hit_radius);
    const std::string token = DuelEvasion::cast_token(match, side);
    match.fx(actual, f.pos, side, RELEASE_FX_LIFE, "", hit_radius, target);

    if (key == JaxtelKeys::DOORS) {
        double seconds = number_of(technique, &DuelTechniqueData::duration);
        // The jackpot is checked at release, so a door already standing when the jackpot starts
        // keeps its longer delay.
        if (in_jackpot(side)) {
            seconds *= non_negative(parameter(match, side, JaxtelKeys::JACKPOT_DOOR_DELAY));
        }
        doors.push_back(JaxtelDoor{side, target, seconds, seconds, hit_radius, token});
    } else if (key == JaxtelKeys::BALL) {
        const int count = in_jackpot(side) ? 3 : 1;
        const double spread = parameter(match, side, JaxtelKeys::BALL_SPREAD);
        for (int i = 0; i < count; ++i) {
            // Three balls turn by -spread, 0 and +spread for i = 0, 1, 2. A single ball needs its
            // own case, since i - 1 would send it off to one side.
            const double turn = count == 1 ? 0.0 : static_cast<double>(i - 1) * spread;
            JaxtelBall ball;
            ball.owner = side;
            ball.pos = f.pos;
            ball.dir = f.cast_direction.rotated(turn).normalized();
            // For a ball this is distance still to fly, not time; _tick_balls takes each step's
            // length off it.
            ball.left = range;
            ball.radius = hit_radius;
            // Each ball is its own threat, so its id must not read as another cast's token.
            ball.token = token + ":" + std::to_string(i);
            // The three balls share this token, so one cast tries at most one draw a round however
            // many of them hit.
            ball.preview_token = token;
            balls.push_back(std::move(ball));
        }
    } else if (strike) {
        // Spent before the jackpot check, so a strike that fizzles does not leave the flag up for
        // a later release.
        jackpot_strike_cast[s] = false;
        if (!in_jackpot(side)) {
            return true;  // the jackpot ran out during the wind-up
        }
        const DuelFighter& enemy = match.fighters[at(1 - side)];
        // The strike covers its full range along the cast direction, even past a nearer target
        // point, and is tested once at release. It starts no draw.
        const Vec2 end = f.pos + f.cast_direction * range;
        if (segment_point_distance(f.pos, end, enemy.pos) <= hit_radius + enemy.definition.radius) {
            DamageExtras extra;
            extra.evade_id = token;
            match.damage(side, actual, hit_amount(f, technique),
                         number_of(technique, &DuelTechniqueData::knockback), extra);
        }
    } else {
        const double speed = number_of(technique, &DuelTechniqueData::projectile_speed);
        // Time to cover the range: 600 at a speed of 1200 takes 0.5 seconds. Without a speed the
        // rush has no length, and the next tick tests for contact once and ends it.
        const double seconds = speed > 0.0 ? range / speed : 0.0;
        rush[s] = JaxtelRush{seconds, f.cast_direction, false, token};
        // Holds the fighter through the dash and its recovery; the maximum keeps a longer hold
        // that is already set.
        f.busy = std::max(f.busy, seconds + number_of(technique, &DuelTechniqueData::recovery));
    }
    return true;
}

// ---------------------------------------------------------------------------
// The step

void Jaxtel::tick(DuelV2Match& match, double dt) {
    ArenaMatch* arena = arena_of(match);
    if (arena == nullptr) {
        return;
    }
    // Sides go before doors and balls, so hits are tested against where a rush has just moved a
    // fighter, and a draw started by a hit begins to run down in the next tick.
    for (int side = 0; side < 2; ++side) {
        if (serves(match, side) && match.fighters[at(side)].alive()) {
            _tick_side(*arena, side, dt);
        }
    }
    _tick_doors(*arena, dt);
    _tick_balls(*arena, dt);
}

void Jaxtel::_tick_side(ArenaMatch& arena, int side, double dt) {
    const size_t s = at(side);
    combo_left[s] = DuelMatch::count_down(combo_left[s], dt);
    // Too long a pause sends the chain back to its first stage.
    if (combo_left[s] <= 0.0) {
        combo[s] = 0;
    }
    DuelFighter& f = arena.fighters[s];
    if (in_jackpot(side)) {
        f.energy = f.max_energy;
        // A ratio of maximum health per second, for no longer than the jackpot lasts.
        const double ratio = parameter(arena, side, JaxtelKeys::JACKPOT_HEAL_RATIO);
        // Must come before the countdown, since it needs the time still left. With 1000 maximum
        // health, a ratio of 0.1, a step of 0.1 and 0.04 seconds left, it heals 4 instead of 10.
        f.health.heal(f.health.max_hp * ratio * std::min(dt, jackpot[s]));
        jackpot[s] = DuelMatch::count_down(jackpot[s], dt);
        if (jackpot[s] <= 0.0) {
            end_jackpot(arena, side);
        }
    } else if (round_active[s] && f.domain > 0.0 && !arena.clash) {
        _advance_sequence(arena, side, dt);
    }
    _tick_rush(arena, side, dt);
}

void Jaxtel::_tick_rush(ArenaMatch& arena, int side, double dt) {
    const size_t s = at(side);
    if (!rush[s]) {
        return;
    }
    // Being locked ends the rush on the spot, without movement or a hit in this step.
    if (arena.void_locked(side)) {
        rush[s].reset();
        return;
    }
    JaxtelRush& running = *rush[s];
    DuelFighter& f = arena.fighters[s];
    const DuelTechniqueData* technique = arena.DuelV2Match::skill_data(side, JaxtelKeys::RUSH);
    const double speed = number_of(technique, &DuelTechniqueData::projectile_speed);
    const Vec2 from = f.pos;
    // The last step is cut to the time left so the dash does not overshoot its range: at a speed
    // of 1200 with 0.01 seconds left, a step of 0.016 moves 12, not 19.2.
    f.pos = arena.constrain_to_ruins(from + running.direction * (speed * std::min(dt, running.left)),
                                     f.definition.radius);
    running.left -= dt;
    const DuelFighter& enemy = arena.fighters[at(1 - side)];
    // Tests the whole path of the step, so a fast rush cannot jump over the enemy between two
    // ticks.
    if (segment_point_distance(from, f.pos, enemy.pos) < f.definition.radius + enemy.definition.radius) {
        const double power = running.absorbed ? parameter(arena, side, JaxtelKeys::RUSH_ABSORBED_POWER) : 1.0;
        DamageExtras extra;
        extra.evade_id = running.token;
        // The power and token are copied out first, because running refers into the optional
        // emptied here. Emptying it before the damage call also keeps the rush from landing twice.
        rush[s].reset();
        arena.damage(side, std::string(JaxtelKeys::RUSH), hit_amount(f, technique) * power,
                     number_of(technique, &DuelTechniqueData::knockback), extra);
        return;
    }
    if (running.left <= DuelMatch::SUM_TOLERANCE) {
        rush[s].reset();
    }
}

// The origin is passed on as the knockback's source: the door's centre for a door, the ball's
// position before the step for a ball.
double Jaxtel::_strike(ArenaMatch& arena, int owner, std::string_view key, const std::string& token,
                       Vec2 origin) {
    const DuelTechniqueData* technique = arena.DuelV2Match::skill_data(owner, key);
    DamageExtras extra;
    extra.evade_id = token;
    extra.knockback_origin = origin;
    return arena.damage(owner, std::string(key), hit_amount(arena.fighters[at(owner)], technique),
                        number_of(technique, &DuelTechniqueData::knockback), extra);
}

void Jaxtel::_tick_doors(ArenaMatch& arena, double dt) {
    // Walks a copy and looks each door up again in the live list, because a strike calls into the
    // match and the list may change under the loop. A door that is gone by then is skipped.
    const std::vector<JaxtelDoor> standing = doors;
    for (const JaxtelDoor& door : standing) {
        if (arena.ended) {
            return;
        }
        const auto found = std::find_if(doors.begin(), doors.end(), [&](const JaxtelDoor& d) {
            return d.token == door.token && d.owner == door.owner;
        });
        if (found == doors.end()) {
            continue;
        }
        found->left = DuelMatch::count_down(found->left, dt);
        if (found->left > 0.0) {
            continue;
        }
        // Removed before the strike, so the door cannot close a second time. The code below reads
        // the copy, which the erase leaves intact.
        doors.erase(found);
        const int owner = door.owner;
        if (!valid_side(owner) || !arena.fighters[at(owner)].alive()) {
            continue;  // a fallen owner's doors fade
        }
        arena.fx(std::string(JaxtelKeys::DOORS_CLOSE_EFFECT), door.pos, owner, DOORS_CLOSE_FX_LIFE, "",
                 door.radius);
        DuelFighter& enemy = arena.fighters[at(1 - owner)];
        if (enemy.pos.distance_to(door.pos) > door.radius + enemy.definition.radius) {
            continue;
        }
        const double taken = _strike(arena, owner, JaxtelKeys::DOORS, door.token, door.pos);
        // A hit that took no health neither stuns nor starts a draw. The maximum keeps a longer
        // stun that is already running.
        if (taken > 0.0 && enemy.alive()) {
            enemy.stun = std::max(enemy.stun, parameter(arena, owner, JaxtelKeys::DOORS_STUN));
            begin_preview(arena, owner, door.token, JaxtelKeys::DOORS, door.pos);
        }
    }
}

void Jaxtel::_tick_balls(ArenaMatch& arena, double dt) {
    // The index advances only for a ball that stays; after an erase the next one has slid into the
    // same place.
    for (size_t i = 0; i < balls.size();) {
        if (arena.ended) {
            return;
        }
        JaxtelBall& ball = balls[i];
        const int owner = ball.owner;
        if (!valid_side(owner) || !arena.fighters[at(owner)].alive()) {
            balls.erase(balls.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const DuelTechniqueData* technique = arena.DuelV2Match::skill_data(owner, JaxtelKeys::BALL);
        // The step is cut to the distance left, so a ball does not fly past its range.
        const double step = std::max(
            0.0, std::min(ball.left, number_of(technique, &DuelTechniqueData::projectile_speed) * dt));
        const Vec2 from = ball.pos;
        const Vec2 desired = from + ball.dir * step;
        const Vec2 next = arena.constrain_to_ruins(desired, ball.radius);
        if (moved(desired, next)) {
            if (ball.bounces > 0) {
                // It vanishes before the hit test, so a ball meeting the edge again cannot hit in
                // that step.
                balls.erase(balls.begin() + static_cast<std::ptrdiff_t>(i));  // the second contact
                continue;
            }
            // The push back from the edge gives the surface normal, and the direction is mirrored
            // about it. For direction (1, 0) and normal (-1, 0) the dot product is -1, and the
            // result is (-1, 0).
            const Vec2 normal = desired.direction_to(next);
            ball.dir = (ball.dir - normal * (2.0 * ball.dir.dot(normal))).normalized();
            ball.bounces = 1;
        }
        ball.pos = next;
        ball.left -= step;
        const DuelFighter& enemy = arena.fighters[at(1 - owner)];
        if (segment_point_distance(from, next, enemy.pos) <= ball.radius + enemy.definition.radius) {
            // A copy is needed because ball refers into the vector, and the erase moves another
            // ball into its place or leaves the reference past the end.
            const JaxtelBall hit = ball;
            balls.erase(balls.begin() + static_cast<std::ptrdiff_t>(i));
            // The ball is used up by the contact even if the hit takes no health; only one that
            // takes some may start a draw.
            if (_strike(arena, owner, JaxtelKeys::BALL, hit.token, from) > 0.0) {
                begin_preview(arena, owner, hit.preview_token, JaxtelKeys::BALL, next);
            }
            continue;
        }
        if (ball.left <= DuelMatch::SUM_TOLERANCE) {
            balls.erase(balls.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

// ---------------------------------------------------------------------------
// Hits and threats

void Jaxtel::on_damage(DuelV2Match& match, int attacker, std::string_view /*kind*/, double dealt) {
    ArenaMatch* arena = arena_of(match);
    if (arena == nullptr || !valid_side(attacker)) {
        return;
    }
    const int victim = 1 - attacker;
    const size_t v = at(victim);
    // Comes before the check for a running round, so a rush absorbs hits outside the domain too,
    // whatever their size.
    if (rush[v]) {
        rush[v]->absorbed = true;  // it keeps going and lands the harder
    }
    if (!serves(match, victim) || !round_active[v]) {
        return;
    }
    damage_taken[v] += dealt;
    const DuelDomainData& domain = match.domain_or_default(victim);
    // With 1000 maximum health and a ratio of 0.3, the domain breaks once the round's hits add up
    // to 300. The tolerance stops rounding in the sum from asking for one more hit.
    if (damage_taken[v] >=
        match.fighters[v].health.max_hp * domain.break_damage_ratio - DuelMatch::SUM_TOLERANCE) {
        arena->_end_domain(victim, domain.broken_burnout);
        match.clash.reset();
    }
}

std::vector<EvasionThreat> Jaxtel::threats(DuelV2Match& match, int side) {
    std::vector<EvasionThreat> list;
    if (!valid_side(side)) {
        return list;
    }
    const DuelFighter& f = match.fighters[at(side)];
    const double window = match.settings().evasion_window;
    const int enemy = 1 - side;
    for (const JaxtelDoor& door : doors) {
        // A door threatens only someone standing in its reach now, with the time until it closes
        // as the time to impact.
        if (door.owner == enemy && f.pos.distance_to(door.pos) <= door.radius + f.definition.radius) {
            match.evasion.consider(list, door.token, side, door.left, window);
        }
    }
    const DuelTechniqueData* shot = match.DuelV2Match::skill_data(enemy, JaxtelKeys::BALL);
    const double speed = number_of(shot, &DuelTechniqueData::projectile_speed);
    for (const JaxtelBall& ball : balls) {
        if (ball.owner == enemy) {
            // Speed is not stored on the ball, so it is looked up from the technique as in
            // _tick_balls; the two must agree for the estimate to match the flight.
            const double eta = DuelEvasion::flight_time(ball.pos, ball.dir * speed, f.pos,
                                                        ball.radius + f.definition.radius);
            match.evasion.consider(list, ball.token, side, eta, window);
        }
    }
    return list;
}

// ---------------------------------------------------------------------------
// The AI

bool Jaxtel::ai(DuelV2Match& match, int side, AiCombatBrain& brain) {
    ArenaMatch* arena = arena_of(match);
    if (arena == nullptr || !serves(match, side)) {
        return false;
    }
    DuelFighter& f = match.fighters[at(side)];
    const Vec2 enemy = match.fighters[at(1 - side)].pos;
    const double distance = f.pos.distance_to(enemy);
    const Vec2 toward = f.pos.direction_to(enemy);
    const double punch_reach = match.basic_attack_range(side);
    // Stops a little inside punching reach: with a reach of 100 it walks until 80 away. It is set
    // before the busy check, so the wish to move stays current through a wind-up or stun.
    f.move = distance > AI_APPROACH_SHARE * punch_reach ? toward : Vec2{};
    if (f.busy > 0.0 || f.stun > 0.0) {
        return true;
    }
    if (f.flash_offer) {
        brain.confirm_flash(match, side);
    }
    const bool lucky = in_jackpot(side);
    const auto range_of = [&](std::string_view key) {
        // Unlike release, this asks the arena's own skill_data, so an override there decides which
        // range the rush is judged by.
        return number_of(arena->skill_data(side, key), &DuelTechniqueData::cast_range);
    };
    const auto cast = [&](std::string_view key) { return arena->cast(side, std::string(key), enemy); };
    if (!lucky && cast("domain")) {
        return true;
    }
    if (lucky && distance < range_of(JaxtelKeys::RUSH) && cast(JaxtelKeys::RUSH)) {
        return true;
    }
    // Doors and balls come before punches only while a hit could start a draw. Once the reels run,
    // it goes back to its ordinary choices.
    if (round_active[at(side)] && phase[at(side)] == JaxtelPhase::idle) {
        if (distance < range_of(JaxtelKeys::DOORS)) {
            if (cast(JaxtelKeys::DOORS)) {
                return true;
            }
        } else if (distance < range_of(JaxtelKeys::BALL) && cast(JaxtelKeys::BALL)) {
            return true;
        }
    }
    // A punch lands only within its reach of the enemy's centre (a black
    // flash's a little farther): thrown from farther it would whiff, so the
    // fighter walks in instead.
    if (distance <= match.basic_attack_range(side, f.punch_flash) && cast("punch")) {
        return true;
    }
    // Outside the jackpot the rush closes a gap, so it is kept for distances above 280 and within
    // its range.
    if (!lucky && distance > AI_RUSH_BEYOND && distance < range_of(JaxtelKeys::RUSH) &&
        cast(JaxtelKeys::RUSH)) {
        return true;
    }
    if (distance > AI_BALL_BEYOND && cast(JaxtelKeys::BALL)) {
        return true;
    }
    if (distance > AI_DASH_BEYOND) {
        arena->dash(side, toward);
    }
    return true;
}

// ---------------------------------------------------------------------------
// Its rules in the arena match

std::vector<std::string> Jaxtel::keys(const DuelV2Match& match, int side) const {
    if (!serves(match, side)) {
        return {};
    }
    return {KEYS.begin(), KEYS.end()};
}

bool Jaxtel::permitted(const DuelV2Match& /*match*/, int side, std::string_view /*key*/) const {
    // Neither the key nor the fighter's kind matters here: a running rush refuses whatever is
    // asked for that side.
    return !(valid_side(side) && rush[at(side)]);
}

std::vector<std::string> Jaxtel::button_keys(const DuelV2Match& match, int side) const {
    if (!serves(match, side)) {
        return {};
    }
    return {std::string(JaxtelKeys::DOORS), std::string(JaxtelKeys::BALL), std::string(JaxtelKeys::RUSH),
            "domain", "punch"};
}

std::optional<std::string> Jaxtel::button_caption(const DuelV2Match& /*match*/, int /*side*/,
                                                  std::string_view key) const {
    if (key == JaxtelKeys::DOORS) {
        return "闭门！";
    }
    if (key == JaxtelKeys::BALL) {
        return "咒力弹球";
    }
    if (key == "domain") {
        return "赌命轮台";
    }
    if (key == "punch") {
        return "粗粝连打";
    }
    return std::nullopt;  // the rush shows its technique's name, the jackpot strike's in jackpot
}

std::optional<std::string> Jaxtel::remapped_skill(const DuelV2Match& match, int side,
                                                  std::string_view key) const {
    // Follows the jackpot as it is now, while recorded_release follows the note from the cast. A
    // strike whose jackpot ran out in the wind-up is therefore still recorded as a strike.
    if (serves(match, side) && key == JaxtelKeys::RUSH && in_jackpot(side)) {
        return std::string(JaxtelKeys::JACKPOT_STRIKE);
    }
    return std::nullopt;
}

std::optional<std::string> Jaxtel::recorded_release(const DuelMatch& match, int side,
                                                    std::string_view key) const {
    if (serves(match, side) && key == JaxtelKeys::RUSH && jackpot_strike_cast[at(side)]) {
        return std::string(JaxtelKeys::JACKPOT_STRIKE);
    }
    return std::nullopt;
}

bool Jaxtel::waives_costs(const DuelV2Match& match, int side) const {
    return serves(match, side) && in_jackpot(side);
}

bool Jaxtel::refuses_now(const DuelV2Match& match, int side, std::string_view key) const {
    return key == "domain" && serves(match, side) && in_jackpot(side);
}

void Jaxtel::on_cast(DuelV2Match& match, int side, std::string_view key) {
    if (serves(match, side)) {
        // Assigned on each cast of the side, so casting another key, or a rush outside the
        // jackpot, clears an older note.
        jackpot_strike_cast[at(side)] = key == JaxtelKeys::RUSH && in_jackpot(side);
    }
}

void Jaxtel::after_common_cast(DuelV2Match& match, int side, const std::string& key) {
    if (key != "domain" || !serves(match, side)) {
        return;
    }
    DuelFighter& f = match.fighter(side);
    const DuelTechniqueData* domain = match.skill_data(side, "domain");
    // Without technique data the value already there is kept.
    f.chant_left = domain ? non_negative(domain->windup) : f.chant_left;
}

bool Jaxtel::domain_sure_hit(const DuelV2Match& match, int side) const {
    // Fighters this module does not serve get true, the ordinary rule.
    return !serves(match, side);
}

void Jaxtel::open_domain(DuelV2Match& match, int side) {
    if (!serves(match, side)) {
        return;
    }
    // Takes the side's plain domain effects away before open adds this fighter's own.
    std::erase_if(match.effects, [&](const DuelEffect& e) { return e.kind == "domain" && e.owner == side; });
    open(match, side);
}

double Jaxtel::punch_power_factor(const DuelV2Match& match, int side) const {
    if (!serves(match, side)) {
        return 1.0;
    }
    const DuelTechniqueData* punch = match.skill_data(side, "punch");
    const int stage = current_combo[at(side)];
    // A stage without a multiplier in the data hits at plain strength. With multipliers 1.0, 1.2
    // and 1.5, stage 2 gives 1.5.
    if (punch == nullptr || stage < 0 || static_cast<size_t>(stage) >= punch->combo_multipliers.size()) {
        return 1.0;
    }
    return punch->combo_multipliers[static_cast<size_t>(stage)];
}

double Jaxtel::push(const DuelV2Match& match, int attacker, std::string_view kind, double knockback) const {
    const bool fist = kind == DamageKind::BODY || kind == DamageKind::BLACK_FLASH;
    // Stages count from 0, so 2 is the third blow. The maximum means the parameter can strengthen
    // a push but not weaken it.
    if (fist && serves(match, attacker) && current_combo[at(attacker)] == 2) {
        return std::max(knockback, passive_or(match, attacker, "third_push", 0.0));  // the chain's third blow
    }
    return knockback;
}

void Jaxtel::punch_started(DuelV2Match& match, int side) {
    if (!serves(match, side)) {
        return;
    }
    const DuelTechniqueData* punch = match.skill_data(side, "punch");
    const double window = punch ? non_negative(punch->combo_window) : 0.0;
    const size_t s = at(side);
    // Must run before the punch's strength, push and swing are asked for, since those read
    // current_combo. The 3 is the number of stages in the chain.
    advance_chain(combo[s], current_combo[s], combo_left[s], 3, window);
}

bool Jaxtel::swing_punch(DuelV2Match& match, int side) {
    if (!serves(match, side)) {
        return false;
    }
    const DuelFighter& f = match.fighter(side);
    const Vec2 from = f.pos;
    const double reach = match.basic_attack_range(side);
    if (DuelEffect* swing = match.fx("jaxtel_punch", from, side, ArenaMatch::SWING_LIFE, "", reach,
                                     from + f.cast_direction * reach)) {
        swing->stage = current_combo[at(side)];
    }
    return false;  // the fist's own effect stays beside it
}

double Jaxtel::incoming_damage(DuelV2Match& match, int attacker, std::string_view /*kind*/, double amount) {
    // Goes by the attacker's jackpot at the moment of the hit and ignores the kind, so a door or
    // ball released earlier gains from it as well.
    if (serves(match, attacker) && in_jackpot(attacker)) {
        amount *= passive_or(match, attacker, "jackpot_attack", 1.0);
    }
    return amount;
}

double Jaxtel::speed_multiplier(const DuelV2Match& match, int side) const {
    return serves(match, side) && in_jackpot(side) ? passive_or(match, side, "jackpot_speed", 1.0) : 1.0;
}

void Jaxtel::on_match_end(DuelV2Match& match, int side) {
    if (serves(match, side)) {
        // Unlike interrupted, this says nothing to the record, so the end of the match does not
        // count as a broken chain.
        round_active[at(side)] = false;
        _clear_sequence(side);
    }
}
