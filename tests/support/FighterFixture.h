// Builds fighter definitions in code, so match tests can run on small,
// explicit fighters instead of (or besides) the shipped data. The one builder
// of test fighters: the probes' fixed fighters are made with it too.
//
//   CombatantDefinition fighter = FighterFixture("duel_veyl").punch().heal(10, 0.02).build();
#pragma once

#include <string>
#include <utility>

#include "data/CombatantDefinition.h"
#include "data/DuelDomainData.h"
#include "data/DuelTechniqueData.h"

// Collects one fighter definition in a private member that the chained setters fill in and build()
// copies out. Each setter writes straight into that member and returns the same object, so a later
// call of the same setter overwrites the earlier numbers. The technique helpers fill a data object
// and pass it through technique(), the one place that adds to the definition. Fields that a helper
// does not set keep the defaults of the data types.
class FighterFixture {
  public:
    explicit FighterFixture(std::string id = "fixture_fighter") {
        _definition.id = std::move(id);
        _definition.display_name = "测试拳手";
    }
    // Goes on from a definition made earlier.
    static FighterFixture from(const CombatantDefinition& definition) {
        // The constructor's default id and display name are overwritten along with everything
        // else, so the result carries the id of the given definition.
        FighterFixture fixture;
        fixture._definition = definition;
        return fixture;
    }

    // A technique with the usual cast numbers, on its own.
    static DuelTechniqueData technique_data(const std::string& key, double energy_cost, double windup,
                                            double recovery, double cooldown, double power = 1.0) {
        // Fields not listed here, such as cast_range, keep their defaults; a caller that needs
        // them sets them on the returned value before storing it.
        DuelTechniqueData data = named(key);
        data.energy_cost = energy_cost;
        data.windup = windup;
        data.recovery = recovery;
        data.cooldown = cooldown;
        data.power = power;
        return data;
    }

    // Leaving out `speed` still writes 280: from(veyl()).attributes(1000, 50, 100) drops the speed
    // from 300 to 280.
    FighterFixture& attributes(double max_health, double attack, double max_energy, double speed = 280.0) {
        _definition.max_health = max_health;
        _definition.attack = attack;
        _definition.max_energy = max_energy;
        _definition.speed = speed;
        return *this;
    }
    FighterFixture& defense(double value) {
        _definition.defense = value;
        return *this;
    }
    FighterFixture& radius(double value) {
        _definition.radius = value;
        return *this;
    }
    FighterFixture& energy_regen(double value) {
        _definition.energy_regen = value;
        return *this;
    }
    FighterFixture& passive(const std::string& name, double value) {
        _definition.passive_parameters.set_number(name, value);
        return *this;
    }

    // Any technique, stored as a copy.
    FighterFixture& technique(const DuelTechniqueData& technique) {
        // The parameter is a reference so that domain() can pass a DuelDomainData through without
        // its domain fields being sliced off on the way.
        _definition.add_technique(technique);
        return *this;
    }
    // A technique with the usual cast numbers.
    FighterFixture& skill(const std::string& key, double energy_cost, double windup, double recovery,
                          double cooldown, double power = 1.0) {
        return technique(technique_data(key, energy_cost, windup, recovery, cooldown, power));
    }
    // The first fixed fighter's barrier, costing `upkeep` energy per second to hold.
    FighterFixture& barrier(double upkeep = 0.0) {
        // The key is "infinity", not the method's name, so a test that looks the technique up or
        // casts it must use that id.
        DuelTechniqueData data = named("infinity");
        data.display_name = "澈幕";
        data.upkeep_per_second = upkeep;
        data.cooldown = 0.0;
        return technique(data);
    }
    FighterFixture& punch(double reach = 225.0, double windup = 0.06, double recovery = 0.1,
                          double cooldown = 0.18) {
        // Energy cost and power cannot be chosen here and keep their defaults; a test that needs
        // other values builds the data itself and calls technique().
        DuelTechniqueData data = named("punch");
        data.cast_range = reach;
        data.windup = windup;
        data.recovery = recovery;
        data.cooldown = cooldown;
        return technique(data);
    }
    FighterFixture& heal(double upkeep_per_second, double heal_ratio, double duration = 5.0,
                         double cooldown = 8.0, double healing_damage_multiplier = 0.6) {
        // Energy cost, windup and recovery are fixed at 20, 0.35 and 0.25. A call such as
        // heal(10.0, 0.04) also takes duration 5, cooldown 8 and multiplier 0.6.
        DuelTechniqueData data = named("heal");
        data.energy_cost = 20.0;
        data.upkeep_per_second = upkeep_per_second;
        data.heal_ratio = heal_ratio;
        data.duration = duration;
        data.cooldown = cooldown;
        data.healing_damage_multiplier = healing_damage_multiplier;
        data.windup = 0.35;
        data.recovery = 0.25;
        return technique(data);
    }
    FighterFixture& domain(double duration = 6.0, double burnout_seconds = 5.0, double energy_cost = 55.0) {
        // named() returns a plain DuelTechniqueData, so the domain's id and display name are set
        // by hand on its own type.
        DuelDomainData data;
        data.id = "domain";
        data.display_name = "测试领域";
        data.duration = duration;
        data.burnout_seconds = burnout_seconds;
        data.energy_cost = energy_cost;
        data.cooldown = 20.0;
        return technique(data);
    }

    // Returns a copy, so one fixture can be built, changed further and built again for a variant.
    CombatantDefinition build() const { return _definition; }

    // Small stand-ins for the two fixed fighters, with the ids their rules key on.
    static CombatantDefinition veyl() {
        // No barrier is included; from(veyl()).barrier() adds one. "blue" keeps the default power
        // 1.0, and domain(6.0) keeps burnout 5 and energy cost 55.
        return FighterFixture("duel_veyl")
            .attributes(4000.0, 60.0, 200.0, 300.0)
            .passive("clearveil_discount", 0.3)
            .punch()
            .skill("blue", 8.0, 0.18, 0.16, 1.0)
            .skill("red", 14.0, 0.24, 0.25, 1.5, 2.0)
            .heal(10.0, 0.04)
            .domain(6.0)
            .build();
    }
    static CombatantDefinition morrak() {
        return FighterFixture("duel_morrak")
            .attributes(4400.0, 64.0, 200.0, 290.0)
            .passive("amplification_transition", 0.35)
            .passive("amplification_drain", 6.0)
            .punch()
            .skill("dismantle", 7.0, 0.2, 0.2, 0.9, 2.0)
            .skill("cleave", 11.0, 0.2, 0.22, 1.4, 2.8)
            .heal(10.0, 0.04)
            .domain(7.0)
            .build();
    }

  private:
    // The key doubles as the display name until a helper replaces it, as barrier() does.
    static DuelTechniqueData named(const std::string& key) {
        DuelTechniqueData data;
        data.id = key;
        data.display_name = key;
        return data;
    }

    CombatantDefinition _definition;
};
