// A technique-duel match for casting tests: the two fixed fighters with every
// technique they cast (explicit fixture numbers, not the shipped data), the
// release and summon steps opened up, and the hits the rules ask for recorded.
#pragma once

#include <string>
#include <vector>

#include "support/DuelMatchProbe.h"
#include "support/DuelV2MatchProbe.h"
#include "support/ProbeQueries.h"

// Adds recording on top of the base probe: the damage and summon-hit overrides log what was asked,
// then let the real rule run, so a recorded match plays on as usual.
class DuelV2CastProbe : public DuelV2MatchProbe {
  public:
    // The order of the numbers is easy to mix up: cost, wind-up, recovery, cooldown, power. Blue
    // below therefore costs 8, winds up for 0.18 s, recovers for 0.16 s, cools down for 1 s and
    // has power 1.2.
    static DuelTechniqueData technique(const std::string& key, double energy_cost, double windup,
                                       double recovery, double cooldown, double power = 1.0) {
        return FighterFixture::technique_data(key, energy_cost, windup, recovery, cooldown, power);
    }

    // The first fixed fighter with its blue, red, super and both aimed purples.
    static CombatantDefinition veyl(double discount = 0.25) {
        // Reach, speed and radii are set per technique after the common numbers. At 2200 units a
        // second, blue's flight needs 0.5 s to cover its 1100 range.
        DuelTechniqueData blue = technique("blue", 8.0, 0.18, 0.16, 1.0, 1.2);
        blue.cast_range = 1100.0;
        blue.projectile_speed = 2200.0;
        blue.hit_radius = 40.0;
        blue.area_radius = 150.0;
        blue.duration = 1.6;
        DuelTechniqueData red = technique("red", 14.0, 0.24, 0.25, 1.5, 2.4);
        red.cast_range = 1300.0;
        red.projectile_speed = 2000.0;
        red.hit_radius = 55.0;
        red.area_radius = 230.0;
        red.knockback = 700.0;
        // No projectile speed is set here, and cast range and area radius are both 520.
        DuelTechniqueData super = technique("super", 80.0, 1.15, 0.6, 18.0, 7.0);
        super.cast_range = 520.0;
        super.area_radius = 520.0;
        super.knockback = 900.0;
        DuelTechniqueData instant = technique("purple_instant", 80.0, 0.16, 0.35, 12.0, 6.0);
        instant.cast_range = 1800.0;
        instant.projectile_speed = 1600.0;
        instant.hit_radius = 72.0;
        instant.area_radius = 240.0;
        instant.knockback = 850.0;
        DuelTechniqueData chanted = technique("purple_chant", 80.0, 1.25, 0.35, 14.0, 9.0);
        chanted.cast_range = 2400.0;
        chanted.projectile_speed = 1700.0;
        chanted.hit_radius = 90.0;
        chanted.area_radius = 320.0;
        chanted.knockback = 1000.0;
        // Plain "purple" has zero cost and times and carries only its power of 8.3; the two aimed
        // variants hold their own costs, timings and flight numbers.
        return FighterFixture("duel_veyl")
            .attributes(4000.0, 60.0, 300.0, 300.0)
            .passive("clearveil_discount", discount)
            .punch()
            .technique(blue)
            .technique(red)
            .technique(super)
            .technique(instant)
            .technique(chanted)
            .technique(technique("purple", 0.0, 0.0, 0.0, 0.0, 8.3))
            .heal(10.0, 0.04)
            .domain(6.0)
            .build();
    }

    // The second fixed fighter with its dismantle, cleave, world slash, fire arrow and finisher.
    static CombatantDefinition morrak() {
        DuelTechniqueData dismantle = technique("dismantle", 7.0, 0.2, 0.2, 0.9, 2.0);
        dismantle.cast_range = 1400.0;
        dismantle.projectile_speed = 2600.0;
        dismantle.hit_radius = 40.0;
        dismantle.knockback = 120.0;
        dismantle.target_max_hp_ratio = 0.005;
        // Cleave reaches 320 against dismantle's 1400 and is given no projectile speed, so a test
        // has to place the fighters closer for it.
        DuelTechniqueData cleave = technique("cleave", 11.0, 0.2, 0.22, 1.4, 2.8);
        cleave.cast_range = 320.0;
        cleave.knockback = 260.0;
        DuelTechniqueData world = technique("world", 30.0, 0.95, 0.4, 10.0, 6.0);
        world.cast_range = 2600.0;
        world.hit_radius = 70.0;
        world.knockback = 500.0;
        DuelTechniqueData super = technique("super", 80.0, 1.15, 0.6, 18.0, 9.0);
        super.cast_range = 2200.0;
        super.projectile_speed = 1500.0;
        super.hit_radius = 60.0;
        super.area_radius = 260.0;
        super.duration = 3.5;
        super.knockback = 700.0;
        // "world_finish" gets only cost, timings and power; its reach and shape stay as
        // technique_data leaves them.
        return FighterFixture("duel_morrak")
            .attributes(4400.0, 64.0, 300.0, 290.0)
            .radius(64.0)
            .passive("amplification_transition", 0.35)
            .passive("amplification_drain", 6.0)
            .punch()
            .technique(dismantle)
            .technique(cleave)
            .technique(world)
            .technique(super)
            .technique(technique("world_finish", 80.0, 1.15, 0.6, 20.0, 10.0))
            .heal(10.0, 0.04)
            .domain(7.0)
            .build();
    }

