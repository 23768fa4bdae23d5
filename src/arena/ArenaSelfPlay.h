// Plays an arena match with both sides driven by the AI, as the arena
// benchmark and the arena's robustness tests do: side 1 as the game plays it
// (from the match's own tick), side 0 by the same AI from outside. It also
// names the first broken value it finds in a match, so a benchmark and a test
// judge a fight's health the same way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "arena/ArenaChoices.h"

class ArenaMatch;

class ArenaSelfPlay {
  public:
    // A match that has not ended after this much fighting counts as unfinished.
    static constexpr double CAP_SECONDS = 300.0;
    // No list of things on the field may grow past this.
    static constexpr size_t LIST_BOUND = 256;
    // How far outside the ruins rounding may leave a fighter.
    static constexpr double RUINS_SLACK = 0.01;
    // Rounds of one pair differ as two players' fights would: the seed moves
    // each fighter's start spot up to this far and puts its first decision
    // anywhere within one decision interval, so the two sides decide out of step.
    static constexpr double START_SPREAD = 220.0;

    // Configures the pair at the decision interval with default scales and no
    // human side, fixes the dice to `seed`, varies the start from it and starts the fight.
    static void begin(ArenaMatch& match, const ArenaChoices& choices, uint64_t seed, double interval);
    // One frame of `dt` real seconds: side 0's AI, then the match's tick (which plays side 1).
    static void frame(ArenaMatch& match, double dt);
    // Frames of `dt` until the match ends or has fought `seconds`; stops at
    // the first fault and answers it ("" when none).
    static std::string run(ArenaMatch& match, double dt, double seconds);
    // "" while every number is finite, every list bounded and, until the
    // match ends, both fighters stand inside the ruins, and no module finds
    // its own state unsound; else what broke.
    static std::string fault(ArenaMatch& match);
};
