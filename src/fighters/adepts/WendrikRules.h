// The speech fighter's rules on the specialists module's state: the throat
// burden a speech costs (heavier against an enemy with more energy), the
// permission it sets, the speech's line swing and the lock that follows a
// speech hit (halved on a guarding victim, then an immunity), the throat
// medicine and the burden's recovery. The prequel companion's copied speech
// swings and locks the same way, without a burden.
#pragma once

#include <string_view>

class ArenaAdepts;
class DuelTechniqueData;
class DuelMatch;
class DuelV2Match;

class WendrikRules {
  public:
    // The burden's factor from the enemy's energy against the side's own.
    static constexpr double LOAD_RATIO_MIN = 0.5;
    static constexpr double LOAD_RATIO_MAX = 2.5;
    static constexpr double LOCK_RADIUS = 110.0;
    static constexpr double RESIST_RADIUS = 95.0;

    static double load(const ArenaAdepts& h, const DuelV2Match& match, int side, std::string_view key);
    // A speech key or the medicine, for a fighter that is not the prequel.
    static bool permitted(const ArenaAdepts& h, const DuelV2Match& match, int side, std::string_view key);
    // A speech cast has started: the burden grows and its recovery waits.
    static void on_cast(ArenaAdepts& h, const DuelV2Match& match, int side, std::string_view key);
    static void release(ArenaAdepts& h, DuelV2Match& match, int side, std::string_view key,
                        const DuelTechniqueData& technique);
    // A speech hit of the caster's took health: the victim is locked, or resists.
    static void lock(ArenaAdepts& h, DuelV2Match& match, int caster, std::string_view key);
    static void recover(ArenaAdepts& h, const DuelMatch& match, int side, double dt);
};
