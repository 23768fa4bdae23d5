/*
 * Fills a technique's duel numbers from JSON and makes heap copies of it. Reading runs down the
 * class chain with one JsonReader, TechniqueData's part first, so the keys taken at each level
 * count as known when unknown ones are reported. A key the object lacks leaves its member
 * untouched, so reading over an object already filled changes just the fields given.
 */
#include "data/DuelTechniqueData.h"

#include "data/JsonReader.h"

std::unique_ptr<DuelTechniqueData> DuelTechniqueData::clone() const {
    // Copies as exactly this class, so a derived class with fields of its own has to override it,
    // as DuelDomainData does.
    return std::make_unique<DuelTechniqueData>(*this);
}

void DuelTechniqueData::read_fields(JsonReader& reader) {
    TechniqueData::read_fields(reader);

    reader.number("energy_cost", energy_cost, 0.0, 10000.0);
    reader.number("upkeep_per_second", upkeep_per_second, 0.0, 1000.0);
    reader.number("windup", windup, 0.0, 60.0);
    reader.number("recovery", recovery, 0.0, 60.0);
    reader.number("cooldown", cooldown, 0.0, 120.0);
    reader.number("hold_seconds", hold_seconds, 0.0, 10.0);
    reader.number("burnout_seconds", burnout_seconds, 0.0, 60.0);

    reader.text("adaptation_category", adaptation_category);
    reader.boolean("bypass_adaptation", bypass_adaptation);
    reader.text("control_adaptation_category", control_adaptation_category);
    reader.number("control_resistance_per_stack", control_resistance_per_stack, 0.0, 1.0);
    reader.number("control_resistance_cap", control_resistance_cap, 0.0, 1.0);

    reader.number("target_max_hp_ratio", target_max_hp_ratio, 0.0, 1.0);
    reader.number("knockback", knockback, 0.0, 5000.0);
    reader.number("cast_range", cast_range, 0.0, 10000.0);
    reader.number("projectile_speed", projectile_speed, 0.0, 10000.0);
    reader.number("hit_radius", hit_radius, 0.0, 2000.0);
    reader.number("area_radius", area_radius, 0.0, 2000.0);
    reader.number("duration", duration, 0.0, 60.0);
    reader.boolean("clashable", clashable);
    reader.number("clash_power", clash_power, 0.0, 10000.0);

    reader.number("heal_ratio", heal_ratio, 0.0, 1.0);
    reader.number("healing_damage_multiplier", healing_damage_multiplier, 0.0, 1.0);

    reader.text("hit_sound", hit_sound);
    // The true refuses an empty list, which keeps combo_multipliers non-empty. Entries are checked
    // for being finite numbers but get no range here.
    reader.number_list("combo_multipliers", combo_multipliers, true);
    reader.number("combo_window", combo_window, 0.0, 10.0);
}
