// The three-core fighter's rules on the specialists module's state: which
// core switches are allowed, the forms they set, the energy a non-plain core
// drains, the gorilla core's damage and speed and the sister core's guard
// against frontal hits, the charge in each form (a rush, an internal blow, a
// carrying charge that takes the enemy along) and the revival on a spare core.
#pragma once

#include <string_view>

#include "core/Vec2.h"

class ArenaAdepts;
class DuelTechniqueData;
class DuelMatch;
class DuelV2Match;

class BrumlRules {
  public:
    static constexpr int PLAIN = 0;
    static constexpr int GORILLA = 1;
    static constexpr int SISTER = 2;
    static constexpr double RUSH_SECONDS = 0.28;
    static constexpr double CARRY_SECONDS = 0.65;
    // A carried enemy is caught within both bodies and this much, and held this far ahead.
    static constexpr double CARRY_CATCH_MARGIN = 40.0;
    static constexpr double CARRY_HOLD = 160.0;
    static constexpr double CARRY_STOP = 0.12;
    static constexpr double CARRY_PULSE = 0.15;
    static constexpr double CARRY_PULSE_SHARE = 0.25;
    static constexpr double CORE_BREAK_RADIUS = 220.0;
    static constexpr double CORE_BREAK_LIFE = 0.65;

    static bool owns(std::string_view key);
    static bool permitted(const ArenaAdepts& h, int side, std::string_view key);
    static void release(ArenaAdepts& h, DuelV2Match& match, int side, std::string_view key,
                        const DuelTechniqueData& technique);
    // The non-plain core's energy drain; an empty core falls back to the plain one while it is intact.
    static void drain(ArenaAdepts& h, DuelV2Match& match, int side, double dt);
    // The factor on a hit of `attacker`: its gorilla core, and its victim's sister core.
    static double damage_factor(const ArenaAdepts& h, const DuelV2Match& match, int attacker);
    static double speed_factor(const ArenaAdepts& h, const DuelV2Match& match, int side);
    // One step of a carrying charge after the fighter has moved from `previous`.
    static void carry(ArenaAdepts& h, DuelV2Match& match, int side, Vec2 previous, double dt);
    static bool revive_core(ArenaAdepts& h, DuelV2Match& match, int side);
};
