// The nail-and-hammer fighter's rules, on the expansion module's state: nail
// shots that plant a nail wherever they stop and link the enemy when they
// hit, the resonance that strikes the linked enemy wherever it stands, and
// the two ways to burst its nails, all at once or one by one in number order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class ArenaMatch;
class ArenaRosterExpansion;
struct ExpansionAttack;
struct ExpansionNail;

class NailFighter {
  public:
    // Numbers run 1 to NUMBERS and repeat; a new nail replaces the owner's nail of its number.
    static constexpr int NUMBERS = 8;
    static constexpr double LAND_RADIUS = 45.0;
    // A nail stands this far inside the ruins.
    static constexpr double NAIL_MARGIN = 10.0;
    // The AI bursts nails that lie this close to the enemy's body, all at
    // once while few are out and one by one once there are many.
    static constexpr double AI_NAIL_REACH = 260.0;
    static constexpr size_t AI_CHAIN_NAILS = 4;

    static bool permitted(const ArenaRosterExpansion& module, const ArenaMatch& match, int side,
                          std::string_view key);
    // The release of one of its keys.
    static void release(ArenaRosterExpansion& module, ArenaMatch& match, int side, std::string_view key,
                        const std::string& token);
    static void plant(ArenaRosterExpansion& module, ArenaMatch& match, const ExpansionAttack& shot);
    static void explode(ArenaRosterExpansion& module, ArenaMatch& match, const ExpansionNail& nail,
                        std::string_view key, const std::string& token);
    // The side's running chain: the next nail bursts when its wait is over.
    static void tick_chain(ArenaRosterExpansion& module, ArenaMatch& match, int side, double dt);
    // The side's own nails in field order.
    static std::vector<ExpansionNail> own(const ArenaRosterExpansion& module, int side);
    // The AI's keys to try, in order.
    static std::vector<std::string_view> ai_candidates(const ArenaRosterExpansion& module,
                                                       const ArenaMatch& match, int side);
};
