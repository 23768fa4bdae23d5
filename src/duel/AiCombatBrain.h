// The timing and aiming state that every AI of the game shares: which way it
// circles and for how long, how fast the enemy is really moving, whether its
// own last punch whiffed (so it backs off for a moment), where to lead a
// projectile, and the two moves every AI makes the same way, taking a
// black-flash offer and opening its domain.
//
// One brain per AI; the technique-duel AI owns one and starts a new one at
// every reset, and the arena's AIs borrow those. It keeps no pointer to the
// match: every call receives it. All random draws come from its own `rng`,
// which the owner may seed, so a seeded match plays out the same every time.
#pragma once

#include <cstdint>

#include "core/Rng.h"
#include "core/Vec2.h"

class DuelV2Match;

class AiCombatBrain {
  public:
    // Backing-off time after a punch that landed nothing.
    static constexpr double WHIFF_RETREAT_SECONDS = 0.45;
    // Largest random miss of an aimed shot, in world units.
    static constexpr double AIM_ERROR = 65.0;
    // The circling direction holds for a random time in this range.
    static constexpr double STRAFE_MIN_SECONDS = 0.8;
    static constexpr double STRAFE_MAX_SECONDS = 1.6;
    // The enemy's velocity is measured over windows of this length, which
    // smooths out the single frames of a dash or a knockback.
    static constexpr double SAMPLE_SECONDS = 0.12;
    // A punch is watched at least this long, or until its wind-up plus the margin has passed.
    static constexpr double PUNCH_WATCH_SECONDS = 0.35;
    static constexpr double PUNCH_WATCH_MARGIN = 0.2;
    // The lead never looks further ahead than this; the enemy turns too often.
    static constexpr double MAX_LEAD_SECONDS = 0.35;
    // A projectile speed below this reads as this, so a still shot never divides by zero.
    static constexpr double MIN_AIM_SPEED = 1.0;
    // Sums of frame times may fall this short of a window and still count as reaching it.
    static constexpr double TIME_EPSILON = 1e-9;

    AiCombatBrain() = default;
    explicit AiCombatBrain(uint64_t seed) : rng(seed) {}

    Rng rng;
    double strafe_sign = 1.0;       // +1 or -1: which way the AI circles
    double strafe_left = 0.0;       // until the circling direction is drawn again
    double retreat_left = 0.0;      // backing off after a whiffed punch; the arena's AI reads it
    double hit_seen = -100.0;       // the fighter's last landed attack time already seen
    int punch_id = -1;              // cast id of the last punch watched
    double punch_started = -100.0;  // game time that punch started
    double punch_wait = 0.0;        // left to see whether the punch landed
    double sample_left = 0.0;       // time since the last sample of the enemy's position
    Vec2 sample_pos;                // the enemy's position at the last sample
    bool sampled = false;           // a first sample exists
    Vec2 observed_velocity;         // the enemy's measured velocity

    // Bookkeeping for one AI frame of `dt` seconds of scaled time: the
    // circling timer, the enemy's velocity, retreat after a whiff. Does
    // nothing while the match is paused, ended or in hitstop, or for a side
    // that is not 0 or 1. Always answers false: it never decides anything.
    bool update(const DuelV2Match& battle, int side, double dt);

    // Where to aim a projectile of `speed` from `origin` at a target now at
    // `target`: ahead along the enemy's measured velocity by the flight time
    // (at most MAX_LEAD_SECONDS), plus a random miss of up to AIM_ERROR.
    Vec2 aim(Vec2 origin, Vec2 target, double speed);

    // Takes the fighter's black-flash offer with a defence tap of no length,
    // when it has one and can act. Answers whether its flash is now ready;
    // without an offer, or unable to act, it changes nothing.
    bool confirm_flash(DuelV2Match& battle, int side);

    // Casts the side's domain at the enemy when it has one, none is open or
    // being named, and its energy covers the cost. Answers whether the match
    // accepted the cast; the match may still refuse it (lock, clash,
    // burnout, cooldown).
    bool try_domain(DuelV2Match& battle, int side);

  private:
    void _tick_strafe(double dt);
    void _sample_enemy(Vec2 enemy_pos, double dt);
    void _watch_punch(const DuelV2Match& battle, int side, double dt);
};
