// The ratio fighter's rules, on the expansion module's state: the weak point
// that opens on its enemy by itself now and then or when it draws the ratio
// line, the precision lunge that slashes at its end, the pillar that stops
// enemy attacks and bursts into shards, and overtime, earned by work time,
// in which every hit is stronger and it walks faster, leaving afterimages.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/Vec2.h"

class ArenaMatch;
class ArenaRosterExpansion;

class RatioFighter {
  public:
    // The sides of the enemy a weak point may lie on (y grows downward).
    static constexpr std::array<Vec2, 4> WEAK_SIDES{Vec2{0.0, -1.0}, Vec2{1.0, 0.0}, Vec2{0.0, 1.0},
                                                    Vec2{-1.0, 0.0}};
    // The ratio line opens a weak point this long.
    static constexpr double RATIO_WEAK_SECONDS = 6.0;
    static constexpr double WEAK_EFFECT_REACH = 120.0;
    static constexpr double WEAK_SLASH_RADIUS = 200.0;
    static constexpr double WEAK_HIT_STOP = 0.1;
    // The lunge: its length in time, how short of the enemy it stops, how far its slash reaches.
    static constexpr double LUNGE_SECONDS = 0.18;
    static constexpr double LUNGE_GAP = 30.0;
    static constexpr double LUNGE_EFFECT_REACH = 260.0;
    static constexpr double LUNGE_EFFECT_RADIUS = 200.0;
    static constexpr double BLADE_RADIUS = 230.0;
    static constexpr double SLASH_UNIT_REACH = 365.0;
    static constexpr double SLASH_FIGHTER_REACH = 300.0;
    static constexpr double SLASH_CONE = 0.2;  // least dot product with the lunge's direction
    // A precision wind-up threatens a fighter this much beyond its cast range.
    static constexpr double THREAT_REACH = 300.0;
    // The pillar rises at least this far ahead; a burst one throws shards in a fan of this spread.
    static constexpr double PILLAR_NEAREST = 180.0;
    static constexpr double PILLAR_BURST_RADIUS = 240.0;
    static constexpr double PILLAR_BREAK_RADIUS = 160.0;
    static constexpr double SHARD_SPREAD = 1.0;  // radians from the first shard to the last
    static constexpr double SHARD_RADIUS = 30.0;
    static constexpr int SHARDS_MOST = 32;  // the most a fighter's file may ask for
    // Afterimages in overtime: how often and how long each lasts.
    static constexpr double TRAIL_INTERVAL = 0.08;
    static constexpr double TRAIL_LIFE = 0.32;
    // The AI closes in on the weak point's side from this far off the enemy.
    static constexpr double AI_WEAK_APPROACH = 220.0;

    static bool permitted(const ArenaRosterExpansion& module, const ArenaMatch& match, int side,
                          std::string_view key);
    static void release(ArenaRosterExpansion& module, ArenaMatch& match, int side, std::string_view key,
                        const std::string& token);
    static void show_weak(ArenaRosterExpansion& module, ArenaMatch& match, int side, double seconds);
    static bool hits_weak(const ArenaRosterExpansion& module, const ArenaMatch& match, int side);
    // The weak point's passive roll, the work time toward overtime and the afterimages.
    static void tick_clocks(ArenaRosterExpansion& module, ArenaMatch& match, int side, double dt);
    static void tick_lunge(ArenaRosterExpansion& module, ArenaMatch& match, int side, double dt);
    // The direction of each shard of a burst pillar of `count` shards, around `aim`.
    static std::vector<Vec2> shard_directions(Vec2 aim, int count);
    static std::vector<std::string_view> ai_candidates(const ArenaRosterExpansion& module, int side);

  private:
    static void _collapse(ArenaRosterExpansion& module, ArenaMatch& match, int side);
    static void _lunge(ArenaRosterExpansion& module, ArenaMatch& match, int side, const std::string& token);
    static void _slash(ArenaRosterExpansion& module, ArenaMatch& match, int side, Vec2 direction,
                       const std::string& token);
};
