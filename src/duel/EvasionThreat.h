// An attack that a side could evade right now: its evasion id and how soon it
// arrives.
#pragma once

#include <string>

struct EvasionThreat {
    std::string id;
    double eta = 0.0;  // seconds
};
