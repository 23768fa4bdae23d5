// The two move sets the arena match carries itself rather than a module: the
// delayed-punch fighter's lunge, step, off-beat strike with its echo and
// charged punch, and the adaptive fighter's sweep, rush, stomp and adaptive
// slash. Rushes move through the side's dash record and its view state
// ("rush", "rush_key", "rush_hit") and strike the opponent once on contact.
// The match calls these from its release and its movement; they keep no state.
#pragma once

#include <string>
#include <string_view>

#include "fighters/quorvath/QuorvathSummon.h"

class ArenaMatch;

class ArenaBuiltInMoves {
  public:
    // The adaptive fighter rushes at the summon's rush speed.
    static constexpr double RUSH_SPEED = QuorvathSummon::RUSH_SPEED;
    static constexpr double EFFECT_LIFE = 0.7;
    static constexpr double EFFECT_RADIUS = 100.0;
    // A lunge that connects shows a fist this long.
    static constexpr double LUNGE_HIT_LIFE = 0.22;
    // The off-beat and charged punches reach only what stands within this cosine of their line.
    static constexpr double STRIKE_CONE_COS = 0.5;
    static constexpr double SWEEP_HALF_ANGLE_DEGREES = QuorvathSummon::SWEEP_HALF_ANGLE_DEGREES;
    // A stomp that takes health leaves the opponent exactly this stunned.
    static constexpr double STOMP_STUN = 0.25;
    // The adaptive slash is never narrower than this.
    static constexpr double MODEL_MIN_WIDTH = 100.0;
    // The delayed-punch fighter's numbers when its file lacks them.
    static constexpr double DEFAULT_ECHO_DELAY = 0.2;
    static constexpr double DEFAULT_ECHO_POWER = 1.0;
    static constexpr double DEFAULT_GUARD_BREAK_STUN = 0.3;

    // Whether the key is one of the built-in moves.
    static bool is_move(std::string_view key);
    // The finished wind-up of a built-in move of the side.
    static void release(ArenaMatch& match, int side, const std::string& key);
    // A running rush of the side meets the opponent on this step's path: the
    // single hit, and a lunge or step stops there. Answers false when the hit ended the match.
    static bool rush_contact(ArenaMatch& match, int side, double dt);

  private:
    static void _start_rush(ArenaMatch& match, int side, const std::string& key, double reach, double speed);
    static void _strike(ArenaMatch& match, int side, const std::string& key);
    static void _sweep_or_stomp(ArenaMatch& match, int side, const std::string& key);
    static void _model(ArenaMatch& match, int side);
};
