// The last hit of a fight that took health: which side landed it and under
// which row key. Titles read it to know how a fight was finished.
#pragma once

#include <string>

struct BattleLastHit {
    int side = 0;
    std::string source;  // a row key
};
