// The custom trial level's tuning: the AI's decision interval and attack gap
// in seconds, and health and damage multipliers for both sides.
#pragma once

struct TrialTuning {
    double reaction = 0.22;
    double attack_gap = 0.75;
    double health = 1.0;
    double damage = 1.0;

    bool operator==(const TrialTuning&) const = default;
};
