/*
 * Plays arena matches with both sides driven by AI and checks the match's numbers after each
 * frame. `begin` seeds, configures and starts a match; `run` then alternates `frame` and `fault`
 * until the match ends, the time is used up or a check fails. Every check returns a text naming
 * the first broken rule, and an empty string means none was found.
 */
#include "arena/ArenaSelfPlay.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "arena/ArenaMatch.h"
#include "core/Rng.h"
#include "fighters/ArenaUnit.h"

namespace {

bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Side 0 is played the way the match plays side 1: the arena's own turn for
// either side where the match offers one, else the fixed fighters' technique-duel AI.
template <typename Match>
void play_side_zero(Match& match, double dt) {
    // Decided at compile time: a match type without `ai_turn` still compiles and takes the other
    // branch, which plays side 0 only when it is a fixed fighter.
    if constexpr (requires { match.ai_turn(0, dt); }) {
        match.ai_turn(0, dt);
    } else if (match.is_fixed(0)) {
        match.character_ai[0].tick(match, dt);
    }
}

// Returns at the first broken rule, so the order of the checks decides which text is reported.
// `match` is not const because `enemy_units` is not.
std::string fighter_fault(ArenaMatch& match, int side) {
    const DuelFighter& f = match.fighters[side];
    const double numbers[] = {
        f.health.current_hp, f.health.max_hp, f.energy,     f.max_energy, f.busy,       f.stun,
        f.cast_left,         f.domain,        f.chant_left, f.burnout,    f.flash_boost};
    // Finiteness comes before the range checks because every comparison with NaN is false, so a
    // NaN health would pass as lying within 0..max.
    for (const double n : numbers) {
        if (!std::isfinite(n)) {
            return "a fighter number is not finite";
        }
    }
    if (!finite(f.pos) || !finite(f.velocity) || !finite(f.move) || !finite(f.cast_target) ||
        !finite(f.cast_direction)) {
        return "a fighter vector is not finite";
    }
    if (f.health.current_hp < 0.0 || f.health.current_hp > f.health.max_hp + 1e-9) {
        return "health outside 0..max";
    }
    if (f.energy < 0.0 || f.energy > f.max_energy + 1e-9) {
        return "energy outside 0..max";
    }
    // Within rounding, every fighter stands its radius inside the ruins while
    // the fight runs. The blow that ends it may push the fallen one out: the
    // match stops stepping at once and never brings it back.
    const double out =
        match.constrain_to_ruins(f.pos, f.definition.radius - ArenaSelfPlay::RUINS_SLACK).distance_to(f.pos);
    // `out` is how far the outline had to move the fighter: 0 when it already stands inside, and
    // also in a match without ruins, where the point comes back unchanged.
    if (out > 0.0 && !match.ended) {
        char where[96];
        std::snprintf(where, sizeof where, "side %d stands %.1f outside the ruins", side, out);
        return where;
    }
    // A cooldown may rest at exactly 0 but must never run below it.
    for (const auto& [key, left] : match.cooldowns[side]) {
        if (!std::isfinite(left) || left < 0.0) {
            return "cooldown " + key + " broken";
        }
    }
    const ArenaSideState& state = match.states[static_cast<size_t>(side)];
    if (!std::isfinite(state.left) || !std::isfinite(state.dash) || !finite(state.aim) ||
        !finite(state.direction) || !std::isfinite(state.adaptation) || !std::isfinite(state.ai_wait)) {
        return "a view state is not finite";
    }
    // These are the units that the opponent of `side` may hit, so checking both sides covers both
    // lists.
    const std::vector<ArenaUnit*> units = match.enemy_units(1 - side);
    if (units.size() > ArenaSelfPlay::LIST_BOUND) {
        return "too many units on the field";
    }
    for (const ArenaUnit* unit : units) {
        if (unit && (!finite(unit->pos) || !finite(unit->velocity) || !std::isfinite(unit->hp))) {
            return "a unit on the field is not finite";
        }
    }
    return "";
}

// The start spots and the decision rhythm drawn from the seed, on dice of
// their own so the match's dice start where they would without them.
void vary_start(ArenaMatch& match, uint64_t seed) {
    Rng dice(seed ^ 0x5ea7ed5a1f7ULL);
    for (int side = 0; side < 2; ++side) {
        DuelFighter& f = match.fighters[static_cast<size_t>(side)];
        const double angle = dice.randf_range(0.0, 2.0 * M_PI);
        // The square root spreads the spots evenly over the disc instead of crowding its centre: a
        // draw of 0.25 gives half of `START_SPREAD`.
        const double reach = ArenaSelfPlay::START_SPREAD * std::sqrt(dice.randf());
        f.pos = match.constrain_to_ruins(f.pos + Vec2{std::cos(angle), std::sin(angle)} * reach,
                                         f.definition.radius);
        // Each side first decides at a random moment within one interval, for example 0 to 0.18 s,
        // so the two need not think in step. Both AIs get the wait, since the fighter determines
        // which of them plays the side.
        const double first_decision = dice.randf_range(0.0, match.ai_decision_interval);
        match.states[static_cast<size_t>(side)].ai_wait = first_decision;
        match.character_ai[static_cast<size_t>(side)].decision = first_decision;
    }
}

}  // namespace

