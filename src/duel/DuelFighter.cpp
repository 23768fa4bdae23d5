#include "duel/DuelFighter.h"

#include <algorithm>
#include <utility>

#include "duel/DuelRules.h"
#include "fighters/FighterRoster.h"

namespace {

// A heal with less than this left has ended.
constexpr double HEAL_END_EPSILON = 0.000001;
// A queued cast lapses once its life is this far below zero.
constexpr double BUFFER_LAPSE_EPSILON = 0.000001;

}  // namespace

DuelFighter::DuelFighter() : DuelFighter(CombatantDefinition{}, Vec2{}) {}

DuelFighter::DuelFighter(const CombatantDefinition& source, Vec2 start) : definition(source), pos(start) {
    max_energy = definition.max_energy;
    energy = max_energy;
    health.reset(definition.base_hp());
}

bool DuelFighter::spend(double amount) {
    const double price = std::max(amount, 0.0);
    if (energy < price) {
        return false;
    }
    energy -= price;
    return true;
}

void DuelFighter::add_energy(double amount) {
    energy = std::clamp(energy + amount, 0.0, std::max(max_energy, 0.0));
}

void DuelFighter::cancel_defense() {
    guard = false;
    defense_held = false;
    defense_hold_time = 0.0;
}

void DuelFighter::clear_input() {
    buffered_cast.reset();
    buffer_left = 0.0;
    move = Vec2{};
    cancel_defense();
    punch_held = false;
    normal_held = false;
    ult_held = false;
    ult_hold = 0.0;
}

void DuelFighter::buffer_cast(const std::string& key, std::optional<Vec2> target) {
    buffered_cast = BufferedCast{key, target};
    buffer_left = DuelRules::INPUT_BUFFER_SECONDS;
}

std::optional<BufferedCast> DuelFighter::take_buffered_cast(double dt) {
    if (!buffered_cast) {
        return std::nullopt;
    }
    if (!alive() || stun > 0.0 || guard || defense_held) {
        buffered_cast.reset();
        return std::nullopt;
    }
    buffer_left -= dt;
    if (buffer_left < -BUFFER_LAPSE_EPSILON) {
        buffered_cast.reset();
        return std::nullopt;
    }
    if (busy > 0.0 || !cast_kind.empty() || cast_left > 0.0) {
        return std::nullopt;
    }
    std::optional<BufferedCast> taken = std::move(buffered_cast);
    buffered_cast.reset();
    return taken;
}

const DuelTechniqueData* DuelFighter::heal_technique() const {
    return definition.get_technique("heal");
}

double DuelFighter::healing_damage_scale() const {
    const DuelTechniqueData* technique = heal_technique();
    return (healing() && technique != nullptr) ? technique->healing_damage_multiplier : 1.0;
}

double DuelFighter::tick_healing(double dt, double discount) {
    // Most steps no heal runs, so the technique is looked up only for one that does.
    const DuelTechniqueData* technique = healing() ? heal_technique() : nullptr;
    if (technique == nullptr) {
        // No heal runs; without a heal technique none can run at all.
        heal_left = 0.0;
        heal_cooldown = std::max(0.0, heal_cooldown - dt);
        return 0.0;
    }

    const double drain = std::max(0.0, technique->upkeep_per_second * discount * rct_cost_multiplier);
    const double rate = health.max_hp * technique->heal_ratio;
    // What the health actually gains per second; the fill limit uses it so a
    // lowered healing factor still ends the heal on the step health is full.
    const double gain_rate = rate * std::max(0.0, health.healing_multiplier);

    // A fighter that is down heals for no time at all.
    double time = alive() ? std::min(dt, heal_left) : 0.0;
    bool drains_dry = false;
    bool fills_up = false;
    if (alive() && drain > 0.0 && energy / drain <= time) {
        time = energy / drain;
        drains_dry = true;
    }
    if (alive() && gain_rate > 0.0 && health.missing() / gain_rate <= time) {
        time = health.missing() / gain_rate;
        fills_up = true;
        drains_dry = false;
    }

    // A bound that was reached is met exactly, so the heal ends on this step.
    energy = drains_dry ? 0.0 : std::max(0.0, energy - drain * time);
    const double restored =
        fills_up ? health.heal(health.missing() / health.healing_multiplier) : health.heal(rate * time);
    heal_left = std::max(0.0, heal_left - time);

    if (heal_left <= HEAL_END_EPSILON || energy <= 0.0 || health.full() || !alive()) {
        _end_heal(technique->cooldown, dt - time);
    }
    return restored;
}

void DuelFighter::_end_heal(double cooldown, double unused_time) {
    heal_left = 0.0;
    // The cooldown starts at the moment within the step at which healing stopped.
    heal_cooldown = std::max(0.0, cooldown - unused_time);
}

void DuelFighter::gain_flash_boost() {
    flash_boost *= definition.id == FighterRoster::DOVREN_ID ? DuelRules::FLASH_BOOST_DOVREN
                                                             : DuelRules::FLASH_BOOST_DEFAULT;
    flash_boost_left = DuelRules::FLASH_BOOST_SECONDS;
}

void DuelFighter::tick_flash_boost(double dt) {
    flash_boost_left = std::max(0.0, flash_boost_left - dt);
    if (flash_boost_left <= 0.0) {
        flash_boost = 1.0;
    }
}
