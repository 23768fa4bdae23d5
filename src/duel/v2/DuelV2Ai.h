// The built-in opponent of the technique duel: drives one side of a match
// through the same operations a pad uses (move, punch, cast, dash, defence
// release, simple domain, amplification), deciding once per decision interval
// of scaled time. The interval is the difficulty's reaction time; between
// decisions a tick only counts its timers and samples the enemy.
//
// It sees the whole match, keeps no pointer to it (every call receives it)
// and makes every random draw through its brain's seeded generator, so a
// seeded match driven by seeded AIs plays out the same every time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Vec2.h"
#include "duel/AiCombatBrain.h"
#include "duel/AiTechniqueChoice.h"

class DuelV2Match;

class DuelV2Ai {
  public:
    // Below this share of its maximum energy the AI fights with its fists.
    static constexpr double LOW_ENERGY_RATIO = 0.2;
    // The arena's pressure routine: punches in one burst, then ranged pressure for this long.
    static constexpr int MORRAK_MELEE_ATTACKS = 3;
    static constexpr double MORRAK_PRESSURE_SECONDS = 6.0;
    // After an opened domain, an emergency domain waits this long.
    static constexpr double MORRAK_EMERGENCY_DOMAIN_GAP = 20.0;
    // An emergency domain is tried at or below this share of health.
    static constexpr double EMERGENCY_HEALTH_RATIO = 0.35;

    // Close range reaches this far past the punch; the close-range choice
    // holds this long and picks the punch with this chance.
    static constexpr double CLOSE_MARGIN = 100.0;
    static constexpr double CLOSE_CHOICE_SECONDS = 0.6;
    static constexpr double CLOSE_PUNCH_CHANCE = 0.35;
    // Within the punch minus this the AI circles instead of pressing in.
    static constexpr double INSIDE_MARGIN = 40.0;
    // Beyond this it walks in; beyond DASH_IN_DISTANCE it dashes in.
    static constexpr double APPROACH_DISTANCE = 1100.0;
    static constexpr double DASH_IN_DISTANCE = 650.0;
    // Circling weights of the movement cases.
    static constexpr double INSIDE_STRAFE = 0.2;
    static constexpr double RETREAT_STRAFE = 0.25;
    static constexpr double ORBIT_STRAFE = 0.35;
    // Near an edge the AI always heads back in at least this fast.
    static constexpr double EDGE_MARGIN = 160.0;
    static constexpr double EDGE_PUSH = 0.7;
    // Within the punch plus this, the second fixed fighter amplifies against the barrier.
    static constexpr double AMPLIFY_MARGIN = 40.0;

    // Technique scores: a base, a share of power (counted up to POWER_CAP),
    // a random spread, a penalty per second of wind-up at close range, and
    // the bonuses of a fusion set-up, a fresh world slash and the malus of
    // repeating the last pressure spell.
    static constexpr double SCORE_BASE = 40.0;
    static constexpr double SCORE_PER_POWER = 2.0;
    static constexpr double POWER_CAP = 10.0;
    static constexpr double SCORE_SPREAD = 10.0;
    static constexpr double CLOSE_WINDUP_PENALTY = 35.0;
    static constexpr double FUSION_BONUS = 25.0;
    static constexpr double REPEAT_PENALTY = 25.0;
    static constexpr double FRESH_WORLD_BONUS = 100.0;

    // The arena's pressure routine keeps at least the punch plus this apart,
    // or this share of the cleave's reach.
    static constexpr double PRESSURE_SPACING_MARGIN = 150.0;
    static constexpr double PRESSURE_CLEAVE_SHARE = 0.85;
    static constexpr double PRESSURE_SPACING_BAND = 60.0;
    static constexpr double PRESSURE_STRAFE_CLOSE = 0.35;
    static constexpr double PRESSURE_STRAFE_HOLD = 0.3;

    // Sums of frame times may fall this short of the interval and still count as reaching it.
    static constexpr double TIME_EPSILON = 1e-9;
    static constexpr uint64_t DEFAULT_SEED = 0x5eed0a1ULL;

    // One technique the AI could cast now, where it would aim and how much it wants it.
    using TechniqueChoice = AiTechniqueChoice;

    // The side it drives (default 1) and the seed of every brain it starts.
    explicit DuelV2Ai(int side = 1, uint64_t seed = DEFAULT_SEED);

    // A fresh fight: a new brain, a decision due at once and no pressure state.
    // The side and the seed stay.
    void reset();
    // The seed the next reset gives the brain (mixed with the side, so two
    // AIs of one seed still differ). Takes effect at the next reset.
    void set_seed(uint64_t seed) { _seed = seed; }
    uint64_t seed() const { return _seed; }

    // One frame of `delta` seconds of real time.
    void tick(DuelV2Match& battle, double delta);

    // The techniques the side could cast at `distance`, best first. Draws
    // from the brain's generator (aim and score spread).
    std::vector<TechniqueChoice> technique_choices(DuelV2Match& battle, double distance,
                                                   bool pressure = false);

    AiCombatBrain brain;
    int index = 1;
    double decision = 0.0;           // until the next decision
    double close_choice_left = 0.0;  // how long the close-range choice holds
    bool close_punch = false;        // the close-range choice: punch, or keep casting
    int morrak_punches = 0;          // punches in the current pressure burst (arena)
    double morrak_pressure_left = 0.0;
    double morrak_domain_wait = 0.0;
    std::string morrak_last_spell;  // last technique cast under pressure (arena)

  private:
    // What one decision measures once and its steps share.
    struct Situation {
        Vec2 toward;  // unit direction to the enemy; zero when they stand on one point
        Vec2 tangent;
        double distance = 0.0;
        bool low_energy = false;
        bool fists_only = false;
        bool close = false;
        bool pressure = false;
    };

    void _count_down(double dt);
    double _decision_interval(const DuelV2Match& battle) const;
    void _decide(DuelV2Match& battle);
    bool _try_opening_domain(DuelV2Match& battle, bool pressure);
    Situation _measure(const DuelV2Match& battle, bool pressure) const;
    void _make_close_choice(const DuelV2Match& battle, const Situation& s);
    bool _drop_amplification(DuelV2Match& battle, const Situation& s);
    bool _raise_amplification(DuelV2Match& battle, const Situation& s);
    Vec2 _movement(const DuelV2Match& battle, const Situation& s, bool melee) const;
    Vec2 _away_from_edges(const DuelV2Match& battle, Vec2 direction) const;
    // Casts the first choice the match accepts; answers its key, or "" for none.
    std::string _cast_first(DuelV2Match& battle, const std::vector<TechniqueChoice>& choices);
    void _close_in(DuelV2Match& battle, const Situation& s);
    void _pressure_routine(DuelV2Match& battle, const Situation& s);
    // Presses and at once releases the punch; answers whether one started.
    bool _punch(DuelV2Match& battle);

    // Whether a key of the side could be cast now at that distance.
    bool _candidate(const DuelV2Match& battle, std::string_view key, double distance) const;

    uint64_t _seed = DEFAULT_SEED;
    // Amplification was dropped because the side has the world slash, which
    // passes the barrier without it. While that holds, the barrier is no
    // reason to amplify again: otherwise one decision would raise it for the
    // barrier and the next drop it for the world slash, for ever, and every
    // switch costs the fighter its transition time.
    bool _unamplified_for_world = false;
};
