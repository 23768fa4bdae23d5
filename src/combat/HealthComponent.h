// A fighter's hit points. `restored` is emitted whenever a heal actually
// restores something; the battle record counts healing from it.
#pragma once

#include "engine/base/Signal.h"

class HealthComponent {
  public:
    double max_hp = 0.0;
    double current_hp = 0.0;          // 0..max_hp
    double healing_multiplier = 1.0;  // factor on every heal; the arena halves it on wounded fighters

    Signal<double> restored;

    // Full health of max(value, 0), and the healing factor back to 1.
    void reset(double value);
    // Removes max(amount, 0), never below 0; returns what was removed.
    double apply_damage(double amount);
    // Adds max(amount, 0) x healing_multiplier, never above max_hp; emits and
    // returns what was restored.
    double heal(double amount);

    bool full() const { return current_hp >= max_hp; }
    double missing() const { return max_hp > current_hp ? max_hp - current_hp : 0.0; }
    // Share of health left, 0 when there is no maximum.
    double ratio() const { return max_hp > 0.0 ? current_hp / max_hp : 0.0; }
};
