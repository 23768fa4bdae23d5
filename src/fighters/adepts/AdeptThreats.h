// What a side could evade of the specialists' attacks right now: an enemy's
// line technique winding up along a line that reaches it, an enemy's
// attacking move heading for it, and the enemy's companion unit clawing
// within reach. Each goes through the match's evasion model.
#pragma once

#include <vector>

#include "duel/EvasionThreat.h"

class ArenaAdepts;
class DuelV2Match;

class AdeptThreats {
  public:
    // An attacking move threatens a side this near its destination, beyond the side's body.
    static constexpr double MOVE_REACH = 300.0;

    static std::vector<EvasionThreat> against(ArenaAdepts& h, DuelV2Match& match, int side);
};
