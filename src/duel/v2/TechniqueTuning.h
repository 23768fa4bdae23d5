// The brief's tuning of one technique, in percent. A field that was never set
// is absent and counts as untuned: range and damage 100, cooldown and timing 0
// (the share taken off). Every value is brought into its range again when it
// is applied, so a table handed over whole can never turn a number negative.
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "duel/v2/TuningField.h"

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

    // The bounds of a field, and of a field name ("range", "damage",
    // "cooldown", "timing"); null for an unknown name.
    static const Range& range_of(TuningField field) {
        switch (field) {
            case TuningField::range:
                return RANGE;
            case TuningField::damage:
                return DAMAGE;
            case TuningField::cooldown:
                return COOLDOWN;
            case TuningField::timing:
                break;
        }
        return TIMING;
    }
    static const Range* range_of(std::string_view name) {
        const std::optional<TuningField> field = tuning_field_named(name);
        return field ? &range_of(*field) : nullptr;
    }
    // The stored value of a field, and of a field name; null for an unknown name.
    std::optional<double>& field(TuningField which) {
        switch (which) {
            case TuningField::range:
                return range;
            case TuningField::damage:
                return damage;
            case TuningField::cooldown:
                return cooldown;
            case TuningField::timing:
                break;
        }
        return timing;
    }
    std::optional<double>* field(std::string_view name) {
        const std::optional<TuningField> which = tuning_field_named(name);
        return which ? &field(*which) : nullptr;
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
