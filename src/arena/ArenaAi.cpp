/*
 * Picks one action for a fighter each time its decision wait runs out. turn() goes down a fixed
 * order of options and stops at the first that takes the turn, so earlier ones win over later
 * ones. The movement set by default_move() stands unless a later step overwrites it.
 */
#include "arena/ArenaAi.h"

#include "arena/ArenaAiGeometry.h"
#include "arena/ArenaMatch.h"
#include "fighters/FighterModule.h"

void ArenaAi::turn(ArenaMatch& match, int side, double dt) {
    if ((side != 0 && side != 1) || match.is_fixed(side)) {
        return;
    }
    AiCombatBrain& brain = match.ai_brain(side);
    brain.update(match, side, dt);
    ArenaSideState& state = match.states[static_cast<size_t>(side)];
    // The clock also runs through hitstop; only the brain's bookkeeping pauses.
    state.ai_wait -= dt;
    if (state.ai_wait > 0.0) {
        return;
    }
    // Restarts from the full interval and drops any overshoot: with an interval of 0.2 and frames
    // of 0.15, decisions come every second frame, 0.3 apart.
    state.ai_wait = match.ai_decision_interval;
    FighterModule* module = match.module_for(side);
    // When ai() returns false here, the turn goes on and the same module is asked again further
    // down, after the default movement is set.
    if (module && module->ai_plays_whole_turn(match, side) && module->ai(match, side, brain)) {
        return;
    }
    if (brain.try_domain(match, side)) {
        return;
    }
    const ArenaAiGeometry g = ArenaAiGeometry::measure(match, side, brain);
    default_move(match, side, g);
    DuelFighter& self = match.fighters[static_cast<size_t>(side)];
    // A retreat replaces the default movement and skips every attack for this decision. A module
    // can refuse it through ai_backs_off().
    if (brain.retreat_left > 0.0 && (!module || module->ai_backs_off(match, side))) {
        self.move = -g.toward + g.tangent * RETREAT_STRAFE;
        return;
    }
    if (module && module->ai(match, side, brain)) {
        return;
    }
    close_combat(match, side, g);
}

void ArenaAi::default_move(ArenaMatch& match, int side, const ArenaAiGeometry& g) {
    Vec2 move;
    if (!g.melee) {
        // Distances of exactly APPROACH or KEEP_AWAY count as in between: 1000 walks in, 700
        // circles, 500 backs off.
        if (g.distance > APPROACH) {
            move = g.toward;
        } else if (g.distance < KEEP_AWAY) {
            move = -g.toward * BACK_OFF;
        } else {
            move = g.tangent * STRAFE;
        }
    } else if (g.distance > g.punch_range - INSIDE_MARGIN) {
        move = g.toward;
    } else {
        move = g.tangent * INSIDE_STRAFE;
    }
    match.fighters[static_cast<size_t>(side)].move = move;
}

void ArenaAi::close_combat(ArenaMatch& match, int side, const ArenaAiGeometry& g) {
    DuelFighter& self = match.fighters[static_cast<size_t>(side)];
    // Comes before the busy check, so a flash on offer can be confirmed even while the fighter is
    // busy, stunned or dashing.
    if (g.low_energy && self.flash_offer) {
        match.ai_brain(side).confirm_flash(match, side);
    }
    if (self.busy > 0.0 || self.stun > 0.0 || match.states[static_cast<size_t>(side)].dash > 0.0) {
        return;
    }
    self.move = g.distance > g.punch_range - INSIDE_MARGIN ? g.toward : g.tangent * CLOSE_STRAFE;
    const Vec2 enemy = match.fighters[static_cast<size_t>(1 - side)].pos;
    if (g.distance <= g.punch_range) {
        // A cast that returns false falls through to the next choice: crushing against a guard,
        // then divergent, then the punch. Low energy goes straight to the punch.
        if (!g.low_energy) {
            if (match.fighters[static_cast<size_t>(1 - side)].guard && match.cast(side, "crushing", enemy)) {
                return;
            }
            if (match.cast(side, "divergent", enemy)) {
                return;
            }
        }
        // A punch lands only within the fist's own reach: thrown from farther it
        // whiffs and the brain backs off, so the fighter walks in instead.
        if (g.fist_reaches) {
            match.cast(side, "punch", enemy);
        } else {
            self.move = g.toward;
        }
        return;
    }
    // At 500 the step is tried first and the lunge if it fails; at 700 only the lunge; beyond 900
    // only the dash. If none happens, the fighter keeps walking in.
    if (g.distance < STEP_DISTANCE && match.cast(side, "dovren_step", enemy)) {
        return;
    }
    if (g.distance < LUNGE_DISTANCE && match.cast(side, "lunge", enemy)) {
        return;
    }
    if (g.distance > LUNGE_DISTANCE) {
        match.dash(side, g.toward);
    }
}
