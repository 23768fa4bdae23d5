// A pending delayed punch echo of the arena: whose it is, when it lands and
// for how much. The evasion model names it once through `evade_id`.
#pragma once

#include <optional>
#include <string>

struct DelayedHit {
    int owner = 0;
    double left = 0.0;  // seconds until it lands
    double amount = 0.0;
    std::optional<std::string> evade_id;
};