void ArenaSelfPlay::begin(ArenaMatch& match, const ArenaChoices& choices, uint64_t seed, double interval) {
    // The seed must be fixed before `configure`, whose closing reset uses it. It stays fixed, so
    // later resets of this match replay it too.
    match.fix_seed(seed);
    match.configure(choices, {}, interval);
    // Neither side waits on a human: side 0 takes the AI's picks too.
    match.player_index = DuelMatch::NO_PLAYER;
    // Must follow `configure`, because its reset makes new view states and AIs and would discard
    // the drawn waits.
    vary_start(match, seed);
    match.start();
}

// Side 0 takes its turn before the tick, in which side 1 takes its own. A paused or ended match
// gets no AI turn at all.
void ArenaSelfPlay::frame(ArenaMatch& match, double dt) {
    if (match.paused || match.ended) {
        return;
    }
    play_side_zero(match, dt);
    match.tick(dt);
}

// Expects a match that `begin` has started and that is not paused, since a paused frame leaves
// `active_elapsed` where it is. The frame that ends the match is still checked before the loop
// stops.
std::string ArenaSelfPlay::run(ArenaMatch& match, double dt, double seconds) {
    while (!match.ended && match.active_elapsed < seconds) {
        frame(match, dt);
        if (std::string broken = fault(match); !broken.empty()) {
            return broken;
        }
    }
    return "";
}

std::string ArenaSelfPlay::fault(ArenaMatch& match) {
    for (int side = 0; side < 2; ++side) {
        if (std::string broken = fighter_fault(match, side); !broken.empty()) {
            return broken;
        }
    }
    // Effects are held to the match's own cap; the lists below have no such cap here and are held
    // to `LIST_BOUND`, which catches entries that pile up without being removed.
    if (match.effects.size() > static_cast<size_t>(DuelMatch::MAX_EFFECTS)) {
        return "too many effects";
    }
    if (match.projectiles.size() > LIST_BOUND || match.fields.size() > LIST_BOUND ||
        match.melee_events.size() > LIST_BOUND || match.pending_delayed_hits().size() > LIST_BOUND ||
        match.blue_flights.size() > LIST_BOUND || match.fusion_pulls.size() > LIST_BOUND) {
        return "a list grew without bound";
    }
    for (const DuelEffect& e : match.effects) {
        if (!finite(e.pos) || !finite(e.to) || !std::isfinite(e.ttl) || !std::isfinite(e.radius)) {
            return "effect " + e.kind + " is not finite";
        }
    }
    for (const DuelProjectile& p : match.projectiles) {
        if (!finite(p.pos) || !finite(p.dir) || !std::isfinite(p.speed) || !std::isfinite(p.damage)) {
            return "projectile " + p.kind + " is not finite";
        }
    }
    for (const DuelField& field : match.fields) {
        if (!finite(field.pos) || !std::isfinite(field.radius) || !std::isfinite(field.life)) {
            return "field " + field.kind + " is not finite";
        }
    }
    if (!std::isfinite(match.elapsed) || !std::isfinite(match.active_elapsed) ||
        !std::isfinite(match.hitstop)) {
        return "a clock is not finite";
    }
    std::string broken;
    // The visit cannot be cut short from the callback, so the emptiness test keeps the first
    // module's fault from being overwritten by a later one.
    match.modules.each([&](const FighterModule& module) {
        if (broken.empty()) {
            broken = module.fault(match, LIST_BOUND);
        }
    });
    return broken;
}
