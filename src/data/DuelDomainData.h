// A domain technique: its repeating sure-hit ticks, the void lock, and how it
// fares in a domain clash (barrier, wear, break share, burnout when broken).
#pragma once

#include <memory>

#include "data/DuelTechniqueData.h"

class DuelDomainData : public DuelTechniqueData {
  public:
    double tick_interval = 0.08;              // 0.01..10 s between repeating hits
    double close_tick_damage = 12.0;          // 0..10000, within the close range
    double far_tick_damage = 9.0;             // 0..10000, beyond it
    double close_range = 180.0;               // 0..3000, gap between the bodies
    double lock_seconds = 0.5;                // 0.01..10 s of exposure before the void lock
    double barrier_health = 100.0;            // 1..10000, clash barrier
    double barrier_damage_per_second = 20.0;  // 0..10000, wear this domain deals to the enemy barrier
    double break_damage_ratio = 0.12;         // 0.001..1 of maximum health taken in a clash breaks it
    double broken_burnout = 6.0;              // 0..60 s of burnout after being broken

    std::unique_ptr<DuelTechniqueData> clone() const override;
    DuelDomainData* as_domain() override { return this; }
    const DuelDomainData* as_domain() const override { return this; }

    void read_fields(JsonReader& reader) override;
};
