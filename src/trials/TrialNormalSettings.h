// The plain technique duel's own settings, put aside while trials run and
// put back when trial mode is left: the custom AI numbers, the summon and
// side scales, the difficulty, alternating punches and the player's side.
#pragma once

#include <array>

#include "duel/v2/SideScale.h"
#include "duel/v2/SummonScale.h"

struct TrialNormalSettings {
    double reaction = 0.22;
    double attack_gap = 0.75;
    SummonScale quorvath;
    int difficulty = 0;
    std::array<SideScale, 2> scales;
    bool alternate = false;
    int player = 0;
};
