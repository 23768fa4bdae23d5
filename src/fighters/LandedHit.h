// A hit the damage rule has just landed, as the attacker's module hears of it:
// its kind, the health it took, the punch style it carried, whether it was
// guarded, and the event serial before it (what it added has higher ids).
#pragma once

#include <string>

struct LandedHit {
    std::string kind;
    double taken = 0.0;
    std::string style;
    bool guarded = false;
    int serial_before = 0;
};
