// Small, explicit stand-ins for the four expansion fighters, on the arena's
// fixture roster: round numbers (attack 100, no defence, free and instant
// enough casts) so a test can say what a hit must deal, and a match helper
// that starts a fight between two roster picks with the AI off and both
// fighters placed on a line in the middle of the field.
//
//   ExpansionMatch match(ExpansionFixture::KESTRIN, ExpansionFixture::DUMMY);
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "fighters/FighterRoster.h"
#include "fighters/expansion/ArenaRosterExpansion.h"
#include "support/ArenaFixture.h"
#include "support/ArenaMatchProbe.h"
#include "support/FighterFixture.h"

class ExpansionFixture {
  public:
    // Their roster indexes.
    static constexpr int KESTRIN = 5;
    static constexpr int HOLVARD = 6;
    static constexpr int BRENNIK = 7;
    static constexpr int GARVO = 8;
    // A fighter with no module and no AI here: it stands where it is put.
    static constexpr int DUMMY = 3;
    static constexpr double ATTACK = 100.0;
    static constexpr double RADIUS = 50.0;

    static DuelTechniqueData technique(const std::string& key, double power = 1.0) {
        DuelTechniqueData t = FighterFixture::technique_data(key, 0.0, 0.1, 0.1, 0.0, power);
        t.display_name = "术·" + key;
        return t;
    }

    static FighterFixture base(std::string_view id) {
        return FighterFixture(std::string(id))
            .attributes(5000.0, ATTACK, 1000.0, 300.0)
            .radius(RADIUS)
            .energy_regen(0.0)
            .punch();
    }

    static CombatantDefinition kestrin() {
        DuelTechniqueData nail = technique("nail");
        nail.cast_range = 1000.0;
        nail.projectile_speed = 2000.0;
        nail.hit_radius = 20.0;
        DuelTechniqueData resonance = technique("resonance", 2.0);
        resonance.area_radius = 100.0;
        DuelTechniqueData hairpin = technique("hairpin");
        hairpin.area_radius = 150.0;
        DuelTechniqueData chain = technique("hairpin_chain");
        chain.area_radius = 150.0;
        return base(FighterRoster::KESTRIN_ID)
            .technique(nail)
            .technique(resonance)
            .technique(hairpin)
            .technique(chain)
            .passive("max_nails", 8.0)
            .passive("link_seconds", 4.0)
            .passive("chain_interval", 0.2)
            .build();
    }

    static CombatantDefinition holvard() {
        DuelTechniqueData precision = technique("precision", 2.0);
        precision.cast_range = 500.0;
        precision.hit_radius = 80.0;
        precision.cooldown = 4.0;
        DuelTechniqueData collapse = technique("collapse");
        collapse.energy_cost = 16.0;
        collapse.cast_range = 700.0;
        collapse.projectile_speed = 1500.0;
        collapse.hit_radius = 90.0;
        collapse.duration = 8.0;
        collapse.cooldown = 9.0;
        DuelTechniqueData overtime = technique("overtime");
        overtime.duration = 8.0;
        DuelTechniqueData punch = FighterFixture::technique_data("punch", 0.0, 0.06, 0.1, 0.18);
        punch.cast_range = 225.0;
        punch.combo_multipliers = {1.0, 1.0, 1.0};
        return FighterFixture::from(base(FighterRoster::HOLVARD_ID).build())
            .technique(technique("ratio"))
            .technique(precision)
            .technique(collapse)
            .technique(overtime)
            .passive("weak_angle_degrees", 40.0)
            .passive("weak_interval", 9.0)
            .passive("weak_seconds", 3.0)
            .passive("weak_multiplier", 2.0)
            .passive("overtime_interval", 10.0)
            .passive("overtime_multiplier", 1.5)
            .passive("overtime_weak_multiplier", 1.2)
            .passive("overtime_speed", 1.2)
            .passive("pillar_health", 300.0)
            .passive("shard_min", 3.0)
            .passive("shard_max", 5.0)
            .passive("shard_range", 700.0)
            .build();
    }