    // The defaults are this class's own veyl() and morrak(), with the full technique lists, not
    // the smaller FighterFixture fighters the base probe uses. The fixed seed keeps runs
    // repeatable.
    explicit DuelV2CastProbe(const CombatantDefinition& side0 = veyl(),
                             const CombatantDefinition& side1 = morrak(),
                             DuelV2Settings match_settings = DuelV2Settings{}, uint64_t seed = 7)
        : DuelV2MatchProbe(side0, side1, std::move(match_settings), seed) {}

    using DuelV2Match::_punch_summon;
    using DuelV2Match::_release_cast;

    std::vector<DamageCall> damage_calls;

    double damage(int index, const std::string& kind, double amount, double knockback = 0.0,
                  const DamageExtras& extra = {}) override {
        // The position is kept rather than a reference, because the base call may deal further
        // damage and append to the list, which can move its storage. With two calls already logged
        // this one is entry 2, and its result still lands there if a nested call becomes entry 3.
        const size_t at = damage_calls.size();
        damage_calls.push_back(DamageCall{index, kind, amount, knockback, extra, 0.0});
        const double removed = DuelV2MatchProbe::damage(index, kind, amount, knockback, extra);
        damage_calls[at].removed = removed;
        return removed;
    }

    // Holds the amount as requested, before the base rule handles it; unlike DamageCall it does
    // not keep what was really taken.
    struct SummonHit {
        double amount = 0.0;
        std::string kind;
    };
    std::vector<SummonHit> summon_hits;

    void hurt_quorvath(double amount, const std::string& kind) override {
        summon_hits.push_back(SummonHit{amount, kind});
        DuelV2MatchProbe::hurt_quorvath(amount, kind);
    }

    // Both fighters at rest on the given points.
    void place(Vec2 side0, Vec2 side1) {
        // Only position and velocity are reset; casts, cooldowns and health carry on as they were.
        fighters[0].pos = side0;
        fighters[1].pos = side1;
        for (DuelFighter& f : fighters) {
            f.velocity = Vec2{};
        }
    }

    // A living summon on side 1 at the point, a still target: it neither
    // moves nor attacks, so shots meet it where it was set down.
    void summon_at(Vec2 at, double hp = 4500.0) {
        // Starts from a fresh record, so fields not set here have their SummonRecord defaults, and
        // a summon already present is replaced.
        SummonRecord summon;
        summon.pos = at;
        summon.hp = hp;
        quorvath = summon;
        quorvath_used = true;
        summon_still = true;
    }
    // Stays set once summon_at() has run; a test that wants the summon to act afterwards must
    // clear it.
    bool summon_still = false;

    // Ticks until the side's wind-up ends; answers the real time ticked.
    double tick_until_released(int side, double limit = 10.0) {
        // The condition already holds when nothing is being cast, so begin the cast first. The
        // longest wind-up in these fixtures is 1.25 s, well inside the default limit.
        return tick_until([&] { return fighters[side].cast_kind.empty(); }, STEP, limit);
    }

    std::vector<DamageCall> damage_of(const std::string& kind) const {
        return records_of_kind(damage_calls, kind);
    }

    // Returns copies, so changing them does not affect the shots in flight.
    std::vector<DuelProjectile> projectiles_of(const std::string& kind) const {
        return records_of_kind(projectiles, kind);
    }

  protected:
    // While the flag is set the whole base step is skipped, not just movement and attacks, so
    // anything else that step would do for the summon stops too.
    void _tick_quorvath(double dt) override {
        if (!summon_still) {
            DuelV2MatchProbe::_tick_quorvath(dt);
        }
    }
};
