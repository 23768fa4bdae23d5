// The weapon fighter's rules on the specialists module's state: the polearm
// and dagger it takes up, its counter stance and weapon release, the martial
// points that open its three-section staff state, its basic attack's speed,
// damage and caption, and the counter stance that catches frontal hits and
// answers close ones with a stunning strike.
#pragma once

#include <string>
#include <string_view>

#include "core/Vec2.h"

class ArenaAdepts;
class DuelTechniqueData;
class DuelV2Match;

class RennoaRules {
  public:
    static constexpr int BARE_HANDS = 0;
    static constexpr int POLEARM = 1;
    static constexpr int DAGGER = 2;
    // The "body" factor of the weapon in hand outside the staff state.
    static constexpr double POLEARM_DAMAGE = 1.15;
    static constexpr double DAGGER_DAMAGE = 0.85;
    // A caught hit: its effect, the hold of the fight, and the counter strike's push.
    static constexpr double COUNTER_RADIUS = 200.0;
    static constexpr double COUNTER_HIT_STOP = 0.06;
    static constexpr double COUNTER_PUSH = 220.0;
    static constexpr double CLOUD_RADIUS = 220.0;
    static constexpr double CLOUD_LIFE = 0.7;

    // Whether the key is one of the weapon fighter's four.
    static bool owns(std::string_view key);
    static void release(ArenaAdepts& h, DuelV2Match& match, int side, std::string_view key,
                        const DuelTechniqueData& technique);
    // The stance of the side opposite `attacker` catches the hit; a close
    // hit of the listed kinds is answered by the counter strike.
    static bool catches(ArenaAdepts& h, DuelV2Match& match, int attacker, std::string_view kind, Vec2 origin);
    static double damage_factor(const ArenaAdepts& h, const DuelV2Match& match, int side,
                                std::string_view kind);
    // A basic attack that has just started runs faster with the dagger and under weapon release.
    static void punch_started(const ArenaAdepts& h, DuelV2Match& match, int side);
    static void gain_martial(ArenaAdepts& h, DuelV2Match& match, int side, double amount);
    static std::string attack_name(const ArenaAdepts& h, int side);
};
