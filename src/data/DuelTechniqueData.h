// The duel's numbers of one technique: costs, timings, reach, damage shares,
// clash strength, healing ratios and the basic attack's sound and combo.
// Fighters hold their own copies (see `clone`), so per-match tuning never
// reaches the loaded data.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/TechniqueData.h"

class DuelDomainData;

class DuelTechniqueData : public TechniqueData {
  public:
    // Costs and timings.
    double energy_cost = 0.0;        // 0..10000, paid at cast start
    double upkeep_per_second = 0.0;  // 0..1000, drained while it runs (heal, barrier)
    double windup = 0.0;             // 0..60 s
    double recovery = 0.0;           // 0..60 s after the wind-up
    double cooldown = 0.8;           // 0..120 s
    double hold_seconds = 0.0;       // 0..10 s the button is held to trigger it
    double burnout_seconds = 0.0;    // 0..60 s of burnout after it ends

    // Adaptation of the summoned combatant to this technique.
    std::string adaptation_category;
    bool bypass_adaptation = false;
    std::string control_adaptation_category;    // of its pull (blue)
    double control_resistance_per_stack = 0.2;  // 0..1
    double control_resistance_cap = 0.8;        // 0..1

    // Reach and effect.
    double target_max_hp_ratio = 0.0;  // 0..1, extra damage as a share of the target's maximum health
    double knockback = 0.0;            // 0..5000
    double cast_range = 1500.0;        // 0..10000; also the punch's reach
    double projectile_speed = 0.0;     // 0..10000
    double hit_radius = 0.0;           // 0..2000
    double area_radius = 0.0;          // 0..2000
    double duration = 0.0;             // 0..60 s: field, burn, heal, domain
    bool clashable = false;
    double clash_power = 0.0;  // 0..10000

    // The reverse technique.
    double heal_ratio = 0.02;                // 0..1 of maximum health per second
    double healing_damage_multiplier = 0.6;  // 0..1, damage factor while healing

    // The basic attack.
    std::string hit_sound = "user_punch";
    std::vector<double> combo_multipliers{1.0};  // never empty
    double combo_window = 2.4;                   // 0..10 s

    DuelTechniqueData() = default;
    DuelTechniqueData(const DuelTechniqueData&) = default;
    DuelTechniqueData& operator=(const DuelTechniqueData&) = default;
    DuelTechniqueData(DuelTechniqueData&&) = default;
    DuelTechniqueData& operator=(DuelTechniqueData&&) = default;
    ~DuelTechniqueData() override = default;

    // A deep copy of the same class (a domain stays a domain).
    virtual std::unique_ptr<DuelTechniqueData> clone() const;
    // This technique as domain data, or null when it is not a domain.
    virtual DuelDomainData* as_domain() { return nullptr; }
    virtual const DuelDomainData* as_domain() const { return nullptr; }

    // Out-of-range numbers are clamped; an empty combo list keeps [1.0].
    void read_fields(JsonReader& reader) override;
};
