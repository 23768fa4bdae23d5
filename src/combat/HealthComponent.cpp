#include "combat/HealthComponent.h"

#include <algorithm>

namespace {

// NaN and negatives count as nothing.
double positive_or_zero(double value) {
    return value > 0.0 ? value : 0.0;
}

// How close to the maximum a heal must come to count as full: a heal sized
// to fill the health must really fill it, not stop a rounding error short.
constexpr double FULL_TOLERANCE = 1e-9;

}  // namespace

void HealthComponent::reset(double value) {
    max_hp = positive_or_zero(value);
    current_hp = max_hp;
    healing_multiplier = 1.0;
}

double HealthComponent::apply_damage(double amount) {
    const double before = current_hp;
    current_hp = std::max(0.0, current_hp - positive_or_zero(amount));
    return before - current_hp;
}

double HealthComponent::heal(double amount) {
    const double gain = positive_or_zero(positive_or_zero(amount) * healing_multiplier);
    const double before = current_hp;
    current_hp = std::min(max_hp, current_hp + gain);
    if (gain > 0.0 && max_hp - current_hp <= FULL_TOLERANCE * std::max(1.0, max_hp)) {
        current_hp = max_hp;
    }
    const double restored_amount = current_hp - before;
    if (restored_amount > 0.0) {
        restored.emit(restored_amount);
        return restored_amount;
    }
    return 0.0;
}
