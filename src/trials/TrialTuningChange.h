// The custom tuning a trial is started with; a key left empty keeps the
// match's current value.
#pragma once

#include <optional>

struct TrialTuningChange {
    std::optional<double> reaction;
    std::optional<double> attack_gap;
    std::optional<double> health;
    std::optional<double> damage;

    bool empty() const { return !reaction && !attack_gap && !health && !damage; }
};
