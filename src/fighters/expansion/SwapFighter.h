// The swap fighter's rules, on the expansion module's state: stones thrown
// as places to trade to, the clap that lets it pick the enemy, a stone or a
// unit within reach and trade places with it (the player picks while the
// match crawls; the AI picks at once), the feint that strengthens its next
// hit, and the cheer: a trade made while badly hurt readies a black flash.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "fighters/expansion/SwapOption.h"

class ArenaMatch;
class ArenaRosterExpansion;

class SwapFighter {
  public:
    static constexpr double STONE_RADIUS = 55.0;
    static constexpr double STONE_LAND_RADIUS = 75.0;
    static constexpr double SWAP_EFFECT_RADIUS = 140.0;
    static constexpr double CHEER_NOTICE_LIFE = 0.4;
    static constexpr const char* CHEER_NOTICE = "喝彩 · 黑闪";
    // The AI feints up close and trades places from afar.
    static constexpr double AI_FEINT_DISTANCE = 330.0;
    static constexpr double AI_SWAP_DISTANCE = 450.0;
    // A trade must bring the AI at least this much nearer the enemy.
    static constexpr double AI_SWAP_GAIN = 150.0;

    static bool permitted(const ArenaRosterExpansion& module, const ArenaMatch& match, int side,
                          std::string_view key);
    static void release(ArenaRosterExpansion& module, ArenaMatch& match, int side, std::string_view key);
    // The pending swap's countdown and the side's stones, one step.
    static void tick(ArenaRosterExpansion& module, ArenaMatch& match, int side, double dt);
    static std::vector<SwapOption> targets(const ArenaRosterExpansion& module, const ArenaMatch& match,
                                           int side);
    static bool choose(ArenaRosterExpansion& module, ArenaMatch& match, int side, const SwapOption& option);
    static void stop_motion(ArenaRosterExpansion& module, ArenaMatch& match, int side);
    static std::vector<std::string_view> ai_candidates(const ArenaRosterExpansion& module,
                                                       const ArenaMatch& match, int side);

    // How far from the enemy the swapper stands after trading with `option`.
    static double landing_gap(const ArenaMatch& match, int side, const SwapOption& option);
    // The option that lands the AI nearest the enemy, if any is listed.
    static std::optional<SwapOption> ai_pick(const ArenaRosterExpansion& module, const ArenaMatch& match,
                                             int side);

  private:
    static void _pick_for_ai(ArenaRosterExpansion& module, ArenaMatch& match, int side);
    // The unit on the field at this address, or null once it is gone.
    static ArenaUnit* _unit(ArenaRosterExpansion& module, ArenaMatch& match, const ArenaUnit* wanted);
};
