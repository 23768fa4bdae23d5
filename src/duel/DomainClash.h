// Two open domains pressing on each other: each side's clash barrier and the
// damage each side has taken since the clash began. Present on the match only
// while a clash runs.
#pragma once

#include <array>

struct DomainClash {
    std::array<double, 2> barriers{0.0, 0.0};
    std::array<double, 2> damage{0.0, 0.0};
    double barrier = 0.0;        // always barriers[0]; the views draw it
    double morrak_damage = 0.0;  // always damage[1]; the views draw it
};