    static CombatantDefinition brennik() {
        DuelTechniqueData piercing = technique("piercing");
        piercing.energy_cost = 8.0;
        piercing.cast_range = 1500.0;
        piercing.projectile_speed = 1000.0;
        piercing.hit_radius = 20.0;
        DuelTechniqueData supernova = technique("supernova");
        supernova.energy_cost = 10.0;
        supernova.cast_range = 900.0;
        supernova.projectile_speed = 1000.0;
        supernova.hit_radius = 50.0;
        supernova.area_radius = 200.0;
        supernova.duration = 3.0;
        return base(FighterRoster::BRENNIK_ID)
            .technique(technique("convergence"))
            .technique(piercing)
            .technique(supernova)
            .technique(technique("flow"))
            .passive("blood_initial", 60.0)
            .passive("blood_max", 100.0)
            .passive("piercing_blood", 15.0)
            .passive("supernova_blood", 18.0)
            .passive("flow_blood", 10.0)
            .passive("blood_conversion_cost", 10.0)
            .passive("blood_conversion_rate", 20.0)
            .passive("flow_drain", 6.0)
            .passive("flow_multiplier", 1.5)
            .passive("flow_speed", 1.2)
            .passive("flow_attack_speed", 2.0)
            .passive("compression_min", 0.25)
            .passive("compression_damage", 1.0)
            .passive("compression_speed", 0.5)
            .passive("compression_move", 0.4)
            .passive("poison_power", 0.1)
            .passive("poison_seconds", 4.0)
            .passive("poison_slow", 0.1)
            .passive("poison_slow_cap", 0.15)
            .build();
    }

    static CombatantDefinition garvo() {
        DuelTechniqueData boogie = technique("boogie", 0.0);
        boogie.cast_range = 1000.0;
        boogie.energy_cost = 10.0;
        DuelTechniqueData feint = technique("feint", 0.0);
        feint.duration = 3.0;
        DuelTechniqueData stone = technique("stone", 0.0);
        stone.cast_range = 900.0;
        stone.duration = 10.0;
        return base(FighterRoster::GARVO_ID)
            .technique(boogie)
            .technique(feint)
            .technique(stone)
            .technique(technique("cheer", 0.0))
            .passive("swap_selection_seconds", 2.5)
            .passive("swap_slow_scale", 0.25)
            .passive("cheer_health_ratio", 0.5)
            .passive("cheer_window", 1.2)
            .passive("feint_multiplier", 1.5)
            .build();
    }

    // The arena's fixture roster with these four in their places, after
    // `change` has had its say on each of them.
    static std::shared_ptr<const ArenaMatch::Definitions> table(
        const std::function<void(CombatantDefinition&)>& change = {}) {
        auto made = std::make_shared<ArenaMatch::Definitions>(*ArenaFixture::table());
        for (CombatantDefinition d : {kestrin(), holvard(), brennik(), garvo()}) {
            if (change) {
                change(d);
            }
            (*made)[static_cast<size_t>(FighterRoster::find(d.id)->index)] =
                std::make_shared<const CombatantDefinition>(d);
        }
        return made;
    }
};

// A started fight between two roster picks of the fixture table, the AI off,
// side 0 at LEFT and side 1 at RIGHT, both standing still.
class ExpansionMatch : public ArenaMatchProbe {
  public:
    static constexpr Vec2 LEFT{900.0, 1600.0};
    static constexpr Vec2 RIGHT{1500.0, 1600.0};

    ExpansionMatch(int side0, int side1, std::shared_ptr<const Definitions> table = ExpansionFixture::table())
        : ArenaMatchProbe(std::move(table)) {
        pick(side0, side1);
        ai_enabled = false;
        start();
        place(0, LEFT);
        place(1, RIGHT);
    }

    ArenaRosterExpansion& x() { return *expansion(); }

    void place(int side, Vec2 at) {
        fighters[side].pos = at;
        fighters[side].velocity = Vec2{};
        fighters[side].move = Vec2{};
    }
    double hp(int side) const { return fighters[side].health.current_hp; }
    // Ticks in sub-steps for `seconds` of real time.
    void run(double seconds) {
        for (double t = 0.0; t < seconds - 1e-9; t += STEP) {
            tick(STEP);
        }
    }
    // Casts the key at the aim and runs until its wind-up has been released.
    bool cast_and_release(int side, const std::string& key, Vec2 aim) {
        if (!cast(side, key, aim)) {
            return false;
        }
        tick_until([&] { return fighters[side].cast_kind.empty(); });
        return true;
    }
    // Every cooldown of both sides ready again.
    void ready() {
        for (auto& table : cooldowns) {
            for (auto& [key, left] : table) {
                left = 0.0;
            }
        }
        for (DuelFighter& f : fighters) {
            f.busy = 0.0;
        }
    }
};
