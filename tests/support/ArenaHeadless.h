// What headless arena runs share: a script that plays a side by walking in
// and pressing each of its buttons in turn, and a check that every number of
// a match is finite and in range, every list bounded and both fighters
// inside the ruins.
#pragma once

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "arena/ArenaMatch.h"
#include "duel/DuelMath.h"

// No list of a sound match grows past this.
inline constexpr size_t ARENA_LIST_BOUND = 256;
// A fighter may stand this much less than its radius inside the ruins' edge.
inline constexpr double ARENA_RUINS_SLACK = 0.01;

// Walks the side toward its opponent and presses its next button; every
// seventh press also dashes.
inline void press_next_button(ArenaMatch& match, int side, size_t& next) {
    const Vec2 self = match.fighters[side].pos;
    const Vec2 enemy = match.fighters[1 - side].pos;
    match.set_move(side, self.direction_to(enemy));
    const std::vector<ArenaButton> buttons = match.buttons(side);
    if (buttons.empty()) {
        return;
    }
    const ArenaButton& button = buttons[next++ % buttons.size()];
    match.cast(side, button.key, enemy);
    if (next % 7 == 0) {
        match.dash(side, self.direction_to(enemy));
    }
}

// What is wrong with the match, or "" when nothing is.
inline std::string arena_fault(ArenaMatch& match) {
    for (int side = 0; side < 2; ++side) {
        const DuelFighter& f = match.fighters[side];
        // Within rounding, every fighter stands its radius inside the ruins.
        if (match.constrain_to_ruins(f.pos, f.definition.radius - ARENA_RUINS_SLACK).distance_to(f.pos) >
            0.0) {
            return "a fighter outside the ruins";
        }
        const double numbers[] = {
            f.health.current_hp, f.health.max_hp, f.energy,     f.max_energy, f.busy,       f.stun,
            f.cast_left,         f.domain,        f.chant_left, f.burnout,    f.flash_boost};
        for (const double n : numbers) {
            if (!std::isfinite(n)) {
                return "a fighter number is not finite";
            }
        }
        if (!duel_math::finite(f.pos) || !duel_math::finite(f.velocity) ||
            !duel_math::finite(f.cast_target) || !duel_math::finite(f.cast_direction)) {
            return "a fighter vector is not finite";
        }
        if (f.health.current_hp < 0.0 || f.health.current_hp > f.health.max_hp + 1e-9) {
            return "health outside 0..max";
        }
        if (f.energy < 0.0 || f.energy > f.max_energy + 1e-9) {
            return "energy outside 0..max";
        }
        for (const auto& [key, left] : match.cooldowns[side]) {
            if (!std::isfinite(left) || left < 0.0) {
                return "cooldown " + key + " broken";
            }
        }
        const ArenaSideState& state = match.states[side];
        if (!std::isfinite(state.left) || !std::isfinite(state.dash) || !duel_math::finite(state.aim) ||
            !duel_math::finite(state.direction) || !std::isfinite(state.adaptation)) {
            return "a view state is not finite";
        }
    }
    if (match.effects.size() > static_cast<size_t>(DuelMatch::MAX_EFFECTS)) {
        return "too many effects";
    }
    if (match.projectiles.size() > ARENA_LIST_BOUND || match.fields.size() > ARENA_LIST_BOUND ||
        match.melee_events.size() > ARENA_LIST_BOUND ||
        match.pending_delayed_hits().size() > ARENA_LIST_BOUND ||
        match.blue_flights.size() > ARENA_LIST_BOUND) {
        return "a list grew without bound";
    }
    for (const DuelEffect& e : match.effects) {
        if (!duel_math::finite(e.pos) || !duel_math::finite(e.to) || !std::isfinite(e.ttl) ||
            !std::isfinite(e.radius)) {
            return "effect " + e.kind + " is not finite";
        }
    }
    for (const DuelProjectile& p : match.projectiles) {
        if (!duel_math::finite(p.pos) || !duel_math::finite(p.dir) || !std::isfinite(p.damage)) {
            return "projectile " + p.kind + " is not finite";
        }
    }
    if (!std::isfinite(match.elapsed) || !std::isfinite(match.hitstop)) {
        return "a clock is not finite";
    }
    return "";
}
