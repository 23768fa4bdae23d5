// One row of the difficulty table: its caption, the AI's decision interval,
// its attack gap and the recovery the second fixed fighter's AI takes after
// a slash that was not a sure hit (absent on the easiest row).
#pragma once

#include <optional>
#include <string>

struct DifficultyProfile {
    std::string name;
    double reaction = 0.32;    // seconds between AI decisions
    double attack_gap = 0.75;  // seconds; carried for the custom difficulty, read by no duel rule
    std::optional<double> slash_recovery;
};
