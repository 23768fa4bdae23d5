// The weapon-switch fighter's rules on the specialists module's state: its
// two blades and the stowed weapon, the ambush dash, the breaking strike and
// its hop back, the chain in its three modes, what its hits do (the
// nullifying blade suppresses, the soul blade wounds), its blades' damage and
// timing, and the wound's hold on the victim's healing.
#pragma once

#include <string>
#include <string_view>

class ArenaAdepts;
class DuelTechniqueData;
class DuelV2Match;

class KadrelRules {
  public:
    static constexpr int NULLIFYING_BLADE = 0;
    static constexpr int SOUL_BLADE = 1;
    static constexpr int PULL_SELF = 0;
    static constexpr int PULL_ENEMY = 1;
    static constexpr int NULLIFY = 2;
    // The ambush stops this short of the enemy's body, and takes this long.
    static constexpr double AMBUSH_MARGIN = 20.0;
    static constexpr double AMBUSH_SECONDS = 0.18;
    static constexpr double RETREAT_SECONDS = 0.2;
    // A chain hit leaves the two this far apart, the pull of itself taking this long.
    static constexpr double CHAIN_GAP = 180.0;
    static constexpr double CHAIN_PULL_SECONDS = 0.22;
    static constexpr double STOW_BUSY = 0.12;
    // A soul wound halves the victim's healing and makes its reverse technique dearer.
    static constexpr double WOUNDED_HEALING = 0.5;
    static constexpr double WOUNDED_RCT_COST = 1.3;

    static bool owns(std::string_view key);
    static void release(ArenaAdepts& h, DuelV2Match& match, int side, std::string_view key,
                        const DuelTechniqueData& technique);
    // A hit of the side's that took health: with the weapon drawn, its blade's mark on the enemy.
    static void on_hit(ArenaAdepts& h, DuelV2Match& match, int side, std::string_view kind);
    static double damage_factor(const ArenaAdepts& h, const DuelV2Match& match, int side,
                                std::string_view kind);
    static void punch_started(const ArenaAdepts& h, DuelV2Match& match, int side);
    static bool toggle_stow(ArenaAdepts& h, DuelV2Match& match, int side);
    static std::string attack_name(const ArenaAdepts& h, int side);
    // While the other side is the weapon-switch fighter, the side's healing
    // and reverse-technique cost follow its wound; no one else's are touched.
    static void hold_wound(const ArenaAdepts& h, DuelV2Match& match, int side);
};
