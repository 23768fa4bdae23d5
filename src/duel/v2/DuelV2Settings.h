// The technique duel's settings: evasion window, arena size, guard and dash
// costs, the simple domain, the barrier's radii, aiming, the second phase, the
// summoned combatant and the adaptation times. One resource,
// data/duel/v2_settings, shared by every technique-duel match; the class
// defaults stand for whatever the file leaves out or spoils.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/Vec2.h"
#include "data/LoadStatus.h"

class JsonReader;

class DuelV2Settings {
  public:
    static constexpr std::string_view RESOURCE_PATH = "data/duel/v2_settings";

    double evasion_window = 0.16;        // 0.01..0.5 s
    double evasion_miss_cooldown = 0.4;  // 0..2 s
    Vec2 arena{2400.0, 3200.0};          // world size; each side at least 1000 (fighters are up to 500 wide)
    double guard_energy_per_second = 0.5;                       // 0..100
    double dash_energy_cost = 0.5;                              // 0..100
    double dash_cooldown = 1.0;                                 // 0.01..10 s
    double dash_distance = 1000.0;                              // at least 0
    double dash_speed = 3250.0;                                 // at least 1: the dash lasts distance / speed
    double simple_domain_cost = 10.0;                           // 0..100
    double simple_domain_drain = 5.0;                           // 0..30 per second
    double simple_domain_hold = 0.15;                           // 0.1..2 s
    double infinity_outer = 600.0;                              // outer radius of the barrier's slowing band
    double infinity_inner = 150.0;                              // at least 0 and below the outer radius
    double infinity_min_speed = 0.02;                           // 0..1
    double aim_range = 1500.0;                                  // at least 0
    double aim_drag_sensitivity = 5.0;                          // 0.1..20
    double aim_drag_deadzone = 8.0;                             // 0..40 px
    double spell_cooldown = 0.8;                                // at least 0
    std::string original_form_portrait;                         // image resource path; "" for none
    double original_form_health = 5000.0;                       // 1..20000
    double original_form_trigger_ratio = 0.3;                   // 0..1
    double quorvath_hp = 4500.0;                                // at least 1
    double quorvath_speed = 480.0;                              // at least 0
    double quorvath_radius = 85.0;                              // 1..500
    double quorvath_damage = 110.0;                             // at least 0
    double quorvath_initial_delay = 0.6;                        // 0.1..3 s
    double quorvath_attack_delay = 0.45;                        // 0.1..3 s
    double quorvath_sweep_windup = 0.3;                         // 0.1..3 s
    double quorvath_rush_windup = 0.4;                          // 0.1..3 s
    double quorvath_stomp_windup = 0.45;                        // 0.1..3 s
    double quorvath_model_windup = 0.5;                         // 0.1..3 s
    double wheel_health_ratio = 0.9;                            // 0..1
    std::array<double, 3> adaptation_seconds{12.0, 10.0, 8.0};  // by difficulty 0, 1, 2; each at least 0.01
    std::array<double, 3> world_learn_seconds{3.0, 2.2, 1.5};   // by difficulty 0, 1, 2; each at least 0.01

    // The entry of a per-difficulty triple: the custom difficulty (3) uses the
    // middle one, and anything out of range the nearest row.
    static double by_difficulty(const std::array<double, 3>& values, int difficulty);
    double adaptation_seconds_for(int difficulty) const {
        return by_difficulty(adaptation_seconds, difficulty);
    }
    double world_learn_seconds_for(int difficulty) const {
        return by_difficulty(world_learn_seconds, difficulty);
    }

    // Reads the resource over the current values.
    LoadStatus load(std::string_view resource_path = RESOURCE_PATH);
    void read_fields(JsonReader& reader);

    // The shipped settings, loaded on first use.
    static const DuelV2Settings& shared();
    static const LoadStatus& shared_status();

  private:
    void _read_barrier_radii(JsonReader& reader);
};
