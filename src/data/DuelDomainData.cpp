/*
 * Copies a domain technique and fills it from JSON, running the base class's reader first and then
 * reading the domain's own numbers through the same JsonReader.
 */
#include "data/DuelDomainData.h"

#include "data/JsonReader.h"

std::unique_ptr<DuelTechniqueData> DuelDomainData::clone() const {
    // Copying as DuelDomainData keeps the domain fields; the inherited clone would slice them off
    // and give a copy whose as_domain() is null.
    return std::make_unique<DuelDomainData>(*this);
}

void DuelDomainData::read_fields(JsonReader& reader) {
    DuelTechniqueData::read_fields(reader);
    reader.number("tick_interval", tick_interval, 0.01, 10.0);
    reader.number("close_tick_damage", close_tick_damage, 0.0, 10000.0);
    reader.number("far_tick_damage", far_tick_damage, 0.0, 10000.0);
    reader.number("close_range", close_range, 0.0, 3000.0);
    reader.number("lock_seconds", lock_seconds, 0.01, 10.0);
    reader.number("barrier_health", barrier_health, 1.0, 10000.0);
    reader.number("barrier_damage_per_second", barrier_damage_per_second, 0.0, 10000.0);
    reader.number("break_damage_ratio", break_damage_ratio, 0.001, 1.0);
    reader.number("broken_burnout", broken_burnout, 0.0, 60.0);
}
