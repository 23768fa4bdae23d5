// One side's tuning for an arena battle, as the setup screen hands it over:
// health, damage and energy multipliers (missing reads as 1), the second fixed
// fighter's dash-cooldown multiplier on the AI side and the prequel companion
// fighter's copied speech. Nothing of it is saved.
#pragma once

#include <optional>
#include <string>

struct ArenaScales {
    std::optional<double> health;
    std::optional<double> damage;
    std::optional<double> energy;
    std::optional<double> dash_cooldown;  // read for side 1 when it is the second fixed fighter
    std::optional<std::string> prequel_speech;
};
