// The brief's tuning of one technique, in percent. A field that was never set
// is absent and counts as untuned: range and damage 100, cooldown and timing 0
// (the share taken off). Every value is brought into its range again when it
// is applied, so a table handed over whole can never turn a number negative.
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

struct TechniqueTuning {
    struct Range {
        double low;
        double high;
        double neutral;
    };
    static constexpr Range RANGE{10.0, 1000.0, 100.0};
    static constexpr Range DAMAGE{0.0, 1000.0, 100.0};
    static constexpr Range COOLDOWN{0.0, 100.0, 0.0};
    static constexpr Range TIMING{0.0, 100.0, 0.0};

    std::optional<double> range;     // cast range, hit radius and area radius
    std::optional<double> damage;    // power and the share of the target's maximum health
    std::optional<double> cooldown;  // share of the cooldown removed
    std::optional<double> timing;    // share of the wind-up and recovery removed

    // The bounds of a field name ("range", "damage", "cooldown", "timing"), or null.
    static const Range* range_of(std::string_view field) {
        if (field == "range")
            return &RANGE;
        if (field == "damage")
            return &DAMAGE;
        if (field == "cooldown")
            return &COOLDOWN;
        if (field == "timing")
            return &TIMING;
        return nullptr;
    }
    // The stored value of a field name, or null for an unknown name.
    std::optional<double>* field(std::string_view name) {
        if (name == "range")
            return &range;
        if (name == "damage")
            return &damage;
        if (name == "cooldown")
            return &cooldown;
        if (name == "timing")
            return &timing;
        return nullptr;
    }

    // A percent brought into the bounds; a value that is not a number counts as untuned.
    static double clamped(double percent, const Range& bounds) {
        return std::isnan(percent) ? bounds.neutral : std::clamp(percent, bounds.low, bounds.high);
    }
    // The multiplier a field puts on its numbers once applied.
    double range_factor() const { return clamped(range.value_or(RANGE.neutral), RANGE) / 100.0; }
    double damage_factor() const { return clamped(damage.value_or(DAMAGE.neutral), DAMAGE) / 100.0; }
    double cooldown_factor() const {
        return 1.0 - clamped(cooldown.value_or(COOLDOWN.neutral), COOLDOWN) / 100.0;
    }
    double timing_factor() const { return 1.0 - clamped(timing.value_or(TIMING.neutral), TIMING) / 100.0; }
};
